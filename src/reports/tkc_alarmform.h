#pragma once
// `Tkc_alarmForm`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class Tkc_alarmForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tkc_alarmForm(QWidget* parent = nullptr);
};

extern Tkc_alarmForm* kc_alarmForm;
