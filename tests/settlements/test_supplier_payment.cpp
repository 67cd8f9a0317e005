// The supplier payment: the open amounts of a supplier's inbound notes (returns and earlier payments taken
// off), the save of one row per note paid with its checks, the hand-off from the inbound note, a stored
// payment shown, and the printout.
#include "purchasing/cinstore.h"
#include "core/launchers.h"
#include "settlements/settlement_fixture.h"
#include "settlements/settlement_print.h"
#include "settlements/settlements_launchers.h"
#include "settlements/tin_fkform.h"
#include "support/pick_lists.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QDir>
#include <QPushButton>

using namespace purchase_test;
using namespace Qt::StringLiterals;

namespace {

// Tests the supplier payment form from the listing of open notes to the stored rows and the
// printed paper. The helpers put notes, returns and earlier payments straight into the database;
// typing the supplier's name then fills the work table in_fktemp with what is open, amounts are
// typed into its sfk_money column, and okBitBtn or a print button writes the paid lines to in_fk.
// The database rows must therefore exist before the supplier is typed, and the supplier must be
// typed before the amounts. Messages and questions are scripted ahead of the click that raises
// them.
class SupplierPayment : public settlement_test::SettlementFormTest<Tin_fkForm> {
protected:
    // The base class prepares the database first, then the launchers are registered and a second
    // supplier is added, whose notes must stay out of kSupplier's list.
    void SetUp() override {
        SettlementFormTest::SetUp();
        registerSettlementLaunchers();
        sql("insert into gfdm(code, unitname) values('C00002', '远方贸易')");
    }
    // Launchers and print routines are registered outside the form and would outlast it, so they
    // are removed by name before the base class tears down.
    void TearDown() override {
        for (const QString& key : {u"in_fk"_s, u"show_sk"_s, u"in"_s}) launchers::unregisterForm(key);
        for (const QString& p : {Tin_fkForm::kPrintForm, Tin_fkForm::kPrint22x14Form}) frames::unregisterPrintRoutine(p);
        SettlementFormTest::TearDown();
    }

