#pragma once
// `Tkc_nameForm`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class Tkc_nameForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tkc_nameForm(QWidget* parent = nullptr);
};

extern Tkc_nameForm* kc_nameForm;
