#include "tkc_moneyform.h"

Tkc_moneyForm* kc_moneyForm = nullptr;

Tkc_moneyForm::Tkc_moneyForm(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("kc_moneyForm")); }
