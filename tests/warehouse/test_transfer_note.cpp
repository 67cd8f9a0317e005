// The transfer note: its two postings per line and their reversal, the take-over of an inbound note's lines
// by its exact number, the save checks in their order, printing that saves only a sound note, and the
// printout's text.
#include "purchasing/purchase_fixture.h"

#include "core/launchers.h"
#include "warehouse/tchgform.h"
#include "warehouse/tchgprint.h"
#include "warehouse/warehouse_launchers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace purchase_test;
using State = frames::DocumentEntryForm::State;

namespace {

// Has to differ from kStore: stock rows are told apart by goods code and warehouse, so with equal
// names the raising and the lowering of a line would meet in one row and cancel out.
const QString kSecondStore = u"二号仓"_s;

class TransferNote : public DocumentFormTest<Tchgform> {
protected:
    // The registration serves the launcher test at the end, which looks the forms up by key; the
    // other tests open the form directly.
    void SetUp() override {
        DocumentFormTest<Tchgform>::SetUp();
        registerWarehouseLaunchers();
    }
    // Writes the text straight into the edit part of the boxes, so a name need not be in a list
    // and an empty string clears a box. The form has to be open already.
    void header(const QString& department, const QString& person, const QString& out, const QString& in) {
        ctl<QComboBox>("departmentBox")->setEditText(department);
        ctl<QComboBox>("name1Box")->setEditText(person);
        ctl<QComboBox>("out_storeBox")->setEditText(out);
        ctl<QComboBox>("in_storeBox")->setEditText(in);
    }
    // Leaves two lines, 3 of kGoodsA and 2.5 of kGoodsB, 5.5 in all; the expected stock and totals
    // below rest on these amounts. A failed ASSERT leaves only this helper, so the calling test
    // would run on with an incomplete note.
    void fillNote(Tchgform& f) {
        header(u"采购部"_s, u"王强"_s, kStore, kSecondStore);
        pickGoods(0, {kGoodsA, kGoodsB});
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"3"_s));
        ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"2.5"_s));
    }
    // One string per stock row, goods|warehouse|amount. The expected lists follow the order in
    // which the rows came into being, so they also show that the in-warehouse is posted before the
    // out-warehouse.
    QStringList stock() { return rows("kc_name_all", {"code1", "store", "num"}); }
};

TEST_F(TransferNote, RoadOfOneNoteBothPostingsAndTheirReversal) {
    Tchgform& f = open();
    EXPECT_EQ(f.windowTitle(), u"转仓单---Quorvel进销存"_s);
    EXPECT_EQ(text("CodeEdit"), u"2403150001"_s);
    EXPECT_EQ(columnTitles(),
              (QStringList{u"商品代码"_s, u"商品名称"_s, u"物资规格"_s, u"计量单位"_s, u"数量"_s, u"备注"_s}));
    for (const char* absent : {"helpBitBtn", "storeBox", "out_dataBitBtn", "in_dataBitBtn"})
        EXPECT_FALSE(hasControl(QLatin1String(absent))) << absent;
    EXPECT_FALSE(ctl("operator")->isVisibleTo(&f));  // no footer
    // Only kGoodsA has stock, and only at the out-warehouse. Its lowering therefore updates a row,
    // 10 - 3 = 7, while the other three postings have to create theirs.
    sql("insert into kc_name_all(code1, store, num) values(:g, :s, 10)", {{"g", kGoodsA}, {"s", kStore}});

    fillNote(f);
    EXPECT_EQ(text("All_numEdit"), u"5.5"_s);
    // A scanned line waits for its quantity; saved without one it moves nothing.
    f.setCurrentLine(1);
    scan(kBarcodeA);
    ASSERT_EQ(gridRows(), 3);
    EXPECT_EQ(cell(2, 4), QString());
    EXPECT_EQ(cell(0, 4), u"3"_s);
    clickButton(&f, "okBitBtn");  // no question asked
    EXPECT_EQ(rows("chg_name", {"code", "date1", "name1", "input_name", "in_store", "out_store", "department"}),
              QStringList{u"2403150001|2024-03-15|王强|超级用户|二号仓|总仓|采购部"_s});
    // The line left without a quantity is stored with 0, not dropped.
    EXPECT_EQ(rows("chg_all", {"wz_code", "wz_num", "in_store", "out_store"}),
              (QStringList{u"电子-00001|3|二号仓|总仓"_s, u"电子-00002|2.5|二号仓|总仓"_s, u"电子-00001|0|二号仓|总仓"_s}));
    // Raised at the in-warehouse, lowered at the out-warehouse; a missing row is made with the amount.
    EXPECT_EQ(stock(), (QStringList{u"电子-00001|总仓|7"_s, u"电子-00001|二号仓|3"_s, u"电子-00002|二号仓|2.5"_s,
                                    u"电子-00002|总仓|-2.5"_s}));
    // Saving moves the form on to the next free number with an empty header and no lines.
    EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
    EXPECT_TRUE(ctl<QComboBox>("in_storeBox")->currentText().isEmpty());
    EXPECT_EQ(gridRows(), 0);

    clickButton(&f, "firstBitBtn");
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(ctl<QComboBox>("out_storeBox")->currentText(), kStore);
    EXPECT_EQ(cell(1, 1), u"电容"_s);
    EXPECT_FALSE(enabled("deleteBitBtn1"));

    // Deleted by its number on a new note: both postings reversed, the rows gone.
    clickButton(&f, "appendBitBtn");
    // The new note has no lines on screen, so the deletion must find what to reverse through the
    // number alone.
    f.setNumber(u"2403150001"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, "deleteBitBtn1");
    EXPECT_EQ(scalar("select count(*) from chg_name").toInt() + scalar("select count(*) from chg_all").toInt(), 0);
    // Reversal corrects amounts but removes no stock rows: 7 + 3 = 10, 3 - 3 = 0 and -2.5 + 2.5 =
    // 0, so the rows made by the posting stay behind at zero.
    EXPECT_EQ(stock(), (QStringList{u"电子-00001|总仓|10"_s, u"电子-00001|二号仓|0"_s, u"电子-00002|二号仓|0"_s,
                                    u"电子-00002|总仓|0"_s}));
}

