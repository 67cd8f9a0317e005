// One member discount on every form that sells: the same goods sold to the same customer on the sales slip
// (picked), the cash sales slip (picked) and the till (scanned) get the same discounts and amounts, on screen
// and stored, wherever the form takes the lines and stores them.
#include "sales_fixture.h"

#include "kinds/member_discount.h"
#include "sales/cshow.h"
#include "sales/cshow_ls.h"
#include "sales/cshow_xk.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace sales_test;

namespace {

const QString kWater = u"饮料-00001"_s;  // 矿泉水, price 2, discount 0
const QString kSoda = u"饮料-00002"_s;   // 苏打水, price 4, no discount
const QString kJuice = u"饮料-00003"_s;  // 果汁, price 20, discount 95
const QString kBiscuit = u"饼干-00001"_s;  // 饼干, price 90, discount 95, a barcode
const QString kBiscuitBarcode = u"6920000000017"_s;
const QString kMember = u"张三"_s;       // member card 90 %
const QString kStranger = u"散客"_s;     // no customer has that name

enum class Seller { Slip, CashSlip, Till };

class MemberDiscount : public SalesFormTest<frames::DocumentEntryForm> {
protected:
    void SetUp() override {
        SalesFormTest<frames::DocumentEntryForm>::SetUp();
        qputenv("QUORVEL_TILL_PRINTER", QDir::current().absoluteFilePath(u"till-printer.txt"_s).toLocal8Bit());
        sql("insert into wzdm(code, name, units, ck_show, rate_show) values(:a, '矿泉水', '瓶', 2, 0), "
            "(:b, '苏打水', '瓶', 4, null), (:c, '果汁', '瓶', 20, 95)",
            {{"a", kWater}, {"b", kSoda}, {"c", kJuice}});
        sql("insert into wzdm(code, name, units, ck_show, rate_show, txm_code) values(:c, '饼干', '包', 90, 95, :t)",
            {{"c", kBiscuit}, {"t", kBiscuitBarcode}});
        sql("insert into xfdm(code, unitname, card_rate) values('C00004', :n, 90)", {{"n", kMember}});
    }
    void TearDown() override {
        qunsetenv("QUORVEL_TILL_PRINTER");
        SalesFormTest<frames::DocumentEntryForm>::TearDown();
    }

