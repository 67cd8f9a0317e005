#include "tgfdm_addform.h"

Tgfdm_addForm* gfdm_addForm = nullptr;

Tgfdm_addForm::Tgfdm_addForm(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("gfdm_addForm")); }
