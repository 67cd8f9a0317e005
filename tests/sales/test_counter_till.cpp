// The counter till on the sales tests' small firm: a sale from the till's set-up to its receipt, the focus after
// it, the till's numbers, scanning, the line controls after a deletion that deleted nothing, the member's
// discount on every line filled, the till's discounts and change, the receipt's text, the receipt row, a slip
// of another kind (not deleted from here), and a save that fails midway.
#include "sales_fixture.h"

#include "core/launchers.h"
#include "kinds/stock_posting.h"
#include "sales/cshow_ls.h"
#include "sales/till_receipt.h"
#include "support/entry_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace sales_test;
using State = frames::DocumentEntryForm::State;

namespace {

const QString kPrefixBarcode = u"690123"_s;  // goods C's barcode, the start of goods A's

class CounterTill : public SalesFormTest<Tshow_lsForm> {
protected:
    void SetUp() override {
        SalesFormTest<Tshow_lsForm>::SetUp();
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        printer = QDir::current().absoluteFilePath(u"till-printer.txt"_s);
        QFile::remove(printer);
        qputenv("QUORVEL_TILL_PRINTER", printer.toLocal8Bit());
        sql("insert into wzdm(code, name, shape, units, ck_show, rate_show, txm_code) "
            "values('电子-00003', '电感', '1mH', '只', 2, 0, :t)", {{"t", kPrefixBarcode}});
    }
    void TearDown() override {
        qunsetenv("QUORVEL_TILL_PRINTER");
        QLocale::setDefault(QLocale::c());
        SalesFormTest<Tshow_lsForm>::TearDown();
    }

    // The till's set-up: till number, department, warehouse, customer and the receipt's three boxes.
    void setUpTill(const QString& till = u"1"_s, const QString& customer = kCustomer) {
        ctl<QLineEdit>("tableEdit")->setText(till);
        header(customer);
        ctl<QComboBox>("sfk_lxBox")->setEditText(u"货款"_s);
        ctl<QComboBox>("sfkBox")->setEditText(u"现金"_s);
        ctl<QComboBox>("sfk_sourceBox")->setEditText(u"现金"_s);
    }
    // A code as the scanner sends it: character by character, then its terminator.
    void scanCode(const QString& code) {
        QLineEdit* barcode = ctl<QLineEdit>("txm_codeEdit");
        barcode->clear();
        for (qsizetype n = 1; n <= code.size(); ++n) barcode->setText(code.left(n));
        pressKey(barcode, Qt::Key_Return);
    }
    void type(const char* field, const QString& text) { ctl<QLineEdit>(QString::fromLatin1(field))->setText(text); }
    void storedSlip(const QString& code, const QString& type = u"超市"_s, const QDate& day = kToday) {
        sql("insert into show_name(code, date1, store, type1, table1, department, xfdm) values(:c, :d, :s, :t, '1', '销售部', 'C00001')",
            {{"c", code}, {"d", day}, {"s", kStore}, {"t", type}});
        sql("insert into show_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, store, type1) "
            "values(:c, :d, :g, 2, 20, 100, 40, :s, :t)",
            {{"c", code}, {"d", day}, {"g", kGoodsB}, {"s", kStore}, {"t", type}});
    }
    double stock(const QString& goods) {
        return scalar("select coalesce(sum(num),0) from kc_name_all where code1=:c and store=:s",
                      {{"c", goods}, {"s", kStore}}).toDouble();
    }
    QStringList printed() {
        const QString text = purchase_test::readGbkFile(printer);
        QStringList lines = text.split(u"\r\n"_s);
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    QStringList lineValues(int row) {
        QStringList values;
        for (int c = 0; c < 6; ++c) values << cell(row, c);
        return values;
    }
    // The line controls, "name|quantity|price|discount|amount".
    QString lineControls() {
        QStringList shown;
        for (const char* name : {"wz_nameEdit", "wz_numEdit", "wz_priceEdit", "show_rateEdit", "moneyEdit"})
            shown << text(QString::fromLatin1(name));
        return shown.join(u'|');
    }
    // The mouse on a cell of the grid: a click, or a double click as the window system sends one.
    QPoint cellCentre(int row, int column) {
        QTableView* grid = ctl<QTableView>("DBGrid1");
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
    void clickCell(int row, int column) {
        QTest::mouseClick(ctl<QTableView>("DBGrid1")->viewport(), Qt::LeftButton, {}, cellCentre(row, column));
    }
    void doubleClickCell(int row, int column) {
        QWidget* viewport = ctl<QTableView>("DBGrid1")->viewport();
        const QPoint at = cellCentre(row, column);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
    // `typed` key by key into a cell of the grid, the cell clicked first unless the cursor is on it, then Enter.
    void typeIntoCell(int row, int column, const QString& typed) {
        QTableView* grid = ctl<QTableView>("DBGrid1");
        const QModelIndex cell = grid->model()->index(row, column);
        if (grid->currentIndex() != cell) clickCell(row, column);
        typeText(grid, typed.left(1));
        QWidget* editor = grid->indexWidget(cell);
        ASSERT_NE(editor, nullptr);
        typeText(editor, typed.mid(1));
        pressKey(editor, Qt::Key_Return);
        // The editor commits and closes, then the form takes the edit, each step posted by the one before.
        for (int step = 0; step < 2; ++step) QCoreApplication::sendPostedEvents();
        ASSERT_EQ(grid->indexWidget(cell), nullptr);
    }
    // `typed` key by key over what a line control holds.
    void retype(const char* field, const QString& typed) {
        QLineEdit* edit = ctl<QLineEdit>(QString::fromLatin1(field));
        pressKey(edit, Qt::Key_A, Qt::ControlModifier);
        if (typed.isEmpty()) pressKey(edit, Qt::Key_Backspace);
        else typeText(edit, typed);
    }

    QString printer;
};

TEST_F(CounterTill, ASaleFromTheTillsSetUpToItsReceiptRowStockAndNextNumber) {
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 10)", {{"c", kGoodsA}, {"s", kStore}});
    Tshow_lsForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"前台零售---Quorvel进销存"_s);
    EXPECT_TRUE(text("codeEdit").isEmpty());  // no till number yet
    EXPECT_EQ(columnTitles(), (QStringList{u"商品代码"_s, u"商品名称"_s, u"数量"_s, u"价格"_s, u"折扣(%)"_s, u"折扣后金额"_s}));
    for (const char* absent : {"seek_cxBitBtn", "helpBitBtn", "out_dataBitBtn", "print3BitBtn"})
        EXPECT_FALSE(hasControl(QString::fromLatin1(absent))) << absent;
    enter(ctl("sfk_lxBox"));
    EXPECT_EQ(ctl<QComboBox>("sfk_lxBox")->itemText(0), u"货款"_s);
    enter(ctl("sfk_sourceBox"));
    EXPECT_EQ(ctl<QComboBox>("sfk_sourceBox")->itemText(0), u"现金"_s);

    setUpTill();
    EXPECT_EQ(text("codeEdit"), u"ls001-2403150001"_s);
    ctl<QLineEdit>("xfmcEdit")->clear();
    type("cardEdit", u"8888"_s);  // no such card: the customer field stays
    EXPECT_TRUE(text("xfmcEdit").isEmpty());
    sql("update xfdm set card='8888' where code='C00001'");
    type("cardEdit", u"888"_s);
    type("cardEdit", u"8888"_s);
    EXPECT_EQ(text("xfmcEdit"), kCustomer);

    // The member's card of 99 % scales each goods item's own discount: 87.5 -> 86.62, 95 -> 94.05.
    scanCode(kBarcodeA);
    EXPECT_TRUE(text("txm_codeEdit").isEmpty());
    EXPECT_EQ(text("wz_nameEdit"), u"电阻 1K"_s);
    EXPECT_EQ(text("wz_numEdit"), u"1"_s);
    EXPECT_EQ(text("wz_priceEdit"), u"87.5"_s);
    EXPECT_EQ(text("show_rateEdit"), u"86.62"_s);
    EXPECT_EQ(text("moneyEdit"), u"75.79"_s);
    scanCode(kGoodsB);
    EXPECT_EQ(lineValues(1), (QStringList{kGoodsB, u"电容"_s, u"1"_s, u"20"_s, u"94.05"_s, u"18.81"_s}));
    EXPECT_EQ(text("all_moneyEdit"), u"94.6"_s);  // 75.7925 + 18.81

    // The keyboard: the quantity of the line just scanned, then on to the amount received and the checkout.
    pressKey(ctl("txm_codeEdit"), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), ctl("wz_numEdit"));
    type("wz_numEdit", u"2"_s);
    EXPECT_EQ(text("moneyEdit"), u"37.62"_s);
    EXPECT_EQ(text("all_moneyEdit"), u"113.41"_s);
    for (const char* field : {"wz_numEdit", "wz_priceEdit", "show_rateEdit"}) pressKey(ctl(QString::fromLatin1(field)), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), ctl("sk_moneyEdit"));
    type("sk_moneyEdit", u"120"_s);
    EXPECT_EQ(text("rest_moneyEdit"), u"6.59"_s);
    pressKey(ctl("sk_moneyEdit"), Qt::Key_Return);
    EXPECT_TRUE(f.checkoutShown());
    EXPECT_EQ(f.focusWidget(), ctl("okBitBtn"));
    pressKey(ctl("okBitBtn"), Qt::Key_Return);

