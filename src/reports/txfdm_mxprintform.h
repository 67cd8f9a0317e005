#pragma once
// `Txfdm_mxprintForm`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class Txfdm_mxprintForm : public ui::Form {
    Q_OBJECT

public:
    explicit Txfdm_mxprintForm(QWidget* parent = nullptr);
};

extern Txfdm_mxprintForm* xfdm_mxprintForm;
