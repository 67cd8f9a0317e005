#include "twzdmselform3.h"

TwzdmselForm3* wzdmselForm3 = nullptr;

TwzdmselForm3::TwzdmselForm3(QWidget* parent) : ui::Form(parent) { setObjectName(QStringLiteral("wzdmselForm3")); }
