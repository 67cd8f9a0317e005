// The customer select dialog and the customer add dialog, as start-up makes them, driven as an operator would
// from a document.
#include "core/grobals/tgrobals.h"
#include "masters/tgfdm_addform.h"
#include "masters/txfdm_addform.h"
#include "masters/txfdmselform.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/input_methods.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

// An unreadable file gives the marker "<missing>" rather than empty bytes, so a comparison can
// tell a file that was never written from one written empty.
QByteArray fileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Starts its tests with four customers, one supplier and the super user as operator. The expected
// lists, the row count 4 and the suggested codes C00004 and C00002 all follow from these rows, so
// a row added here changes the expectations below.
class CustomerSelect : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(os::writeSideFile(u"ime.txt"_s, {u"拼音"_s}));
        // A known content for the pick's side file: a dialog ended without a pick must leave
        // BEFORE in place, and a pick must replace it.
        ASSERT_TRUE(os::writeSideFile(u"code.txt"_s, {u"BEFORE"_s}));
        // C09999 lies far from the listed codes, so both outcomes can be seen: a successful add
        // overwrites it with C00004, and a refused one leaves it alone.
        sql(u"insert into userunit (userunit, xfdm) values ('测试公司', 'C09999')"_s);
        sql(u"insert into xfdm (code, unitname, region) values ('C00001', '东方百货', '华东')"_s);
        sql(u"insert into xfdm (code, unitname, region) values ('C00002', 'Acme 公司', '华东')"_s);
        sql(u"insert into xfdm (code, unitname) values ('C00003', '西部商行')"_s);
        // Its name begins with 华东 but its region is 华北, so a filter on the region 华东 that also
        // looked at names would wrongly list it. The code stands outside the C00001 pattern and
        // must not disturb the next suggested code.
        sql(u"insert into xfdm (code, unitname, region) values ('X8', '华东超市', '华北')"_s);
        // The region table is the suppliers' list; customers offer what they hold.
        sql(u"insert into region (region) values ('东北')"_s);
        // Shares the code C00001 with a customer, so that a mix-up of the two number sequences
        // would show.
        sql(u"insert into gfdm (code, unitname) values ('C00001', '北方商贸')"_s);
        grobalsForm->setOperator(kSuperUserName);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use these
        // three pointers without a null check.
        ASSERT_TRUE(xfdmselForm && xfdm_addForm && gfdm_addForm);
    }

    static QTableWidget* grid(QDialog& d) { return findControl<QTableWidget>(&d, u"xfdmGrid"_s); }
    // Reads the grid as it stands at the call, so it is called again after a filter changes.
    // Column 0 needs an item in every row, because item() gives null for a cell without one.
    static QStringList listed(QDialog& d) {
        QStringList out;
        for (int r = 0; r < grid(d)->rowCount(); ++r) out << grid(d)->item(r, 0)->text();
        return out;
    }
    static QStringList entries(QComboBox* box) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        // The box refills when it is entered. sendEvent delivers before it returns and takes no
        // ownership, so the event can live on the stack and the count below already sees the new
        // entries.
        QApplication::sendEvent(box, &in);
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items;
    }
    static QLineEdit* field(QDialog& a, const char* column) {
        return findControl<QLineEdit>(&a, QLatin1String(column) + u"Edit"_s);
    }
};

TEST_F(CustomerSelect, PickWritesTheCodeUnderTheCursorAsTheOnlyLine) {
    // The script is registered before pick() opens the dialog, since pick() does not return until
    // the dialog is closed. The checks inside run while it is open.
    dialogs.expectModal(u"TxfdmselForm"_s, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"客户选择"_s);  // no software name
        EXPECT_EQ(grid(d)->horizontalHeaderItem(0)->text(), u"客户代码"_s);
        EXPECT_EQ(grid(d)->horizontalHeaderItem(1)->text(), u"客户名称"_s);
        EXPECT_EQ(listed(d), (QStringList{u"C00001"_s, u"C00002"_s, u"C00003"_s, u"X8"_s}));
        // Row 3 is the fourth customer, X8. The name column is made current on purpose: the code
        // must come from the row, not from the cell under the cursor.
        grid(d)->setCurrentCell(3, 1);
        clickButton(&d, u"okBitBtn"_s);
    });
    EXPECT_EQ(xfdmselForm->pick(), QStringList{u"X8"_s});
    EXPECT_EQ(fileBytes(u"code.txt"_s), QByteArray("X8\r\n"));
}

