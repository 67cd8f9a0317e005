#include "purchase_fixture.h"
#include "support/pick_lists.h"

#include "core/launchers.h"
#include "purchasing/cinprint.h"
#include "purchasing/cinstore.h"
#include "support/entry_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>
#include <memory>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace purchase_test;
using State = frames::DocumentEntryForm::State;

namespace {

const QString kSaveQuestion = u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s;

QString today1() { return u"2403150001"_s; }

// The inbound note form on a small firm's master data, opened by the super user on 15 March 2024.
class InboundNote : public DocumentFormTest<TinForm> {
protected:
    void TearDown() override {
        frames::unregisterPrintRoutine(TinForm::kPrintForm);
        DocumentFormTest<TinForm>::TearDown();
    }

    void header(const QString& department, const QString& buyer, const QString& store, const QString& supplier) {
        ctl<QComboBox>("departmentBox")->setEditText(department);
        ctl<QComboBox>("name1Box")->setEditText(buyer);
        ctl<QComboBox>("storeBox")->setEditText(store);
        ctl<QLineEdit>("gfmcEdit")->setText(supplier);
    }

    // A whole note on today's first number: header filled, goods A picked, quantity 2.
    void fillNote(TinForm& f) {
        header(u"采购部"_s, u"王强"_s, kStore, kSupplier);
        pickGoods(0, {kGoodsA});
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    }
    void storedNote(const QString& code, const QDate& day, const QString& goods, double num) {
        sql("insert into in_name(code, date1, input_date, name1, store, gfdm, department, all_money) "
            "values(:c, :d, :d, '王强', :s, 'C00001', '采购部', 0)",
            {{"c", code}, {"d", day}, {"s", kStore}});
        sql("insert into in_all(code, date1, wz_code, wz_num, wz_price, rate, tax_rate, store) "
            "values(:c, :d, :g, :n, 10, 0, 0, :s)",
            {{"c", code}, {"d", day}, {"g", goods}, {"n", num}, {"s", kStore}});
    }

};

// ---------------------------------------------------------------------------------------------------------

TEST_F(InboundNote, RoadOfOneNoteFromOpeningToStock) {
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 5)", {{"c", kGoodsA}, {"s", kStore}});
    TinForm& f = open();

    // A day without notes: its first number and one blank line, ready for entry.
    EXPECT_EQ(f.windowTitle(), u"进仓单---Quorvel进销存"_s);
    EXPECT_EQ(ctl<QLineEdit>("CodeEdit")->text(), today1());
    EXPECT_EQ(ctl<QDateEdit>("DateTimePicker1")->date(), kToday);
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(f.state(), State::Entry);
    EXPECT_TRUE(enabled("okBitBtn") && enabled("addBitBtn") && enabled("deleteBitBtn"));

    // Entering a pick box lists its values; the buyer box lists the staff of the department.
    auto enter = [](QWidget* box) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
    };
    QComboBox* stores = ctl<QComboBox>("storeBox");
    enter(stores);
    EXPECT_EQ(stores->count(), 2);
    EXPECT_TRUE(stores->currentText().isEmpty());
    ctl<QComboBox>("departmentBox")->setEditText(u"采购部"_s);
    QComboBox* buyers = ctl<QComboBox>("name1Box");
    enter(buyers);
    ASSERT_EQ(buyers->count(), 1);
    EXPECT_EQ(buyers->itemText(0), u"王强"_s);

    // A supplier code typed in lower case gives the full name on Enter; "选择" picks one.
    ctl<QLineEdit>("gfmcEdit")->setText(u"c00001"_s);
    pressKey(ctl("gfmcEdit"), Qt::Key_Return);
    EXPECT_EQ(ctl<QLineEdit>("gfmcEdit")->text(), kSupplier);
    header(u"采购部"_s, u"王强"_s, kStore, QString());
    expectSupplierPick(u"C00001"_s);
    clickButton(&f, "selegfdmBitBtn");
    EXPECT_EQ(ctl<QLineEdit>("gfmcEdit")->text(), kSupplier);

    // Two goods picked on the blank line: it takes the first, a new line the second, each priced from
    // the goods master.
    pickGoods(0, {kGoodsA, kGoodsB});
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, 0), kGoodsA);
    EXPECT_EQ(cell(0, 1), u"电阻"_s);
    EXPECT_EQ(cell(0, 5), u"10"_s);
    EXPECT_EQ(cell(0, 7), u"17"_s);
    EXPECT_EQ(cell(0, 8), u"100"_s);
    EXPECT_EQ(cell(1, 0), kGoodsB);
    EXPECT_EQ(cell(1, 5), u"5.5"_s);

    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"3"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Rate"_s, u"90"_s));
    EXPECT_EQ(cell(0, 6), u"23.4"_s);
    EXPECT_EQ(cell(0, 9), u"21.06"_s);
    EXPECT_EQ(ctl<QLineEdit>("All_MoneyEdit")->text(), u"39.9"_s);
    EXPECT_EQ(ctl<QLineEdit>("all_money1Edit")->text(), u"37.56"_s);

    dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
    clickButton(&f, "okBitBtn");

    EXPECT_EQ(rows("in_name", {"code", "date1", "input_date", "name1", "input_name", "store", "gfdm", "department",
                               "all_money"}),
              QStringList{u"2403150001|2024-03-15|2024-03-15|王强|超级用户|总仓|C00001|采购部|37.56"_s});
    EXPECT_EQ(rows("in_all", {"code", "date1", "wz_code", "wz_num", "wz_price", "rate", "tax_rate", "store", "wz_money",
                              "all_money"}),
              (QStringList{u"2403150001|2024-03-15|电子-00001|2|10.00|90|17|总仓|23.40|21.06"_s,
                           u"2403150001|2024-03-15|电子-00002|3|5.50|100|0|总仓|16.50|16.50"_s}));
    EXPECT_EQ(rows("kc_name_all", {"code1", "store", "num"}),
              (QStringList{u"电子-00001|总仓|7"_s, u"电子-00002|总仓|3"_s}));

    // The next number of the day, an empty grid and a cleared header, still for entry.
    EXPECT_EQ(ctl<QLineEdit>("CodeEdit")->text(), u"2403150002"_s);
    EXPECT_EQ(gridRows(), 0);
    EXPECT_TRUE(ctl<QLineEdit>("gfmcEdit")->text().isEmpty());
    EXPECT_EQ(f.state(), State::Entry);

    // Opened again, the day shows the stored note read-only.
    TinForm& again = open();
    EXPECT_EQ(ctl<QLineEdit>("CodeEdit")->text(), today1());
    EXPECT_EQ(ctl<QLineEdit>("gfmcEdit")->text(), kSupplier);
    EXPECT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(1, 1), u"电容"_s);
    EXPECT_EQ(again.state(), State::Saved);
    EXPECT_FALSE(enabled("okBitBtn") || enabled("addBitBtn") || enabled("deleteBitBtn") || enabled("deleteBitBtn1"));
}

