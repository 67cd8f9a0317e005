// The customer receipt: a customer's open sales documents (returns and earlier receipts taken off, a till
// slip settled by its own receipt row), the hand-off the sales slip writes, and the printout.
#include "core/launchers.h"
#include "masters/txfdmselform.h"
#include "settlements/settlement_fixture.h"
#include "settlements/settlements_launchers.h"
#include "settlements/tshow_skform.h"

#include <QAction>
#include <QDir>
#include <QPushButton>

using namespace purchase_test;
using namespace Qt::StringLiterals;

namespace {

const QString kCustomer = u"东方商场"_s;

// SetUp leaves customer K00001 with two open slips and one settled till slip. Slip 2403100001 is
// worth 100 - 30 = 70 after its return, has 20 received and so 50 open; 2403110001 has all of its
// 45.50 open. show_sk starts with two rows, so a count of 2 in a test means that nothing was
// stored.
class CustomerReceipt : public settlement_test::SettlementFormTest<Tshow_skForm> {
protected:
    void SetUp() override {
        SettlementFormTest::SetUp();
        registerSettlementLaunchers();
        sql("insert into xfdm(code, unitname) values('K00001', :n)", {{"n", kCustomer}});
        sql("insert into department(department) values('销售部')");
        sql("insert into name(name, department) values('刘芳', '销售部')");
        // A sales slip of 100 with a return of 30 against it and a receipt of 20.
        slip(u"2403100001"_s, u"销售"_s, 100);
        // A return lowers the slip's total and not what was received: 100 becomes 70, while the
        // received amount stays at 20.
        salesReturn(u"toxf2403110001"_s, u"2403100001"_s, 30);
        sql("insert into show_sk(code, show_code, sk_money, sk_date, xfdm) values('2403120001', '2403100001', 20, "
            "'2024-03-12', 'K00001')");
        // A slip with nothing against it, and a till slip received in full when it was stored.
        slip(u"2403110001"_s, u"销售"_s, 45.5);
        // The receipt row carries the till slip's own number and its full 12, so 12 - 12 leaves
        // nothing open and the slip must not be listed.
        slip(u"ls001-2403110001"_s, u"超市"_s, 12);
        sql("insert into show_sk(code, show_code, all_money, sk_money, sk_date, xfdm) values('ls001-2403110001', "
            "'ls001-2403110001', 12, 12, '2024-03-11', 'K00001')");
    }
    // The launcher keys and print routines are registered outside the fixture object, so they are
    // taken out by key here before the base class tears down; otherwise they would outlast the
    // test.
    void TearDown() override {
        for (const QString& key : {u"in_fk"_s, u"show_sk"_s}) launchers::unregisterForm(key);
        for (const QString& p : {Tshow_skForm::kPrintForm, Tshow_skForm::kPrint22x14Form}) frames::unregisterPrintRoutine(p);
        SettlementFormTest::TearDown();
    }
    // A slip (or a return) of one line worth `amount`: one unit at that price, without discount.
    void slip(const QString& code, const QString& type, double amount) {
        sql("insert into show_name(code, date1, xfdm, name1, wz_money, type1) values(:c, '2024-03-10', 'K00001', '刘芳', :m, :t)",
            {{"c", code}, {"m", amount}, {"t", type}});
        sql("insert into show_all(code, date1, type1, wz_num, wz_price, rate, wz_money) values(:c, '2024-03-10', :t, 1, :m, "
            "100, :m)",
            {{"c", code}, {"m", amount}, {"t", type}});
    }
    // A null `against` ties the return to no slip; the form then lists it as a row of its own with
    // a negative open amount.
    void salesReturn(const QString& code, const QString& against, double amount) {
        sql("insert into toxf_name(code, date1, xfdm, show_code, all_money) values(:c, '2024-03-11', 'K00001', :s, :m)",
            {{"c", code}, {"s", against}, {"m", amount}});
        sql("insert into toxf_all(code, date1, wz_num, wz_price, rate, all_money) values(:c, '2024-03-11', 1, :m, 100, :m)",
            {{"c", code}, {"m", amount}});
    }
    // The documents the form has listed, read from its work table as
    // "number|total|received|open|salesperson", where open is total less received: 70.00 - 20.00 =
    // 50.00.
    QStringList work() {
        return rows(u"show_sktemp"_s, {u"code"_s, u"all_money"_s, u"moneyed"_s, u"unmoney"_s, u"show_name"_s});
    }
    // Must run before open(), which takes the file in. The values go by line: the customer by name
    // and not by code, then department, salesperson and way of payment; the last line is left
    // empty.
    void handOff() {
        writeGbkFile(u"code.txt"_s, u"销售单转销售收款单\r\n"_s + kCustomer + u"\r\n销售部\r\n刘芳\r\n现金\r\n\r\n"_s);
    }
};

TEST_F(CustomerReceipt, TheSalesSlipHandsTheCustomerOverWithItsOpenDocuments) {
    handOff();
    open();
    EXPECT_EQ(text("xfmcEdit"), kCustomer);
    EXPECT_EQ(ctl<QComboBox>("departmentBox")->currentText(), u"销售部"_s);
    EXPECT_EQ(ctl<QComboBox>("name1Box")->currentText(), u"刘芳"_s);
    EXPECT_EQ(ctl<QComboBox>("sfk_typeBox")->currentText(), u"现金"_s);
    EXPECT_EQ(text("checkEdit"), QString());
    EXPECT_EQ(work(), (QStringList{u"2403100001|70.00|20.00|50.00|刘芳"_s, u"2403110001|45.50|0.00|45.50|刘芳"_s}));
    EXPECT_EQ(columnTitles(),
              (QStringList{u"销售单号"_s, u"销售日期"_s, u"总金额"_s, u"已收金额"_s, u"未收金额"_s, u"现收金额"_s}));

    // The hand-off carries neither of these two values, so the test enters them itself.
    ctl<QComboBox>("sfk_sourceBox")->setEditText(u"现金柜"_s);
    ctl<QComboBox>("sfk_lxBox")->setEditText(u"货款"_s);
    // One cent above the 50.00 open, the smallest excess; exactly 50 is accepted further down.
    ASSERT_TRUE(form->typeIntoLine(0, u"sfk_money"_s, u"50.01"_s));
    dialogs.expectInform(u"现收金额>未收款金额,不能存盘"_s);
    clickButton(form.get(), "okBitBtn");
    EXPECT_EQ(scalar("select count(*) from show_sk").toInt(), 2);

    ASSERT_TRUE(form->typeIntoLine(0, u"sfk_money"_s, u"50"_s));
    dialogs.expectConfirm(u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s, ScriptedDialogs::Ok);
    clickButton(form.get(), "okBitBtn");
    // The new row takes the day's first number, 2403150001. It stores the total net of the return
    // (70.00, not 100) and this receipt alone (50.00, without the earlier 20), with the customer
    // as a code.
    EXPECT_EQ(rows(u"show_sk"_s, {u"code"_s, u"show_code"_s, u"all_money"_s, u"sk_money"_s, u"sk_date"_s, u"show_date"_s,
                                  u"xfdm"_s, u"department"_s, u"name1"_s, u"sk_type"_s, u"show_name"_s})
                  .last(),
              u"2403150001|2403100001|70.00|50.00|2024-03-15|2024-03-10|K00001|销售部|刘芳|现金|刘芳"_s);

    // The file stays, so the next opening takes the hand-off again: the slip is settled now.
    form.reset();
    open();
    EXPECT_EQ(text("xfmcEdit"), kCustomer);
    // Received is now 20 + 50 = 70, the whole total, so the first slip drops out of the list.
    EXPECT_EQ(work(), QStringList{u"2403110001|45.50|0.00|45.50|刘芳"_s});
}

TEST_F(CustomerReceipt, AReturnOnlyRowReceivedNothingIsNeverOverpaid) {
    // A return naming no slip: its own row, open -10.
    salesReturn(u"toxf2403130001"_s, QString(), 10);
    handOff();
    open();
    ctl<QComboBox>("sfk_sourceBox")->setEditText(u"现金柜"_s);
    ctl<QComboBox>("sfk_lxBox")->setEditText(u"货款"_s);
    const QStringList listed = work();
    // The row is looked up by its full text because its position is not assumed. It ends in an
    // empty salesperson, and indexOf gives -1 when it is missing, which the next check catches
    // before the index is used.
    const int returnRow = int(listed.indexOf(u"toxf2403130001|-10.00|0.00|-10.00|"_s));
    ASSERT_GE(returnRow, 0) << listed.join(u' ').toStdString();
    ASSERT_TRUE(form->typeIntoLine(returnRow == 0 ? 1 : 0, u"sfk_money"_s, u"20"_s));
    // Only an amount typed above the open amount is refused.
    ASSERT_TRUE(form->typeIntoLine(returnRow, u"sfk_money"_s, u"1"_s));
    dialogs.expectInform(u"现收金额>未收款金额,不能存盘"_s);
    clickButton(form.get(), "okBitBtn");
    EXPECT_EQ(scalar("select count(*) from show_sk").toInt(), 2);
    // Emptied, the row counts as not received. A plain comparison would still refuse it, since 0
    // is above -10, so an empty amount has to stay out of the overpayment test.
    ASSERT_TRUE(form->typeIntoLine(returnRow, u"sfk_money"_s, QString()));
    dialogs.expectConfirm(u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s, ScriptedDialogs::Ok);
    clickButton(form.get(), "okBitBtn");
    // One row for the 20 on the slip; the return's row stores nothing.
    EXPECT_EQ(scalar("select count(*) from show_sk where code='2403150001'").toInt(), 1);
}

TEST_F(CustomerReceipt, ASalesSlipsLinesAreShownWithoutTouchingTheSlipsUnsavedLines) {
    // 4 x 25 keeps the line at the slip's 100, so the money shown below still matches the header.
    sql("update show_all set wz_code=:g, wz_num=4, wz_price=25, remark='样品' where code='2403100001'", {{"g", kGoodsA}});
    sql("insert into show1(Code, Wz_code, Wz_num) values('2403150009', :g, 7)", {{"g", kGoodsB}});  // a slip being typed
    handOff();
    open();
    form->setCurrentLine(0);
    clickButton(form.get(), "show_allBitBtn");
    // The slip's line was stored without a goods name, so the name shown comes from the goods
    // code.
    EXPECT_EQ(rows(u"show_skview"_s, {u"Wz_code"_s, u"Wz_name"_s, u"Wz_num"_s, u"Wz_money"_s, u"Remark"_s}),
              QStringList{kGoodsA + u"|电阻|4|100.00|样品"_s});
    // The view fills show_skview; the line being typed in show1 must come through unchanged.
    EXPECT_EQ(rows(u"show1"_s, {u"Code"_s, u"Wz_code"_s, u"Wz_num"_s}), QStringList{u"2403150009|"_s + kGoodsB + u"|7"_s});
    // "增加一张单" goes back to the open documents.
    clickButton(form.get(), "appendBitBtn");
    EXPECT_FALSE(form->viewShown());
}

TEST_F(CustomerReceipt, ThePrintoutListsTheDocumentsWithTheSalespersonAndTheTotal) {
    handOff();
    open();
    ctl<QComboBox>("sfk_sourceBox")->setEditText(u"现金柜"_s);
    ctl<QComboBox>("sfk_lxBox")->setEditText(u"货款"_s);
    ctl<QLineEdit>("remarkEdit")->setText(u"月结"_s);
    ASSERT_TRUE(form->typeIntoLine(0, u"sfk_money"_s, u"50"_s));
    ASSERT_TRUE(form->typeIntoLine(1, u"sfk_money"_s, u"45.5"_s));
    const QString path = QDir::current().filePath(u"receipt.txt"_s);
    // The callback runs while the preview is open, during the click on the print button. The file
    // answer is queued before the export is triggered, as the export asks for it at once.
    dialogs.expectModal(u"show_skprint1Form"_s, [&](QDialog& preview) {
        dialogs.expectSaveFile(path);
        preview.findChild<QAction*>(u"exportTextAction"_s)->trigger();
    });
    clickButton(form.get(), "print1BitBtn");
    // The amount due is 70, net of the return, and the total is 50 + 45.5 = 95.5.
    EXPECT_TRUE(hasLines(readGbkFile(path),
                         {u"本公司销售收款单"_s,
                          u"客户名称： "_s + kCustomer + u" 收款单号： 2403150001 收款日期： 2024-03-15"_s,
                          u"销售单号 销售日期 应收金额 已收金额 未收金额 现收金额 业务员"_s,
                          u"2403100001 2024-03-10 70 20 50 50 刘芳"_s,
                          u"现收金额合计： ￥95.5元 大写金额： "_s + TgrobalsForm::SmallTOBig(95.5),
                          u"备注： 月结"_s}));
    // Printing has stored the receipt as well: one row for each document paid, both under the same
    // number.
    EXPECT_EQ(scalar("select count(*) from show_sk where code='2403150001'").toInt(), 2);
}

TEST_F(CustomerReceipt, ADayKeyAsksBeforeTypedAmountsAreGivenUp) {
    // No hand-off is written here; the shared check enters the customer itself and relies on the
    // open slips of SetUp to fill the grid.
    aDayKeyAsksBeforeTypedAmountsAreGivenUp(u"xfmcEdit"_s, kCustomer);
}

TEST_F(CustomerReceipt, QuittingAsksBeforeTypedAmountsAreGivenUp) {
    // show_sk already holds two rows from SetUp, so the shared check compares the count before and
    // after instead of expecting an empty table.
    quittingAsksBeforeTypedAmountsAreGivenUp(u"xfmcEdit"_s, kCustomer, u"show_sk"_s);
}

}  // namespace
