#pragma once
// `Txfdm_addForm`: made at start-up and kept for the whole run.
#include "platform/ui/form.h"

class Txfdm_addForm : public ui::Form {
    Q_OBJECT

public:
    explicit Txfdm_addForm(QWidget* parent = nullptr);
};

extern Txfdm_addForm* xfdm_addForm;