TEST_F(InboundNote, SaveChecksRefuseInTheirOrderAndWriteNothing) {
    storedNote(u"AB24030001"_s, QDate(2024, 3, 1), kGoodsA, 1);
    struct Case {
        const char* name;
        std::function<void()> change;
        QStringList messages;
    };
    const QList<Case> cases = {
        {"department and buyer empty, short number",
         [this] {
             ctl<QComboBox>("departmentBox")->setEditText(QString());
             ctl<QComboBox>("name1Box")->setEditText(QString());
             ctl<QLineEdit>("CodeEdit")->setText(u"1234"_s);
         },
         {u"采购部门空，不能存盘"_s, u"进仓单号长度必须大于4位,小于11位"_s}},
        {"stored number in other letter case",
         [this] { ctl<QLineEdit>("CodeEdit")->setText(u"ab24030001"_s); },
         {u"此进仓单号已经存在，不能存盘"_s}},
        {"no entry person", [this] { sql("update userunit set username=null"); },
         {u"录单人空，不能存盘"_s}},
        {"no warehouse", [this] { ctl<QComboBox>("storeBox")->setEditText(QString()); },
         {u"进仓仓库空，不能存盘"_s}},
        {"no supplier", [this] { ctl<QLineEdit>("gfmcEdit")->clear(); },
         {u"供货单位空，不能存盘"_s, u"不能存盘，请先在供应商资料里面输入该供应商资料"_s}},
        {"11 bytes", [this] { ctl<QLineEdit>("CodeEdit")->setText(u"24031500011"_s); },
         {u"进仓单号长度必须大于4位,小于11位"_s}},
        {"letter in the last four", [this] { ctl<QLineEdit>("CodeEdit")->setText(u"240315000A"_s); },
         {u"进仓单号最后4位必须为数字"_s}},
        {"supplier not as the master holds it",
         [this] { ctl<QLineEdit>("gfmcEdit")->setText(u"华星电子有限公司 "_s); },
         {u"不能存盘，请先在供应商资料里面输入该供应商资料"_s}},
        {"no line", [this] { sql("delete from in1"); },
         {u"没有数据，不能存盘"_s}},
        {"new note on a day without notes: no number",
         [this] {
             clickButton(form.get(), "appendBitBtn");
             pickGoods(0, {kGoodsA});
         },
         {u"进仓单号空，不能存盘"_s, u"进仓单号长度必须大于4位,小于11位"_s, u"进仓单号最后4位必须为数字"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("update userunit set username=:u", {{"u", kSuperUserName}});
        TinForm& f = open();
        fillNote(f);
        c.change();
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(scalar("select count(*) from in_name").toInt(), 1);
        EXPECT_EQ(scalar("select count(*) from in_all").toInt(), 1);
        EXPECT_EQ(scalar("select count(*) from kc_name_all").toInt(), 0);
    }

    // Exactly 10 bytes, and a number that merely contains a stored one, pass every check.
    sql("update userunit set username=:u", {{"u", kSuperUserName}});
    TinForm& f = open();
    fillNote(f);
    ctl<QLineEdit>("CodeEdit")->setText(u"B24030001"_s);
    EXPECT_TRUE(f.cansave1());
    ctl<QLineEdit>("CodeEdit")->setText(u"2403150001"_s);
    EXPECT_TRUE(f.cansave1());
}

// The note's checks need no form: on a draft made by hand they refuse in the kind's order, the header's first
// failure and then every further one.
TEST_F(InboundNote, TheChecksRunOnADraftWithoutAForm) {
    storedNote(u"AB24030001"_s, QDate(2024, 3, 1), kGoodsA, 1);
    const frames::EntryDescriptor d = TinForm::entryDescriptor();
    kinds::Draft sound;
    sound.database = &database();
    sound.table = d.headerTable();
    sound.number = u"2403150001"_s;
    sound.date = kToday;
    sound.department = u"采购部"_s;
    sound.person = u"王强"_s;
    sound.warehouse = kStore;
    sound.partner = kSupplier;
    sound.entryPerson = kSuperUserName;
    sound.lineCount = 1;
    struct Case {
        const char* what;
        std::function<void(kinds::Draft&)> change;
        QStringList told;
    };
    const QList<Case> cases = {
        {"sound", [](kinds::Draft&) {}, {}},
        {"stored number in other letter case, unknown supplier",
         [](kinds::Draft& n) {
             n.number = u"ab24030001"_s;
             n.partner = u"华星"_s;
         },
         {u"此进仓单号已经存在，不能存盘"_s, u"不能存盘，请先在供应商资料里面输入该供应商资料"_s}},
        {"no lines and 11 bytes",
         [](kinds::Draft& n) {
             n.lineCount = 0;
             n.number = u"24031500011"_s;
         },
         {u"没有数据，不能存盘"_s, u"进仓单号长度必须大于4位,小于11位"_s}},
        {"no buyer, a letter in the last four", [](kinds::Draft& n) {
             n.person.clear();
             n.number = u"240315000A"_s;
         },
         {u"采购人空，不能存盘"_s, u"进仓单号最后4位必须为数字"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kinds::Draft draft = sound;
        c.change(draft);
        QStringList told;
        const bool passed = kinds::runChecks(d.checkGroups(), draft,
                                             [&told](const kinds::Check& check) { told << check.message; });
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(passed, c.told.isEmpty());
    }
}

TEST_F(InboundNote, FailureMidwayLeavesNothingStored) {
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 5)", {{"c", kGoodsA}, {"s", kStore}});
    struct Case {
        const char* name;
        const char* trigger;
        QStringList messages;
    };
    const QList<Case> cases = {
        {"a line row refused", "create trigger refuse before insert on in_all begin select raise(abort, 'x'); end",
         {u"数据库出错,恢复原来数据库"_s, u"恢复原来数据库"_s}},
        {"the stock refused", "create trigger refuse before update on kc_name_all begin select raise(abort, 'x'); end",
         {u"恢复原来数据库"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QString::fromUtf8(c.trigger));
        TinForm& f = open();
        fillNote(f);
        pickGoods(0, {kGoodsA, kGoodsB});  // a second line, so the failure comes after rows were written
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
        dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");

        EXPECT_EQ(scalar("select count(*) from in_name").toInt(), 0);
        EXPECT_EQ(scalar("select count(*) from in_all").toInt(), 0);
        EXPECT_EQ(rows("kc_name_all", {"code1", "store", "num"}), QStringList{u"电子-00001|总仓|5"_s});
        // The note stays on the form as typed, so it can be saved once the fault is gone.
        EXPECT_EQ(ctl<QLineEdit>("CodeEdit")->text(), today1());
        EXPECT_EQ(gridRows(), 2);
        EXPECT_EQ(f.state(), State::Entry);
        sql("drop trigger refuse");
    }
}

TEST_F(InboundNote, StoredNoteRefusesEveryChangeOfItsLines) {
    storedNote(today1(), kToday, kGoodsA, 4);
    sql("insert into buy1_name(code, gfdm) values('B0001', 'C00001')");
    sql("insert into buy1_all(code, wz_code, wz_num, wz_price) values('B0001', :g, 9, 8)", {{"g", kGoodsB}});

    TinForm& f = open();
    ASSERT_EQ(f.state(), State::Saved);
    const QStringList before = rows("in1", {"Wz_code", "Wz_num", "Wz_price"});
    ASSERT_EQ(before, QStringList{u"电子-00001|4|10.00"_s});

    EXPECT_FALSE(f.typeIntoLine(0, u"Wz_num"_s, u"7"_s));
    EXPECT_FALSE(f.typeIntoLine(0, u"Wz_code"_s, kGoodsB));
    doubleClickLine(0);  // no goods dialog is shown
    EXPECT_FALSE(enabled("txm_codeEdit"));
    scan(kBarcodeA);
    EXPECT_FALSE(enabled("in_dataBitBtn"));
    f.in_dataBitBtnClick();  // no file dialog is shown
    ctl<QComboBox>("buy1_codeBox")->setEditText(u"B0001"_s);

    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_num", "Wz_price"}), before);
    EXPECT_EQ(dialogs.boxes().size(), 0u);
    EXPECT_EQ(rows("in_all", {"wz_code", "wz_num"}), QStringList{u"电子-00001|4"_s});

    // "删除本单" is not offered for a stored note and, on a note being entered, never removes a stored row.
    EXPECT_FALSE(enabled("deleteBitBtn1"));
    clickButton(&f, "appendBitBtn");
    ctl<QLineEdit>("CodeEdit")->setText(today1());
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(scalar("select count(*) from in_name").toInt(), 1);
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(ctl<QLineEdit>("CodeEdit")->text(), today1());
}

TEST_F(InboundNote, PrintingStoresANewNoteOnceAndOnlyWhenTheChecksAccept) {
    int printed = 0;
    frames::registerPrintRoutine(TinForm::kPrintForm, [&](frames::DocumentEntryForm& shown) {
        ++printed;
        EXPECT_EQ(shown.number(), today1());
    });
    TinForm& f = open();
    fillNote(f);
    ctl<QComboBox>("storeBox")->setEditText(QString());
    dialogs.expectInform(u"进仓仓库空，不能存盘"_s);
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(scalar("select count(*) from in_name").toInt(), 0);
    EXPECT_EQ(f.state(), State::Entry);

    ctl<QComboBox>("storeBox")->setEditText(kStore);
    clickButton(&f, "printBitBtn");  // no confirmation: printing a new note stores it
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(gridRows(), 1);  // the lines stay for the printout
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(scalar("select count(*) from in_name").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from in_all").toInt(), 1);
    EXPECT_EQ(rows("kc_name_all", {"code1", "num"}), QStringList{u"电子-00001|2"_s});
}

TEST_F(InboundNote, OrderTakeoverClosesThePriceColumnForThatNoteOnly) {
    sql("insert into buy1_name(code, gfdm, status) values('B0001', 'C00001', null)");
    sql("insert into buy1_name(code, gfdm, status) values('B0002', 'C00001', '已发货')");
    sql("insert into buy1_name(code, gfdm) values('B0003', 'C00009')");
    sql("insert into buy1_all(code, wz_code, wz_num, wz_price, tax_rate, remark) values('B0001', :a, 2, 9.5, 13, '急')",
        {{"a", kGoodsA}});
    sql("insert into buy1_all(code, wz_code, wz_num, wz_price, tax_rate) values('B0001', :b, 4, 6, 0)", {{"b", kGoodsB}});
    TinForm& f = open();
    header(u"采购部"_s, u"王强"_s, kStore, kSupplier);
    QComboBox* orders = ctl<QComboBox>("buy1_codeBox");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(orders, &in);
    ASSERT_EQ(orders->count(), 1);
    EXPECT_EQ(orders->itemText(0), u"B0001"_s);
    EXPECT_TRUE(orders->currentText().isEmpty());

    orders->setEditText(u"B0001"_s);
    EXPECT_EQ(rows("in1", {"Code", "Wz_code", "Wz_name", "Wz_num", "Wz_price", "Tax_rate", "Rate", "Remark"}),
              (QStringList{u"B0001|电子-00001|电阻|2|9.50|13|100|急"_s, u"B0001|电子-00002|电容|4|6.00|0|100|"_s}));
    EXPECT_FALSE(f.columnEditable(u"Wz_price"_s));
    EXPECT_FALSE(f.typeIntoLine(0, u"Wz_price"_s, u"1"_s));

    dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("in_all", {"code", "wz_code", "wz_price"}),
              (QStringList{u"2403150001|电子-00001|9.50"_s, u"2403150001|电子-00002|6.00"_s}));
    // The next note prices its lines again.
    EXPECT_TRUE(f.columnEditable(u"Wz_price"_s));
    orders->setEditText(QString());
    orders->setEditText(u"B0001"_s);
    EXPECT_FALSE(f.columnEditable(u"Wz_price"_s));
    clickButton(&f, "appendBitBtn");
    EXPECT_TRUE(f.columnEditable(u"Wz_price"_s));
}

// A number typed wider than the order numbers' column is no stored order: it takes over nothing, though a
// stored number begins it.
TEST_F(InboundNote, AnOrderNumberTypedWiderThanItsColumnTakesNothingOver) {
    sql("insert into buy1_name(code, gfdm) values('B00010000100000001', 'C00001')");
    sql("insert into buy1_all(code, wz_code, wz_num, wz_price, tax_rate) values('B00010000100000001', :a, 2, 9.5, 13)",
        {{"a", kGoodsA}});
    open();
    header(u"采购部"_s, u"王强"_s, kStore, kSupplier);
    QComboBox* orders = ctl<QComboBox>("buy1_codeBox");
    orders->setEditText(u"B000100001000000012"_s);
    EXPECT_EQ(scalar("select count(*) from in1 where Wz_code is not null").toInt(), 0);
    orders->setEditText(u"B00010000100000001"_s);
    EXPECT_EQ(rows("in1", {"Code", "Wz_code", "Wz_num"}), (QStringList{u"B00010000100000001|电子-00001|2"_s}));
}

int countCommit(void* count) {
    ++*static_cast<int*>(count);
    return 0;
}

// A take-over empties the lines, copies the order's lines, prices them and fills their names: one commit,
// also for an order of 200 lines.
TEST_F(InboundNote, TakingOverALongOrderIsOneCommit) {
    sql("insert into buy1_name(code, gfdm) values('B0001', 'C00001')");
    sql("insert into buy1_all(code, wz_code, wz_num, wz_price, tax_rate) select 'B0001', "
        "case when n % 2 then :a else :b end, n, 1 + n % 7, 0 from "
        "(with recursive c(n) as (select 1 union all select n+1 from c where n<200) select n from c)",
        {{"a", kGoodsA}, {"b", kGoodsB}});
    TinForm& f = open();
    header(u"采购部"_s, u"王强"_s, kStore, kSupplier);
    QComboBox* orders = ctl<QComboBox>("buy1_codeBox");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(orders, &in);
    ASSERT_EQ(orders->count(), 1);

    int commits = 0;
    sqlite3_commit_hook(database().handle(), countCommit, &commits);
    orders->setEditText(u"B0001"_s);
    sqlite3_commit_hook(database().handle(), nullptr, nullptr);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(f.lineCount(), 200);
    // Every line of an item takes the price of the item's last order line (1 + 199 % 7 and 1 + 200 % 7).
    EXPECT_EQ(scalar("select group_concat(x, ';') from (select distinct Wz_code||'|'||Wz_name||'|'||Wz_price x "
                     "from in1 order by x)").toString(),
              kGoodsA + u"|电阻|4;"_s + kGoodsB + u"|电容|5"_s);
}

// What a takeover writes, line by line: the last order line of a goods item prices every line of it, a
// name longer than the line's field arrives cut, the first goods row of a doubled code names the line, a
// code the goods master lacks shows no names, and a line without goods keeps its own price and discount.
TEST_F(InboundNote, OrderTakeoverWritesEveryLineAsTheOrderAndGoodsMasterSay) {
    sql("insert into wzdm(code, name, shape, units) values('电子-00003', '精密金属膜电阻器一二三', '0.1%', '卷')");
    sql("insert into wzdm(code, name, shape, units) values(:b, '别名电容', '别规格', '个')", {{"b", kGoodsB}});
    sql("insert into buy1_name(code, gfdm) values('B0005', 'C00001')");
    const char* line = "insert into buy1_all(code, wz_code, wz_num, wz_price, tax_rate, remark) "
                       "values('B0005', :g, :n, :p, :t, :r)";
    struct OrderLine {
        QVariant goods;
        double num, price, tax;
        QVariant remark;
    };
    const OrderLine order[] = {
        {kGoodsA, 2, 9.5, 13, u"急"_s}, {u"电子-00003"_s, 1, 3.25, 0, QVariant()},
        {kGoodsB, 4, 6, 17, QVariant()}, {kGoodsA, 1, 8, 13, u"补"_s},
        {u"无此-00001"_s, 3, 2, 0, QVariant()}, {QVariant(), 5, 4, 0, u"运费"_s},
    };
    for (const OrderLine& o : order)
        sql(line, {{"g", o.goods}, {"n", o.num}, {"p", o.price}, {"t", o.tax}, {"r", o.remark}});

    open();
    header(u"采购部"_s, u"王强"_s, kStore, kSupplier);
    int commits = 0;
    sqlite3_commit_hook(
        database().handle(),
        [](void* n) {
            ++*static_cast<int*>(n);
            return 0;
        },
        &commits);
    ctl<QComboBox>("buy1_codeBox")->setEditText(u"B0005"_s);
    sqlite3_commit_hook(database().handle(), nullptr, nullptr);
    EXPECT_EQ(commits, 1);

    EXPECT_EQ(rows("in1", {"Code", "Wz_code", "Wz_name", "Wz_type", "Wz_unit", "Wz_num", "Wz_price", "Tax_rate",
                           "Rate", "Remark"}),
              (QStringList{u"B0005|电子-00001|电阻|1K|只|2|8.00|13|100|急"_s,
                           u"B0005|电子-00003|精密金属膜电阻器|0.1%|卷|1|3.25|0|100|"_s,
                           u"B0005|电子-00002|电容|10uF|只|4|6.00|17|100|"_s,
                           u"B0005|电子-00001|电阻|1K|只|1|8.00|13|100|补"_s,
                           u"B0005|无此-00001||||3|2.00|0|100|"_s,
                           u"B0005|||||5|4.00|0||运费"_s}));
    // The grid and the totals show what the lines hold: 18.08 + 3.25 + 28.08 + 9.04 + 6 + 20, the line
    // without a discount counted whole.
    ASSERT_EQ(gridRows(), 6);
    EXPECT_EQ(cell(1, 1), u"精密金属膜电阻器"_s);
    EXPECT_EQ(cell(0, 6), u"18.08"_s);
    EXPECT_EQ(cell(5, 9), u"20"_s);
    EXPECT_EQ(ctl<QLineEdit>("All_MoneyEdit")->text(), u"84.45"_s);
    EXPECT_EQ(ctl<QLineEdit>("all_money1Edit")->text(), u"84.45"_s);
}

// Each line of a goods item keeps its own figures: a quantity, price, tax or discount typed on one line, a
// scan and "删除商品" change that line alone, on the screen and as saved.
TEST_F(InboundNote, EachLineOfAGoodsItemKeepsItsOwnFigures) {
    TinForm& f = open();
    // A scan of a goods item already in the note adds a line of it of quantity 1; the 5 typed stays.
    pickGoods(0, {kGoodsA});
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"5"_s));
    scan(kBarcodeA);
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_num"}), (QStringList{u"电子-00001|5"_s, u"电子-00001|1"_s}));

    // A pick that ends without goods changes nothing.
    dialogs.expectModal(u"TwzdmselForm3"_s, [](QDialog& d) { clickButton(&d, u"cancelBitBtn"_s); });
    dialogs.expectInform(u"你没有选择商品"_s);
    doubleClickLine(1);
    EXPECT_EQ(gridRows(), 2);

    // Price, tax and discount typed on the first line of goods A: the second keeps the master's.
    pickGoods(1, {kGoodsA, kGoodsB});
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"12.3456"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Tax_rate"_s, u"13"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Rate"_s, u"90"_s));
    ASSERT_TRUE(f.typeIntoLine(2, u"Wz_num"_s, u"3"_s));
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_num", "Wz_price", "Tax_rate", "Rate"}),
              (QStringList{u"电子-00001|5|12.35|13|90"_s, u"电子-00001|1|10.00|17|100"_s, u"电子-00002|3|5.50|0|100"_s}));
    EXPECT_EQ(scalar("select count(*) from in1 where Wz_price=12.3456").toInt(), 1);  // four decimals kept
    EXPECT_EQ(cell(1, 5), u"10"_s);
    EXPECT_EQ(cell(1, 9), u"11.7"_s);
    // A quantity that is no number is refused, by the column's name; a price on a line without goods is not kept.
    dialogs.expectInform(u"数量必须是数字"_s);
    EXPECT_FALSE(f.typeIntoLine(2, u"Wz_num"_s, u"x"_s));
    clickButton(&f, "addBitBtn");
    ASSERT_EQ(gridRows(), 4);
    EXPECT_FALSE(f.typeIntoLine(3, u"Wz_price"_s, u"7"_s));
    EXPECT_EQ(rows("in1", {"Wz_price"}).last(), QString());
    // "增加商品" adds no second line without goods; "删除商品" removes the blank one.
    clickButton(&f, "addBitBtn");
    EXPECT_EQ(gridRows(), 4);
    f.setCurrentLine(3);
    clickButton(&f, "deleteBitBtn");
    EXPECT_EQ(gridRows(), 3);
    // The same quantity typed on both lines of goods A: "删除商品" on the second removes it alone.
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"1"_s));
    f.setCurrentLine(1);
    clickButton(&f, "deleteBitBtn");
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_num", "Wz_price"}),
              (QStringList{u"电子-00001|1|12.35"_s, u"电子-00002|3|5.50"_s}));
    EXPECT_EQ(ctl<QLineEdit>("All_MoneyEdit")->text(), u"30.45"_s);  // 13.9505 + 16.5
    header(u"采购部"_s, u"王强"_s, kStore, kSupplier);
    dialogs.expectConfirm(u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows("in_all", {"wz_code", "wz_num", "wz_price", "tax_rate", "rate"}),
              (QStringList{u"电子-00001|1|12.35|13|90"_s, u"电子-00002|3|5.50|0|100"_s}));
}

