#pragma once
// `TgfdmselForm`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class TgfdmselForm : public ui::Form {
    Q_OBJECT

public:
    explicit TgfdmselForm(QWidget* parent = nullptr);
};

extern TgfdmselForm* gfdmselForm;