TEST_F(CustomerSelect, RegionListHoldsOneEntryACustomerAndFindIgnoresLetterCase) {
    dialogs.expectModal(u"TxfdmselForm"_s, [&](QDialog& d) {
        auto* region = findControl<QComboBox>(&d, u"regionBox"_s);
        // A region held twice is listed twice, a customer without one gives an empty entry; a refill each time.
        const QStringList all = {u"华东"_s, u"华东"_s, QString(), u"华北"_s};
        EXPECT_EQ(entries(region), all);
        EXPECT_EQ(entries(region), all);
        // Typed text narrows the entries to those containing it: both 华东 stay, while 华北 and the
        // empty entry drop out. Entering the box again must keep what was typed.
        region->setEditText(u"东"_s);
        EXPECT_EQ(entries(region), (QStringList{u"华东"_s, u"华东"_s}));
        EXPECT_EQ(region->currentText(), u"东"_s);
        // Setting the index in code does not emit activated, which Qt sends for a choice by the
        // user, so the test emits it itself.
        region->setCurrentIndex(0);
        emit region->activated(0);
        EXPECT_EQ(listed(d), (QStringList{u"C00001"_s, u"C00002"_s}));

        auto* find = findControl<QLineEdit>(&d, u"findEdit"_s);
        find->setText(u"aCmE"_s);
        EXPECT_EQ(listed(d), QStringList{u"C00002"_s});
        // X8 is outside the region 华东 chosen above, so the search goes over all customers and not
        // just the two rows the region had left.
        find->setText(u"x"_s);
        EXPECT_EQ(listed(d), QStringList{u"X8"_s});
        find->clear();
        EXPECT_EQ(listed(d), QStringList{u"X8"_s});  // deleting the text brings nobody back
        find->setText(u"没有这家"_s);
        EXPECT_EQ(listed(d), QStringList());
        // An empty list holds nothing to pick.
        EXPECT_FALSE(findControl<QPushButton>(&d, u"okBitBtn"_s)->isEnabled());
        // Calls the handler directly, past the disabled button, to show that it refuses an empty
        // list by itself and keeps the dialog open.
        xfdmselForm->okBitBtnClick();
        EXPECT_TRUE(d.isVisible());
        clickButton(&d, u"cancelBitBtn"_s);
    });
    EXPECT_EQ(xfdmselForm->pick(), QStringList());
    EXPECT_EQ(fileBytes(u"code.txt"_s), QByteArray("BEFORE\r\n"));

    // The last showing ended with an empty grid; a new one must list all four customers again.
    dialogs.expectModal(u"TxfdmselForm"_s, [&](QDialog& d) { EXPECT_EQ(listed(d).size(), 4); });
    xfdmselForm->showModal();
}

TEST_F(CustomerSelect, AListThatCannotBeReadIsToldAndLeftEmpty) {
    sql(u"drop table xfdm"_s);
    dialogs.expectModal(u"TxfdmselForm"_s, [&](QDialog& d) {
        EXPECT_EQ(listed(d), QStringList());
        EXPECT_FALSE(findControl<QPushButton>(&d, u"okBitBtn"_s)->isEnabled());
    });
    // One failed read is told in two notices. The dialog opens all the same, with nothing to pick,
    // and so the result is an empty list.
    dialogs.expectInform(u"写数据库出错,恢复原来数据库"_s).expectInform(u"恢复原来数据库"_s);
    EXPECT_EQ(xfdmselForm->pick(), QStringList());
}

