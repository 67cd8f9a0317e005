#pragma once
// `Tmenu_ckForm`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class Tmenu_ckForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tmenu_ckForm(QWidget* parent = nullptr);
};

extern Tmenu_ckForm* menu_ckForm;