    EXPECT_FALSE(f.checkoutShown());
    EXPECT_EQ(rows("show_name", {"code", "date1", "name1", "input_name", "store", "xfdm", "department", "sfk", "check_code",
                                 "sk_name", "wz_money", "table1", "type1", "sk_lx", "sk_source"}),
              QStringList{u"ls001-2403150001|2024-03-15|李娜|超级用户|总仓|C00001|销售部|现金||超级用户|113.41|1|超市|货款|现金"_s});
    EXPECT_EQ(rows("show_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "wz_money", "store", "type1"}),
              (QStringList{u"ls001-2403150001|电子-00001|1|87.50|86.62|75.79|总仓|超市"_s,
                           u"ls001-2403150001|电子-00002|2|20.00|94.05|37.62|总仓|超市"_s}));
    // Received in full: the subtotal, not the amount handed over.
    EXPECT_EQ(rows("show_sk", {"code", "sk_date", "all_money", "sk_money", "sk_lx", "sk_source", "sk_check", "remark",
                               "show_code", "name1", "input_name", "sk_type", "show_date", "input_date", "department", "xfdm"}),
              QStringList{u"ls001-2403150001|2024-03-15|113.41|113.41|货款|现金|||ls001-2403150001|超级用户|超级用户|现金|"
                          u"2024-03-15|2024-03-15|销售部|C00001"_s});
    EXPECT_EQ(stock(kGoodsA), 9.0);
    EXPECT_EQ(stock(kGoodsB), -2.0);
    EXPECT_TRUE(printed().contains(u" 实收:120元      找款:6.59元"_s));

    // The next customer: the till's set-up stays, the shopper goes, the lines and the line controls start again.
    EXPECT_EQ(text("codeEdit"), u"ls001-2403150002"_s);
    EXPECT_EQ(text("xfmcEdit"), QString());
    EXPECT_EQ(ctl<QComboBox>("sfk_lxBox")->currentText(), QString());
    EXPECT_EQ(text("tableEdit"), u"1"_s);
    EXPECT_EQ(gridRows(), 0);
    EXPECT_EQ(f.state(), State::Entry);
    for (const auto& [field, value] : {std::pair{"wz_numEdit", "0"}, {"wz_priceEdit", "0"}, {"show_rateEdit", "100"},
                                       {"moneyEdit", "0"}, {"sk_moneyEdit", "0"}, {"rest_moneyEdit", "0"}})
        EXPECT_EQ(text(QString::fromLatin1(field)), QString::fromLatin1(value)) << field;

    // Closing, once the clerk gives the sale up, empties the scratch lines.
    setUpTill();
    scanCode(kGoodsB);
    dialogs.expectConfirm(u"本单尚未存盘，退出将放弃本单，确定吗?"_s, ScriptedDialogs::Ok);
    f.close();
    EXPECT_EQ(scalar("select count(*) from show1").toInt(), 0);
}

// After a sale the next slip begins for another shopper: card, customer and the receipt's boxes are emptied, the
// till number, the salesperson and the remark stay; a member's discount is never carried over.
TEST_F(CounterTill, TheNextSlipForgetsTheShopper) {
    sql("update xfdm set card='8888' where code='C00001'");
    Tshow_lsForm& f = open();
    setUpTill();
    type("cardEdit", u"8888"_s);
    type("ExplainEdit", u"早班"_s);
    scanCode(kBarcodeA);
    EXPECT_EQ(text("show_rateEdit"), u"86.62"_s);  // the member's
    clickButton(&f, "okBitBtn");
    ASSERT_EQ(scalar("select count(*) from show_name").toInt(), 1);
    for (const char* gone : {"cardEdit", "xfmcEdit"}) EXPECT_EQ(text(QLatin1String(gone)), QString()) << gone;
    for (const char* gone : {"sfk_lxBox", "sfkBox", "sfk_sourceBox"})
        EXPECT_EQ(ctl<QComboBox>(QLatin1String(gone))->currentText(), QString()) << gone;
    EXPECT_EQ(text("tableEdit"), u"1"_s);
    EXPECT_EQ(text("ExplainEdit"), u"早班"_s);
    EXPECT_EQ(ctl<QComboBox>("name1Box")->currentText(), u"李娜"_s);
    EXPECT_EQ(text("codeEdit"), u"ls001-2403150002"_s);

    // A scan before the next shopper is entered adds nothing; a shopper without a card pays the goods' discount.
    dialogs.expectInform(u"客户不能为空"_s);
    scanCode(kBarcodeA);
    EXPECT_EQ(scalar("select count(*) from show1 where Wz_code<>''").toInt(), 0);
    setUpTill(u"1"_s, kPlainCustomer);
    scanCode(kBarcodeA);
    EXPECT_EQ(text("show_rateEdit"), u"87.5"_s);
    EXPECT_EQ(dialogs.pending(), 0);
}

// After a sale the focus waits in "卡号": the next shopper's card, typed at once, names the customer.
TEST_F(CounterTill, AfterASaveTheNextShoppersCardIsTypedAtOnce) {
    sql("update xfdm set card='8888' where code='C00001'");
    Tshow_lsForm& f = open();
    QApplication::setActiveWindow(&f);
    setUpTill(u"1"_s, kPlainCustomer);
    scanCode(kGoodsB);
    pressKey(ctl("sk_moneyEdit"), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), ctl("okBitBtn"));
    pressKey(ctl("okBitBtn"), Qt::Key_Return);
    ASSERT_EQ(scalar("select count(*) from show_name").toInt(), 1);
    ASSERT_EQ(QApplication::focusWidget(), ctl("cardEdit"));
    typeText(QApplication::focusWidget(), u"8888"_s);
    EXPECT_EQ(text("cardEdit"), u"8888"_s);
    EXPECT_EQ(text("xfmcEdit"), kCustomer);
}