TEST_F(CustomerSelect, ACustomerAddedThroughItHasNoCardAndItsOwnCodeSequence) {
    dialogs.expectModal(u"TxfdmselForm"_s, [&](QDialog& d) {
        // The second script is registered inside the first, ahead of the click on "增加", because
        // the add dialog runs while the select dialog is still open.
        dialogs.expectModal(u"Txfdm_addForm"_s, [&](QDialog& a) {
            EXPECT_EQ(a.windowTitle(), u"客户资料---Quorvel进销存"_s);
            EXPECT_EQ(field(a, "code")->text(), u"C00004"_s);
            // The suggested code is held in xfdmtemp while the dialog is open; the table must be
            // empty again after a save as well as after a refusal.
            EXPECT_EQ(rows(u"xfdmtemp"_s, {u"code"_s}), QStringList{u"C00004"_s});
            // The full name and the qq number come after the buttons; only the remark opens its input method.
            QStringList chain;
            // The focus chain is a ring of widgets that also holds some the Tab key skips, hence
            // the policy test. Five stops are enough to show where the buttons come.
            for (QWidget* w = field(a, "code"); chain.size() < 5; w = w->nextInFocusChain())
                if (w->focusPolicy() & Qt::TabFocus) chain << w->objectName();
            EXPECT_EQ(chain, (QStringList{u"codeEdit"_s, u"okBitBtn"_s, u"cancelBitBtn"_s, u"unitnameEdit"_s,
                                          u"qqEdit"_s}));
            for (const char* column : {"short", "unitname", "name", "tel", "bankname", "remark", "code"})
                EXPECT_EQ(ui::InputMethods::isEnabled(field(a, column)), QByteArray(column) == "remark") << column;
            // The name from ime.txt is set even on a field whose input method is off, so this
            // property alone does not say that it is enabled.
            EXPECT_EQ(field(a, "unitname")->property("inputMethodName").toString(), u"拼音"_s);

            field(a, "unitname")->setText(u"南方电器"_s);
            field(a, "remark")->setText(u"月结"_s);
            pressKey(field(a, "tel"), Qt::Key_Return);  // Enter saves
            EXPECT_FALSE(a.isVisible());
        });
        clickButton(&d, u"addBitBtn"_s);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(xfdmselForm->pick(), QStringList());  // ended through "增加": no pick
    EXPECT_EQ(fileBytes(u"code.txt"_s), QByteArray("BEFORE\r\n"));
    EXPECT_EQ(xfdm_addForm->addedCode(), u"C00004"_s);
    EXPECT_EQ(rows(u"xfdm"_s, {u"code"_s, u"unitname"_s, u"remark"_s, u"card"_s}).last(), u"C00004|南方电器|月结|"_s);
    // Asked in SQL because the rate must be null, which a comparison of row texts could not tell
    // from an empty value.
    EXPECT_EQ(scalar(u"select count(*) from xfdm where code='C00004' and card_rate is null"_s).toInt(), 1);
    EXPECT_EQ(rows(u"userunit"_s, {u"xfdm"_s}), QStringList{u"C00004"_s});
    EXPECT_EQ(rows(u"xfdmtemp"_s, {u"code"_s}), QStringList());

    // The suppliers count on: their C00001 is no customer's.
    dialogs.expectModal(u"Tgfdm_addForm"_s, [&](QDialog& a) {
        EXPECT_EQ(field(a, "code")->text(), u"C00002"_s);
        pressKey(&a, Qt::Key_Escape);
    });
    EXPECT_EQ(gfdm_addForm->showModal(), QDialog::Rejected);
}

TEST_F(CustomerSelect, RefusedAndFailedSavesKeepTheTypedValuesAndRecordNothing) {
    struct Case {
        QString code, unitname;
        QStringList messages;
        bool refuseInsert = false;
    };
    // x8 against X8 and "acme 公司" against "Acme 公司" show that both duplicate checks ignore letter
    // case.
    const Case cases[] = {
        {QString(), QString(), {u"代码不能为空"_s}},  // only the first failure is told
        {u"C00009"_s, QString(), {u"全称不能为空"_s}},
        {u"x8"_s, u"新客户"_s, {u"代码重复，请输入正确的代码"_s}},
        {u"Z1"_s, u"acme 公司"_s, {u"全称重复，请输入正确的全称"_s}},
        {u"Z1"_s, u"新客户"_s, {u"写数据库出错,恢复原来数据库"_s, u"恢复原来数据库"_s}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.first().toStdString());
        // The trigger stays in the database once created, so the case that needs it has to come
        // last.
        if (c.refuseInsert)
            sql(u"create trigger refuse_customer before insert on xfdm begin select raise(abort, 'refused'); end"_s);
        dialogs.expectModal(u"Txfdm_addForm"_s, [&](QDialog& a) {
            field(a, "code")->setText(c.code);
            field(a, "unitname")->setText(c.unitname);
            field(a, "name")->setText(u"王五"_s);
            clickButton(&a, u"okBitBtn"_s);
            EXPECT_TRUE(a.isVisible());
            EXPECT_EQ(field(a, "code")->text(), c.code);
            EXPECT_EQ(field(a, "name")->text(), u"王五"_s);
            // A refusal leaves the dialog open, so the script has to end it; close() takes the way
            // of the window frame instead of the cancel button.
            a.close();
        });
        for (const QString& m : c.messages) dialogs.expectInform(m);
        EXPECT_EQ(xfdm_addForm->showModal(), QDialog::Rejected);
        EXPECT_TRUE(xfdm_addForm->addedCode().isEmpty());
    }
    EXPECT_EQ(scalar(u"select count(*) from xfdm"_s).toInt(), 4);
    EXPECT_EQ(rows(u"userunit"_s, {u"xfdm"_s}), QStringList{u"C09999"_s});
    EXPECT_EQ(rows(u"xfdmtemp"_s, {u"code"_s}), QStringList());  // emptied by the window frame too
}

}  // namespace
