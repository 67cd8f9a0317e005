#include "platform/ui/enter_moves_on.h"
#include "platform/ui/form.h"

#include "support/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// code, name (an editable combo), remarks (multi-line), price, and a save button, in this tab order.
struct EnterMovesOnForm : testing::Test {
    EnterMovesOnForm() {
        auto* layout = new QVBoxLayout(&form);
        code = new QLineEdit(&form);
        name = new QComboBox(&form);
        name->setEditable(true);
        remarks = new QPlainTextEdit(&form);
        price = new QLineEdit(&form);
        save = new QPushButton("存盘", &form);
        for (QWidget* w : {static_cast<QWidget*>(code), static_cast<QWidget*>(name),
                           static_cast<QWidget*>(remarks), static_cast<QWidget*>(price),
                           static_cast<QWidget*>(save)})
            layout->addWidget(w);
        wire();
        form.show();
    }
    void wire() {
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
        QObject::connect(code, &QLineEdit::returnPressed, [this] { ++codeReturns; });
    }
    // Keys go where the keyboard sends them: to the focused control.
    void enterIn(QWidget* field) {
        field->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(field, form.focusWidget());
        pressKey(form.focusWidget(), Qt::Key_Return);
    }

    ui::Form form;
    QLineEdit* code;
    QComboBox* name;
    QPlainTextEdit* remarks;
    QLineEdit* price;
    QPushButton* save;
    int saves = 0;
    int codeReturns = 0;
};

TEST_F(EnterMovesOnForm, EnterInAFieldMovesToTheNextInTabOrder) {
    EXPECT_EQ(3, ui::EnterMovesOn::enableAll(&form));  // code, name, price
    enterIn(code);
    EXPECT_EQ(name, form.focusWidget());
    EXPECT_EQ(0, codeReturns);  // Enter went to the move, not to the field

    // An editable combo box moves on too, from its own line edit.
    pressKey(name->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(remarks, form.focusWidget());
    EXPECT_EQ(0, name->count());  // nothing was added to the list

    // A multi-line edit keeps its Enter.
    remarks->setPlainText("a");
    remarks->moveCursor(QTextCursor::End);
    pressKey(remarks, Qt::Key_Return);
    EXPECT_EQ(remarks, form.focusWidget());
    EXPECT_EQ("a\n", remarks->toPlainText());

    // A button keeps its Enter: it is pressed, the focus stays.
    save->setFocus(Qt::OtherFocusReason);
    pressKey(save, Qt::Key_Return);
    EXPECT_EQ(1, saves);
    EXPECT_EQ(save, form.focusWidget());
}

TEST_F(EnterMovesOnForm, OnlyEnabledFieldsMoveOnAndANamedTargetWins) {
    EXPECT_FALSE(ui::EnterMovesOn::enable(remarks));
    EXPECT_FALSE(ui::EnterMovesOn::enable(save));
    ASSERT_TRUE(ui::EnterMovesOn::enable(code, save));

    enterIn(code);
    EXPECT_EQ(save, form.focusWidget());
    EXPECT_EQ(0, saves);

    // price has no Enter behaviour: Enter stays in it and, the form having no default button, does nothing.
    enterIn(price);
    EXPECT_EQ(price, form.focusWidget());
    EXPECT_EQ(0, saves);

    ui::EnterMovesOn::disable(code);
    enterIn(code);
    EXPECT_EQ(code, form.focusWidget());
    EXPECT_EQ(1, codeReturns);
}

}  // namespace