// Each picked code is a line in the order picked, the first on the line double-clicked; each line a code is
// put on takes the master's price, tax and no discount, the lines typed before keep theirs; a code the goods
// table does not hold makes a line with empty names and zero values.
TEST_F(InboundNote, PickedCodesFillTheirLinesFromTheGoodsMaster) {
    TinForm& f = open();
    pickGoods(0, {kGoodsA});
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"7"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Rate"_s, u"90"_s));
    clickButton(&f, "addBitBtn");
    pickListed(1, {kGoodsB, kGoneGoods, kGoodsA, kGoodsB});
    const QStringList fields{"Code", "Wz_code", "Wz_name", "Wz_type", "Wz_unit", "Wz_num", "Wz_price", "Tax_rate", "Rate"};
    EXPECT_EQ(rows("in1", fields), (QStringList{
                                       today1() + u"|电子-00001|电阻|1K|只|2|7.00|17|90"_s,
                                       today1() + u"|电子-00002|电容|10uF|只||5.50|0|100"_s,
                                       today1() + u"|电子-00099|||||0.00|0|100"_s,
                                       today1() + u"|电子-00001|电阻|1K|只||10.00|17|100"_s,
                                       today1() + u"|电子-00002|电容|10uF|只||5.50|0|100"_s,
                                   }));
    EXPECT_EQ(text("All_MoneyEdit"), u"16.38"_s);  // 2 x 7 x 1.17
    EXPECT_EQ(gridRows(), 5);

    // A line that names goods takes the first code in their place, keeping its quantity.
    pickListed(0, {kGoodsB});
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_num", "Wz_price"}).first(), u"电子-00002|2|5.50"_s);
    EXPECT_EQ(gridRows(), 5);

    // A code typed into a line fills it as a pick does; a price typed on another line of the goods stays.
    ASSERT_TRUE(f.typeIntoLine(3, u"Wz_price"_s, u"7"_s));
    clickButton(&f, "addBitBtn");
    ASSERT_TRUE(f.typeIntoLine(5, u"Wz_code"_s, kGoodsA));
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_name", "Wz_price", "Tax_rate", "Rate"}).mid(3),
              (QStringList{u"电子-00001|电阻|7.00|17|100"_s, u"电子-00002|电容|5.50|0|100"_s,
                           u"电子-00001|电阻|10.00|17|100"_s}));

    // A fill that fails is told and takes the typed code back with it: the line is as before.
    clickButton(&f, "addBitBtn");
    ASSERT_EQ(gridRows(), 7);
    sql("create trigger refuse before update of Wz_name on in1 begin select raise(abort, 'x'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    EXPECT_FALSE(f.typeIntoLine(6, u"Wz_code"_s, kGoodsB));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_name", "Wz_price"}).last(), u"||"_s);
    EXPECT_EQ(cell(6, 0), QString());
    sql("drop trigger refuse");
}

