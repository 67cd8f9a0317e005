#include "tgfdmselform.h"

TgfdmselForm* gfdmselForm = nullptr;

TgfdmselForm::TgfdmselForm(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("gfdmselForm")); }
