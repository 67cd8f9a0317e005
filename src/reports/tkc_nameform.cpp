#include "tkc_nameform.h"

Tkc_nameForm* kc_nameForm = nullptr;

Tkc_nameForm::Tkc_nameForm(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("kc_nameForm")); }
