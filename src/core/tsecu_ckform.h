#pragma once
// `Tsecu_ckForm`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class Tsecu_ckForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tsecu_ckForm(QWidget* parent = nullptr);
};

extern Tsecu_ckForm* secu_ckForm;
