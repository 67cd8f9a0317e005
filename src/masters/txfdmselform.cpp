#include "txfdmselform.h"

TxfdmselForm* xfdmselForm = nullptr;

TxfdmselForm::TxfdmselForm(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("xfdmselForm")); }