// "删除本单" answered Cancel, or refused at its commit, deletes nothing: the line controls go on showing what
// they showed beside the same current line, so a quantity typed next goes to that line with its price and
// discount. A deletion that deletes resets them.
TEST_F(CounterTill, ADeletionThatDeletesNothingLeavesTheLineControlsOnTheCurrentLine) {
    const QString cola = u"饮料-00001"_s;
    sql("insert into wzdm(code, name, shape, units, ck_show, rate_show) values(:c, '可乐', '330ml', '罐', 2.5, 90)",
        {{"c", cola}});
    const QStringList first{kGoodsB, u"电容"_s, u"1"_s, u"20"_s, u"95"_s, u"19"_s};
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused at the commit" : "cancelled");
        Tshow_lsForm& f = open();
        setUpTill(u"1"_s, kPlainCustomer);  // card rate 0: the goods' own rates
        scanCode(kGoodsB);
        scanCode(cola);
        type("wz_numEdit", u"4"_s);
        type("sk_moneyEdit", u"40"_s);
        ASSERT_EQ(lineValues(0), first);
        ASSERT_EQ(lineValues(1), (QStringList{cola, u"可乐"_s, u"4"_s, u"2.5"_s, u"90"_s, u"9"_s}));
        if (refused) {
            dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok).expectAnyInform().expectInform(u"恢复原来数据库"_s);
            sqlite3_commit_hook(database().handle(), [](void*) { return 1; }, nullptr);
        } else {
            dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Cancel);
        }
        clickButton(&f, "deleteBitBtn1");
        sqlite3_commit_hook(database().handle(), nullptr, nullptr);
        EXPECT_EQ(dialogs.pending(), 0);
        ASSERT_EQ(gridRows(), 2);
        for (const auto& [field, value] : {std::pair{"wz_nameEdit", "可乐 330ml"}, {"wz_numEdit", "4"}, {"wz_priceEdit", "2.5"},
                                           {"show_rateEdit", "90"}, {"moneyEdit", "9"}, {"sk_moneyEdit", "40"},
                                           {"rest_moneyEdit", "12"}})
            EXPECT_EQ(text(QString::fromLatin1(field)), QString::fromUtf8(value)) << field;

        type("wz_numEdit", u"5"_s);
        EXPECT_EQ(lineValues(0), first);
        EXPECT_EQ(lineValues(1), (QStringList{cola, u"可乐"_s, u"5"_s, u"2.5"_s, u"90"_s, u"11.25"_s}));
        EXPECT_EQ(text("all_moneyEdit"), u"30.25"_s);
    }

    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(form.get(), "deleteBitBtn1");
    EXPECT_EQ(lineValues(0).first(), QString());  // the slip's lines gone, a blank line for the next
    for (const auto& [field, value] : {std::pair{"wz_nameEdit", ""}, {"wz_numEdit", "0"}, {"wz_priceEdit", "0"},
                                       {"show_rateEdit", "100"}, {"moneyEdit", "0"}, {"sk_moneyEdit", "0"},
                                       {"rest_moneyEdit", "0"}})
        EXPECT_EQ(text(QString::fromLatin1(field)), QString::fromLatin1(value)) << field;
}

