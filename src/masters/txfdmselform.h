#pragma once
// `TxfdmselForm`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class TxfdmselForm : public ui::Form {
    Q_OBJECT

public:
    explicit TxfdmselForm(QWidget* parent = nullptr);
};

extern TxfdmselForm* xfdmselForm;