// Codes reach the lines exactly as the dialog handed them over, quotes and backslashes too; lines that
// cannot be written are told, and the pick then changes no line.
TEST_F(InboundNote, PickedCodesArriveAsTheyStandAndAFailedWriteIsTold) {
    open();
    pickListed(0, {u"电子\"-1"_s, u"电子\\-2"_s, u"电子\t-3"_s});
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_price", "Rate"}),
              (QStringList{u"电子\"-1|0.00|100"_s, u"电子\\-2|0.00|100"_s, u"电子\t-3|0.00|100"_s}));

    sql("delete from in1 where rowid>(select min(rowid) from in1)");
    sql("create trigger refuse before insert on in1 begin select raise(abort, 'x'); end");
    expectListed({kGoodsA, kGoodsB});
    dialogs.expectInform(u"恢复原来数据库"_s);
    doubleClickLine(0);
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_name", "Wz_price"}), QStringList{u"电子\"-1||0.00"_s});
    EXPECT_EQ(gridRows(), 1);
    sql("drop trigger refuse");
}

TEST_F(InboundNote, WalkingTheDayAndLookingANoteUp) {
    storedNote(u"2403150001"_s, kToday, kGoodsA, 1);
    storedNote(u"2403150002"_s, kToday, kGoodsB, 2);
    storedNote(u"2403010001"_s, QDate(2024, 3, 1), kGoodsB, 3);
    TinForm& f = open();
    EXPECT_EQ(f.dayList(), (QStringList{u"2403150001"_s, u"2403150002"_s}));
    EXPECT_EQ(f.number(), u"2403150001"_s);
    EXPECT_EQ(rows("in1", {"Rate"}), QStringList{u"100"_s});  // a stored rate of 0 shows as 100

    dialogs.expectInform(u"这是第一张单"_s);
    clickButton(&f, "priorSpeedButton");
    EXPECT_EQ(f.number(), u"2403150001"_s);
    clickButton(&f, "nextBitBtn");
    EXPECT_EQ(f.number(), u"2403150002"_s);
    EXPECT_EQ(rows("in1", {"Wz_code"}), QStringList{kGoodsB});
    dialogs.expectInform(u"这是最后一张单"_s);
    clickButton(&f, "nextBitBtn");
    EXPECT_EQ(f.number(), u"2403150002"_s);

    clickButton(&f, "appendBitBtn");
    EXPECT_EQ(f.number(), u"2403150003"_s);
    EXPECT_EQ(f.state(), State::Entry);

    // A number of another day is found, its date shown, the day list kept.
    ctl<QLineEdit>("CodeEdit")->setText(u"2403010001"_s);
    clickButton(&f, "findBitBtn");
    EXPECT_EQ(f.documentDate(), QDate(2024, 3, 1));
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(f.dayList().size(), 2);

    ctl<QLineEdit>("CodeEdit")->setText(u"2403019999"_s);
    dialogs.expectInform(u"没有你要查找的进货单"_s);
    clickButton(&f, "findBitBtn");
    EXPECT_EQ(f.state(), State::Blank);
    EXPECT_EQ(gridRows(), 0);
    EXPECT_FALSE(enabled("okBitBtn") || enabled("addBitBtn") || enabled("deleteBitBtn"));
    EXPECT_TRUE(enabled("deleteBitBtn1"));

    // Another day chosen in the picker: its first note, or its first number and a blank line.
    ctl<QDateEdit>("DateTimePicker1")->setDate(QDate(2024, 3, 2));
    EXPECT_EQ(f.number(), u"2403020001"_s);
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(f.state(), State::Entry);

    // Closing empties the scratch lines.
    clickButton(&f, "quitBitBtn");
    EXPECT_TRUE(rows("in1", {"Code"}).isEmpty());
}