// Every line the till fills for a member carries the member's discount, whatever filled it: goods picked on the
// grid by a double click, a goods code typed key by key into a line's cell, a code scanned. A quantity typed
// afterwards keeps it; so does the save.
TEST_F(CounterTill, EveryLineFilledForAMemberCarriesTheMembersDiscount) {
    Tshow_lsForm& f = open();
    setUpTill();  // the member's card of 99 %: 87.5 -> 86.62, 95 -> 94.05
    expectGoodsPick({kGoodsA, kGoodsB});
    doubleClickCell(0, 0);
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, 4), u"86.62"_s);
    EXPECT_EQ(cell(1, 4), u"94.05"_s);

    clickButton(&f, "addBitBtn");
    typeIntoCell(2, 0, kGoodsB);
    EXPECT_EQ(lineValues(2).mid(0, 5), (QStringList{kGoodsB, u"电容"_s, QString(), u"20"_s, u"94.05"_s}));
    scanCode(kGoodsA);
    EXPECT_EQ(cell(3, 4), u"86.62"_s);

    typeIntoCell(1, 2, u"2"_s);
    EXPECT_EQ(lineValues(1), (QStringList{kGoodsB, u"电容"_s, u"2"_s, u"20"_s, u"94.05"_s, u"37.62"_s}));
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows("show_all", {"wz_code", "rate"}), (QStringList{kGoodsA + u"|86.62"_s, kGoodsB + u"|94.05"_s,
                                                                  kGoodsB + u"|94.05"_s, kGoodsA + u"|86.62"_s}));
}

// The line controls show the line the cashier stands on: the line clicked, the line a pick filled, a figure
// typed into the grid. A quantity or discount typed into them then changes that line alone, with its own price
// and discount; no other line takes the figures the controls showed before.
TEST_F(CounterTill, TheLineControlsShowTheLineClickedPickedOrTypedInto) {
    Tshow_lsForm& f = open();
    setUpTill(u"1"_s, kPlainCustomer);  // card rate 0: the goods' own rates
    scanCode(kGoodsB);
    scanCode(kGoodsA);
    ASSERT_EQ(lineControls(), u"电阻 1K|1|87.5|87.5|76.56"_s);
    const QStringList a{kGoodsA, u"电阻"_s, u"1"_s, u"87.5"_s, u"87.5"_s, u"76.56"_s};

    clickCell(0, 1);
    EXPECT_EQ(lineControls(), u"电容|1|20|95|19"_s);
    retype("wz_numEdit", u"3"_s);
    EXPECT_EQ(lineValues(0), (QStringList{kGoodsB, u"电容"_s, u"3"_s, u"20"_s, u"95"_s, u"57"_s}));
    EXPECT_EQ(lineValues(1), a);

    // Goods picked on a new blank line: shown as picked, without a quantity.
    clickButton(&f, "addBitBtn");
    expectGoodsPick({kGoodsA});
    doubleClickCell(2, 0);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(lineControls(), u"电阻|0|87.5|87.5|0"_s);
    retype("wz_numEdit", u"4"_s);
    EXPECT_EQ(lineValues(2), (QStringList{kGoodsA, u"电阻"_s, u"4"_s, u"87.5"_s, u"87.5"_s, u"306.25"_s}));
    EXPECT_EQ(lineValues(1), a);

    // A price typed into the first line's cell: the controls show that line with it.
    typeIntoCell(0, 3, u"18"_s);
    EXPECT_EQ(lineControls(), u"电容|3|18|95|51.3"_s);
    retype("show_rateEdit", u"90"_s);
    EXPECT_EQ(lineValues(0), (QStringList{kGoodsB, u"电容"_s, u"3"_s, u"18"_s, u"90"_s, u"48.6"_s}));
    EXPECT_EQ(lineValues(1), a);
    EXPECT_EQ(text("all_moneyEdit"), u"431.41"_s);  // 48.6 + 76.5625 + 306.25
}

// A stored slip shown takes no figure into its line controls, as its grid takes none: its line stays as stored,
// and so does the receipt printed from it. A new slip takes them again.
TEST_F(CounterTill, AStoredSlipsLineControlsChangeNoLine) {
    storedSlip(u"ls001-2403150001"_s);
    Tshow_lsForm& f = open();
    ASSERT_EQ(f.state(), State::Saved);
    const QStringList stored{kGoodsB, u"电容"_s, u"2"_s, u"20"_s, u"100"_s, u"40"_s};
    ASSERT_EQ(lineValues(0), stored);
    retype("wz_numEdit", u"5"_s);
    retype("show_rateEdit", u"50"_s);
    EXPECT_EQ(lineValues(0), stored);
    EXPECT_EQ(lineControls(), u"电容|2|20|100|40"_s);
    clickButton(&f, "printBitBtn");
    EXPECT_TRUE(printed().contains(u" 电容        2          40"_s));

    f.appendBitBtnClick();
    setUpTill(u"1"_s, kPlainCustomer);
    scanCode(kGoodsB);
    retype("wz_numEdit", u"5"_s);
    EXPECT_EQ(lineValues(0), (QStringList{kGoodsB, u"电容"_s, u"5"_s, u"20"_s, u"95"_s, u"95"_s}));
}