    // A note (or a return) of one line worth `amount`: one unit at that price, without tax or discount.
    void note(const QString& code, const QString& day, double amount, const QString& supplier = u"C00001"_s) {
        sql("insert into in_name(code, date1, gfdm, name1, all_money) values(:c, :d, :g, '王强', :m)",
            {{"c", code}, {"d", day}, {"g", supplier}, {"m", amount}});
        sql("insert into in_all(code, date1, wz_num, wz_price, all_money) values(:c, :d, 1, :m, :m)",
            {{"c", code}, {"d", day}, {"m", amount}});
    }
    // Stores a return of supplier C00001. `against` is the note it is taken off; left empty, the
    // return belongs to no note and is listed as a row of its own.
    void purchaseReturn(const QString& code, const QString& against, double amount) {
        sql("insert into togf_name(code, date1, gfdm, in_code, all_money) values(:c, '2024-03-12', 'C00001', :i, :m)",
            {{"c", code}, {"i", against}, {"m", amount}});
        sql("insert into togf_all(code, date1, wz_num, wz_price, all_money) values(:c, '2024-03-12', 1, :m, :m)",
            {{"c", code}, {"m", amount}});
    }
    // Puts a payment row in directly, past the form's checks. The default day lies before the
    // clock's day, so the form still opens on a new payment.
    void earlierPayment(const QString& number, const QString& noteCode, double amount, const QString& day = u"2024-03-01"_s) {
        sql("insert into in_fk(code, in_code, fk_money, fk_date, gfdm, input_name) values(:n, :i, :m, :d, 'C00001', '张三')",
            {{"n", number}, {"i", noteCode}, {"m", amount}, {"d", day}});
    }
    // The header a save needs, for the supplier given.
    void fillHeader(const QString& supplier = kSupplier) {
        ctl<QLineEdit>("gfmcEdit")->setText(supplier);
        ctl<QComboBox>("departmentBox")->setEditText(u"采购部"_s);
        ctl<QComboBox>("name1Box")->setEditText(u"王强"_s);
        ctl<QComboBox>("sfk_typeBox")->setEditText(u"现金"_s);
        ctl<QComboBox>("sfk_sourceBox")->setEditText(u"工商银行"_s);
        ctl<QComboBox>("sfk_lxBox")->setEditText(u"货款"_s);
    }
    // Reads the work table as note, day, total, paid, open, buyer and kind. The amount typed for
    // this payment is left out, so these rows describe what is open and not the entry.
    QStringList work() {
        return rows(u"in_fktemp"_s, {u"code"_s, u"date1"_s, u"all_money"_s, u"moneyed"_s, u"unmoney"_s, u"in_name"_s, u"kind"_s});
    }
    // Finds a line by the note number in the first column, so a test need not rely on the order of
    // the list. Gives -1 when no line has that number.
    int rowOf(const QString& code) {
        for (int r = 0; r < gridRows(); ++r)
            if (cell(r, 0) == code) return r;
        return -1;
    }
    // For payments that pass the checks: the question is answered with Ok before the click. The
    // tests of refused payments press okBitBtn themselves, since a refusal comes without this
    // question.
    void save() {
        dialogs.expectConfirm(u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s, ScriptedDialogs::Ok);
        clickButton(form.get(), "okBitBtn");
    }
};

TEST_F(SupplierPayment, OpenAmountsAreNoteLessReturnsLessEarlierPayments) {
    // 1000 less the return of 300 is 700, and less the payment of 200 leaves 500 open.
    note(u"2403100001"_s, u"2024-03-10"_s, 1000);
    purchaseReturn(u"togf2403120001"_s, u"2403100001"_s, 300);
    earlierPayment(u"2403010001"_s, u"2403100001"_s, 200);
    note(u"2403100002"_s, u"2024-03-10"_s, 400);  // paid in full: not listed
    earlierPayment(u"2403010002"_s, u"2403100002"_s, 400);
    note(u"2403100003"_s, u"2024-03-10"_s, 100);  // returns above the note: listed below 0
    purchaseReturn(u"togf2403120002"_s, u"2403100003"_s, 150);
    note(u"2403100004"_s, u"2024-03-10"_s, 50);   // returned in full: not listed
    purchaseReturn(u"togf2403120003"_s, u"2403100004"_s, 50);
    // A return naming no note is its own row; a payment under the same number is no payment of it.
    purchaseReturn(u"togf2403120004"_s, QString(), 20);
    earlierPayment(u"2403010003"_s, u"togf2403120004"_s, 5);
    note(u"2403100005"_s, u"2024-03-10"_s, 999, u"C00002"_s);  // another supplier's

    open();
    ctl<QLineEdit>("gfmcEdit")->setText(kSupplier);
    // The total column already has the returns taken off, which is why it reads 700 and not 1000.
    // The third note is 100 - 150 = -50. The return without a note keeps 0 as paid, despite the 5
    // stored under its number.
    EXPECT_EQ(work(), (QStringList{u"2403100001|2024-03-10|700.00|200.00|500.00|王强|进仓"_s,
                                   u"2403100003|2024-03-10|-50.00|0.00|-50.00|王强|进仓"_s,
                                   u"togf2403120004||-20.00|0.00|-20.00||退货"_s}));
    EXPECT_EQ(columnTitles(),
              (QStringList{u"进仓单号"_s, u"进仓日期"_s, u"总金额"_s, u"已付金额"_s, u"未付金额"_s, u"本次付款"_s, u"进货人"_s}));

    // A name no supplier has exactly lists nothing.
    ctl<QLineEdit>("gfmcEdit")->setText(kSupplier.left(4));
    EXPECT_TRUE(work().isEmpty());
}

TEST_F(SupplierPayment, APaymentOverTwoNotesIsStoredOneRowPerNote) {
    note(u"2403100001"_s, u"2024-03-10"_s, 700);
    note(u"2403110001"_s, u"2024-03-11"_s, 300);
    // Gives the second note another buyer, so that in_name, taken from the note, can be told from
    // name1, the handler of the payment.
    sql("update in_name set name1='李四' where code='2403110001'");
    open();
    // The number is the day as two digits each for year, month and day, then a count of four
    // digits: 15 March 2024 gives 240315 and 0001.
    EXPECT_EQ(text("CodeEdit"), u"2403150001"_s);
    EXPECT_TRUE(enabled("okBitBtn"));
    fillHeader();
    ctl<QLineEdit>("ExplainEdit")->setText(u"三月货款"_s);
    ASSERT_EQ(gridRows(), 2);
    ASSERT_TRUE(form->typeIntoLine(rowOf(u"2403100001"_s), u"sfk_money"_s, u"500"_s));
    ASSERT_TRUE(form->typeIntoLine(rowOf(u"2403110001"_s), u"sfk_money"_s, u"300"_s));
    EXPECT_FALSE(form->typeIntoLine(0, u"all_money"_s, u"1"_s));  // only this payment's amount is typed
    save();

    // The header fields repeat on both rows, while the note's number, total, day and buyer differ.
    // all_money holds the note's 700 and fk_money the 500 paid now.
    EXPECT_EQ(rows(u"in_fk"_s, {u"code"_s, u"in_code"_s, u"all_money"_s, u"fk_money"_s, u"fk_date"_s, u"in_date"_s,
                                u"in_name"_s, u"gfdm"_s, u"department"_s, u"name1"_s, u"fk_type"_s, u"fk_source"_s,
                                u"fk_lx"_s, u"remark"_s, u"input_name"_s}),
              (QStringList{u"2403150001|2403100001|700.00|500.00|2024-03-15|2024-03-10|王强|C00001|采购部|王强|现金|工商银行|货款|三月货款|"_s +
                               kSuperUserName,
                           u"2403150001|2403110001|300.00|300.00|2024-03-15|2024-03-11|李四|C00001|采购部|王强|现金|工商银行|货款|三月货款|"_s +
                               kSuperUserName}));
    // The header is blanked and the next number proposed.
    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
    EXPECT_EQ(text("gfmcEdit"), QString());
    EXPECT_EQ(gridRows(), 0);

    // What was paid stays paid: the first note is open by 200, the second no more.
    ctl<QLineEdit>("gfmcEdit")->setText(kSupplier);
    EXPECT_EQ(work(), QStringList{u"2403100001|2024-03-10|700.00|500.00|200.00|王强|进仓"_s});
}

// The delivered database holds every list a payment's header needs: the supplier from its dialog and each
// box from its own list, by mouse or by keyboard, and nothing typed but the amount.
TEST_F(SupplierPayment, TheFirstPaymentIsSavedFromTheDeliveredListsAlone) {
    note(u"2403100001"_s, u"2024-03-10"_s, 700);
    open();
    // Scripts the choice in the supplier dialog before the button opens it; taking the supplier
    // there lists the notes just as typing the name does.
    expectSupplierPick(u"C00001"_s);
    clickButton(form.get(), "selegfdmBitBtn");
    ASSERT_EQ(gridRows(), 1);

    struct Pick {
        const char* box;
        bool byMouse;
        QStringList listed;
        QString chosen;
    };
    // The listed values are the whole delivered lists, so adding a value to one of them changes
    // this table too.
    const Pick picks[] = {
        {"departmentBox", true, {u"采购部"_s}, u"采购部"_s},
        {"name1Box", false, {u"王强"_s}, u"王强"_s},
        {"sfk_typeBox", true, {u"现金"_s, u"银行转账"_s}, u"现金"_s},
        {"sfk_sourceBox", false, {u"现金"_s, u"银行存款"_s}, u"银行存款"_s},
        {"sfk_lxBox", true, {u"货款"_s, u"订金"_s}, u"订金"_s},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.box);
        QComboBox* box = ctl<QComboBox>(p.box);
        enter(box);
        EXPECT_EQ(p.byMouse ? pickListOpenedByMouse(box) : pickListOpenedByKeyboard(box), p.listed);
        // The list again, the cursor moved down to the value and Enter pressed in it.
        QKeyEvent open(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
        QApplication::sendEvent(box, &open);
        ASSERT_TRUE(box->view()->isVisible());
        // Home puts the cursor on the first entry whatever was current, so the index equals the
        // number of Down presses: 订金 at index 1 takes one.
        pressKey(box->view(), Qt::Key_Home);
        for (int i = 0; i < p.listed.indexOf(p.chosen); ++i) pressKey(box->view(), Qt::Key_Down);
        // The key goes to the list and not to the box, because the open list is what takes the
        // choice.
        pressKey(box->view(), Qt::Key_Return);
        EXPECT_EQ(box->currentText(), p.chosen);
    }
    ASSERT_TRUE(form->typeIntoLine(0, u"sfk_money"_s, u"700"_s));
    save();
    EXPECT_EQ(rows(u"in_fk"_s, {u"code"_s, u"in_code"_s, u"fk_money"_s, u"department"_s, u"name1"_s, u"fk_type"_s,
                                u"fk_source"_s, u"fk_lx"_s}),
              QStringList{u"2403150001|2403100001|700.00|采购部|王强|现金|银行存款|订金"_s});
}

// Checks that the rows of one payment are stored together or not at all.
TEST_F(SupplierPayment, ASaveThatFailsHalfwayStoresNothing) {
    note(u"2403100001"_s, u"2024-03-10"_s, 700);
    note(u"2403110001"_s, u"2024-03-11"_s, 300);
    open();
    fillHeader();
    ASSERT_TRUE(form->typeIntoLine(rowOf(u"2403100001"_s), u"sfk_money"_s, u"100"_s));
    ASSERT_TRUE(form->typeIntoLine(rowOf(u"2403110001"_s), u"sfk_money"_s, u"100"_s));
    // The second note's row is refused after the first was written.
    sql("create trigger refuse before insert on in_fk when new.in_code='2403110001' begin select raise(abort, 'x'); end");
    // The question is still answered with Ok, since the failure comes during the writing; two
    // messages then follow in this order.
    dialogs.expectConfirm(u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s, ScriptedDialogs::Ok)
        .expectInform(u"数据库出错,恢复原来数据库"_s)
        .expectInform(u"恢复原来数据库"_s);
    clickButton(form.get(), "okBitBtn");
    // The first note's row had been accepted, so a count of 0 shows that it was rolled back.
    EXPECT_EQ(scalar("select count(*) from in_fk").toInt(), 0);
    EXPECT_EQ(text("CodeEdit"), u"2403150001"_s);  // nothing stored: the number stays
    sql("drop trigger refuse");
    // Nothing is typed again: the header and both amounts outlived the failure, and the second
    // attempt stores the two rows.
    save();
    EXPECT_EQ(scalar("select count(*) from in_fk").toInt(), 2);
}

TEST_F(SupplierPayment, RefusedPaymentsStoreNothingAndKeepTheirNumber) {
    note(u"2403100001"_s, u"2024-03-10"_s, 700);
    // Leaves 700 - 200 = 500 open and occupies the number 2403150009 for the case of a stored
    // number.
    earlierPayment(u"2403150009"_s, u"2403100001"_s, 200, u"2024-03-09"_s);
    struct Case {
        const char* what;
        QString number;
        QString paid;
        QString method;
        QStringList messages;
    };
    // 500.0001 is just above the open 500, so the comparison must not round to two decimals. A
    // stored number brings two messages, and 240315000A fails because its last four characters are
    // 000A.
    const Case cases[] = {
        {"above the open amount", u"2403150001"_s, u"500.0001"_s, u"现金"_s, {u"现付金额>未付款金额,不能存盘"_s}},
        {"no amount", u"2403150001"_s, u"0"_s, u"现金"_s, {u"本次付款金额为空，不能存盘"_s}},
        {"cheque without its number", u"2403150001"_s, u"100"_s, u"支票"_s, {u"支票号空，不能存盘"_s}},
        {"a stored number", u"2403150009"_s, u"100"_s, u"现金"_s,
         {u"此付款单号已经存在，不能存盘"_s, u"此单号已经存在，不能存盘"_s}},
        {"four characters", u"9999"_s, u"100"_s, u"现金"_s, {u"付款单号长度必须大于4位"_s}},
        {"a letter at the end", u"240315000A"_s, u"100"_s, u"现金"_s, {u"付款单号最后4位必须为数字"_s}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One form serves all the cases, so the header is filled anew each time. The method
        // follows it, since fillHeader puts 现金 back, and number and amount replace those of the
        // case before.
        fillHeader();
        ctl<QComboBox>("sfk_typeBox")->setEditText(c.method);
        form->setNumber(c.number);
        ASSERT_TRUE(form->typeIntoLine(0, u"sfk_money"_s, c.paid));
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(form.get(), "okBitBtn");
        EXPECT_EQ(text("CodeEdit"), c.number);
        // The one row is the earlier payment stored at the start.
        EXPECT_EQ(scalar("select count(*) from in_fk").toInt(), 1);
    }
    // The header checks stop at the first empty field.
    ctl<QComboBox>("departmentBox")->setEditText(QString());
    ctl<QComboBox>("name1Box")->setEditText(QString());
    form->setNumber(u"2403150001"_s);
    dialogs.expectInform(u"付款部门空，不能存盘"_s);
    clickButton(form.get(), "okBitBtn");
    EXPECT_EQ(scalar("select count(*) from in_fk").toInt(), 1);
}

// A return without a note has a negative open amount, so even 0 lies above it. Such a line must
// not block the payment of the other lines.
TEST_F(SupplierPayment, AReturnOnlyRowPaidNothingIsNeverOverpaid) {
    note(u"2403100001"_s, u"2024-03-10"_s, 100);
    purchaseReturn(u"togf2403120001"_s, QString(), 10);  // names no note: its own row, open -10
    open();
    fillHeader();
    ASSERT_EQ(work().last(), u"togf2403120001||-10.00|0.00|-10.00||退货"_s);
    ASSERT_TRUE(form->typeIntoLine(rowOf(u"2403100001"_s), u"sfk_money"_s, u"60"_s));
    // Only an amount typed above the open amount is refused.
    ASSERT_TRUE(form->typeIntoLine(rowOf(u"togf2403120001"_s), u"sfk_money"_s, u"5"_s));
    dialogs.expectInform(u"现付金额>未付款金额,不能存盘"_s);
    clickButton(form.get(), "okBitBtn");
    EXPECT_EQ(scalar("select count(*) from in_fk").toInt(), 0);
    // Paid 0, then left empty on the next payment: the other row is paid.
    ASSERT_TRUE(form->typeIntoLine(rowOf(u"togf2403120001"_s), u"sfk_money"_s, u"0"_s));
    save();
    // The save blanked the header; filling it again also lists what is still open, which for the
    // note is 100 - 60 = 40.
    fillHeader();
    ASSERT_EQ(work().last(), u"togf2403120001||-10.00|0.00|-10.00||退货"_s);
    ASSERT_TRUE(form->typeIntoLine(rowOf(u"2403100001"_s), u"sfk_money"_s, u"40"_s));
    save();
    // The return has no row under either number: a line paid 0 or left empty is not stored.
    EXPECT_EQ(rows(u"in_fk"_s, {u"code"_s, u"in_code"_s, u"fk_money"_s}),
              (QStringList{u"2403150001|2403100001|60.00"_s, u"2403150002|2403100001|40.00"_s}));
}

TEST_F(SupplierPayment, AStoredPaymentShowsWhatItPaidAndIsReadOnly) {
    note(u"2403100001"_s, u"2024-03-10"_s, 700);
    // Stored under the clock's day, so the form opens on this payment instead of on a new one.
    sql("insert into in_fk(code, in_code, all_money, fk_money, fk_date, in_date, gfdm, department, name1, fk_type, "
        "fk_lx, fk_source, in_name) values('2403150001', '2403100001', 700, 250, '2024-03-15', '2024-03-10', "
        "'C00001', '采购部', '王强', '现金', '货款', '工商银行', '王强')");
    open();  // today's first payment is shown
    EXPECT_EQ(text("CodeEdit"), u"2403150001"_s);
    EXPECT_EQ(text("gfmcEdit"), kSupplier);
    EXPECT_EQ(ctl<QComboBox>("sfk_typeBox")->currentText(), u"现金"_s);
    // The open amount counts this payment itself: 700 - 250 = 450.
    EXPECT_EQ(work(), QStringList{u"2403100001|2024-03-10|700.00|250.00|450.00|王强|进仓"_s});
    EXPECT_FALSE(enabled("okBitBtn"));

    // "增加一张单" takes the number after the day's last and lists the supplier's notes anew.
    clickButton(form.get(), "appendBitBtn");
    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
    EXPECT_TRUE(enabled("okBitBtn"));
    // The figures stay the same because the stored 250 now counts as an earlier payment.
    EXPECT_EQ(work(), QStringList{u"2403100001|2024-03-10|700.00|250.00|450.00|王强|进仓"_s});
}

// A stored payment that cannot show what it paid is told and not shown: the payment being entered stays, with
// its typed amount.
TEST_F(SupplierPayment, AStoredPaymentThatCannotShowWhatItPaidLeavesTheEntryShown) {
    note(u"2403100001"_s, u"2024-03-10"_s, 700);
    // Dated the day before the clock's day, so opening the form starts a new payment and this one
    // has to be called up by number.
    sql("insert into in_fk(code, in_code, all_money, fk_money, fk_date, in_date, gfdm, department, name1, fk_type, "
        "fk_lx, fk_source, in_name) values('2403140001', '2403100001', 700, 250, '2024-03-14', '2024-03-10', "
        "'C00001', '采购部', '王强', '现金', '货款', '工商银行', '王强')");
    open();
    fillHeader();
    ASSERT_TRUE(form->typeIntoLine(rowOf(u"2403100001"_s), u"sfk_money"_s, u"100"_s));
    // Taken after the amount is typed, so the comparison at the end covers the entry as well as
    // the list.
    const QStringList entered = rows(u"in_fktemp"_s, {u"code"_s, u"moneyed"_s, u"sfk_money"_s});
    // Lets the form begin to show the stored payment and refuses the step that writes its paid
    // amount into the work table.
    sql("create trigger refuse before update of moneyed on in_fktemp begin select raise(abort, 'x'); end");
    form->setNumber(u"2403140001"_s);
    dialogs.expectInform(u"恢复原来数据库"_s);
    clickButton(form.get(), "findBitBtn");
    // No expected dialog is left over, so the message did come up.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows(u"in_fktemp"_s, {u"code"_s, u"moneyed"_s, u"sfk_money"_s}), entered);
    EXPECT_TRUE(enabled("okBitBtn"));
    sql("drop trigger refuse");
}

TEST_F(SupplierPayment, TheInboundNoteHandsItsSupplierOverAndKeepsItsUnsavedLines) {
    // A note of one line, 10 x 50 at 17 % tax.
    sql("insert into in_name(code, date1, gfdm, name1, all_money) values('2403100001', '2024-03-10', 'C00001', '王强', 585)");
    sql("insert into in_all(code, wz_code, wz_num, wz_price, tax_rate, rate) values('2403100001', :g, 10, 50, 17, 100)",
        {{"g", kGoodsB}});
    // A payment already stored today: the hand-off begins a new one, never fills the stored one.
    earlierPayment(u"2403150001"_s, u"2403990001"_s, 10, u"2024-03-15"_s);

    TinForm note;
    note.show();
    findControl<QLineEdit>(&note, u"gfmcEdit"_s)->setText(kSupplier);
    findControl<QComboBox>(&note, u"departmentBox"_s)->setEditText(u"采购部"_s);
    findControl<QComboBox>(&note, u"name1Box"_s)->setEditText(u"王强"_s);
    ASSERT_TRUE(note.typeIntoLine(0, u"Wz_code"_s, kGoodsA));
    ASSERT_TRUE(note.typeIntoLine(0, u"Wz_num"_s, u"3"_s));
    // The lines typed into the note but not saved live in in1. This copy is compared while the
    // payment is open and again after it has closed.
    const QStringList unsaved = rows(u"in1"_s, {u"Wz_code"_s, u"Wz_num"_s});

    // The checks below run inside the dialog's script; without this flag a dialog that did not
    // open would pass unnoticed.
    bool shown = false;
    dialogs.expectModal(u"in_fkForm"_s, [&](QDialog& d) {
        shown = true;
        auto& payment = static_cast<Tin_fkForm&>(d);
        EXPECT_EQ(findControl<QLineEdit>(&d, u"gfmcEdit"_s)->text(), kSupplier);
        EXPECT_EQ(findControl<QComboBox>(&d, u"departmentBox"_s)->currentText(), u"采购部"_s);
        EXPECT_EQ(findControl<QComboBox>(&d, u"name1Box"_s)->currentText(), u"王强"_s);
        // Supplier, department and handler are handed over, but the method is not: it has to be
        // chosen for the payment.
        EXPECT_EQ(findControl<QComboBox>(&d, u"sfk_typeBox"_s)->currentText(), QString());
        EXPECT_EQ(payment.number(), u"2403150002"_s);
        EXPECT_TRUE(findControl<QPushButton>(&d, u"okBitBtn"_s)->isEnabled());
        // The stored note is listed with its 585; the goods still unsaved in the open note add
        // nothing to it.
        EXPECT_EQ(work(), QStringList{u"2403100001|2024-03-10|585.00|0.00|585.00|王强|进仓"_s});
        // The note's goods lines, in the payment's own table.
        payment.setCurrentLine(0);
        clickButton(&d, "in_allBitBtn");
        EXPECT_TRUE(payment.viewShown());
        EXPECT_EQ(rows(u"in_fkview"_s, {u"Wz_code"_s, u"Wz_name"_s, u"Wz_num"_s, u"Wz_money"_s, u"All_money"_s}),
                  QStringList{kGoodsB + u"|电容|10|585.00|585.00"_s});
        // The goods went to in_fkview, so in1 still holds what the open note had typed.
        EXPECT_EQ(rows(u"in1"_s, {u"Wz_code"_s, u"Wz_num"_s}), unsaved);
    });
    clickButton(&note, "in_fkBitBtn");
    EXPECT_TRUE(shown);
    EXPECT_EQ(rows(u"in1"_s, {u"Wz_code"_s, u"Wz_num"_s}), unsaved);
    // Rules out that the comparisons passed on two empty lists.
    EXPECT_EQ(unsaved, QStringList{kGoodsA + u"|3"_s});
    EXPECT_EQ(rows(u"in_fkview"_s, {u"Wz_code"_s}), QStringList{});  // emptied at close
    // The file is left as the note wrote it.
    EXPECT_EQ(readGbkFile(u"code.txt"_s), u"进仓单转进仓付款单\r\n"_s + kSupplier + u"\r\n采购部\r\n王强\r\n"_s);
}

TEST_F(SupplierPayment, ThePrintoutStoresANewPaymentAndShowsItsTotalInCapitals) {
    note(u"2403100001"_s, u"2024-03-10"_s, 1000);
    note(u"2403110001"_s, u"2024-03-11"_s, 500);
    note(u"2403120001"_s, u"2024-03-12"_s, 80);  // listed, not paid by this payment
    open();
    fillHeader();
    ASSERT_TRUE(form->typeIntoLine(rowOf(u"2403100001"_s), u"sfk_money"_s, u"1000"_s));
    // Makes the total 1000 + 234.5 = 1234.5, the figure also expected in capitals.
    ASSERT_TRUE(form->typeIntoLine(rowOf(u"2403110001"_s), u"sfk_money"_s, u"234.5"_s));
    const QString path = QDir::current().filePath(u"payment.txt"_s);
    // The preview's script runs while the preview is open, and the file choice is scripted inside
    // it just before the export asks for a path.
    dialogs.expectModal(u"in_fkprintForm"_s, [&](QDialog& preview) {
        EXPECT_EQ(preview.windowTitle(), u"进仓付款单打印"_s);
        dialogs.expectSaveFile(path);
        preview.findChild<QAction*>(u"exportTextAction"_s)->trigger();
    });
    clickButton(form.get(), "printBitBtn");
    // The third note prints five values under six headings, because no amount was typed for it.
    EXPECT_TRUE(hasLines(readGbkFile(path),
                         {u"本公司进仓付款单"_s,
                          u"供货单位： "_s + kSupplier + u" 付款单号： 2403150001 付款日期： 2024-03-15"_s,
                          u"进仓单号 进仓日期 需付金额 已付金额 未付金额 现付金额"_s,
                          u"2403100001 2024-03-10 1000 0 1000 1000"_s,
                          u"2403110001 2024-03-11 500 0 500 234.5"_s,
                          u"2403120001 2024-03-12 80 0 80"_s,
                          u"现付合计： ￥1234.5元 大写金额： "_s + TgrobalsForm::SmallTOBig(1234.5),
                          u"开单人： "_s + kSuperUserName + u" 经手人： 王强"_s}));
    // Printing stored the payment first, with a row for each of the two paid notes and none for
    // the third.
    EXPECT_EQ(scalar("select count(*) from in_fk where code='2403150001'").toInt(), 2);
    EXPECT_FALSE(enabled("okBitBtn"));

    // The 22 x 14 layout of the payment now stored prints it as it is.
    dialogs.expectModal(u"in_fkprint1Form"_s);
    clickButton(form.get(), "print1BitBtn");
    // The count stays at 2, so printing a stored payment does not store it again.
    EXPECT_EQ(scalar("select count(*) from in_fk").toInt(), 2);
}

TEST_F(SupplierPayment, PrintingAPaymentTheChecksRefuseStoresNothing) {
    note(u"2403100001"_s, u"2024-03-10"_s, 100);
    open();
    fillHeader();
    // 150 is above the open 100. Printing runs the same checks as saving, so it stops with the
    // message before anything is stored or previewed.
    ASSERT_TRUE(form->typeIntoLine(0, u"sfk_money"_s, u"150"_s));
    dialogs.expectInform(u"现付金额>未付款金额,不能存盘"_s);
    clickButton(form.get(), "printBitBtn");
    EXPECT_EQ(scalar("select count(*) from in_fk").toInt(), 0);

    // Nothing listed: nothing to print.
    ctl<QLineEdit>("gfmcEdit")->setText(u"远方贸易"_s);
    dialogs.expectInform(u"没有数据，不能打印"_s);
    clickButton(form.get(), "printBitBtn");
}

// The shared check types an amount into a line, so the supplier it is given needs an open note.
TEST_F(SupplierPayment, ADayKeyAsksBeforeTypedAmountsAreGivenUp) {
    note(u"2403100001"_s, u"2024-03-10"_s, 100);
    aDayKeyAsksBeforeTypedAmountsAreGivenUp(u"gfmcEdit"_s, kSupplier);
}

// Works like the day key test, with the form's key in_fk passed as well.
TEST_F(SupplierPayment, QuittingAsksBeforeTypedAmountsAreGivenUp) {
    note(u"2403100001"_s, u"2024-03-10"_s, 100);
    quittingAsksBeforeTypedAmountsAreGivenUp(u"gfmcEdit"_s, kSupplier, u"in_fk"_s);
}

}  // namespace