    // One of each goods item entered for `customer`: picked at once on a slip (then a quantity of 1 typed
    // on each line), scanned one after another at the till. `told`: the boxes the form shows meanwhile.
    void enter(Seller seller, const QString& customer, const QStringList& told) {
        form.reset();
        if (seller == Seller::Slip) form = std::make_unique<TshowForm>();
        if (seller == Seller::CashSlip) form = std::make_unique<Tshow_xkForm>();
        if (seller == Seller::Till) form = std::make_unique<Tshow_lsForm>();
        form->show();
        if (seller == Seller::Till) ctl<QLineEdit>("tableEdit")->setText(u"1"_s);
        header(customer);
        if (seller == Seller::Till)
            for (const char* box : {"sfk_lxBox", "sfkBox", "sfk_sourceBox"})
                ctl<QComboBox>(QLatin1String(box))->setEditText(u"现金"_s);
        if (seller != Seller::Till) expectGoodsPick({kWater, kSoda, kJuice});
        for (const QString& text : told) dialogs.expectInform(text);
        if (seller == Seller::Till) {
            for (const QString& code : {kWater, kSoda, kJuice}) {
                ctl<QLineEdit>("txm_codeEdit")->setText(code);
                pressKey(ctl("txm_codeEdit"), Qt::Key_Return);
            }
        } else {
            doubleClickLine(0);
            for (int row = 0; row < form->lineCount(); ++row) ASSERT_TRUE(form->typeIntoLine(row, u"Wz_num"_s, u"1"_s));
        }
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // "code|discount|amount" of the goods lines of `table`, by goods code.
    QStringList goodsLines(const QString& table, const QStringList& fields) {
        QStringList lines = rows(table, fields);
        lines.removeIf([](const QString& line) { return line.startsWith(u'|'); });
        std::ranges::sort(lines);
        return lines;
    }
};

TEST_F(MemberDiscount, TheSameDiscountOnTheSlipTheCashSlipAndTheTill) {
    const QStringList asked(3, u"请输入客户"_s);  // once for each picked code
    const QStringList noCustomer(3, u"客户不能为空"_s);  // each scan refused
    const QString unknown = u"不能存盘，请先在客户资料里面输入该客户的资料"_s;
    const QStringList noCard = {kWater + u"|100|2.00"_s, kSoda + u"|100|4.00"_s, kJuice + u"|95|19.00"_s};
    const QStringList noCardStored = {kWater + u"|100|2"_s, kSoda + u"|100|4"_s, kJuice + u"|95|19"_s};
    struct Case {
        const char* name;
        QString customer;
        QStringList lines;   // show1 on every form that takes them: code, discount, amount
        QStringList stored;  // show_all of every form that stores them
        QStringList slipTold, slipRefused;  // the boxes on entry and at "存盘", on both slips
        QStringList tillTold, tillRefused;  // the same at the till; lines told: none taken
    };
    const Case cases[] = {
        // The goods' own 0 or none counts as 100, then the card: 90 % of 2 and 4; 95 x 90 % = 85.5.
        {"card 90", kMember,
         {kWater + u"|90|1.80"_s, kSoda + u"|90|3.60"_s, kJuice + u"|85.5|17.10"_s},
         {kWater + u"|90|1.8"_s, kSoda + u"|90|3.6"_s, kJuice + u"|85.5|17.1"_s}, {}, {}, {}, {}},
        {"card 0 is no discount", kPlainCustomer, noCard, noCardStored, {}, {}, {}, {}},
        // The slips take the lines and refuse the save; the till sells to anyone.
        {"a name not in the customers", kStranger, noCard, noCardStored, {}, {unknown}, {}, {}},
        // The slips ask for the customer and take the lines; the till takes none.
        {"no customer", QString(), noCard, {}, asked, {u"客户不能为空"_s, unknown}, noCustomer, {u"客户不能为空"_s}},
    };
    for (const Case& c : cases) {
        for (const Seller seller : {Seller::Slip, Seller::CashSlip, Seller::Till}) {
            const bool till = seller == Seller::Till;
            SCOPED_TRACE(std::string(c.name) + (till ? " at the till" : seller == Seller::Slip ? " on the slip" : " on the cash slip"));
            for (const char* table : {"show_name", "show_all", "show_sk", "show1"}) sql(u"delete from "_s + QLatin1String(table));
            const QStringList& told = till ? c.tillTold : c.slipTold;
            enter(seller, c.customer, told);
            const QStringList onScreen = goodsLines(u"show1"_s, {u"Wz_code"_s, u"Rate"_s, u"Wz_money"_s});
            EXPECT_EQ(onScreen, till && !told.isEmpty() ? QStringList() : c.lines);

            const QStringList& refused = till ? c.tillRefused : c.slipRefused;
            for (const QString& text : refused) dialogs.expectInform(text);
            clickButton(form.get(), u"okBitBtn"_s);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_EQ(goodsLines(u"show_all"_s, {u"wz_code"_s, u"rate"_s, u"wz_money"_s}),
                      refused.isEmpty() ? c.stored : QStringList());
        }
    }
}

// A scan beside a picked line fills the scanned line alone, with the member's discount as a pick gives it: the
// picked line keeps its card discount, its typed quantity and its amount, on the screen and as saved.
TEST_F(MemberDiscount, AScanFillsTheScannedLineAloneBesideAPickedOne) {
    for (const Seller seller : {Seller::Slip, Seller::CashSlip}) {
        SCOPED_TRACE(seller == Seller::Slip ? "on the slip" : "on the cash slip");
        for (const char* table : {"show_name", "show_all", "show_sk", "show1"}) sql(u"delete from "_s + QLatin1String(table));
        form.reset();
        if (seller == Seller::Slip) form = std::make_unique<TshowForm>();
        else form = std::make_unique<Tshow_xkForm>();
        form->show();
        header(kMember);
        pickGoods(0, {kBiscuit});
        ASSERT_TRUE(form->typeIntoLine(0, u"Wz_num"_s, u"2"_s));
        ASSERT_EQ(rows("show1", {"Wz_num", "Wz_price", "Rate", "Wz_money"}), QStringList{u"2|90.00|85.5|153.90"_s});

        QLineEdit* barcode = ctl<QLineEdit>("txm_codeEdit");
        barcode->clear();
        typeText(barcode, kBiscuitBarcode);
        pressKey(barcode, Qt::Key_Return);
        // 95 % of the goods under the card of 90 %: 85.5, as on the picked line.
        const QStringList lines = {u"2|90.00|85.5|153.90|180.00"_s, u"1|90.00|85.5|76.95|90.00"_s};
        EXPECT_EQ(rows("show1", {"Wz_num", "Wz_price", "Rate", "Wz_money", "All_money"}), lines);
        EXPECT_EQ(cell(1, 6), u"85.5"_s);
        EXPECT_EQ(text("All_MoneyEdit"), u"230.85"_s);
        EXPECT_EQ(text("all_money1Edit"), u"270"_s);

        clickButton(form.get(), u"okBitBtn"_s);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(rows("show_all", {"wz_num", "wz_price", "rate", "wz_money"}),
                  (QStringList{u"2|90.00|85.5|153.9"_s, u"1|90.00|85.5|76.95"_s}));
        EXPECT_EQ(rows("show_name", {"wz_money"}), QStringList{u"230.85"_s});
    }
}

// A goods code typed into a new line beside a picked one fills it as the pick does, with the member's discount;
// the picked line keeps its discount, quantity and amount, on the screen and as saved.
TEST_F(MemberDiscount, ATypedCodeFillsItsLineAsAPickWithTheMembersDiscount) {
    for (const Seller seller : {Seller::Slip, Seller::CashSlip}) {
        SCOPED_TRACE(seller == Seller::Slip ? "on the slip" : "on the cash slip");
        for (const char* table : {"show_name", "show_all", "show_sk", "show1"}) sql(u"delete from "_s + QLatin1String(table));
        form.reset();
        if (seller == Seller::Slip) form = std::make_unique<TshowForm>();
        else form = std::make_unique<Tshow_xkForm>();
        form->show();
        header(kMember);
        pickGoods(0, {kBiscuit});
        ASSERT_TRUE(form->typeIntoLine(0, u"Wz_num"_s, u"2"_s));
        const QString picked = u"2|90.00|85.5|153.90"_s;
        ASSERT_EQ(rows("show1", {"Wz_num", "Wz_price", "Rate", "Wz_money"}), QStringList{picked});

        form->addBitBtnClick();
        ASSERT_TRUE(form->typeIntoLine(1, u"Wz_code"_s, kBiscuit));
        ASSERT_TRUE(form->typeIntoLine(1, u"Wz_num"_s, u"1"_s));
        EXPECT_EQ(rows("show1", {"Wz_num", "Wz_price", "Rate", "Wz_money"}), (QStringList{picked, u"1|90.00|85.5|76.95"_s}));
        EXPECT_EQ(cell(0, 6), u"85.5"_s);
        EXPECT_EQ(cell(0, 7), u"153.9"_s);
        EXPECT_EQ(text("All_MoneyEdit"), u"230.85"_s);

        clickButton(form.get(), u"okBitBtn"_s);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(rows("show_all", {"wz_num", "wz_price", "rate", "wz_money"}),
                  (QStringList{u"2|90.00|85.5|153.9"_s, u"1|90.00|85.5|76.95"_s}));
    }
}

// The plainest sale by mouse and keys keeps the member's discount: the blank line double-clicked, the goods
// dialog held open past the double-click interval, the goods ticked and "确定"; then the quantity typed by
// keys with Enter, once straight into its cell and once into the editor a second click on the cell opens. The
// double click leaves no editor behind, and the line keeps 95 % of the goods' own discount.
TEST_F(MemberDiscount, AQuantityTypedAfterAMousePickKeepsTheMembersDiscount) {
    sql("insert into xfdm(code, unitname, card_rate) values('C00005', '丙超市', 95)");
    sql("insert into wzdm(code, name, units, ck_show, rate_show) values('食品-00001', '薯片', '包', 8, 100), "
        "('食品-00002', '可乐', '箱', 95, 90)");
    struct Case {
        const char* goods;
        const char* quantity;
        QString picked, typed;  // Rate|Wz_money after the pick, then Wz_num|Rate|Wz_money after the quantity
        QString stored;
    };
    const Case cases[] = {
        {"食品-00001", "3", u"95|"_s, u"3|95|22.80"_s, u"3|8.00|95|22.8"_s},
        {"食品-00002", "8", u"85.5|"_s, u"8|85.5|649.80"_s, u"8|95.00|85.5|649.8"_s},
    };
    const int interval = QApplication::doubleClickInterval();
    for (const Case& c : cases) {
        for (const bool intoTheEditor : {false, true}) {
            SCOPED_TRACE(std::string(c.goods) + (intoTheEditor ? " into the editor" : " into the cell"));
            for (const char* table : {"show_name", "show_all", "show1"}) sql(u"delete from "_s + QLatin1String(table));
            form = std::make_unique<TshowForm>();
            form->show();
            header(u"丙超市"_s);
            QTableView* grid = ctl<QTableView>("DBGrid1");
            QAbstractItemModel* model = grid->model();
            const auto at = [&](int column) { return grid->visualRect(model->index(0, column)).center(); };
            const auto editorOn = [&](int column) { return grid->indexWidget(model->index(0, column)); };
            grid->setCurrentIndex(model->index(0, 0));  // the blank line's code cell, selected

            const QString goods = QString::fromUtf8(c.goods);
            dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
                QTest::qWait(interval + 200);
                EXPECT_EQ(editorOn(0), nullptr);  // none opened while the dialog is open
                auto* list = findControl<QTableWidget>(&d, u"wzdmGrid"_s);
                for (int r = 0; r < list->rowCount(); ++r)
                    if (list->item(r, 1) && list->item(r, 1)->text() == goods) emit list->cellClicked(r, 2);
                clickButton(&d, u"okBitBtn"_s);
            });
            // As the window system sends a double click: press, release, press, double click, release.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(0));
            QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at(0));
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at(0));
            QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at(0));
            EXPECT_EQ(dialogs.pending(), 0);
            QTest::qWait(interval + 200);
            EXPECT_EQ(editorOn(0), nullptr);  // nor after
            EXPECT_EQ(rows("show1", {"Rate", "Wz_money"}), QStringList{c.picked});

            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(4));
            if (intoTheEditor) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(4));
                QTest::qWait(interval + 200);
                ASSERT_NE(editorOn(4), nullptr);
                QTest::keyClicks(editorOn(4), QString::fromLatin1(c.quantity));
                QTest::keyClick(editorOn(4), Qt::Key_Return);
            } else {
                QTest::keyClicks(grid, QString::fromLatin1(c.quantity));
                ASSERT_NE(editorOn(4), nullptr);
                QTest::keyClick(editorOn(4), Qt::Key_Return);
            }
            QTest::qWait(20);  // the editor commits and closes, then the form takes the edit
            EXPECT_EQ(editorOn(4), nullptr);
            EXPECT_EQ(rows("show1", {"Wz_num", "Rate", "Wz_money"}), QStringList{c.typed});
            EXPECT_EQ(cell(0, 6), c.typed.section(u'|', 1, 1));
            EXPECT_EQ(text("All_MoneyEdit"), QString::number(c.typed.section(u'|', 2, 2).toDouble()));

            clickButton(form.get(), u"okBitBtn"_s);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_EQ(rows("show_all", {"wz_num", "wz_price", "rate", "wz_money"}), QStringList{c.stored});
        }
    }
}