// The edges a cashier reaches by keys and clicks leave the till whole: the last line deleted by Esc, Esc, the
// Delete key and "删除商品" with nothing to delete, figures typed into the line controls with no line to take
// them, no current line, the customer changed, a slip of no lines saved.
TEST_F(CounterTill, AnEmptyDraftAndNoCurrentLineTakeEveryEventWhole) {
    Tshow_lsForm& f = open();
    setUpTill(u"1"_s, kPlainCustomer);
    QTableView* grid = ctl<QTableView>("DBGrid1");
    ASSERT_EQ(gridRows(), 1);  // the day's blank line
    pressKey(ctl("wz_numEdit"), Qt::Key_Escape);
    ASSERT_EQ(gridRows(), 0);
    EXPECT_EQ(f.currentLine(), -1);
    pressKey(ctl("wz_priceEdit"), Qt::Key_Escape);
    clickButton(&f, "deleteBitBtn");
    pressKey(grid, Qt::Key_Delete);
    retype("wz_numEdit", u"3"_s);
    retype("wz_priceEdit", u"4"_s);
    dialogs.expectInform(u"请输入数字"_s);
    retype("show_rateEdit", u"x"_s);
    retype("show_rateEdit", QString());
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(gridRows(), 0);
    EXPECT_EQ(text("moneyEdit"), u"12"_s);  // the figures' amount, on no line
    EXPECT_EQ(text("all_moneyEdit"), u"0"_s);

    // A line scanned, then no current line: a figure typed goes to no line; the customer changes none.
    scanCode(kGoodsB);
    const QStringList line{kGoodsB, u"电容"_s, u"1"_s, u"20"_s, u"95"_s, u"19"_s};
    ASSERT_EQ(lineValues(0), line);
    grid->setCurrentIndex(QModelIndex());
    EXPECT_EQ(lineControls(), u"|0|0|100|0"_s);
    retype("wz_numEdit", u"7"_s);
    type("cardEdit", u"8888"_s);
    ctl<QLineEdit>("xfmcEdit")->setText(kCustomer);
    EXPECT_EQ(lineValues(0), line);
    // "删除商品" with no current line takes the first; the slip of no lines is saved with its receipt head.
    clickButton(&f, "deleteBitBtn");
    EXPECT_EQ(gridRows(), 0);
    EXPECT_EQ(lineControls(), u"|0|0|100|0"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows("show_name", {"code", "wz_money"}), QStringList{u"ls001-2403150001|0.00"_s});
    EXPECT_EQ(scalar("select count(*) from show_all").toInt(), 0);
}

TEST_F(CounterTill, TheNumberFollowsTheHighestStoredOfTheTillAndDay) {
    storedSlip(u"ls001-2403150001"_s);
    storedSlip(u"ls001-2403150009"_s);
    storedSlip(u"ls002-2403150004"_s);
    storedSlip(u"ls001-2403140030"_s, u"超市"_s, kToday.addDays(-1));
    storedSlip(u"2403150012"_s, u"销售"_s);
    Tshow_lsForm& f = open();
    // The day's till slips of every till are listed; the first is loaded, read-only, its first line shown.
    EXPECT_EQ(f.dayList(), (QStringList{u"ls001-2403150001"_s, u"ls001-2403150009"_s, u"ls002-2403150004"_s}));
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(text("wz_nameEdit"), u"电容"_s);
    EXPECT_EQ(text("wz_numEdit"), u"2"_s);
    EXPECT_EQ(text("moneyEdit"), u"40"_s);
    EXPECT_EQ(text("tableEdit"), u"1"_s);  // from the loaded slip

    struct Case {
        const char* till;
        QString number;
        QString message;
    };
    const Case cases[] = {
        {"02", u"ls002-2403150005"_s, {}},  // never a number already stored
        {"1", u"ls001-2403150010"_s, {}},
        {"7", u"ls007-2403150001"_s, {}},
        {"012", u"ls012-2403150001"_s, {}},
        {"1234", u"ls012-2403150001"_s, u"收款台编号必须为数字，不得超过3位"_s},
        {"a", u"ls012-2403150001"_s, u"请输入数字"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.till);
        if (!c.message.isEmpty()) dialogs.expectInform(c.message);
        type("tableEdit", QString::fromLatin1(c.till));
        EXPECT_EQ(text("codeEdit"), c.number);
    }
    type("tableEdit", u"1"_s);
    f.appendBitBtnClick();
    EXPECT_EQ(text("codeEdit"), u"ls001-2403150010"_s);
    EXPECT_EQ(f.state(), State::Entry);

    // A day without till slips: the number of the till typed; none without a till number.
    f.setFieldText(u"DateTimePicker1"_s, u"2024-03-16"_s);
    EXPECT_EQ(text("codeEdit"), u"ls001-2403160001"_s);
    ctl<QLineEdit>("tableEdit")->clear();
    f.setFieldText(u"DateTimePicker1"_s, u"2024-03-17"_s);
    EXPECT_TRUE(text("codeEdit").isEmpty());
}