// A look-up whose load fails is told once, and the whole look-up is taken back: the new note stays as typed.
TEST_F(InboundNote, ALookUpWhoseLoadFailsIsToldOnceAndKeepsTheNoteShown) {
    storedNote(u"2403010001"_s, QDate(2024, 3, 1), kGoodsB, 3);
    TinForm& f = open();
    fillNote(f);
    ctl<QLineEdit>("CodeEdit")->setText(u"2403010001"_s);
    sql("create trigger refuse before delete on in1 begin select raise(abort, 'x'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    clickButton(&f, "findBitBtn");
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_num"}), QStringList{kGoodsA + u"|2"_s});
    EXPECT_EQ(gridRows(), 1);
    EXPECT_EQ(f.state(), State::Entry);
    EXPECT_EQ(f.documentDate(), kToday);

    // Nothing is left half done: the same look-up loads the note once the fault is gone.
    sql("drop trigger refuse");
    clickButton(&f, "findBitBtn");
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(rows("in1", {"Wz_code"}), QStringList{kGoodsB});
}

// One key on the date box would give up a new note with goods: asked first, once. Cancel keeps the note and
// the date; OK opens the day chosen. A stored note, or a new one without goods, changes day unasked.
TEST_F(InboundNote, ADateKeyAsksBeforeANewNoteWithGoodsIsGivenUp) {
    storedNote(u"2403140001"_s, QDate(2024, 3, 14), kGoodsB, 2);
    TinForm& f = open();
    fillNote(f);
    const auto seen = [&] { return entryOnScreen(f) << text("All_MoneyEdit") << text("all_money1Edit"); };
    const QStringList before = seen();
    auto* day = ctl<QDateEdit>("DateTimePicker1");
    day->setCurrentSection(QDateTimeEdit::DaySection);
    const QString question = u"本单尚未存盘，更改日期将放弃本单，确定吗?"_s;

    dialogs.expectConfirm(question, ScriptedDialogs::Cancel);
    pressKey(day, Qt::Key_Down);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(day->date(), kToday);
    EXPECT_EQ(day->text(), u"2024-03-15"_s);
    EXPECT_EQ(seen(), before);
    EXPECT_EQ(f.state(), State::Entry);
    pressKey(day, Qt::Key_Return);  // the edit finished on the day put back: nothing more

    dialogs.expectConfirm(question, ScriptedDialogs::Ok);
    pressKey(day, Qt::Key_Down);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(f.number(), u"2403140001"_s);
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(rows("in1", {"Wz_code"}), QStringList{kGoodsB});

    // The stored note, then a new one of a blank line, go unasked.
    pressKey(day, Qt::Key_Up);
    EXPECT_EQ(f.number(), u"2403150001"_s);
    EXPECT_EQ(rows("in1", {"Wz_code"}), QStringList{QString()});
    pressKey(day, Qt::Key_Up);
    EXPECT_EQ(f.number(), u"2403160001"_s);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(InboundNote, ImportReadsTheChosenFileAndAnEmptyDiscountIsNone) {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"x.csv"_s);
    const QString beside = dir.filePath(u"x.txt"_s);
    QFile keep(beside);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("not ours");
    keep.close();
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QStringEncoder("GBK").encode(u"商品代码,商品名称,商品规格,计量单位,单价,数量,税率(％),折扣(%),备注\r\n"
                                           u"电子-00001,电阻,1K,只,10,2,17,,第一,行\r\n"
                                           u",空代码,,,1,1,0,100,\r\n"
                                           u"电子-00002,电容,10uF,只,5.5,,,90,\r\n"_s));
    out.close();

    TinForm& f = open();
    dialogs.expectOpenFile(file).expectInform(u"共导入2行数据\n有1行数据的商品代码为空，没有导入：第3行"_s);
    clickButton(&f, "in_dataBitBtn");
    EXPECT_EQ(rows("in1", {"Code", "Wz_code", "Wz_name", "Wz_price", "Wz_num", "Tax_rate", "Rate", "Remark"}),
              (QStringList{u"2403150001|电子-00001|电阻|10.00|2|17|100|第一,行"_s,
                           u"2403150001|电子-00002|电容|5.50|0|0|90|"_s}));
    EXPECT_EQ(ctl<QLineEdit>("all_money1Edit")->text(), u"23.4"_s);
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    EXPECT_EQ(keep.readAll(), QByteArray("not ours"));
    keep.close();

    // A file of another format, or a cancelled dialog, leaves the lines shown.
    QFile wrong(dir.filePath(u"y.csv"_s));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.write("code,name\r\n");
    wrong.close();
    dialogs.expectOpenFile(dir.filePath(u"y.csv"_s)).expectInform(u"你导入的文件的格式不正确"_s);
    clickButton(&f, "in_dataBitBtn");
    dialogs.expectOpenFile(std::nullopt);
    clickButton(&f, "in_dataBitBtn");
    EXPECT_EQ(gridRows(), 2);

    // Exported lines read back the same, and the form keeps its unsaved lines.
    const QString exported = dir.filePath(u"z.csv"_s);
    dialogs.expectSaveFile(exported);
    clickButton(&f, "out_dataBitBtn");
    EXPECT_EQ(gridRows(), 2);
    const QStringList first = rows("in1", {"Wz_code", "Wz_price", "Wz_num", "Tax_rate", "Rate", "Remark"});
    dialogs.expectOpenFile(exported).expectInform(u"共导入2行数据"_s);
    clickButton(&f, "in_dataBitBtn");
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_price", "Wz_num", "Tax_rate", "Rate", "Remark"}), first);
}

