#pragma once
// `TWzdm_addform`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class TWzdm_addform : public ui::Form {
    Q_OBJECT

public:
    explicit TWzdm_addform(QWidget* parent = nullptr);
};

extern TWzdm_addform* Wzdm_addform;
