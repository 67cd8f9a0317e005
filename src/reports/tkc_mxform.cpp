#include "tkc_mxform.h"

Tkc_mxForm* kc_mxForm = nullptr;

Tkc_mxForm::Tkc_mxForm(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("kc_mxForm")); }
