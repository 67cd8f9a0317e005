#include "txfdm_addform.h"

Txfdm_addForm* xfdm_addForm = nullptr;

Txfdm_addForm::Txfdm_addForm(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("xfdm_addForm")); }
