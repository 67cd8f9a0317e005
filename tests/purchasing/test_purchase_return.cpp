// The purchase return form: its numbering, the take-over of an inbound note's lines, its checks, its save
// with the stock going out of the return's warehouse in one transaction, scanning, printing, and the
// document store giving the stock back when a return is deleted.
#include "purchase_fixture.h"

#include "kind_rows/document_kinds.h"
#include "core/launchers.h"
#include "kinds/stock_posting.h"
#include "purchasing/ctogf.h"
#include "purchasing/ctogfprint.h"
#include "purchasing/ctogfprint3.h"
#include "support/entry_screen.h"

#include <QDateEdit>

using namespace purchase_test;
using State = frames::DocumentEntryForm::State;

namespace {

const QString kFirst = u"togf2403150001"_s;
const QString kOtherStore = u"二号仓"_s;

class PurchaseReturn : public DocumentFormTest<TtogfForm> {
protected:
    void SetUp() override {
        DocumentFormTest<TtogfForm>::SetUp();
        // Two notes of the supplier, one per warehouse, and the stock they brought.
        storedNote(u"2403010001"_s, kStore, {{kGoodsA, 10, 90}, {kGoodsB, 4, 0}, {kGoodsB, 0, 100}});
        storedNote(u"2403020001"_s, kOtherStore, {{kGoodsA, 6, 100}});
        sql("insert into kc_name_all(code1, store, num) values(:g, :s, 10)", {{"g", kGoodsA}, {"s", kStore}});
        sql("insert into kc_name_all(code1, store, num) values(:g, :s, 4)", {{"g", kGoodsB}, {"s", kStore}});
        sql("insert into kc_name_all(code1, store, num) values(:g, :s, 6)", {{"g", kGoodsA}, {"s", kOtherStore}});
    }

    struct NoteLine {
        QString goods;
        double num;
        double rate;
    };
    void storedNote(const QString& code, const QString& store, const QList<NoteLine>& lines) {
        sql("insert into in_name(code, date1, store, gfdm) values(:c, '2024-03-01', :s, 'C00001')",
            {{"c", code}, {"s", store}});
        for (const NoteLine& l : lines)
            sql("insert into in_all(code, date1, wz_code, wz_num, wz_price, rate, tax_rate, store) "
                "values(:c, '2024-03-01', :g, :n, 10, :r, 17, :s)",
                {{"c", code}, {"g", l.goods}, {"n", l.num}, {"r", l.rate}, {"s", store}});
    }
    void header(const QString& department, const QString& person, const QString& store) {
        ctl<QComboBox>("departmentBox")->setEditText(department);
        ctl<QComboBox>("name1Box")->setEditText(person);
        ctl<QComboBox>("storeBox")->setEditText(store);
    }
    void chooseSupplier() {
        expectSupplierPick(u"C00001"_s);
        clickButton(form.get(), "selegfdmBitBtn");
    }
    void takeOver(const QString& note) {
        QComboBox* notes = ctl<QComboBox>("in_codeBox");
        enter(notes);
        notes->setEditText(note);
    }
    // A whole return against the first note, from its warehouse.
    void fillReturn() {
        header(u"采购部"_s, u"王强"_s, kStore);
        chooseSupplier();
        takeOver(u"2403010001"_s);
    }
    QStringList stock() { return rows("kc_name_all", {"code1", "store", "num"}); }
};

TEST_F(PurchaseReturn, ReturnTakenOverFromANoteLowersThatWarehouseOnly) {
    TtogfForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"进货退货退款单---Quorvel进销存"_s);
    EXPECT_EQ(text("CodeEdit"), kFirst);
    EXPECT_EQ(rows("togf1", {"Code", "Wz_code"}), QStringList{kFirst + u"|"_s});
    EXPECT_TRUE(ctl<QLineEdit>("gfmcEdit")->isReadOnly());
    EXPECT_EQ(ctl<QLineEdit>("gfmcEdit")->toolTip(), u"请在编辑框输入要查找的字词，再按回车键选择"_s);
    EXPECT_EQ(columnTitles(),
              (QStringList{u"商品代码"_s, u"商品名称"_s, u"商品规格"_s, u"单位"_s, u"数量"_s, u"价格"_s, u"税率（%）"_s,
                           u"折扣前金额"_s, u"折扣(%)"_s, u"折扣后金额"_s, u"备注"_s, u"进仓单号"_s}));