TEST_F(CounterTill, ACodeIsLookedUpWhenCompleteAndAQuantityChangesItsOwnLine) {
    Tshow_lsForm& f = open();
    // Without a complete header a scan is refused with the save's messages and adds nothing.
    ctl<QLineEdit>("tableEdit")->setText(u"1"_s);
    header(QString());
    ctl<QComboBox>("sfk_lxBox")->setEditText(u"货款"_s);
    ctl<QComboBox>("sfkBox")->setEditText(u"现金"_s);
    ctl<QComboBox>("sfk_sourceBox")->setEditText(u"现金"_s);
    dialogs.expectInform(u"客户不能为空"_s);
    scanCode(kGoodsB);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(cell(0, 0).isEmpty());

    setUpTill(u"1"_s, kPlainCustomer);  // card rate 0: the goods' own discount
    // Goods C's barcode begins goods A's: the whole barcode sells A.
    scanCode(kBarcodeA);
    EXPECT_EQ(lineValues(0), (QStringList{kGoodsA, u"电阻"_s, u"1"_s, u"87.5"_s, u"87.5"_s, u"76.56"_s}));
    scanCode(kPrefixBarcode);
    EXPECT_EQ(cell(1, 0), u"电子-00003"_s);
    EXPECT_EQ(cell(1, 4), u"100"_s);  // no discount of its own
    // A code matching nothing stays in the field and says nothing.
    scanCode(u"6909"_s);
    EXPECT_EQ(text("txm_codeEdit"), u"6909"_s);
    EXPECT_EQ(gridRows(), 2);

    // The same goods twice: two lines, each with its own quantity, price and discount typed.
    scanCode(kGoodsB);
    scanCode(kGoodsB);
    ASSERT_EQ(gridRows(), 4);
    type("wz_numEdit", u"3"_s);
    EXPECT_EQ(cell(2, 2), u"1"_s);
    EXPECT_EQ(cell(3, 2), u"3"_s);
    f.setCurrentLine(2);
    f.dbgridtoedit();
    type("wz_numEdit", u"3"_s);
    type("wz_priceEdit", u"18"_s);
    type("show_rateEdit", u"90"_s);
    EXPECT_EQ(lineValues(2), (QStringList{kGoodsB, u"电容"_s, u"3"_s, u"18"_s, u"90"_s, u"48.6"_s}));
    EXPECT_EQ(lineValues(3), (QStringList{kGoodsB, u"电容"_s, u"3"_s, u"20"_s, u"95"_s, u"57"_s}));
    dialogs.expectInform(u"请输入数字"_s);
    type("wz_numEdit", u"3x"_s);
    type("wz_numEdit", QString());  // says nothing

    // "增加商品" adds a blank line, shown in the line controls, and readies the barcode field.
    clickButton(&f, "addBitBtn");
    EXPECT_EQ(gridRows(), 5);
    EXPECT_EQ(text("show_rateEdit"), u"100"_s);
    EXPECT_EQ(f.focusWidget(), ctl("txm_codeEdit"));
    clickButton(&f, "deleteBitBtn");  // the blank line goes again

    // Esc deletes the current line alone, though another line holds its goods and quantity.
    f.setCurrentLine(3);
    pressKey(ctl("wz_priceEdit"), Qt::Key_Escape);
    EXPECT_EQ(gridRows(), 3);
    EXPECT_EQ(rows("show1", {"Wz_code", "Wz_num", "Wz_price", "Rate", "Wz_money"}).last(),
              kGoodsB + u"|3|18.00|90|48.60"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("show_all", {"wz_code", "wz_num", "wz_price", "rate", "wz_money"}).last(),
              kGoodsB + u"|3|18.00|90|48.6"_s);
}

// A quantity typed into the till's own control is kept to three places, as the grid's are: the line, its amount,
// the stored line and the stock all count 0.062 for 0.0625.
TEST_F(CounterTill, AQuantityTypedIntoTheTillKeepsThreePlaces) {
    Tshow_lsForm& f = open();
    setUpTill(u"1"_s, kPlainCustomer);
    scanCode(kGoodsB);  // 20 at the goods' own 95 %
    type("wz_numEdit", u"0.0625"_s);
    // 0.062 x 20 x 95 % = 1.178, where 0.0625 would make 1.1875
    EXPECT_EQ(lineValues(0), (QStringList{kGoodsB, u"电容"_s, u"0.062"_s, u"20"_s, u"95"_s, u"1.18"_s}));
    EXPECT_EQ(text("moneyEdit"), u"1.18"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("show_all", {"wz_num", "wz_money"}), QStringList{u"0.062|1.18"_s});
    EXPECT_EQ(stock(kGoodsB), -0.062);
}

// A label longer than the barcode column, typed key by key, is looked up whole: a goods item whose barcode
// only begins it is not sold, and the label stays to be corrected.
TEST_F(CounterTill, ALabelLongerThanTheBarcodeColumnSellsNothing) {
    sql("update wzdm set txm_code='12345678901234567890' where code=:c", {{"c", kGoodsA}});
    open();
    setUpTill();
    scan(u"1234567890123456789012"_s);
    EXPECT_EQ(text("txm_codeEdit"), u"1234567890123456789012"_s);
    EXPECT_TRUE(cell(0, 0).isEmpty());
    scan(u"12345678901234567890"_s);
    EXPECT_TRUE(text("txm_codeEdit").isEmpty());
    EXPECT_EQ(cell(0, 0), kGoodsA);
    EXPECT_EQ(gridRows(), 1);
}

