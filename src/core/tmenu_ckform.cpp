#include "tmenu_ckform.h"

Tmenu_ckForm* menu_ckForm = nullptr;

Tmenu_ckForm::Tmenu_ckForm(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("menu_ckForm")); }
