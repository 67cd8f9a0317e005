// The sales return form: its 14-character numbers, the take-over of a customer's slip, its money rule and
// checks, its save with the stock coming into the return's warehouse and the number's in_tk rows cleared in
// one transaction, printing that saves once, its two printouts, and the deletion giving the stock back.
#include "sales_fixture.h"

#include "admin/document_deletion.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "sales/ctoxf.h"
#include "sales/toxfprint.h"
#include "sales/toxfprint3.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace sales_test;
using State = frames::DocumentEntryForm::State;

namespace {

const QString kFirst = u"toxf2403150001"_s;

class SalesReturn : public SalesFormTest<TtoxfForm> {
protected:
    void SetUp() override {
        SalesFormTest<TtoxfForm>::SetUp();
        // Two slips of the customer (a sales slip and a cash slip) and one of another customer.
        slip(u"2403010001"_s, u"C00001"_s, u"销售"_s, {{kGoodsA, 3, 10, 90}, {kGoodsB, 0, 20, 100}, {kGoodsB, -1, 20, 100}});
        slip(u"2403020001"_s, u"C00001"_s, u"现款销售"_s, {{kGoodsB, 2, 20, 0}});
        slip(u"2403020002"_s, u"C00003"_s, u"销售"_s, {{kGoodsA, 1, 10, 100}});
        sql("insert into kc_name_all(code1, store, num) values(:g, :s, 10)", {{"g", kGoodsA}, {"s", kStore}});
        sql("insert into in_tk(code) values(:c), ('toxf2403159999')", {{"c", kFirst}});
    }
    struct SlipLine {
        QString goods;
        double num, price, rate;
    };
    void slip(const QString& code, const QString& customer, const QString& type, const QList<SlipLine>& lines) {
        sql("insert into show_name(code, date1, xfdm, store, type1) values(:c, '2024-03-01', :x, :s, :t)",
            {{"c", code}, {"x", customer}, {"s", kStore}, {"t", type}});
        for (const SlipLine& l : lines)
            sql("insert into show_all(code, date1, wz_code, wz_num, wz_price, rate, store, type1) "
                "values(:c, '2024-03-01', :g, :n, :p, :r, :s, :t)",
                {{"c", code}, {"g", l.goods}, {"n", l.num}, {"p", l.price}, {"r", l.rate}, {"s", kStore}, {"t", type}});
    }
    void fillHeader() {
        ctl<QComboBox>("departmentBox")->setEditText(u"销售部"_s);
        ctl<QComboBox>("name1Box")->setEditText(u"李娜"_s);
        ctl<QComboBox>("storeBox")->setEditText(kStore);
        ctl<QLineEdit>("xfmcEdit")->setText(kCustomer);
    }
    void takeOver(const QString& slipNumber) {
        QComboBox* slips = ctl<QComboBox>("show_codeBox");
        enter(slips);
        slips->setEditText(slipNumber);
    }
    double stock(const QString& goods) {
        return scalar("select coalesce(sum(num),0) from kc_name_all where code1=:c and store=:s",
                      {{"c", goods}, {"s", kStore}}).toDouble();
    }
};

TEST_F(SalesReturn, ASlipTakenOverIsSavedWholeWithItsRefundAndTheStockComesBack) {
    TtoxfForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"销售退货退款单---Quorvel进销存"_s);
    EXPECT_EQ(text("CodeEdit"), kFirst);
    EXPECT_EQ(rows("toxf1", {"Code", "Wz_price", "Rate"}), QStringList{kFirst + u"||"_s});  // no price, no discount
    EXPECT_EQ(columnTitles(), (QStringList{u"商品代码"_s, u"商品名称"_s, u"商品规格"_s, u"单位"_s, u"数量"_s, u"价格"_s,
                                           u"折扣(%)"_s, u"金额"_s, u"备注"_s}));
    EXPECT_EQ(ctl<QLineEdit>("xfmcEdit")->toolTip(), u"请在编辑框输入要查找的字词，再按回车键选择"_s);
    for (const char* name : {"selxfdmBitBtn", "print3BitBtn", "seek_cxBitBtn"}) EXPECT_TRUE(hasControl(QString::fromLatin1(name)));
    for (const char* name : {"out_dataBitBtn", "in_dataBitBtn", "helpBitBtn"}) EXPECT_FALSE(hasControl(QString::fromLatin1(name)));

