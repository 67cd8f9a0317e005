#pragma once
// `TexplainBox` ("初始化"): the first-use instructions, fixed text beside the program's icon.
#include "platform/ui/form.h"

#include <QStringList>

class QPushButton;

class TexplainBox : public ui::Form {
    Q_OBJECT

public:
    explicit TexplainBox(QWidget* parent = nullptr);
    ~TexplainBox() override;

    // The openers' steps: make the box, show it modally, free it.
    static void openModal();

    // The instruction lines, top to bottom.
    static const QStringList& lines();

    void okBitBtnClick();
    void quitBitBtnClick();

private:
    QPushButton* okBitBtn;
    QPushButton* quitBitBtn;
};

// The box while it exists.
extern TexplainBox* explainBox;
