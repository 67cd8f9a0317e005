#pragma once
// `Tgfdm_addForm`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class Tgfdm_addForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tgfdm_addForm(QWidget* parent = nullptr);
};

extern Tgfdm_addForm* gfdm_addForm;