    // The supplier's notes are offered; an unknown supplier would offer none.
    header(u"采购部"_s, u"王强"_s, kStore);
    chooseSupplier();
    QComboBox* notes = ctl<QComboBox>("in_codeBox");
    enter(notes);
    EXPECT_EQ(notes->count(), 2);

    // Only lines of positive quantity come over, under the return's number; a note line stored without a
    // discount (0) is valued at 100, so the refund is not nothing.
    notes->setEditText(u"2403010001"_s);
    EXPECT_EQ(rows("togf1", {"Code", "Wz_code", "Wz_name", "Wz_num", "Wz_price", "Tax_rate", "Rate"}),
              (QStringList{kFirst + u"|电子-00001|电阻|10|10.00|17|90"_s, kFirst + u"|电子-00002|电容|4|10.00|17|100"_s}));
    EXPECT_EQ(cell(1, 9), u"46.8"_s);
    EXPECT_EQ(text("All_MoneyEdit"), u"163.8"_s);
    EXPECT_EQ(text("all_money1Edit"), u"152.1"_s);

    sql("insert into in_tk(code) values(:c)", {{"c", kFirst}});
    sql("insert into in_tk(code) values('togf2403140001')");
    clickButton(&f, "okBitBtn");  // no confirmation
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows("togf_name", {"code", "date1", "name1", "input_name", "store", "gfdm", "in_code", "department",
                                 "all_money"}),
              QStringList{kFirst + u"|2024-03-15|王强|超级用户|总仓|C00001|2403010001|采购部|152.10"_s});
    EXPECT_EQ(rows("togf_all", {"CODE", "Wz_code", "WZ_NUM", "rate", "wz_money", "all_money", "store"}),
              (QStringList{kFirst + u"|电子-00001|10|90|117.00|105.30|总仓"_s,
                           kFirst + u"|电子-00002|4|100|46.80|46.80|总仓"_s}));
    EXPECT_EQ(rows("in_tk", {"code"}), QStringList{u"togf2403140001"_s});
    EXPECT_EQ(stock(), (QStringList{u"电子-00001|总仓|0"_s, u"电子-00002|总仓|0"_s, u"电子-00001|二号仓|6"_s}));
    EXPECT_EQ(text("CodeEdit"), u"togf2403150002"_s);
    EXPECT_EQ(gridRows(), 0);

    // Deleted through the document store, the return gives its stock back to that warehouse.
    const DocumentKind& kind = documentKind(DocumentKindId::Togf);
    kinds::DocumentSaver store = kinds::kindSaver(database(), kind);
    ASSERT_TRUE(store.remove(kFirst, kStore, &kind));
    EXPECT_EQ(stock(), (QStringList{u"电子-00001|总仓|10"_s, u"电子-00002|总仓|4"_s, u"电子-00001|二号仓|6"_s}));
    EXPECT_EQ(scalar("select count(*) from togf_all").toInt(), 0);
}

TEST_F(PurchaseReturn, NumbersOfADayWithAndWithoutReturns) {
    TtogfForm& f = open();
    EXPECT_EQ(text("CodeEdit"), kFirst);
    clickButton(&f, "appendBitBtn");
    EXPECT_TRUE(text("CodeEdit").isEmpty());  // nothing stored that day: the number must be typed

    sql("insert into togf_name(code, date1) values('togf2403160001', '2024-03-16')");
    sql("insert into togf_name(code, date1) values('togf2403160003', '2024-03-16')");
    ctl<QDateEdit>("DateTimePicker1")->setDate(QDate(2024, 3, 16));
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(text("CodeEdit"), u"togf2403160001"_s);
    clickButton(&f, "appendBitBtn");
    EXPECT_EQ(text("CodeEdit"), u"togf2403160004"_s);
    EXPECT_EQ(f.state(), State::Entry);
}