// A name holding a comma goes out quoted and comes back whole; a line of goods the goods master lacks is
// passed over and told, and the stock is posted for the goods there are.
TEST_F(InboundNote, ImportedLinesKeepAQuotedNameWholeAndOnlyGoodsThereAreComeIn) {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"x.csv"_s);
    writeGbkFile(file, u"商品代码,商品名称,商品规格,计量单位,单价,数量,税率(％),折扣(%),备注,\n"
                       u"电子-00001,\"电阻,1/4W\",1K,只,10,2,17,,\"先付\"\"款\"\",后发货\",\n"
                       u"饮料-99999,可乐,,瓶,3,3,0,,,\n"
                       u"电子-00002,电容,10uF,只,5.5,1,0,,,\n"_s);

    TinForm& f = open();
    header(u"采购部"_s, u"王强"_s, kStore, kSupplier);
    dialogs.expectOpenFile(file).expectInform(u"共导入2行数据\n有1行数据的商品代码在商品资料里没有，没有导入：第3行\n第3行的商品代码饮料-99999在商品资料里没有"_s);
    clickButton(&f, "in_dataBitBtn");
    const QStringList columns = {"Wz_code", "Wz_name", "Wz_type", "Wz_price", "Wz_num", "Tax_rate", "Remark"};
    const QStringList imported = {u"电子-00001|电阻,1/4W|1K|10.00|2|17|先付\"款\",后发货"_s, u"电子-00002|电容|10uF|5.50|1|0|"_s};
    EXPECT_EQ(rows("in1", columns), imported);

    const QString exported = dir.filePath(u"z.csv"_s);
    dialogs.expectSaveFile(exported);
    clickButton(&f, "out_dataBitBtn");
    EXPECT_TRUE(readGbkFile(exported).contains(u"\r\n电子-00001,\"电阻,1/4W\",1K,只,10,2,17,100,\"先付\"\"款\"\",后发货\"\r\n"_s));
    dialogs.expectOpenFile(exported).expectInform(u"共导入2行数据"_s);
    clickButton(&f, "in_dataBitBtn");
    EXPECT_EQ(rows("in1", columns), imported);

    dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("in_all", {"wz_code", "remark"}), (QStringList{u"电子-00001|先付\"款\",后发货"_s, u"电子-00002|"_s}));
    EXPECT_EQ(rows("kc_name_all", {"code1", "num"}), (QStringList{u"电子-00001|2"_s, u"电子-00002|1"_s}));
    EXPECT_EQ(dialogs.pending(), 0);
}

