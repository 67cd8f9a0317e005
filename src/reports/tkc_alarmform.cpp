#include "tkc_alarmform.h"

Tkc_alarmForm* kc_alarmForm = nullptr;

Tkc_alarmForm::Tkc_alarmForm(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("kc_alarmForm")); }