TEST_F(PurchaseReturn, SaveChecksRefuseInTheirOrderAndWriteNothing) {
    sql("insert into togf_name(code, date1) values('TOGF2403010001', '2024-03-01')");
    struct Case {
        const char* name;
        std::function<void()> change;
        QStringList messages;
    };
    const QList<Case> cases = {
        {"department empty and the supplier not on file",
         [this] {
             ctl<QComboBox>("departmentBox")->setEditText(QString());
             ctl<QLineEdit>("gfmcEdit")->setText(u"不认识的公司"_s);
         },
         {u"部门不能为空"_s, u"不能存盘，请先在供应商资料里面输入该供应商资料"_s}},
        {"four boxes: no number and the supplier not on file",
         [this] {
             ctl<QLineEdit>("CodeEdit")->clear();
             ctl<QLineEdit>("gfmcEdit")->setText(u"华星电子"_s);
         },
         {u"退货单号不能为空"_s, u"退货单号长度必须大于4位"_s, u"退货单号最后4位必须为数字"_s,
          u"不能存盘，请先在供应商资料里面输入该供应商资料"_s}},
        {"stored number in another letter case",
         [this] { ctl<QLineEdit>("CodeEdit")->setText(u"togf2403010001"_s); }, {u"此退货单号已经存在，不能存盘"_s}},
        {"no handler", [this] { ctl<QComboBox>("name1Box")->setEditText(QString()); }, {u"经手人不能为空"_s}},
        {"no supplier", [this] { ctl<QLineEdit>("gfmcEdit")->clear(); },
         {u"供货单位不能为空"_s, u"不能存盘，请先在供应商资料里面输入该供应商资料"_s}},
        {"no warehouse", [this] { ctl<QComboBox>("storeBox")->setEditText(QString()); }, {u"储存仓库不能为空"_s}},
        {"no line", [this] { sql("delete from togf1"); }, {u"没有数据，不能存盘"_s}},
        {"four characters", [this] { ctl<QLineEdit>("CodeEdit")->setText(u"0001"_s); }, {u"退货单号长度必须大于4位"_s}},
        {"longer than the stored number holds",
         [this] { ctl<QLineEdit>("CodeEdit")->setText(u"togf24031500001"_s); }, {u"退货单号长度不能超过14位"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TtogfForm& f = open();
        fillReturn();
        c.change();
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(scalar("select count(*) from togf_name").toInt(), 1);
        EXPECT_EQ(scalar("select count(*) from togf_all").toInt(), 0);
        EXPECT_EQ(scalar("select sum(num) from kc_name_all").toDouble(), 20.0);
    }

    // Fourteen characters, and a number that merely contains a stored one, pass.
    TtogfForm& f = open();
    fillReturn();
    ctl<QLineEdit>("CodeEdit")->setText(u"togf2403159999"_s);
    EXPECT_TRUE(f.cansave1());
    ctl<QLineEdit>("CodeEdit")->setText(u"Xtogf240301001"_s);
    EXPECT_TRUE(f.cansave1());
}

TEST_F(PurchaseReturn, AFailedStepLeavesNoRowAndNoPosting) {
    struct Case {
        const char* name;
        const char* trigger;
        QStringList messages;
    };
    const QList<Case> cases = {
        {"the header refused", "create trigger refuse before insert on togf_name begin select raise(abort, 'x'); end",
         {u"恢复原来数据库"_s}},
        {"a line refused", "create trigger refuse before insert on togf_all begin select raise(abort, 'x'); end",
         {u"数据库出错,恢复原来数据库"_s, u"恢复原来数据库"_s}},
        {"the stock refused", "create trigger refuse before update on kc_name_all begin select raise(abort, 'x'); end",
         {u"恢复原来数据库"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QString::fromUtf8(c.trigger));
        TtogfForm& f = open();
        fillReturn();
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(scalar("select count(*) from togf_name").toInt(), 0);
        EXPECT_EQ(scalar("select count(*) from togf_all").toInt(), 0);
        EXPECT_EQ(scalar("select sum(num) from kc_name_all").toDouble(), 20.0);
        EXPECT_EQ(text("CodeEdit"), kFirst);
        EXPECT_EQ(gridRows(), 2);
        sql("drop trigger refuse");
    }
}

// A take-over that fails at any of its statements (the draft's lines emptied, the note's lines copied, their
// names filled) is told once and leaves the return as it was: its own lines and the note box's text.
TEST_F(PurchaseReturn, ATakeOverThatFailsLeavesTheReturnAsItWas) {
    struct Case {
        const char* name;
        const char* trigger;
    };
    const Case cases[] = {
        {"the lines not emptied", "create trigger refuse before delete on togf1 begin select raise(abort, 'x'); end"},
        {"the copy refused", "create trigger refuse before insert on togf1 begin select raise(abort, 'x'); end"},
        // The names come with the copy.
        {"the names refused",
         "create trigger refuse before insert on togf1 when new.Wz_name is not null begin select raise(abort, 'x'); end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TtogfForm& f = open();
        header(u"采购部"_s, u"王强"_s, kStore);
        chooseSupplier();
        scan(kBarcodeA);
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"3"_s));
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"8"_s));
        const QStringList lines = rows("togf1", {"Code", "Wz_code", "Wz_name", "Wz_num", "Wz_price", "Rate"});
        ASSERT_EQ(lines, QStringList{kFirst + u"|电子-00001|电阻|3|8.00|100"_s});
        const QStringList before = entryOnScreen(f);
        sql(QString::fromUtf8(c.trigger));
        QComboBox* notes = ctl<QComboBox>("in_codeBox");
        enter(notes);
        ASSERT_EQ(notes->count(), 2);
        dialogs.expectInform(u"恢复原来数据库"_s);
        notes->setCurrentIndex(0);  // picked from the list
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(rows("togf1", {"Code", "Wz_code", "Wz_name", "Wz_num", "Wz_price", "Rate"}), lines);
        EXPECT_EQ(entryOnScreen(f), before);
        EXPECT_EQ(text("all_money1Edit"), u"24"_s);
        sql("drop trigger refuse");
        // The same note taken over once the fault is gone.
        notes->setCurrentIndex(1);
        notes->setCurrentIndex(0);
        EXPECT_EQ(rows("togf1", {"Wz_code", "Wz_num"}), (QStringList{u"电子-00001|10"_s, u"电子-00002|4"_s}));
    }
}