    fillHeader();
    // A double click on the customer box picks one as "选择" does.
    ctl<QLineEdit>("xfmcEdit")->clear();
    expectCustomerPick(u"C00001"_s);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(ctl("xfmcEdit"), &doubleClick);
    EXPECT_EQ(text("xfmcEdit"), kCustomer);
    // The customer's slips of every kind are listed; the box's text goes with the list.
    QComboBox* slips = ctl<QComboBox>("show_codeBox");
    slips->setEditText(u"旧"_s);
    enter(slips);
    EXPECT_EQ(slips->currentText(), QString());
    QStringList listed;
    for (int i = 0; i < slips->count(); ++i) listed << slips->itemText(i);
    EXPECT_EQ(listed, (QStringList{u"2403010001"_s, u"2403020001"_s}));
    // Only the lines of positive quantity come over, whole, at their prices and discounts.
    slips->setEditText(u"2403010001"_s);
    EXPECT_EQ(rows("toxf1", {"Code", "Wz_code", "Wz_name", "Wz_num", "Wz_price", "Rate"}),
              QStringList{kFirst + u"|"_s + kGoodsA + u"|电阻|3|10.00|90"_s});
    EXPECT_EQ(cell(0, 7), u"27"_s);
    EXPECT_EQ(text("All_MoneyEdit"), u"27"_s);

    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("toxf_name", {"code", "store", "xfdm", "show_code", "department", "name1", "input_name", "all_money"}),
              QStringList{kFirst + u"|总仓|C00001|2403010001|销售部|李娜|超级用户|27"_s});
    EXPECT_EQ(rows("toxf_all", {"code", "wz_code", "wz_num", "wz_price", "rate", "store", "wz_money", "all_money"}),
              QStringList{kFirst + u"|"_s + kGoodsA + u"|3|10.00|90|总仓|27.00|27.00"_s});
    EXPECT_EQ(stock(kGoodsA), 13.0);
    EXPECT_EQ(rows("in_tk", {"code"}), QStringList{u"toxf2403159999"_s});  // the number's own rows cleared
    // The header is blanked and the day goes on.
    EXPECT_EQ(text("CodeEdit"), u"toxf2403150002"_s);
    EXPECT_EQ(text("xfmcEdit"), QString());
    EXPECT_EQ(ctl<QComboBox>("show_codeBox")->currentText(), QString());

    // Loaded again, whole and read-only; "删除本单" is closed to it.
    f.setNumber(kFirst);
    f.findBitBtnClick();
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(text("CodeEdit"), kFirst);
    EXPECT_EQ(f.fieldText(u"show_codeBox"_s), u"2403010001"_s);
    for (const char* name : {"okBitBtn", "addBitBtn", "deleteBitBtn", "deleteBitBtn1"})
        EXPECT_FALSE(enabled(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(f.typeIntoLine(0, u"Wz_num"_s, 1));

    // The deletion tool takes it back out, the stock exactly as it was.
    const admin::DeletionResult gone = admin::deleteDocument(
        *TgrobalsForm::vaxol(), {u"销售退货退款单"_s, kFirst, u"错单"_s, u"超级用户"_s, QDateTime(kToday, QTime(10, 0))});
    EXPECT_EQ(gone.outcome, admin::DeletionResult::Outcome::Deleted);
    EXPECT_EQ(stock(kGoodsA), 10.0);
    EXPECT_EQ(scalar("select count(*) from toxf_name").toInt() + scalar("select count(*) from toxf_all").toInt(), 0);
}

// A return takes over only its customer's slips: another customer's number typed is refused, the lines emptied.
TEST_F(SalesReturn, AnotherCustomersSlipIsRefused) {
    TtoxfForm& f = open();
    fillHeader();
    QComboBox* slips = ctl<QComboBox>("show_codeBox");
    enter(slips);
    dialogs.expectInform(u"该销售单不是此客户的单据"_s);
    slips->setEditText(u"2403020002"_s);  // the other customer's
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_EQ(slips->currentText(), QString());
    EXPECT_EQ(dialogs.pending(), 0);
    // The customer's own slip typed comes over.
    slips->setEditText(u"2403020001"_s);
    EXPECT_EQ(rows("toxf1", {"Wz_code", "Wz_num"}), QStringList{kGoodsB + u"|2"_s});
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("toxf_name", {"xfdm", "show_code"}), QStringList{u"C00001|2403020001"_s});
}