// A note stores only lines of goods the goods master holds: a code typed into the grid that no goods item has,
// or goods imported and deleted in the goods master since, refuse the save by their line and code, before its
// question; nothing is stored and the stock stays as it was.
TEST_F(InboundNote, TheSaveRefusesALineOfGoodsTheGoodsMasterLacks) {
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 5)", {{"c", kGoodsA}, {"s", kStore}});
    const QStringList stock = {kGoodsA + u"|5"_s};
    auto nothingStored = [&] {
        EXPECT_EQ(scalar("select count(*) from in_name").toInt() + scalar("select count(*) from in_all").toInt(), 0);
        EXPECT_EQ(rows("kc_name_all", {"code1", "num"}), stock);
    };
    TinForm& f = open();
    fillNote(f);
    f.addBitBtnClick();
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_code"_s, u"饮料-99999"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"3"_s));
    dialogs.expectInform(u"第2行的商品代码饮料-99999不存在，不能存盘"_s);
    clickButton(&f, "okBitBtn");
    nothingStored();
    EXPECT_EQ(gridRows(), 2);
    EXPECT_EQ(f.state(), State::Entry);

    // Imported while the goods were there, deleted in the goods master before the save.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"x.csv"_s);
    writeGbkFile(file, u"商品代码,商品名称,商品规格,计量单位,单价,数量,税率(％),折扣(%),备注\n"
                       u"电子-00001,电阻,1K,只,10,2,17,,\n"
                       u"电子-00002,电容,10uF,只,5.5,1,0,,\n"_s);
    dialogs.expectOpenFile(file).expectInform(u"共导入2行数据"_s);
    clickButton(&f, "in_dataBitBtn");
    ASSERT_EQ(gridRows(), 2);
    sql("delete from wzdm where code=:c", {{"c", kGoodsB}});
    dialogs.expectInform(u"第2行的商品代码电子-00002不存在，不能存盘"_s);
    clickButton(&f, "okBitBtn");
    nothingStored();

    // The goods item entered again, the note is stored.
    sql("insert into wzdm(code, name) values(:c, '电容')", {{"c", kGoodsB}});
    dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("in_all", {"wz_code", "wz_num"}), (QStringList{kGoodsA + u"|2"_s, kGoodsB + u"|1"_s}));
    EXPECT_EQ(dialogs.pending(), 0);
}

