#pragma once
// `TAbout_ckBox` ("关于"): product, version and the support contacts, which are settings. Read-only; it
// closes through the window frame or by Esc.
#include "platform/ui/form.h"

class LinkLabel;
class QLabel;

class TAbout_ckBox : public ui::Form {
    Q_OBJECT

public:
    explicit TAbout_ckBox(QWidget* parent = nullptr);
    ~TAbout_ckBox() override;

    // The openers' steps: make the box over `opener`, show it modally, free it. Closing the box returns to
    // the opener; it is never the program's last window.
    static void openModal(QWidget* opener);

    void netwareLabelClick();
    void emailLabel1Click();
    void emailLabel2Click();
    void netwareLabelMouseMove();
    void emailLabel1MouseMove();
    void emailLabel2MouseMove();
    void FormMouseMove();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* ProductName;
    QLabel* Version;
    LinkLabel* emailLabel1;
    LinkLabel* emailLabel2;
    LinkLabel* netwareLabel;
};

// The box while it exists.
extern TAbout_ckBox* About_ckBox;
