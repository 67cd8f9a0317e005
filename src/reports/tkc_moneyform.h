#pragma once
// `Tkc_moneyForm`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class Tkc_moneyForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tkc_moneyForm(QWidget* parent = nullptr);
};

extern Tkc_moneyForm* kc_moneyForm;