// A scanned line starts without discount; a discount typed on another line of the goods stays.
TEST_F(PurchaseReturn, AScanLeavesTheDiscountOfOtherLinesOfTheGoods) {
    TtogfForm& f = open();
    header(u"采购部"_s, u"王强"_s, kStore);
    scan(kBarcodeA);
    ASSERT_TRUE(f.typeIntoLine(0, u"Rate"_s, u"90"_s));
    scan(kBarcodeA);
    scan(kGoneGoods);  // a code no goods row holds adds nothing
    EXPECT_EQ(rows("togf1", {"Wz_code", "Wz_name", "Wz_num", "Rate"}),
              (QStringList{u"电子-00001|电阻|1|90"_s, u"电子-00001|电阻|1|100"_s}));
}

TEST_F(PurchaseReturn, LineRulesScanningAndTheNoteBox) {
    TtogfForm& f = open();
    header(u"采购部"_s, u"王强"_s, kStore);
    chooseSupplier();

    // A scan adds the goods with quantity 1 and its names; price and tax wait to be typed, and the
    // discount is none.
    scan(kBarcodeA);
    EXPECT_EQ(rows("togf1", {"Code", "Wz_code", "Wz_name", "Wz_num", "Wz_price", "Tax_rate", "Rate"}),
              QStringList{kFirst + u"|电子-00001|电阻|1|||100"_s});
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"8"_s));
    EXPECT_EQ(text("all_money1Edit"), u"8"_s);
    scan(kBarcodeA);
    ASSERT_EQ(gridRows(), 2);
    // Price, tax and quantity typed on one line stay on it; the goods' other line keeps its own.
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_price"_s, u"9"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Tax_rate"_s, u"10"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"3"_s));
    EXPECT_EQ(rows("togf1", {"Wz_num", "Wz_price", "Tax_rate"}), (QStringList{u"1|8.00|"_s, u"3|9.00|10"_s}));
    EXPECT_EQ(text("All_MoneyEdit"), u"37.7"_s);  // 8 + 3 x 9 x 1.1

    // A goods code typed in stays as typed; a double click picks nothing.
    clickButton(&f, "addBitBtn");
    ASSERT_TRUE(f.typeIntoLine(2, u"Wz_code"_s, kGoodsB));
    EXPECT_EQ(rows("togf1", {"Wz_code", "Wz_name"}).last(), kGoodsB + u"|"_s);
    const size_t boxes = dialogs.boxes().size();
    doubleClickLine(0);
    EXPECT_EQ(dialogs.boxes().size(), boxes);

    // Another note taken over replaces every line, scanned ones too.
    takeOver(u"2403020001"_s);
    EXPECT_EQ(rows("togf1", {"Wz_code", "Wz_num"}), QStringList{u"电子-00001|6"_s});
}

