/*
 * Defines a form that only names itself, and its initially null pointer.
 */
#include "txfdm_mxprintform.h"

Txfdm_mxprintForm* xfdm_mxprintForm = nullptr;

Txfdm_mxprintForm::Txfdm_mxprintForm(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("xfdm_mxprintForm")); }