// A pick whose member discount cannot be read (the customers' table gone) tells the error and leaves the
// lines exactly as they were: neither the goods put on the clicked line nor the line added stay.
TEST_F(MemberDiscount, APickThatCannotReadTheCustomerChangesNoLine) {
    form = std::make_unique<TshowForm>();
    form->show();
    header(kMember);
    pickGoods(0, {kBiscuit});
    ASSERT_TRUE(form->typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    const QStringList fields{u"Wz_code"_s, u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s, u"Wz_money"_s, u"All_money"_s};
    const QStringList before = rows("show1", fields);
    ASSERT_EQ(before, QStringList{kBiscuit + u"|2|90.00|85.5|153.90|180.00"_s});

    sql("alter table xfdm rename to xfdm_away");
    expectGoodsPick({kWater, kJuice});
    dialogs.expectInform(u"恢复原来数据库"_s);
    doubleClickLine(0);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows("show1", fields), before);
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(text("All_MoneyEdit"), u"153.9"_s);
    sql("alter table xfdm_away rename to xfdm");
}

// The rule and its SQL give the same discount, halves rounded to even (87.5 x 99 = 8662.5: 86.62).
TEST_F(MemberDiscount, TheRuleAndItsSqlAgree) {
    const std::optional<double> none;
    struct Case {
        std::optional<double> own, card;
        double discount;
    };
    const Case cases[] = {{95, 90, 85.5}, {0, 90, 90},  {none, 90, 90},     {87.5, 99, 86.62}, {95, 0, 95},
                          {0, 0, 100},    {95, none, 95}, {0, none, 100}, {none, none, 100}, {33.333, none, 33.333}};
    const auto bound = [](std::optional<double> v) { return v ? QVariant(*v) : QVariant(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.own.value_or(-1) << " x " << c.card.value_or(-1));
        EXPECT_EQ(kinds::memberDiscount(c.own, c.card), c.discount);
        EXPECT_EQ(scalar(u"select "_s + kinds::memberDiscountSql(u":own"_s, u":card"_s),
                         {{u"own"_s, bound(c.own)}, {u"card"_s, bound(c.card)}}).toDouble(),
                  c.discount);
    }
}

}  // namespace
