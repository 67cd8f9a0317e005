#include "platform/ui/form.h"
#include "platform/ui/qtdialogs.h"

#include "modal_helper.h"
#include "support/controls.h"
#include "support/scripted_dialogs.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

class TcountingForm : public ui::Form {
    Q_OBJECT

public:
    TcountingForm() {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        first = new QPushButton("第一条", this);
        save = new QPushButton("存盘", this);
        remove = new QPushButton("删除", this);
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(first),
                           static_cast<QWidget*>(save), static_cast<QWidget*>(remove)})
            layout->addWidget(w);
        connect(first, &QPushButton::clicked, this, [this] { ++firstClicks; });
        connect(save, &QPushButton::clicked, this, [this] { ++saveClicks; });
        connect(remove, &QPushButton::clicked, this, [this] { ++removeClicks; });
    }

    int firstActivations = 0;
    int activations = 0;
    int firstClicks = 0, saveClicks = 0, removeClicks = 0;
    QLineEdit* edit;
    QPushButton *first, *save, *remove;

protected:
    void firstActivation() override { ++firstActivations; }
    void activation() override { ++activations; }
};

// Refuses itself at opening, as a form does when the operator may not use it.
class TrefusingForm : public ui::Form {
    Q_OBJECT

protected:
    void activation() override { reject(); }
};

namespace {

// A refused save shows a box over the form; the form's opening steps must not run again when it closes,
// or the typed values would be lost. Only a new show runs them.
TEST(Form, ABoxClosingOverTheFormDoesNotActivateItAgain) {
    QtDialogsInstalled qt;
    TcountingForm form;
    int activationsAfterBox = -1;
    whenModalOpens([&](QWidget* modal) {
        ASSERT_EQ(&form, modal);
        whenModalOpens(
            [](QWidget* box) {
                ASSERT_NE(nullptr, qobject_cast<QMessageBox*>(box));
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
            },
            &form);
        ui::Dialogs::current().inform("商品名称不能为空");
        // What a window system sends the form when the box over it has gone.
        QEvent reactivated(QEvent::WindowActivate);
        QApplication::sendEvent(&form, &reactivated);
        activationsAfterBox = form.activations;
        form.accept();
    });
    EXPECT_EQ(QDialog::Accepted, form.showModal());
    EXPECT_EQ(1, activationsAfterBox);
    EXPECT_EQ(1, form.firstActivations);

    // A second show is a new activation, but not a first one.
    form.show();
    form.hide();
    EXPECT_EQ(2, form.activations);
    EXPECT_EQ(1, form.firstActivations);
}

// A plain dialog presses its first button on Enter and closes on Escape; a form does neither unless it has a
// default or cancel button.
TEST(Form, EnterAndEscapePressOnlyTheButtonsTheFormNames) {
    TcountingForm form;
    form.show();
    pressKey(form.edit, Qt::Key_Return);
    pressKey(form.edit, Qt::Key_Escape);
    EXPECT_EQ(0, form.firstClicks + form.saveClicks + form.removeClicks);
    EXPECT_TRUE(form.isVisible());

    form.setDefaultButton(form.save);
    form.setCancelButton(form.remove);
    pressKey(form.edit, Qt::Key_Return);
    pressKey(form.edit, Qt::Key_Enter, Qt::KeypadModifier);
    pressKey(form.edit, Qt::Key_Escape);
    EXPECT_EQ(2, form.saveClicks);
    EXPECT_EQ(1, form.removeClicks);
    EXPECT_EQ(0, form.firstClicks);
    EXPECT_TRUE(form.isVisible());

    // A disabled default button is not pressed.
    form.save->setEnabled(false);
    pressKey(form.edit, Qt::Key_Return);
    EXPECT_EQ(2, form.saveClicks);
}

TEST(Form, AFormClosingInItsActivationEndsItsModalShow) {
    QtDialogsInstalled qt;
    TrefusingForm form;
    EXPECT_EQ(QDialog::Rejected, form.showModal());  // a real modal loop: must not hang
    EXPECT_FALSE(form.isVisible());
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal("TrefusingForm", [](QDialog& f) { EXPECT_FALSE(f.isVisible()); });
        EXPECT_EQ(QDialog::Rejected, form.showModal());
    }
}

}  // namespace

#include "form_test.moc"