TEST_F(CounterTill, TheTillsDiscountTheSubtotalsRoundingAndTheChange) {
    struct Case {
        const char* name;
        QVariant cardRate;  // of kCustomer
        QVariant rateShow;  // of goods B
        QString customer;
        QString discount;
    };
    const Case cases[] = {
        {"member of 90 %", 90, 95, kCustomer, u"85.5"_s},
        {"card rate 0", 0, 95, kCustomer, u"95"_s},
        {"no such customer, no own discount", 90, 0, u"散客"_s, u"100"_s},
        {"member, no own discount", 90, QVariant(), kCustomer, u"90"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("update xfdm set card_rate=:r where code='C00001'", {{"r", c.cardRate}});
        sql("update wzdm set rate_show=:r where code=:c", {{"r", c.rateShow}, {"c", kGoodsB}});
        open();
        setUpTill(u"1"_s, c.customer);
        scanCode(kGoodsB);
        EXPECT_EQ(cell(0, 4), c.discount);
    }

    // Each line's amount is rounded, the subtotal sums the unrounded products: three lines of 0.125.
    sql("update wzdm set ck_show=0.25, rate_show=50 where code=:c", {{"c", kGoodsB}});
    Tshow_lsForm& f = open();
    setUpTill(u"1"_s, kPlainCustomer);
    for (int i = 0; i < 3; ++i) scanCode(kGoodsB);
    EXPECT_EQ(cell(2, 5), u"0.12"_s);
    EXPECT_EQ(text("all_moneyEdit"), u"0.38"_s);

    // Change: received less the subtotal; "0" leaves it, a text that is no number is told.
    type("wz_priceEdit", u"171"_s);  // the current line alone: 85.5 beside two of 0.125
    EXPECT_EQ(cell(1, 5), u"0.12"_s);
    EXPECT_EQ(text("all_moneyEdit"), u"85.75"_s);
    type("sk_moneyEdit", u"300"_s);
    EXPECT_EQ(text("rest_moneyEdit"), u"214.25"_s);
    type("sk_moneyEdit", u"50"_s);
    EXPECT_EQ(text("rest_moneyEdit"), u"-35.75"_s);
    type("sk_moneyEdit", u"0"_s);
    EXPECT_EQ(text("rest_moneyEdit"), u"-35.75"_s);
    dialogs.expectInform(u"请输入数字"_s);
    type("sk_moneyEdit", u"abc"_s);
    (void)f;
}

TEST_F(CounterTill, TheReceiptAndItsStubLineByLine) {
    sql("update wzdm set ck_show=12.5, rate_show=95 where code=:c", {{"c", kGoodsB}});
    Tshow_lsForm& f = open();
    setUpTill(u"3"_s, kPlainCustomer);
    scanCode(kGoodsB);
    type("wz_numEdit", u"2"_s);
    scanCode(kGoodsA);
    type("sk_moneyEdit", u"200"_s);
    clickButton(&f, "printBitBtn");  // prints without saving
    EXPECT_EQ(scalar("select count(*) from show_name").toInt(), 0);
    const QStringList receipt = {
        u"       本公司--信誉小票"_s,
        u"  台号:3  收银:超级用户  核价:超级用户"_s,
        u"  2024/3/15 09:30"_s,
        u"  No:ls003-2403150001"_s,
        u"======================="_s,
        u" 品   名      数  量      合  计"_s,
        u" 电容        2          23.75"_s,
        u" 电阻        1          76.56"_s,
        u"-------------------------"_s,
        u" 总数量:3      总金额:100.31元"_s,
        u" 实收:200元      找款:99.69元"_s,
        QString(),
        u" 销售小票是退货唯一凭证请保留"_s,
        u"--------------------------"_s,
        u"            小**票**存**根"_s,
        u"  台号:3  收银:超级用户  核价:超级用户"_s,
        u"  2024/3/15 09:30  No:ls003-2403150001"_s,
        u"  总数量:3      总金额:100.31元"_s,
        u"--------------------------"_s,
        QString(),  // no footer line set
        u"=========================="_s,
        QString(),
    };
    EXPECT_EQ(printed(), receipt);

    // Saved, the receipt is printed once more; loaded from the day list it shows received and change "0"; a
    // slip without lines prints its head, totals and stub.
    QFile::remove(printer);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(printed(), receipt);
    QFile::remove(printer);
    clickButton(&f, "firstBitBtn");
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(printed().at(10), u" 实收:0元      找款:0元"_s);
    QFile::remove(printer);
    f.appendBitBtnClick();
    clickButton(&f, "printBitBtn");
    const QStringList empty = printed();
    ASSERT_EQ(empty.size(), receipt.size() - 2);
    EXPECT_EQ(empty.at(6), u"-------------------------"_s);
    EXPECT_EQ(empty.at(7), u" 总数量:0      总金额:0元"_s);
}

// A figure still in a cell's editor when the receipt is printed (by a key or by program, nothing having left the
// cell) is its line's: the receipt and the line both carry it.
TEST_F(CounterTill, ThePrintTakesTheFigureStillInACellsEditor) {
    Tshow_lsForm& f = open();
    setUpTill(u"3"_s, kPlainCustomer);
    scanCode(kGoodsA);
    QTableView* grid = ctl<QTableView>("DBGrid1");
    const QModelIndex quantity = grid->model()->index(0, 2);
    clickCell(0, 2);
    typeText(grid, u"3"_s);
    ASSERT_NE(grid->indexWidget(quantity), nullptr);  // the editor is still open
    f.printBitBtnClick();
    EXPECT_TRUE(rows("show1", {"Wz_code", "Wz_num"}).contains(kGoodsA + u"|3"_s));
    const QStringList receipt = printed();
    ASSERT_GT(receipt.size(), 6);
    EXPECT_TRUE(receipt.at(6).startsWith(u" 电阻        3 "_s)) << receipt.at(6).toStdString();
}

TEST_F(CounterTill, APrinterThatFailsIsToldAndTheSlipStaysSaved) {
    qputenv("QUORVEL_TILL_PRINTER", QDir::currentPath().toLocal8Bit());  // a folder: nothing can be written
    Tshow_lsForm& f = open();
    setUpTill();
    scanCode(kGoodsB);
    dialogs.expectAnyInform();
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(scalar("select count(*) from show_name where code='ls001-2403150001'").toInt(), 1);
    EXPECT_EQ(text("codeEdit"), u"ls001-2403150002"_s);
}

TEST_F(CounterTill, TheReceiptRowIsTheSlipsOwnAndGoesWithIt) {
    // Another receipt of the same slip, made on the receipt form, carries its own number.
    sql("insert into show_sk(code, show_code, sk_money) values('SK0001', 'ls001-2403150001', 5)");
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 10)", {{"c", kGoodsB}, {"s", kStore}});
    Tshow_lsForm& f = open();
    setUpTill();
    clickButton(&f, "okBitBtn");  // no lines: a header of 0, no receipt row, nothing posted
    EXPECT_EQ(rows("show_name", {"code", "wz_money"}), QStringList{u"ls001-2403150001|0.00"_s});
    EXPECT_EQ(scalar("select count(*) from show_sk").toInt(), 1);
    setUpTill();  // the next shopper
    scanCode(kGoodsB);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("show_sk", {"code", "show_code", "sk_money"}),
              (QStringList{u"SK0001|ls001-2403150001|5.00"_s, u"ls001-2403150002|ls001-2403150002|18.81"_s}));
    EXPECT_EQ(stock(kGoodsB), 9.0);

    // Deleting the slip takes its own receipt row and gives its stock back.
    f.appendBitBtnClick();
    type("codeEdit", u"ls001-2403150002"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(rows("show_sk", {"code"}), QStringList{u"SK0001"_s});
    EXPECT_EQ(stock(kGoodsB), 10.0);

    // The deletion tool's way, through the kind's saver alone.
    kinds::DocumentSaver saver = kinds::kindSaver(database(), documentKind(DocumentKindId::ShowLs));
    ASSERT_TRUE(saver.remove(u"ls001-2403150001"_s, kStore, &documentKind(DocumentKindId::ShowLs)));
    EXPECT_EQ(rows("show_sk", {"code"}), QStringList{u"SK0001"_s});
    EXPECT_EQ(scalar("select count(*) from show_name").toInt(), 0);
}