TEST_F(TransferNote, AnInboundNotesLinesComeOverOnlyForItsExactNumber) {
    sql("insert into in_name(code, date1) values('2403140001', '2024-03-14')");
    // The quantities 4, 0, -1 and 6 cover both sides of the take-over rule: only lines above zero
    // come across.
    sql("insert into in_all(code, wz_code, wz_num, remark) values('2403140001', :a, 4, '整箱'), "
        "('2403140001', :b, 0, null), ('2403140001', :b, -1, null), ('2403140001', :b, 6, null)",
        {{"a", kGoodsA}, {"b", kGoodsB}});
    Tchgform& f = open();
    header(u"采购部"_s, u"王强"_s, kStore, kSecondStore);
    pickGoods(0, {kGoodsB});
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"9"_s));
    QLineEdit* inbound = ctl<QLineEdit>("In_codeEdit");
    const QString number = u"2403140001"_s;
    // Typed key by key: the lines entered so far stay until the whole number is there.
    for (int n = 1; n < number.size(); ++n) {
        inbound->setText(number.left(n));
        ASSERT_EQ(rows("chg1", {"Wz_code", "Wz_num"}), QStringList{kGoodsB + u"|9"_s}) << n;
    }
    inbound->setText(number);
    // The take-over replaces the typed line of 9 instead of adding to it. The lines carry the
    // transfer note's own number, not the inbound one, and a null remark reads as empty.
    EXPECT_EQ(rows("chg1", {"Code", "Wz_code", "Wz_num", "Remark"}),
              (QStringList{u"2403150001|电子-00001|4|整箱"_s, u"2403150001|电子-00002|6|"_s}));
    EXPECT_EQ(text("All_numEdit"), u"10"_s);
    // A number with one digit too many and an empty one match no inbound note, and both leave the
    // lines as they are.
    for (const QString& text : {number + u"9"_s, QString()}) {
        inbound->setText(text);
        EXPECT_EQ(f.lineCount(), 2) << text.toStdString();
    }
    // Entering the number a second time again replaces the lines: two are saved, not four.
    inbound->setText(number);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("chg_all", {"wz_code", "wz_num"}), (QStringList{u"电子-00001|4"_s, u"电子-00002|6"_s}));
    EXPECT_TRUE(inbound->text().isEmpty());  // emptied with the header, taking nothing over
    EXPECT_EQ(gridRows(), 0);
}

