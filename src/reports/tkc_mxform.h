#pragma once
// `Tkc_mxForm`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class Tkc_mxForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tkc_mxForm(QWidget* parent = nullptr);
};

extern Tkc_mxForm* kc_mxForm;