TEST_F(PurchaseReturn, PrintingStoresOnlyFromTheA4ButtonAndOnlyOnce) {
    QStringList printed;
    frames::registerPrintRoutine(TtogfForm::kPrintForm, [&](frames::DocumentEntryForm& shown) {
        TtogfprintForm printout(togfPrintValues(shown));
        printed << printout.printout().text();
    });
    frames::registerPrintRoutine(TtogfForm::kPrint3Form, [&](frames::DocumentEntryForm& shown) {
        Ttogfprint3Form printout(togfPrintValues(shown));
        printed << printout.printout().text();
    });
    TtogfForm& f = open();
    fillReturn();
    ctl<QLineEdit>("ExplainEdit")->setText(u"质量问题"_s);

    // The small layout prints a new return without storing it: its stored fields print empty.
    clickButton(&f, "print2BitBtn");
    EXPECT_EQ(scalar("select count(*) from togf_name").toInt(), 0);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(hasLines(printed[0],
                         {u"本公司进货退货单"_s,
                          u"退货单号 togf2403150001 退货单位 华星电子有限公司"_s,
                          u"商品代码 商品名称 商品规格 单位 数量 单价 税率(%) 折扣前金额 折扣(%) 折扣后金额"_s,
                          u"电子-00001 电阻 1K 只 10 10 17 117 90 105.3"_s,
                          u"开单人： 经手人："_s}));

    // "打印" refuses a return its checks refuse, then stores it once.
    ctl<QComboBox>("storeBox")->setEditText(QString());
    dialogs.expectInform(u"储存仓库不能为空"_s);
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(printed.size(), 1);
    ctl<QComboBox>("storeBox")->setEditText(kStore);
    clickButton(&f, "printBitBtn");
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(scalar("select count(*) from togf_name").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from togf_all").toInt(), 2);
    EXPECT_EQ(scalar("select num from kc_name_all where code1=:g and store=:s", {{"g", kGoodsA}, {"s", kStore}}).toDouble(),
              0.0);

    ASSERT_EQ(printed.size(), 3);
    EXPECT_TRUE(hasLines(printed[2],
                         {u"商品名称 规格/型号 单位 数量 单价 税率(%) 折扣前金额 折扣(%) 折扣后金额 备注"_s,
                          u"电容 10uF 只 4 10 17 46.8 100 46.8"_s,
                          u"折扣前金额合计： 163.8 折扣前金额合计(大写)： 壹百陆拾叁元捌角零分"_s,
                          u"折扣后金额合计： 152.1 折扣后金额合计(大写)： 壹百伍拾贰元壹角零分"_s,
                          u"开单人： 超级用户 经手人： 王强"_s,
                          u"备注： 质量问题"_s}));
    frames::unregisterPrintRoutine(TtogfForm::kPrintForm);
    frames::unregisterPrintRoutine(TtogfForm::kPrint3Form);
}

TEST_F(PurchaseReturn, FindingDocumentsOpensTheReturnQuery) {
    registerPurchaseReturnLaunchers();
    for (const char* key : {"togf", "togf_cx"}) EXPECT_TRUE(launchers::hasForm(QString::fromLatin1(key)));
    TtogfForm& f = open();
    dialogs.expectModal(u"togf_cxForm"_s);
    clickButton(&f, "seek_cxBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
    for (const char* key : {"togf", "togf_cx"}) launchers::unregisterForm(QString::fromLatin1(key));
}

}  // namespace