TEST_F(TransferNote, TheSaveChecksInTheirOrder) {
    Tchgform& f = open();
    // The messages are listed in the order they must appear. Some checks end the save at once:
    // without a department, the missing person and warehouses go unmentioned. Others let it go on,
    // so a missing out-warehouse and the bad ending 00x1 are both reported.
    struct Case {
        const char* what;
        QString number, department, person, out, in;
        bool lines;
        QStringList messages;
    };
    const QString a = u"采购部"_s, p = u"王强"_s;
    const Case cases[] = {
        {"nothing saved yet, no number", {}, a, p, kStore, kSecondStore, true,
         {u"转仓单号不能为空"_s, u"转仓单号长度必须大于4位"_s, u"转仓单号最后4位必须为数字"_s}},
        {"no department", u"2403150001"_s, {}, {}, {}, {}, true, {u"转仓部门不能为空"_s}},
        {"no person", u"2403150001"_s, a, {}, {}, {}, true, {u"经手人不能为空"_s}},
        {"no in-warehouse", u"2403150001"_s, a, p, {}, {}, true, {u"转入仓库不能为空"_s}},
        {"no out-warehouse", u"24031500x1"_s, a, p, {}, kSecondStore, true,
         {u"转出仓库不能为空"_s, u"转仓单号最后4位必须为数字"_s}},
        {"no lines", u"2403150001"_s, a, p, kStore, kSecondStore, false, {u"没有数据，不能存盘"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("delete from chg1");
        // The code x is only a filler; the saved lines further down carry the number set on the
        // form.
        if (c.lines) sql("insert into chg1(Code, Wz_code, Wz_num) values('x', :g, 1)", {{"g", kGoodsA}});
        f.refreshLines();
        f.setNumber(c.number);
        header(c.department, c.person, c.out, c.in);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(scalar("select count(*) from chg_name").toInt(), 0);
    }

    // Longer than ten characters is accepted and kept whole.
    sql("insert into chg1(Code, Wz_code, Wz_num) values('x', :g, 1)", {{"g", kGoodsA}});
    f.refreshLines();
    f.setNumber(u"240315000100"_s);
    header(a, p, kStore, kSecondStore);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("chg_name", {"code"}), QStringList{u"240315000100"_s});
    EXPECT_EQ(rows("chg_all", {"code"}), QStringList{u"240315000100"_s});

    // Once a note is saved, a number it contains counts as saved, the empty one too.
    sql("insert into chg1(Code, Wz_code, Wz_num) values('x', :g, 1)", {{"g", kGoodsA}});
    f.refreshLines();
    // 00100 is the tail of 240315000100. It has five characters and ends in four digits, so only
    // the duplicate message appears. The empty number is contained in any number, so it is
    // reported as existing rather than as empty, then fails the length and digit checks too.
    for (const auto& [number, messages] :
         {std::pair{u"00100"_s, QStringList{u"此转仓单号已经存在，不能存盘"_s}},
          std::pair{QString(), QStringList{u"此转仓单号已经存在，不能存盘"_s, u"转仓单号长度必须大于4位"_s,
                                           u"转仓单号最后4位必须为数字"_s}}}) {
        f.setNumber(number);
        header(a, p, kStore, kSecondStore);
        for (const QString& m : messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
    }
    EXPECT_EQ(scalar("select count(*) from chg_name").toInt(), 1);
}

TEST_F(TransferNote, PrintingSavesOnlyASoundNoteAndPrintsItUnderItsWholeNumber) {
    Tchgform& f = open();
    fillNote(f);
    f.setNumber(u"240315000100"_s);
    // One missing field is enough to stop the printing: the check's message appears, no preview is
    // scripted, and the note stays in entry.
    ctl<QComboBox>("in_storeBox")->setEditText(QString());
    dialogs.expectInform(u"转入仓库不能为空"_s);
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(scalar("select count(*) from chg_name").toInt(), 0);
    EXPECT_EQ(f.state(), State::Entry);

    // A note of another number whose first ten characters are the same is not this one's header.
    sql("insert into chg_name(code, out_store, in_store) values('2403150001', 'x', 'y')");
    ctl<QComboBox>("in_storeBox")->setEditText(kSecondStore);
    dialogs.expectModal(u"chgprintForm"_s, [](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), u"转仓单打印"_s); });
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(f.state(), State::Saved);
    dialogs.expectModal(u"chgprintForm"_s, [](QDialog&) {});
    clickButton(&f, "printBitBtn");  // printed again, not saved again
    // The two headers are the planted one and this note. Stock moved by 3 and 2.5 once; a second
    // save would have doubled it.
    EXPECT_EQ(scalar("select count(*) from chg_name").toInt(), 2);
    EXPECT_EQ(rows("kc_name_all", {"code1", "store", "num"}),
              (QStringList{u"电子-00001|二号仓|3"_s, u"电子-00001|总仓|-3"_s, u"电子-00002|二号仓|2.5"_s,
                           u"电子-00002|总仓|-2.5"_s}));

    // Renamed after the save, so the new name on the paper shows that goods names are read at
    // printing time, not kept with the note.
    sql("update wzdm set name='电阻器' where code=:c", {{"c", kGoodsA}});
    sql("update userunit set userunit='测试公司'");
    TchgprintForm printout(warehouse_moves::movePrintValues(f));
    EXPECT_TRUE(hasLines(printout.printout().text(),
                         {u"测试公司转仓单"_s,
                          u"转仓单号： 240315000100 转出仓库: 总仓 转入仓库: 二号仓 转仓日期： 2024-03-15"_s,
                          u"商品代码 商品名称 规格/型号 单位 数量 备 注"_s, u"电子-00001 电阻器 1K 只 3"_s,
                          u"电子-00002 电容 10uF 只 2.5"_s, u"开单人： 超级用户 仓管： 经手人： 王强"_s,
                          u"数量合计： 5.5 打印日期： 2024-03-15"_s, u"页码 1"_s}));
}

TEST_F(TransferNote, TheLaunchersOpenTheNoteAndItsQuery) {
    for (const char* key : {"chg", "chg_cx"}) EXPECT_TRUE(launchers::hasForm(QLatin1String(key))) << key;
    // Scripted before the launch, because a modal form holds up the caller until it is closed.
    dialogs.expectModal(u"Tchgform"_s, [](QDialog& d) { EXPECT_EQ(d.windowTitle(), u"转仓单---Quorvel进销存"_s); });
    EXPECT_EQ(launchers::run(u"chg1"_s, nullptr), launchers::Outcome::Shown);
}

}  // namespace
