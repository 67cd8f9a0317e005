#include "twzdm_addform.h"

TWzdm_addform* Wzdm_addform = nullptr;

TWzdm_addform::TWzdm_addform(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("Wzdm_addform")); }
