#include "tsecu_ckform.h"

Tsecu_ckForm* secu_ckForm = nullptr;

Tsecu_ckForm::Tsecu_ckForm(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("secu_ckForm")); }