TEST_F(CounterTill, ASlipOfAnotherKindIsShownReadOnly) {
    storedSlip(u"2403150001"_s, u"销售"_s);
    Tshow_lsForm& f = open();
    setUpTill();
    type("codeEdit", u"2403150001"_s);
    clickButton(&f, "findBitBtn");
    EXPECT_EQ(f.state(), State::OtherKind);
    EXPECT_EQ(cell(0, 0), kGoodsB);
    for (const char* name : {"okBitBtn", "deleteBitBtn", "deleteBitBtn1"}) EXPECT_FALSE(enabled(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(enabled(u"txm_codeEdit"_s));
}

// A sales slip's number typed over the sale at hand: "删除本单" tells why it deletes nothing, asks nothing, and
// leaves the till as it was, the sale's line and the amount received beside it.
TEST_F(CounterTill, ASalesSlipsNumberIsRefusedByTheDeletionAndTheSaleStays) {
    storedSlip(u"2403150001"_s, u"销售"_s);
    Tshow_lsForm& f = open();
    setUpTill();
    scanCode(kGoodsB);
    type("wz_numEdit", u"3"_s);
    type("sk_moneyEdit", u"100"_s);
    type("codeEdit", u"2403150001"_s);
    const auto seen = [&] {
        QStringList all = entryOnScreen(f);
        for (const char* name : {"wz_nameEdit", "wz_numEdit", "wz_priceEdit", "show_rateEdit", "moneyEdit", "sk_moneyEdit",
                                 "rest_moneyEdit", "all_moneyEdit"})
            all << text(QString::fromLatin1(name));
        return all;
    };
    const QStringList before = seen();
    ASSERT_EQ(lineValues(0), (QStringList{kGoodsB, u"电容"_s, u"3"_s, u"20"_s, u"94.05"_s, u"56.43"_s}));
    ASSERT_EQ(text("rest_moneyEdit"), u"43.57"_s);

    dialogs.expectInform(u"该单号不是本类单据，不能删除"_s);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(scalar("select count(*) from show_name").toInt() * 10 + scalar("select count(*) from show_all").toInt(), 11);
    EXPECT_EQ(seen(), before);
    EXPECT_EQ(f.state(), State::Entry);
}

TEST_F(CounterTill, AFaultInTheSaveLeavesEveryTableAsItWas) {
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 10)", {{"c", kGoodsB}, {"s", kStore}});
    for (const char* table : {"show_name", "show_all", "show_sk", "kc_name_all"}) {
        SCOPED_TRACE(table);
        Tshow_lsForm& f = open();
        setUpTill();
        scanCode(kGoodsB);
        sql(u"create trigger refused before %1 on %2 begin select raise(abort, 'refused'); end"_s.arg(
            QLatin1String(table) == u"kc_name_all"_s ? u"update"_s : u"insert"_s, QLatin1String(table)));
        dialogs.expectAnyInform();
        if (QLatin1String(table) == u"show_all"_s) dialogs.expectAnyInform();
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);
        sql("drop trigger refused");
        EXPECT_EQ(scalar("select count(*) from show_name").toInt() + scalar("select count(*) from show_all").toInt() +
                      scalar("select count(*) from show_sk").toInt(), 0);
        EXPECT_EQ(stock(kGoodsB), 10.0);
        EXPECT_FALSE(QFile::exists(printer));  // nothing printed for a slip not saved
        EXPECT_EQ(f.state(), State::Entry);
        EXPECT_EQ(gridRows(), 1);
    }
}

TEST_F(CounterTill, TheLauncherOpensTheTillForTheRightThatCanBeGranted) {
    Tshow_lsForm::registerLauncher();
    EXPECT_TRUE(launchers::hasForm(u"show_ls"_s));
    sql("insert into name(name, department, empowers) values('张三', '销售部', '是')");
    sql("update userunit set username='张三'");
    Tshow_lsForm& f = open();
    EXPECT_FALSE(f.hasEntryRight());
    EXPECT_FALSE(enabled(u"okBitBtn"_s));
    sql("insert into empowers(name, menu2, empowers) values('张三', 'show_ls', '录入')");
    Tshow_lsForm& granted = open();
    EXPECT_TRUE(granted.hasEntryRight());
    EXPECT_TRUE(enabled(u"okBitBtn"_s));
    launchers::unregisterForm(u"show_ls"_s);
}

// The receipt's figures are written as fifteen significant digits write them, whatever way they are made.
TEST(TillReceiptNumbers, AreWrittenAsFifteenSignificantDigitsWriteThem) {
    std::vector<double> values{0.1 + 0.2, 0.285, 1e-5, 0.01, -0.05, 12.5, -35.5, 100, 1e11 + 0.01, 999999999999.99,
                               1e12, 3e15, 1.0 / 3, 2.675, -0.0};
    for (int cents = -20000; cents <= 20000; cents += 7) values.push_back(cents / 100.0);
    for (int cents = 1; cents < 1000; ++cents) values.push_back(cents * 0.01);  // made by a product, not a quotient
    for (const double v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(generalNumber(v), v == 0 ? u"0"_s : QString::number(v, 'g', 15));
    }
}

}  // namespace
