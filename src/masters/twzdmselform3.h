#pragma once
// `TwzdmselForm3`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class TwzdmselForm3 : public ui::Form {
    Q_OBJECT

public:
    explicit TwzdmselForm3(QWidget* parent = nullptr);
};

extern TwzdmselForm3* wzdmselForm3;