// Typed key by key, the box completes a number from the customer's own slips on the way and takes that slip
// over: another customer's number refused at its end leaves none of those lines; the customer's own comes over.
TEST_F(SalesReturn, ASlipNumberTypedKeyByKeyIsRefusedWithNoLinesOrTakenOver) {
    TtoxfForm& f = open();
    fillHeader();
    QComboBox* slips = ctl<QComboBox>("show_codeBox");
    enter(slips);
    slips->setFocus();
    dialogs.expectInform(u"该销售单不是此客户的单据"_s);
    QTest::keyClicks(slips, u"2403020002"_s);  // the other customer's; "240302" completes to the own 2403020001
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(slips->currentText(), QString());
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_EQ(text("All_MoneyEdit"), u"0"_s);

    QTest::keyClicks(slips, u"2403010001"_s);
    EXPECT_EQ(slips->currentText(), u"2403010001"_s);
    EXPECT_EQ(rows("toxf1", {"Wz_code", "Wz_num", "Wz_price", "Rate"}), QStringList{kGoodsA + u"|3|10.00|90"_s});
    EXPECT_EQ(text("All_MoneyEdit"), u"27"_s);
}

TEST_F(SalesReturn, TheMoneyRuleOfScannedTypedAndDiscountlessLines) {
    TtoxfForm& f = open();
    fillHeader();
    // A scan gives its line quantity 1, names only: no price, no amount; the goods' typed line keeps none.
    scan(kBarcodeA);
    clickButton(&f, "addBitBtn");
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_code"_s, kGoodsA));
    scan(kBarcodeA);
    EXPECT_EQ(rows("toxf1", {"Wz_code", "Wz_name", "Wz_num", "Wz_price", "Rate"}),
              (QStringList{kGoodsA + u"|电阻|1||"_s, kGoodsA + u"|电阻|||"_s, kGoodsA + u"|电阻|1||"_s}));
    EXPECT_EQ(cell(0, 7), QString());
    // Each line keeps its own figures, beside the goods' other lines. A discount of 0 is none.
    for (int row = 0; row < 3; ++row) ASSERT_TRUE(f.typeIntoLine(row, u"Wz_price"_s, u"10"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"2"_s));
    ASSERT_TRUE(f.typeIntoLine(2, u"Rate"_s, u"33.33"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Rate"_s, u"0"_s));
    EXPECT_EQ(rows("toxf1", {"Wz_num", "Wz_price", "Rate"}), (QStringList{u"1|10.00|0"_s, u"2|10.00|"_s, u"1|10.00|33.33"_s}));
    EXPECT_EQ(cell(0, 7), u"10"_s);
    EXPECT_EQ(cell(2, 7), u"3.33"_s);
    EXPECT_EQ(text("All_MoneyEdit"), u"33.33"_s);
    // A line of goods B, scanned and never priced, refunds 0.
    scan(kGoodsB);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("toxf_all", {"wz_code", "wz_num", "wz_price", "rate", "wz_money", "all_money"}),
              (QStringList{kGoodsA + u"|1|10.00|100|10.00|10.00"_s, kGoodsA + u"|2|10.00|100|20.00|20.00"_s,
                           kGoodsA + u"|1|10.00|33.33|3.33|3.33"_s, kGoodsB + u"|1||100|0.00|0.00"_s}));
    EXPECT_EQ(rows("toxf_name", {"all_money"}), QStringList{u"33.33"_s});
    EXPECT_EQ(stock(kGoodsA), 14.0);
}

TEST_F(SalesReturn, TheChecksInTheirOrderAndTheWholeNumber) {
    sql("insert into toxf_name(code, date1) values('TOXF2403150007', '2024-03-15')");
    TtoxfForm& f = open();
    const QString kUnknown = u"不能存盘，请先在客户资料里面输入该客户的资料"_s;
    struct Case {
        const char* what;
        QString number, department, person, customer, store;
        QStringList messages;
    };
    const QList<Case> cases = {
        // An empty number is no saved number: the empty-number check tells it.
        {"empty number", {}, u"销售部"_s, u"李娜"_s, kCustomer, kStore,
         {u"退货单号不能为空"_s, u"退货单号长度必须大于4位"_s, u"退货单号最后4位必须为数字"_s}},
        {"saved, letter case aside", u"toxf2403150007"_s, {}, {}, {}, {}, {u"此退货单号已经存在，不能存盘"_s, kUnknown}},
        {"department first", u"toxf24031500x1"_s, {}, {}, {}, {},
         {u"部门不能为空"_s, u"退货单号最后4位必须为数字"_s, kUnknown}},
        {"person", u"abcd"_s, u"销售部"_s, {}, {}, {},
         {u"经手人不能为空"_s, u"退货单号长度必须大于4位"_s, u"退货单号最后4位必须为数字"_s, kUnknown}},
        {"customer", kFirst, u"销售部"_s, u"李娜"_s, {}, kStore, {u"客户不能为空"_s, kUnknown}},
        {"warehouse", kFirst, u"销售部"_s, u"李娜"_s, kCustomer, {}, {u"储存仓库不能为空"_s}},
        // The name as typed: lower-case Latin letters stand, upper-cased they name no customer.
        {"unknown customer", kFirst, u"销售部"_s, u"李娜"_s, u"ABC商行"_s, kStore, {kUnknown}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.setNumber(c.number);
        ctl<QComboBox>("departmentBox")->setEditText(c.department);
        ctl<QComboBox>("name1Box")->setEditText(c.person);
        ctl<QLineEdit>("xfmcEdit")->setText(c.customer);
        ctl<QComboBox>("storeBox")->setEditText(c.store);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        EXPECT_FALSE(f.cansave1());
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // A number that only a saved one contains is a number of its own.
    f.setNumber(u"2403150007"_s);
    ctl<QLineEdit>("xfmcEdit")->setText(kLatinCustomer);
    scan(kBarcodeA);
    EXPECT_TRUE(f.cansave1());
}

// Every step of the save is one transaction: a refused line, posting or in_tk removal leaves every table.
TEST_F(SalesReturn, AFaultInTheSaveLeavesEveryTableAsItWas) {
    struct Case {
        const char* trigger;
        QStringList messages;
    };
    const QList<Case> cases = {
        {"create trigger refuse before insert on toxf_all begin select raise(abort, 'x'); end",
         {u"数据库出错,恢复原来数据库"_s, u"恢复原来数据库"_s}},
        {"create trigger refuse before update on kc_name_all begin select raise(abort, 'x'); end", {u"恢复原来数据库"_s}},
        {"create trigger refuse before delete on in_tk begin select raise(abort, 'x'); end", {u"恢复原来数据库"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        sql(QString::fromUtf8(c.trigger));
        TtoxfForm& f = open();
        fillHeader();
        takeOver(u"2403010001"_s);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(scalar("select count(*) from toxf_name").toInt() + scalar("select count(*) from toxf_all").toInt(), 0);
        EXPECT_EQ(stock(kGoodsA), 10.0);
        EXPECT_EQ(scalar("select count(*) from in_tk").toInt(), 2);
        EXPECT_EQ(text("CodeEdit"), kFirst);
        EXPECT_EQ(gridRows(), 1);
        sql("drop trigger refuse");
    }
}

TEST_F(SalesReturn, PrintingSavesOnceAndBothLayoutsShowTheSameRoundedTotal) {
    QStringList printed;
    QList<report::Paper> papers;
    for (const QString& name : {TtoxfForm::kPrintForm, TtoxfForm::kPrint3Form})
        frames::registerPrintRoutine(name, [&, name](frames::DocumentEntryForm& shown) {
            std::unique_ptr<ReturnPrintout> p;
            if (name == TtoxfForm::kPrintForm) p = std::make_unique<TtoxfprintForm>(returnPrintValues(shown));
            else p = std::make_unique<Ttoxfprint3Form>(returnPrintValues(shown));
            printed << p->printout().text();
            papers << p->printout().report().paper;
        });
    TtoxfForm& f = open();
    fillHeader();
    ctl<QLineEdit>("ExplainEdit")->setText(u"包装破损"_s);
    scan(kBarcodeA);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"10"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Rate"_s, u"33.33"_s));

    // Refused by its checks, it is neither saved nor printed.
    ctl<QComboBox>("storeBox")->setEditText(QString());
    dialogs.expectInform(u"储存仓库不能为空"_s);
    clickButton(&f, "print3BitBtn");
    EXPECT_TRUE(printed.isEmpty());
    ctl<QComboBox>("storeBox")->setEditText(kStore);
    clickButton(&f, "print3BitBtn");
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(text("CodeEdit"), kFirst);
    EXPECT_EQ(rows("toxf_all", {"code", "wz_money", "all_money"}), QStringList{kFirst + u"|3.33|3.33"_s});
    EXPECT_EQ(stock(kGoodsA), 11.0);  // posted once

    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(papers[0], Ttoxfprint3Form::kSheet);
    EXPECT_EQ(papers[1], report::Paper::a4Landscape());
    for (const QString& text : printed)
        EXPECT_TRUE(hasLines(text, {u"本公司销售退货单"_s,
                                    u"退货单号 toxf2403150001 退货单位: 华南商贸有限公司 储存仓库： 总仓 退货日期： 2024-03-15"_s,
                                    u"商品名称 商品规格 单位 数量 单价 折扣(%) 金额 备注"_s,
                                    u"电阻 1K 只 1 10 33.33 3.33"_s,
                                    u"累计金额： ￥3.33元 大写金额： 叁元叁角叁分"_s,
                                    u"备注： 包装破损"_s,
                                    u"开单人： 超级用户 经手人： 李娜 仓管： 会计："_s}));
    for (const QString& name : {TtoxfForm::kPrintForm, TtoxfForm::kPrint3Form}) frames::unregisterPrintRoutine(name);
}

// "删除本单" on a return being entered drops what is entered; a saved number typed over it stays saved.
TEST_F(SalesReturn, DeletingANewReturnNeverRemovesASavedOneTypedOverIt) {
    TtoxfForm& f = open();
    fillHeader();
    takeOver(u"2403010001"_s);
    clickButton(&f, "okBitBtn");
    ASSERT_EQ(stock(kGoodsA), 13.0);
    f.setNumber(kFirst);
    ctl<QLineEdit>("CodeEdit")->setText(kFirst);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(rows("toxf_name", {"code"}), QStringList{kFirst});
    EXPECT_EQ(scalar("select count(*) from toxf_all").toInt(), 1);
    EXPECT_EQ(stock(kGoodsA), 13.0);
}

TEST_F(SalesReturn, FindingDocumentsOpensTheReturnQuery) {
    registerSalesReturnLaunchers();
    for (const char* key : {"toxf", "toxf_cx"}) EXPECT_TRUE(launchers::hasForm(QString::fromLatin1(key)));
    TtoxfForm& f = open();
    dialogs.expectModal(u"toxf_cxForm"_s);
    clickButton(&f, "seek_cxBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
    for (const char* key : {"toxf", "toxf_cx"}) launchers::unregisterForm(QString::fromLatin1(key));
    for (const QString& name : {TtoxfForm::kPrintForm, TtoxfForm::kPrint3Form}) frames::unregisterPrintRoutine(name);
}

}  // namespace