// One money rule for a line wherever it is worth something: in the grid, in the stored tables and on the
// printout of the stored note. A discount of 0 or none is no discount; no tax rate is a rate of 0; without a
// price the line has no amount.
TEST_F(InboundNote, ALineIsWorthTheSameInTheGridTheTablesAndOnPaper) {
    struct Case {
        const char* field;
        const char* typed;
        const char* gridAfter;
        const char* stored;   // wz_money|all_money
        const char* header;   // the header's total after discount
        const char* printed;  // name, specification, unit, quantity, price, tax, before, rate, after
    };
    const Case cases[] = {
        {"Rate", "0", "23.4", "23.40|23.40", "23.40", "电阻 1K 只 2 10 17 23.4 100 23.4"},
        {"Rate", "", "23.4", "23.40|23.40", "23.40", "电阻 1K 只 2 10 17 23.4 100 23.4"},
        {"Tax_rate", "", "20", "20.00|20.00", "20.00", "电阻 1K 只 2 10 20 100 20"},
        {"Wz_price", "", "", "|", "0.00", "电阻 1K 只 2 17 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.typed);
        TinForm& f = open();
        fillNote(f);
        ASSERT_TRUE(f.typeIntoLine(0, QString::fromLatin1(c.field), QString::fromUtf8(c.typed)));
        EXPECT_EQ(cell(0, 9), QString::fromUtf8(c.gridAfter));
        dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(rows("in_all", {"wz_money", "all_money"}), QStringList{QString::fromUtf8(c.stored)});
        EXPECT_EQ(rows("in_name", {"all_money"}), QStringList{QString::fromUtf8(c.header)});

        TinprintForm printout(storedInboundNote(today1()));
        QStringList printed;
        for (const QString& line : printout.printout().text().split(u"\r\n"_s)) printed << line.simplified();
        EXPECT_TRUE(printed.contains(QString::fromUtf8(c.printed))) << printed.join(u'\n').toStdString();
        sql("delete from in_name");
        sql("delete from in_all");
    }
}

TEST_F(InboundNote, HandOffToThePaymentFormAndTheLauncher) {
    TinForm& f = open();
    header(u"采购部"_s, u"王强"_s, kStore, kSupplier);
    bool shown = false;
    launchers::registerForm(u"in_fk"_s, [&](QWidget* parent) -> std::unique_ptr<QDialog> {
        const os::SideFileLines file = os::readSideFileLines(QLatin1String(os::kCodeFile));
        EXPECT_EQ(file.lines, (QStringList{u"进仓单转进仓付款单"_s, kSupplier, u"采购部"_s, u"王强"_s}));
        shown = true;
        auto payment = std::make_unique<QDialog>(parent);
        payment->setObjectName(u"in_fkForm"_s);
        return payment;
    });
    dialogs.expectModal(u"in_fkForm"_s);
    clickButton(&f, "in_fkBitBtn");
    EXPECT_TRUE(shown);
    launchers::unregisterForm(u"in_fk"_s);

    TinForm::registerLauncher();
    EXPECT_TRUE(launchers::hasForm(u"in"_s));
    launchers::unregisterForm(u"in"_s);
}

// The frame's other delete: kinds that remove a stored document give its stock back in the same
// transaction as the rows go.
class DeletingKind : public frames::DocumentEntryForm {
public:
    static frames::EntryDescriptor descriptor() {
        frames::EntryDescriptor s = TinForm::entryDescriptor();
        s.deleteMode = frames::EntryDescriptor::DeleteMode::DeleteSaved;
        return s;
    }
    DeletingKind() : frames::DocumentEntryForm(descriptor()) {}
};

TEST_F(InboundNote, DeletingAStoredDocumentReversesItsPostingInOneTransaction) {
    storedNote(today1(), kToday, kGoodsA, 4);
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 10)", {{"c", kGoodsA}, {"s", kStore}});
    DeletingKind f;
    f.show();
    clickButton(&f, "appendBitBtn");
    f.setNumber(today1());

    sql("create trigger refuse before delete on in_name begin select raise(abort, 'x'); end");
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok).expectInform(u"恢复原来数据库"_s);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(scalar("select count(*) from in_all").toInt(), 1);
    EXPECT_EQ(rows("kc_name_all", {"num"}), QStringList{u"10"_s});

    sql("drop trigger refuse");
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(scalar("select count(*) from in_name").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from in_all").toInt(), 0);
    EXPECT_EQ(rows("kc_name_all", {"num"}), QStringList{u"6"_s});
    EXPECT_EQ(f.number(), today1());  // the day is opened afresh: its first number
}

// A scanner sends each code key by key and ends it with Enter: a stored code that begins a longer one adds
// nothing on the way, and a code found empties the field for the next.
TEST_F(InboundNote, CodesScannedOneAfterAnotherAddALineEach) {
    sql("update wzdm set txm_code='6901234567890' where code=:c", {{"c", kGoodsA}});
    sql("update wzdm set txm_code='690123' where code=:c", {{"c", kGoodsB}});
    open();
    QLineEdit* barcode = ctl<QLineEdit>("txm_codeEdit");
    QTest::keyClicks(barcode, u"6901234567890"_s);
    EXPECT_EQ(rows("in1", {"Wz_code"}), QStringList{QString()});  // the blank line, nothing added yet
    QTest::keyClick(barcode, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(barcode->text().isEmpty());
    QTest::keyClicks(barcode, u"690123"_s);
    QTest::keyClick(barcode, Qt::Key_Return);
    EXPECT_TRUE(barcode->text().isEmpty());
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_num"}), (QStringList{kGoodsA + u"|1"_s, kGoodsB + u"|1"_s}));
}

// A label longer than the barcode column is looked up whole: a goods item whose barcode only begins it is
// not taken, and the label stays to be corrected.
TEST_F(InboundNote, ALabelLongerThanTheBarcodeColumnFindsNothing) {
    sql("update wzdm set txm_code='12345678901234567890' where code=:c", {{"c", kGoodsA}});
    open();
    scan(u"1234567890123456789012"_s);
    EXPECT_EQ(text("txm_codeEdit"), u"1234567890123456789012"_s);
    EXPECT_EQ(rows("in1", {"Wz_code"}), QStringList{QString()});
    scan(u"12345678901234567890"_s);
    EXPECT_TRUE(text("txm_codeEdit").isEmpty());
    EXPECT_EQ(rows("in1", {"Wz_code", "Wz_num"}), QStringList{kGoodsA + u"|1"_s});
}

// Notes saved on a day that had none are walked at once, from the next note back to each, and from a note
// begun by "增加一张单" back to the last.
TEST_F(InboundNote, TheDaysWalkKnowsTheNotesJustSaved) {
    TinForm& f = open();
    for (int i = 0; i < 2; ++i) {
        fillNote(f);
        dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
        clickButton(&f, "okBitBtn");
    }
    walkBackFromTheThirdOfTheDay(f);

    clickButton(&f, "appendBitBtn");
    EXPECT_EQ(f.number(), u"2403150003"_s);
    clickButton(&f, "priorSpeedButton");
    EXPECT_EQ(f.number(), u"2403150002"_s);
}

// A pick box lists its source afresh whenever its list opens, by its arrow or by Alt+Down: a value picked and
// deleted since, or one added meanwhile, is what it offers.
TEST_F(InboundNote, PickBoxesListTheirSourceWhenTheListOpens) {
    sql("insert into department(department) values('财务部')");
    open();
    const QStringList departments{u"采购部"_s, u"财务部"_s};
    QComboBox* department = ctl<QComboBox>("departmentBox");
    EXPECT_EQ(pickListOnEntering(department), departments);
    department->setCurrentIndex(0);  // picked
    ASSERT_EQ(department->currentText(), u"采购部"_s);
    EXPECT_EQ(pickListOnEntering(department), QStringList{u"采购部"_s});
    department->setEditText(QString());  // deleted, the focus still in the box
    EXPECT_EQ(pickListOpenedByMouse(department), departments);
    sql("insert into department(department) values('仓储部')");
    EXPECT_EQ(pickListOpenedByKeyboard(department), departments + QStringList{u"仓储部"_s});
    EXPECT_TRUE(department->currentText().isEmpty());  // the text stays

    QComboBox* store = ctl<QComboBox>("storeBox");
    store->setEditText(u"二号"_s);
    EXPECT_EQ(pickListOpenedByKeyboard(store), QStringList{u"二号仓"_s});
    store->setEditText(QString());
    EXPECT_EQ(pickListOpenedByMouse(store), (QStringList{kStore, u"二号仓"_s}));

    department->setEditText(u"采购部"_s);
    QComboBox* buyer = ctl<QComboBox>("name1Box");
    EXPECT_EQ(pickListOpenedByMouse(buyer), QStringList{u"王强"_s});
}

}  // namespace
