// The master record editor, driven as an operator would on the program's own editors: the goods editor
// (full page), the department editor (grid) and the category editor (grid with the key-change rule), and on
// a journal of its own edited one day at a time (the day filter). What belongs to each kind alone is tested
// with the kind, under tests/masters.
#include "core/grobals/tgrobals.h"
#include "masters/tdepartmentform.h"
#include "masters/twzdmform.h"
#include "masters/twzdmlform.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/input_methods.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTableView>
#include <functional>
#include <memory>
#include <sqlite3.h>

using frames::MasterEditor;

namespace {

class EditorTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(os::writeSideFile("ime.txt", {"拼音"}));
        grobalsForm->setOperator(kSuperUserName);
    }
    void TearDown() override {
        sqlite3_commit_hook(database().handle(), nullptr, nullptr);
        editor_.reset();
        AppFixture::TearDown();
    }

    // Makes the editor and shows it, which runs its opening.
    template <class E>
    E& open() {
        editor_.reset();
        auto made = std::make_unique<E>();
        E& e = *made;
        editor_ = std::move(made);
        e.show();
        return e;
    }
    void close() { editor_.reset(); }

    void goods(const QString& code, const QString& name = "螺丝", const QString& shape = {}, const QString& txm = {},
               double price = 1) {
        // As the editor stores an item: its sales price is a number too, so a save of it passes the tests.
        sql("insert into wzdm(code, name, type, shape, txm_code, ck_inprice, ck_show) "
            "values(:c, :n, '五金', :s, :t, :p, 0)",
            {{"c", code}, {"n", name}, {"s", shape}, {"t", txm}, {"p", price}});
    }
    void grant(const QString& name, const QString& key, const QString& kind) {
        sql("insert into empowers(name, menu2, empowers) values(:n, :k, :e)", {{"n", name}, {"k", key}, {"e", kind}});
    }
    static void type(MasterEditor& e, const QString& control, const QString& text) { e.setText(control, text); }
    static bool locked(MasterEditor& e, const QString& control) {
        if (QLineEdit* edit = e.lineEdit(control)) return edit->isReadOnly();
        return !e.comboBox(control)->isEnabled();
    }
    static bool enabled(MasterEditor& e, const QString& button) { return e.button(button)->isEnabled(); }
    static QString label(MasterEditor& e, const QString& name) { return findControl<QLabel>(&e, name)->text(); }
    QStringList goodsRows() { return rows("wzdm", {"code", "name", "ck_inprice"}); }

private:
    std::unique_ptr<MasterEditor> editor_;
};

// ---- Full page ----

using GoodsEditor = EditorTest;

TEST_F(GoodsEditor, OnAnEmptyTableTheBlankDefaultsShowAndASaveStoresTheFirstRecord) {
    auto& e = open<TWzdmform>();
    EXPECT_EQ(e.windowTitle(), "商品名称  ---Quorvel进销存");
    EXPECT_EQ(e.text("priceEdit"), "0");
    EXPECT_EQ(e.text("Alarm_point_hightEdit"), "10000");
    EXPECT_EQ(e.text("alarm_pointEdit"), "0");
    EXPECT_EQ(e.text("rate_showEdit"), "100");
    EXPECT_FALSE(locked(e, "wzdmEdit"));
    EXPECT_EQ(label(e, "all_numLabel"), "产品目录总数：0");
    EXPECT_EQ(label(e, "now_numLabel"), "当前记录数：0");

    // No "增加" needed: with nothing stored the typed record becomes the first.
    type(e, "wzdmEdit", "五金-00001");
    type(e, "wzmcEdit", "螺丝");
    type(e, "wzdmlBox", "五金");
    type(e, "priceEdit", "1.5");
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(rows("wzdm", {"code", "name", "type", "ck_inprice", "alarm_point_hight", "rate_show", "jj_inprice"}),
              QStringList{"五金-00001|螺丝|五金|1.50|10000|100|"});
    EXPECT_TRUE(locked(e, "wzdmEdit"));
    EXPECT_TRUE(locked(e, "wzmcEdit"));
    EXPECT_FALSE(locked(e, "priceEdit"));
    EXPECT_EQ(label(e, "all_numLabel"), "产品目录总数：1");
    EXPECT_EQ(label(e, "now_numLabel"), "当前记录数：1");

    // Showing a stored record: an empty upper alarm point shows 0, a stored discount of 0 shows 100.
    sql("update wzdm set alarm_point_hight = null, rate_show = 0");
    clickButton(&e, "refreshBitBtn");
    EXPECT_EQ(e.text("Alarm_point_hightEdit"), "0");
    EXPECT_EQ(e.text("rate_showEdit"), "100");
    EXPECT_EQ(e.text("priceEdit"), "1.5");
    EXPECT_EQ(e.windowTitle(), "商品名称  ---Quorvel进销存");  // the software name once, however often
}

TEST_F(GoodsEditor, EveryFieldTestSpeaksInOrderAndARefusedSaveKeepsWhatWasTyped) {
    goods("五金-00001", "螺丝", "M3");
    TWzdmform e;
    dialogs.expectModal("Wzdmform", [&](QDialog&) {
        clickButton(&e, "addBitBtn");
        EXPECT_TRUE(e.isAdding());
        type(e, "wzdmEdit", "五金-00002");
        type(e, "wzdmlBox", "五金");
        type(e, "priceEdit", "abc");
        type(e, "alarm_pointEdit", "");
        type(e, "Alarm_point_hightEdit", "many");
        dialogs.expectInform("商品名称不能为空")
            .expectInform("请输入正确的参考进价")
            .expectInform("请输入正确的库存告警点");
        clickButton(&e, "okBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(rows("wzdm", {"code"}), QStringList{"五金-00001"});
        // The opening did not run again when the boxes closed: still adding, still typed.
        EXPECT_TRUE(e.isAdding());
        EXPECT_EQ(e.text("priceEdit"), "abc");
        EXPECT_EQ(e.text("wzdmEdit"), "五金-00002");

        type(e, "wzmcEdit", "垫圈");
        type(e, "priceEdit", "2");
        type(e, "alarm_pointEdit", "5");
        clickButton(&e, "okBitBtn");
    });
    e.showModal();

    // An upper alarm point that is no number is stored as 0, without a word.
    EXPECT_EQ(rows("wzdm", {"code", "name", "shape", "ck_inprice", "alarm_point", "alarm_point_hight"}),
              (QStringList{"五金-00001|螺丝|M3|1.00||", "五金-00002|垫圈||2.00|5|0"}));
    // After an add the first record is shown, and the counter has grown.
    EXPECT_FALSE(e.isAdding());
    EXPECT_EQ(e.text("wzdmEdit"), "五金-00001");
    EXPECT_EQ(label(e, "all_numLabel"), "产品目录总数：2");
}

TEST_F(GoodsEditor, DuplicateTestsRunWhileAddingAndTheFirstFailureEndsTheSave) {
    goods("五金-00001", "螺丝", "M3", "690001");
    auto& e = open<TWzdmform>();
    clickButton(&e, "addBitBtn");
    type(e, "wzdmEdit", "五金-00001");
    type(e, "wzmcEdit", "螺丝");
    type(e, "wzdmlBox", "五金");
    type(e, "shapeEdit", "M3");
    type(e, "txm_codeedit", "690001");

    struct Step {
        const char* control;
        const char* text;
        const char* message;
    };
    const Step steps[] = {
        {"wzdmEdit", "五金-00001", "商品代码重复，请输入正确的商品代码"},
        {"wzdmEdit", "五金-00002", "商品名称+规格重复,请重新输入"},
        {"shapeEdit", "M4", "条形码重复，请输入正确的条形码"},
    };
    for (const Step& s : steps) {
        type(e, s.control, s.text);
        dialogs.expectInform(s.message);
        clickButton(&e, "okBitBtn");
        EXPECT_TRUE(e.isAdding()) << s.message;
        EXPECT_EQ(rows("wzdm", {"code"}).size(), 1) << s.message;
    }
    type(e, "txm_codeedit", "");
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(rows("wzdm", {"code", "shape"}), (QStringList{"五金-00001|M3", "五金-00002|M4"}));

    // Saving a stored record runs no duplicate test against itself.
    clickButton(&e, "firstBitBtn");
    type(e, "priceEdit", "3");
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(goodsRows(), (QStringList{"五金-00001|螺丝|3.00", "五金-00002|螺丝|0.00"}));
}

TEST_F(GoodsEditor, NavigationWalksTheTableAndSaysWhereItEnds) {
    for (const char* code : {"A-00001", "A-00002", "A-00003"}) goods(code);
    auto& e = open<TWzdmform>();
    auto at = [&](const char* code, int position) {
        EXPECT_EQ(e.text("wzdmEdit"), code);
        EXPECT_EQ(label(e, "now_numLabel"), QString("当前记录数：%1").arg(position));
    };
    at("A-00001", 1);
    dialogs.expectInform("这是第一条记录");
    clickButton(&e, "priorSpeedButton");
    at("A-00001", 1);
    clickButton(&e, "nextBitBtn");
    at("A-00002", 2);
    clickButton(&e, "lastBitBtn");
    at("A-00003", 3);
    dialogs.expectInform("这是最后一条记录");
    clickButton(&e, "nextBitBtn");
    at("A-00003", 3);
    clickButton(&e, "priorSpeedButton");
    at("A-00002", 2);
    clickButton(&e, "firstBitBtn");
    at("A-00001", 1);

    // With one record both ends are here.
    sql("delete from wzdm where code <> 'A-00002'");
    clickButton(&e, "refreshBitBtn");
    dialogs.expectInform("这是第一条记录").expectInform("这是最后一条记录");
    clickButton(&e, "priorSpeedButton");
    clickButton(&e, "nextBitBtn");
    at("A-00002", 1);
}

TEST_F(GoodsEditor, AMoveAbandonsTheRecordBeingAdded) {
    goods("A-00001", "螺丝", {}, {}, 1);
    auto& e = open<TWzdmform>();
    clickButton(&e, "addBitBtn");
    type(e, "wzdmEdit", "B-00001");
    type(e, "wzmcEdit", "新品");
    clickButton(&e, "firstBitBtn");
    EXPECT_FALSE(e.isAdding());
    EXPECT_EQ(e.text("wzdmEdit"), "A-00001");
    EXPECT_EQ(e.masterTable().state(), db::Table::State::Browse);
    EXPECT_EQ(goodsRows(), QStringList{"A-00001|螺丝|1.00"});

    // One record: "上一条" moves nothing but shows the stored record again; a save then changes it only by
    // what is typed into it.
    clickButton(&e, "addBitBtn");
    type(e, "wzdmEdit", "B-00001");
    type(e, "priceEdit", "9");
    dialogs.expectInform("这是第一条记录");
    clickButton(&e, "priorSpeedButton");
    EXPECT_EQ(e.text("priceEdit"), "1");
    type(e, "priceEdit", "2");
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(goodsRows(), QStringList{"A-00001|螺丝|2.00"});
}

TEST_F(GoodsEditor, DeleteAsksFirstAndRemovesOnlyTheRecordShown) {
    for (const char* code : {"A-00001", "A-000011", "B-00001"}) goods(code);
    auto& e = open<TWzdmform>();

    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Cancel);
    clickButton(&e, "deleteBitBtn");
    EXPECT_EQ(rows("wzdm", {"code"}).size(), 3);

    // A code contained in another is deleted alone; the record that followed is shown.
    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
    clickButton(&e, "deleteBitBtn");
    EXPECT_EQ(rows("wzdm", {"code"}), (QStringList{"A-000011", "B-00001"}));
    EXPECT_EQ(e.text("wzdmEdit"), "A-000011");
    EXPECT_EQ(label(e, "all_numLabel"), "商品目录总数：2");

    // The last record deleted: the new last one is shown.
    clickButton(&e, "lastBitBtn");
    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
    clickButton(&e, "deleteBitBtn");
    EXPECT_EQ(e.text("wzdmEdit"), "A-000011");
    EXPECT_EQ(label(e, "now_numLabel"), "当前记录数：1");

    // The only record deleted: blank fields and their defaults.
    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
    clickButton(&e, "deleteBitBtn");
    EXPECT_TRUE(rows("wzdm", {"code"}).isEmpty());
    EXPECT_EQ(e.text("wzdmEdit"), "");
    EXPECT_EQ(e.text("Alarm_point_hightEdit"), "10000");
    EXPECT_FALSE(locked(e, "wzdmEdit"));
    EXPECT_EQ(label(e, "all_numLabel"), "商品目录总数：0");

    // Nothing to delete: no question.
    e.deleteBitBtnClick();
    // The title is the usual one again from the next save on.
    type(e, "wzdmEdit", "C-00001");
    type(e, "wzmcEdit", "钉");
    type(e, "wzdmlBox", "五金");
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(label(e, "all_numLabel"), "产品目录总数：1");
}

TEST_F(GoodsEditor, ARecordInUseIsNotDeleted) {
    for (const char* code : {"A-00001", "A-00002", "A-00003", "A-00004"}) goods(code);
    sql("insert into in_all(code, wz_code) values('2401010001', 'A-00001')");
    sql("insert into show_all(code, wz_code) values('2401010001', 'A-00002')");
    sql("insert into out_all(code, wz_code) values('2401010001', 'A-00003')");
    auto& e = open<TWzdmform>();
    EXPECT_FALSE(enabled(e, "deleteBitBtn"));  // on an inbound note
    clickButton(&e, "nextBitBtn");
    EXPECT_FALSE(enabled(e, "deleteBitBtn"));  // sold
    clickButton(&e, "nextBitBtn");
    EXPECT_TRUE(enabled(e, "deleteBitBtn"));  // only issued: not a use that keeps it

    // The test runs again at the delete: a use that came after the record was shown still counts.
    clickButton(&e, "nextBitBtn");
    sql("insert into in_all(code, wz_code) values('2401010002', 'A-00004')");
    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok).expectInform("该代码已经使用过，不能删除");
    clickButton(&e, "deleteBitBtn");
    EXPECT_EQ(rows("wzdm", {"code"}).size(), 4);
}

// The code field is open while adding, so what it holds names no stored record: "删除" there shows the
// stored record again and deletes that one only.
TEST_F(GoodsEditor, DeleteWhileAddingActsOnTheStoredRecordShown) {
    goods("A-00001");
    goods("A-00002");
    auto& e = open<TWzdmform>();
    clickButton(&e, "addBitBtn");
    type(e, "wzdmEdit", "A-00002");
    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
    clickButton(&e, "deleteBitBtn");
    EXPECT_EQ(rows("wzdm", {"code"}), QStringList{"A-00002"});
    EXPECT_FALSE(e.isAdding());
    EXPECT_EQ(e.text("wzdmEdit"), "A-00002");
    EXPECT_EQ(e.masterTable().state(), db::Table::State::Browse);
}

TEST_F(GoodsEditor, ExitAndCancelLeaveTheTableAsItWas) {
    goods("A-00001", "螺丝", {}, {}, 1);
    {
        auto& e = open<TWzdmform>();
        type(e, "priceEdit", "5");
        clickButton(&e, "exitBitBtn");
        EXPECT_FALSE(e.isVisible());
    }
    {
        auto& e = open<TWzdmform>();
        clickButton(&e, "addBitBtn");
        type(e, "wzdmEdit", "B-00001");
        clickButton(&e, "cancelBitBtn");
        EXPECT_FALSE(e.isVisible());
        EXPECT_EQ(e.masterTable().state(), db::Table::State::Browse);
    }
    {
        // Closing the window while adding drops the new record as well.
        auto& e = open<TWzdmform>();
        clickButton(&e, "addBitBtn");
        e.close();
        EXPECT_EQ(e.masterTable().state(), db::Table::State::Browse);
    }
    close();
    EXPECT_EQ(goodsRows(), QStringList{"A-00001|螺丝|1.00"});
}

TEST_F(GoodsEditor, RefreshAndTheFinderRunTheOpeningAgainTheHelpMemoDoesNot) {
    goods("A-00001");
    goods("A-00002");
    auto& e = open<TWzdmform>();
    clickButton(&e, "addBitBtn");
    type(e, "wzdmEdit", "C-00001");
    clickButton(&e, "refreshBitBtn");
    EXPECT_FALSE(e.isAdding());
    EXPECT_EQ(e.text("wzdmEdit"), "A-00001");

    clickButton(&e, "lastBitBtn");
    // The help memo closing over the editor is no opening: the record shown stays.
    dialogs.expectModal("remarksForm");
    clickButton(&e, "helpBitBtn");
    EXPECT_EQ(e.text("wzdmEdit"), "A-00002");

    dialogs.expectModal("Wzdm_cxform");
    clickButton(&e, "seek_cxBitBtn");
    EXPECT_EQ(e.text("wzdmEdit"), "A-00001");
    EXPECT_EQ(e.masterTable().state(), db::Table::State::Browse);
}

TEST_F(GoodsEditor, OnlyAnEntitledOperatorChangesTheTable) {
    goods("A-00001");
    grant("张三", "wzdm", "录入");
    grant("李四", "wzdm", "查询");
    grant("王五", "wzdml", "录入");  // a right on another key
    struct Case {
        const char* name;
        bool entitled;
    };
    for (const Case& c : {Case{"超级用户", true}, Case{"张三", true}, Case{"李四", false}, Case{"王五", false},
                          Case{"", false}}) {
        SCOPED_TRACE(c.name);
        grobalsForm->setOperator(c.name);
        auto& e = open<TWzdmform>();
        EXPECT_EQ(e.isEntitled(), c.entitled);
        for (const char* b : {"addBitBtn", "okBitBtn", "deleteBitBtn", "in_dataBitBtn"})
            EXPECT_EQ(enabled(e, b), c.entitled) << b;
        for (const char* b : {"firstBitBtn", "priorSpeedButton", "nextBitBtn", "lastBitBtn", "refreshBitBtn",
                              "helpBitBtn", "seek_cxBitBtn", "cancelBitBtn", "exitBitBtn", "out_dataBitBtn"})
            EXPECT_TRUE(enabled(e, b)) << b;
        if (c.entitled) continue;
        // The handlers refuse too, whatever the buttons say.
        type(e, "priceEdit", "7");
        e.okBitBtnClick();
        e.addBitBtnClick();
        e.deleteBitBtnClick();
        e.in_dataBitBtnClick();
        EXPECT_FALSE(e.isAdding());
        EXPECT_EQ(goodsRows(), QStringList{"A-00001|螺丝|1.00"});
    }
}

TEST_F(GoodsEditor, EnterMovesOnAndEachFieldHasItsInputMethod) {
    auto& e = open<TWzdmform>();
    QWidget* code = e.control("wzdmEdit");
    // Enter walks the page in the order of its fields, whatever the layout, the category box included,
    // up to the batch number: it has no Enter move, and the form has no default button to press.
    const std::vector<frames::MasterField>& fields = e.descriptor().fields;
    code->setFocus();
    for (const frames::MasterField& f : fields) {
        SCOPED_TRACE(f.control.toStdString());
        ASSERT_EQ(e.focusWidget(), e.control(f.control));
        pressKey(e.focusWidget(), Qt::Key_Return);
        if (f.control == "produce_phEdit") break;
    }
    EXPECT_EQ(e.focusWidget(), e.control("produce_phEdit"));
    EXPECT_TRUE(e.isVisible());
    e.control("rate_jgEdit")->setFocus();
    pressKey(e.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(e.focusWidget(), e.control("shortEdit"));

    EXPECT_FALSE(code->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(e.control("priceEdit")->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(e.control("wzmcEdit")->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(e.control("wzmcEdit")->property("inputMethodName").toString(), "拼音");
    EXPECT_EQ(e.control("unitEdit")->property("inputMethodName").toString(), "拼音");
    EXPECT_FALSE(e.control("wzdmEdit")->property("inputMethodName").isValid());
}

TEST_F(GoodsEditor, PickingACategoryWhileAddingProposesItsNextCode) {
    sql("insert into wzdml(code, name, unit, short) values('1001', '五金', '个', 'WJ')");
    sql("insert into wzdml(code, name, unit, short) values('1002', '电料', '米', 'DL')");
    goods("五金-00001");
    auto& e = open<TWzdmform>();
    clickButton(&e, "addBitBtn");
    QComboBox* box = e.comboBox("wzdmlBox");
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(box, &focusIn);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "五金");
    box->setCurrentIndex(0);
    emit box->textActivated(box->currentText());
    EXPECT_EQ(e.text("wzdmEdit"), "五金-00002");

    // A stored record keeps its code when its category changes.
    clickButton(&e, "firstBitBtn");
    box->setCurrentIndex(1);
    emit box->textActivated(box->currentText());
    EXPECT_EQ(e.text("wzdmEdit"), "五金-00001");
}

// ---- Export and import through the editor ----

using GoodsFile = EditorTest;

QByteArray gbk(const QString& text) { return QStringEncoder("GBK").encode(text); }

void writeGbk(const QString& path, const QStringList& lines) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString& line : lines) f.write(gbk(line + "\r\n"));
}

TEST_F(GoodsFile, AnExportImportedIntoAnEmptyTableStoresEveryStoredColumn) {
    sql("insert into wzdm(code, name, type, short, shape, units, area, ck_inprice, jj_inprice, ck_show, jj_show, "
        "rate_show, rate_in, store_up, store_down, alarm_point, store_num, information, comment, txm_code, pz_code, "
        "trademark, drug, term, production, alarm_point_hight, produce_ph, rate_jg) values('五金-00001', '螺丝', "
        "'五金', 'LS', 'M3', '个', '上海', 1.25, 1.2, 2.5, 2.4, 95, 17, 500, 10, 20, 42, '常备', '注', '690001', "
        "'Z1', '牌', '片', '2年', '一厂', 900, 'P1', 0.5)");
    goods("五金-00002", "垫圈");
    const QString folder = dataRoot() + "/files";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/goods.csv";
    const QString here = QDir::currentPath();

    auto& e = open<TWzdmform>();
    clickButton(&e, "nextBitBtn");
    dialogs.expectSaveFile(file);
    clickButton(&e, "out_dataBitBtn");
    EXPECT_EQ(e.text("wzdmEdit"), "五金-00002");  // the export moved nothing

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith(gbk(TWzdmform::fileFormat().titleLine() + "\r\n")));
    EXPECT_TRUE(bytes.contains(gbk("五金-00001,螺丝,五金,LS,M3,个,上海,1.25,1.2,2.5,2.4,95,17,500,10,20,42,常备,注,"
                                   "690001,Z1,牌,片,2年,一厂,900,P1,0.5\r\n")));
    EXPECT_TRUE(bytes.endsWith(gbk("五金-00002,垫圈,五金,,,,,1,,0,,,,,,,,,,,,,,,,,,\r\n")));

    sql("delete from wzdm");
    clickButton(&e, "refreshBitBtn");
    dialogs.expectOpenFile(file).expectInform("共导入2行数据");
    clickButton(&e, "in_dataBitBtn");
    // The averages, stock limits and stock quantity are read and not stored.
    const QStringList all = {"code", "name", "type", "short", "shape", "units", "area", "ck_inprice", "jj_inprice",
                             "ck_show", "jj_show", "rate_show", "rate_in", "store_up", "store_down", "alarm_point",
                             "store_num", "information", "comment", "txm_code", "pz_code", "trademark", "drug",
                             "term", "production", "alarm_point_hight", "produce_ph", "rate_jg"};
    EXPECT_EQ(rows("wzdm", all),
              (QStringList{"五金-00001|螺丝|五金|LS|M3|个|上海|1.25||2.50||95|17|||20||常备|注|690001|Z1|牌|片|2年|一厂|900|P1|0.5",
                           "五金-00002|垫圈|五金|||||1.00||0.00||||||||||||||||||"}));
    EXPECT_EQ(e.text("wzdmEdit"), "五金-00001");  // opened again on the first record
    EXPECT_EQ(label(e, "all_numLabel"), "产品目录总数：2");

    // The same file again: every code is stored, nothing more is.
    dialogs.expectOpenFile(file).expectInform("共导入0行数据\n有2行数据的商品代码已经存在，没有导入：第2、3行");
    clickButton(&e, "in_dataBitBtn");
    EXPECT_EQ(rows("wzdm", {"code"}).size(), 2);

    // Only the chosen file was written or read; the current directory is where it was.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"goods.csv"});
    EXPECT_EQ(QDir::currentPath(), here);
}

// The completion message that the supplier and staff editors show only after a file read to its end is
// tested with them.
TEST_F(GoodsFile, ACancelledOrRefusedImportStoresNothingAndSaysOnlyWhy) {
    goods("A-00001");
    const QString categories = dataRoot() + "/wzdml.csv";
    writeGbk(categories, {"商品类别代码,商品类别名称,简称,计量单位,备注", "1001,五金,WJ,个,"});
    auto& e = open<TWzdmform>();

    dialogs.expectOpenFile(std::nullopt);
    clickButton(&e, "in_dataBitBtn");

    dialogs.expectOpenFile(categories).expectInform("你导入的文件的格式不正确");
    clickButton(&e, "in_dataBitBtn");
    EXPECT_EQ(rows("wzdm", {"code"}), QStringList{"A-00001"});
    EXPECT_EQ(dialogs.pending(), 0);
}

// An import tells what it did: the rows stored, the rows passed over by their stored code with their lines,
// and each refused row by its line, column and value. The rules of what is stored stay as they were.
TEST_F(GoodsFile, AnImportSaysWhatItStoredPassedOverAndRefused) {
    const QString title = TWzdmform::fileFormat().titleLine();
    // A full row of 28 values ending in the processing price, as a sheet padded one column wider writes it.
    auto padded = [](const QString& code, const QString& price) {
        return code + ",垫片,五金,,,,," + price + QString(",").repeated(20) + "0.5,";
    };
    struct Case {
        const char* what;
        QStringList lines;
        QString told;
        QStringList stored;  // code|name|ck_inprice|rate_jg after the import
    };
    const Case cases[] = {
        {"a re-import with changed prices stores nothing and says why",
         {title, "A-00001,螺丝,五金,,,,,2", "A-00002,螺丝,五金,,,,,3"},
         "共导入0行数据\n有2行数据的商品代码已经存在，没有导入：第2、3行",
         {"A-00001|螺丝|1.00|", "A-00002|螺丝|1.00|"}},
        {"a code twice in one file", {title, "B-00001,螺母,五金", "B-00001,螺帽,五金", "B-00002,钉,五金"},
         "共导入2行数据\n有1行数据的商品代码已经存在，没有导入：第3行",
         {"A-00001|螺丝|1.00|", "A-00002|螺丝|1.00|", "B-00001|螺母||", "B-00002|钉||"}},
        {"the title line alone", {title}, "文件中没有数据", {"A-00001|螺丝|1.00|", "A-00002|螺丝|1.00|"}},
        {"rows padded with an empty column past the last",
         {title + ",", padded("B-00001", "4"), padded("B-00002", "5")},
         "共导入2行数据",
         {"A-00001|螺丝|1.00|", "A-00002|螺丝|1.00|", "B-00001|垫片|4.00|0.5", "B-00002|垫片|5.00|0.5"}},
        {"a price that is no number, and a row the database refuses",
         {title, "C-00001,垫片,五金,,,,,abc", "BAD,坏,五金", "B-00001,螺母,五金"},
         "共导入1行数据\n有2行数据有错，没有导入：\n第2行的参考进价“abc”不是数字\n第3行未能存入数据库：数据库的规则拒绝了这项修改（refused）",
         {"A-00001|螺丝|1.00|", "A-00002|螺丝|1.00|", "B-00001|螺母||"}},
    };
    sql("create trigger refuse_bad before insert on wzdm when new.code = 'BAD' "
        "begin select raise(abort, 'refused'); end");
    const QString file = dataRoot() + "/goods.csv";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("delete from wzdm");
        goods("A-00001");
        goods("A-00002");
        writeGbk(file, c.lines);
        auto& e = open<TWzdmform>();
        dialogs.expectOpenFile(file).expectInform(c.told);
        clickButton(&e, "in_dataBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(rows("wzdm", {"code", "name", "ck_inprice", "rate_jg"}), c.stored);
    }
}

TEST_F(GoodsFile, NothingToExportAsksForNoFile) {
    auto& e = open<TWzdmform>();
    clickButton(&e, "out_dataBitBtn");  // an unexpected save dialog would fail the test
    EXPECT_EQ(dialogs.boxes().size(), 0u);
}

// One operator action is at most one commit: moving and exporting write nothing, a save, a delete and
// an import of a whole file commit once each.
int countCommit(void* count) {
    ++*static_cast<int*>(count);
    return 0;
}

TEST_F(GoodsFile, EveryActionIsAtMostOneCommit) {
    for (const char* code : {"A-00001", "A-00002", "A-00003"}) goods(code);
    const QString file = dataRoot() + "/goods.csv";
    writeGbk(file, {TWzdmform::fileFormat().titleLine(), "B-00001,螺母,五金", "A-00001,已有,五金", "B-00002,垫片,五金",
                    "B-00003,垫圈,五金,,,,,abc", "B-00004,钉,五金"});
    int commits = 0;
    sqlite3_commit_hook(database().handle(), countCommit, &commits);
    auto& e = open<TWzdmform>();
    struct Step {
        const char* what;
        std::function<void()> act;
        int commits;
    };
    const Step steps[] = {
        {"opening", [] {}, 0},
        {"move", [&] { clickButton(&e, "lastBitBtn"); }, 0},
        {"edit", [&] { type(e, "priceEdit", "4"); clickButton(&e, "okBitBtn"); }, 1},
        {"add",
         [&] {
             clickButton(&e, "addBitBtn");
             type(e, "wzdmEdit", "C-00001");
             type(e, "wzmcEdit", "钉");
             type(e, "wzdmlBox", "五金");
             clickButton(&e, "okBitBtn");
         },
         1},
        {"refused save",
         [&] {
             clickButton(&e, "addBitBtn");
             dialogs.expectInform("商品代码不能为空").expectInform("商品名称不能为空").expectInform("商品类别不能为空");
             clickButton(&e, "okBitBtn");
         },
         0},
        {"delete",
         [&] {
             clickButton(&e, "lastBitBtn");
             dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
             clickButton(&e, "deleteBitBtn");
         },
         1},
        {"export",
         [&] {
             dialogs.expectSaveFile(dataRoot() + "/out.csv");
             clickButton(&e, "out_dataBitBtn");
         },
         0},
        {"import",
         [&] {
             dialogs.expectOpenFile(file).expectInform(
                 "共导入3行数据\n有1行数据的商品代码已经存在，没有导入：第3行\n"
                 "有1行数据有错，没有导入：\n第5行的参考进价“abc”不是数字");
             clickButton(&e, "in_dataBitBtn");
         },
         1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        commits = 0;
        step.act();
        EXPECT_EQ(commits, step.commits);
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // Each row of the file is stored or refused alone.
    EXPECT_EQ(goodsRows(), (QStringList{"A-00001|螺丝|1.00", "A-00002|螺丝|1.00", "A-00003|螺丝|4.00",
                                        "B-00001|螺母|", "B-00002|垫片|", "B-00004|钉|"}));
}

// ---- Grid ----

using DepartmentEditor = EditorTest;

TEST_F(DepartmentEditor, StoredRecordsAreLockedAndOnlyANewOneIsTypedAndTested) {
    sql("insert into department(department, short) values('销售部', 'XS')");
    sql("insert into department(department, short) values('财务部', 'CW')");
    auto& e = open<TdepartmentForm>();
    EXPECT_EQ(e.windowTitle(), "部门资料---Quorvel进销存");
    EXPECT_EQ(e.text("departmentEdit"), "销售部");
    EXPECT_TRUE(locked(e, "departmentEdit"));
    EXPECT_TRUE(locked(e, "shortEdit"));
    EXPECT_EQ(e.gridModel()->rowCount(), 2);
    EXPECT_EQ(e.gridModel()->headerData(0, Qt::Horizontal).toString(), "部门");

    // A stored record shown unchanged repeats itself.
    dialogs.expectInform("部门重复,请重新输入部门").expectInform("简称重复,请重新输入简称");
    clickButton(&e, "okBitBtn");

    clickButton(&e, "addBitBtn");
    EXPECT_FALSE(locked(e, "departmentEdit"));
    EXPECT_EQ(e.text("departmentEdit"), "");
    EXPECT_EQ(e.focusWidget(), e.control("departmentEdit"));
    struct Case {
        const char* name;
        const char* shortName;
        QStringList messages;
    };
    const Case refused[] = {
        {"", "", {"部门不能为空"}},
        {"", "ABCDE", {"部门不能为空", "简称不能超过4个字节"}},
        {"财务部", "CW", {"部门重复,请重新输入部门", "简称重复,请重新输入简称"}},
        {"采购部", "采购部", {"简称不能超过4个字节"}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.shortName);
        type(e, "departmentEdit", c.name);
        type(e, "shortEdit", c.shortName);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&e, "okBitBtn");
        EXPECT_EQ(rows("department", {"department"}).size(), 2);
    }
    type(e, "shortEdit", "采购");
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(rows("department", {"department", "short"}), (QStringList{"销售部|XS", "财务部|CW", "采购部|采购"}));
    EXPECT_EQ(e.text("departmentEdit"), "采购部");  // the typed values stay
    EXPECT_EQ(e.gridModel()->rowCount(), 3);
    EXPECT_EQ(e.gridView()->currentIndex().row(), 2);

    // Pressed again, the record just stored repeats itself.
    dialogs.expectInform("部门重复,请重新输入部门").expectInform("简称重复,请重新输入简称");
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(rows("department", {"department"}).size(), 3);
}

TEST_F(DepartmentEditor, MovesAndGridClicksShowARecordLocked) {
    for (const char* d : {"一部", "二部", "三部"})
        sql("insert into department(department, short) values(:d, :d)", {{"d", d}});
    auto& e = open<TdepartmentForm>();
    dialogs.expectInform("这是第一条记录");
    clickButton(&e, "priorSpeedButton");
    clickButton(&e, "lastBitBtn");
    EXPECT_EQ(e.text("departmentEdit"), "三部");
    dialogs.expectInform("这是最后一条记录");
    clickButton(&e, "nextBitBtn");
    clickButton(&e, "priorSpeedButton");
    EXPECT_EQ(e.text("departmentEdit"), "二部");
    EXPECT_TRUE(locked(e, "departmentEdit"));

    // A click in the grid while adding drops the new record and shows the row clicked, locked.
    clickButton(&e, "addBitBtn");
    type(e, "departmentEdit", "四部");
    e.DBGrid1CellClick(e.gridModel()->index(0, 1));
    EXPECT_FALSE(e.isAdding());
    EXPECT_EQ(e.text("departmentEdit"), "一部");
    EXPECT_TRUE(locked(e, "departmentEdit"));
    EXPECT_EQ(rows("department", {"department"}).size(), 3);

    // The grid taking the focus while adding keeps what was typed.
    clickButton(&e, "addBitBtn");
    type(e, "departmentEdit", "四部");
    e.DBGrid1Enter();
    EXPECT_EQ(e.text("departmentEdit"), "四部");
    EXPECT_TRUE(e.isAdding());
}

TEST_F(DepartmentEditor, DeletingShowsTheRowNowThereAndEnterMovesToTheSaveButton) {
    sql("insert into department(department, short) values('销售部', 'XS')");
    sql("insert into department(department, short) values('销售部一', 'XS1')");
    auto& e = open<TdepartmentForm>();

    e.control("departmentEdit")->setFocus();
    pressKey(e.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(e.focusWidget(), e.control("shortEdit"));
    pressKey(e.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(e.focusWidget(), e.button("okBitBtn"));

    clickButton(&e, "lastBitBtn");
    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
    clickButton(&e, "deleteBitBtn");
    EXPECT_EQ(rows("department", {"department"}), QStringList{"销售部"});
    EXPECT_EQ(e.text("departmentEdit"), "销售部");
    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
    clickButton(&e, "deleteBitBtn");
    EXPECT_TRUE(rows("department", {"department"}).isEmpty());
    EXPECT_EQ(e.text("departmentEdit"), "");
    EXPECT_EQ(e.gridModel()->rowCount(), 0);
}

TEST_F(DepartmentEditor, AnOperatorWithoutTheEntryRightOnlyBrowses) {
    sql("insert into department(department, short) values('销售部', 'XS')");
    grant("李四", "department", "查询");
    grobalsForm->setOperator("李四");
    auto& e = open<TdepartmentForm>();
    for (const char* b : {"addBitBtn", "okBitBtn", "deleteBitBtn"}) EXPECT_FALSE(enabled(e, b)) << b;
    EXPECT_TRUE(locked(e, "departmentEdit"));
    EXPECT_TRUE(enabled(e, "firstBitBtn"));
}

using CategoryEditor = EditorTest;

TEST_F(CategoryEditor, TheKeyDecidesWhetherTheFieldsOpen) {
    sql("insert into wzdml(code, name, unit, short) values('1001', '五金', '个', 'WJ')");
    sql("insert into wzdml(code, name, unit, short) values('1002', '电料', '米', 'DL')");
    auto& e = open<TwzdmlForm>();
    EXPECT_EQ(e.text("codeEdit"), "1001");
    EXPECT_TRUE(locked(e, "nameEdit"));
    EXPECT_FALSE(enabled(e, "okBitBtn"));

    // 1002 is taken, so 1003 is proposed, and a free key opens the fields.
    clickButton(&e, "addBitBtn");
    EXPECT_EQ(e.text("codeEdit"), "1003");
    EXPECT_FALSE(locked(e, "nameEdit"));
    EXPECT_TRUE(enabled(e, "okBitBtn"));

    // A stored key locks the rest; the key itself stays open for the correction.
    type(e, "codeEdit", "1002");
    EXPECT_FALSE(enabled(e, "okBitBtn"));
    EXPECT_TRUE(locked(e, "nameEdit"));
    EXPECT_FALSE(locked(e, "codeEdit"));

    type(e, "codeEdit", "0101");
    type(e, "nameEdit", "机械");
    type(e, "shortEdit", "jx");
    dialogs.expectInform("单号第一位不能为0");
    clickButton(&e, "okBitBtn");
    type(e, "nameEdit", "");
    dialogs.expectInform("名称不能为空").expectInform("单号第一位不能为0");
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(rows("wzdml", {"code"}).size(), 2);

    type(e, "codeEdit", "1003");
    type(e, "nameEdit", "机械");
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(rows("wzdml", {"code", "name", "short"}), (QStringList{"1001|五金|WJ", "1002|电料|DL", "1003|机械|JX"}));
}

TEST_F(CategoryEditor, ACategoryTheGoodsUseIsNotDeleted) {
    sql("insert into wzdml(code, name, unit, short) values('1001', '五金', '个', 'WJ')");
    sql("insert into wzdml(code, name, unit, short) values('10011', '电料', '米', 'DL')");
    goods("五金-00001");
    auto& e = open<TwzdmlForm>();
    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok).expectInform("该代码已经在商品资料里使用过，不能删除");
    clickButton(&e, "deleteBitBtn");
    clickButton(&e, "nextBitBtn");
    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
    clickButton(&e, "deleteBitBtn");
    EXPECT_EQ(rows("wzdml", {"code"}), QStringList{"1001"});
}

TEST_F(CategoryEditor, OnAnEmptyTableTheFirstKeyIsTyped) {
    auto& e = open<TwzdmlForm>();
    clickButton(&e, "addBitBtn");
    EXPECT_EQ(e.text("codeEdit"), "");
    type(e, "codeEdit", "1001");
    type(e, "nameEdit", "五金");
    type(e, "shortEdit", "wj");
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(rows("wzdml", {"code", "name", "short"}), QStringList{"1001|五金|WJ"});
    // Shown by the grid with its titles.
    EXPECT_EQ(e.gridModel()->rowCount(), 1);
    EXPECT_EQ(e.gridModel()->headerData(1, Qt::Horizontal).toString(), "商品类别");
}

// The grid writes through the same steps: a save, a delete and a whole import commit once each, the
// category's own row import included.
TEST_F(CategoryEditor, EveryActionIsAtMostOneCommit) {
    sql("insert into wzdml(code, name, unit, short) values('1001', '五金', '个', 'WJ')");
    const QString file = dataRoot() + "/wzdml.csv";
    writeGbk(file, {TwzdmlForm::fileFormat().titleLine(), "2001,电料,DL,,", "2002,五金,X,,", "2003,机械,JX,,"});
    int commits = 0;
    sqlite3_commit_hook(database().handle(), countCommit, &commits);
    auto& e = open<TwzdmlForm>();
    EXPECT_EQ(commits, 0);
    clickButton(&e, "addBitBtn");
    type(e, "nameEdit", "工具");
    type(e, "shortEdit", "gj");
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(commits, 1);
    commits = 0;
    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
    clickButton(&e, "deleteBitBtn");
    EXPECT_EQ(commits, 1);
    commits = 0;
    dialogs.expectOpenFile(file).expectInform("共导入2行数据\n有1行数据的商品类别名称已经存在，没有导入：第3行");
    clickButton(&e, "in_dataBitBtn");
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(rows("wzdml", {"code", "name"}), (QStringList{"1001|五金", "2001|电料", "2003|机械"}));
}

// ---- Day filter ----

// An income journal edited one day at a time: its work table holds the day's entries; a save writes the day
// back into the journal and a deletion removes the entry from it.
class DayJournal : public MasterEditor {
public:
    explicit DayJournal(db::Table& work) : MasterEditor(journalDescriptor(work)) {}
    explicit DayJournal(frames::MasterDescriptor descriptor) : MasterEditor(std::move(descriptor)) {}

    static frames::MasterDescriptor journalDescriptor(db::Table& work) {
        using K = frames::MasterField::Kind;
        frames::MasterDescriptor d;
        d.variant = frames::EditorVariant::Grid;
        d.caption = "其他收入";
        d.table = "zj2_in";
        d.tableObject = &work;
        d.rightsKey = "zj2_in";
        d.keyColumn = "code1";
        d.keyControl = "codeEdit";
        d.fields = {{"departmentEdit", "部门", "department"},
                    {"briefEdit", "摘要", "brief"},
                    {"codeEdit", "单号", "code1"},
                    {"in_moneyEdit", "收入金额", "in_money", K::Money}};
        d.gridColumns = {{"date1", "日期"}, {"code1", "单号"}, {"in_money", "收入金额"}};
        d.keyChangeRule = true;
        d.proposeKeyWhenEmpty = true;
        d.dayFilter = frames::DayFilter{"zj2_in_all", {"date1", "department", "brief", "code1", "in_money"}};
        return d;
    }

protected:
    void proposeKey(const QString&) override {
        QString first;
        if (grobalsForm->cac_codefirst(shownDay(), first)) setText("codeEdit", first);
    }
    bool recordWritten() override {
        return run("delete from zj2_in_all where date1=:d", {{"d", shownDay()}}) &&
               run("insert into zj2_in_all(date1, department, brief, code1, in_money) "
                   "select date1, department, brief, code1, in_money from zj2_in",
                   {});
    }
    bool recordDeleted(const QString& key) override {
        if (run("delete from zj2_in_all where code1=:k", {{"k", key}})) return true;
        grobalsForm->error_db("zj2_in_all");
        return false;
    }

private:
    static bool run(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> binds) {
        db::Query q(*TgrobalsForm::vaxol(), sql);
        for (const auto& [name, value] : binds) q.bind(name, value);
        return q.exec();
    }
};

using DayFilterEditor = EditorTest;

TEST_F(DayFilterEditor, AJournalIsShownSavedAndDeletedOneDayAtATime) {
    const QDate today(2024, 3, 15);
    os::Clock::setForTest(QDateTime(today, QTime(9, 0)));
    auto entry = [&](const QDate& day, const QString& code, double money) {
        sql("insert into zj2_in_all(date1, department, brief, code1, in_money) values(:d, '财务部', '房租', :c, :m)",
            {{"d", day}, {"c", code}, {"m", money}});
    };
    entry(today, "2403150001", 100);
    entry(today.addDays(-1), "2403140001", 50);
    entry(today, "2403150002", 200);
    sql("insert into zj2_in(date1, code1) values(:d, 'stale')", {{"d", today}});  // left by an earlier use

    db::Table work;
    work.setDatabase(TgrobalsForm::vaxolTemp());
    work.setTableName("zj2_in");
    DayJournal e(work);
    e.show();
    auto* picker = findControl<QDateEdit>(&e, "DateTimePicker1");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->date(), today);
    // The day's entries in the journal's order, the first shown; stored, it is locked.
    EXPECT_EQ(rows("zj2_in", {"code1", "in_money"}), (QStringList{"2403150001|100.00", "2403150002|200.00"}));
    EXPECT_EQ(e.gridModel()->rowCount(), 2);
    EXPECT_EQ(e.text("codeEdit"), "2403150001");
    EXPECT_TRUE(locked(e, "briefEdit"));
    EXPECT_FALSE(enabled(e, "okBitBtn"));

    struct Case {
        QDate day;
        QStringList workRows;
        QString shownKey;
        bool open;  // a day without entries proposes its first number, open to typing
    };
    const Case days[] = {
        {today.addDays(-1), {"2403140001"}, "2403140001", false},
        {today.addDays(1), {}, "2403160001", true},
    };
    int commits = 0;
    sqlite3_commit_hook(database().handle(), countCommit, &commits);
    for (const Case& c : days) {
        SCOPED_TRACE(c.day.toString().toStdString());
        commits = 0;
        picker->setDate(c.day);
        EXPECT_EQ(commits, 1);
        EXPECT_EQ(rows("zj2_in", {"code1"}), c.workRows);
        EXPECT_EQ(e.text("codeEdit"), c.shownKey);
        EXPECT_EQ(locked(e, "briefEdit"), !c.open);
        EXPECT_EQ(enabled(e, "okBitBtn"), c.open);
    }

    // A number the journal holds on another day is stored, though the day's work table lacks it.
    type(e, "codeEdit", "2403140001");
    EXPECT_FALSE(enabled(e, "okBitBtn"));
    type(e, "codeEdit", "2403160001");
    EXPECT_TRUE(enabled(e, "okBitBtn"));
    type(e, "departmentEdit", "财务部");
    type(e, "briefEdit", "利息");
    type(e, "in_moneyEdit", "12.5");
    commits = 0;
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(commits, 1);
    // The entry carries the day shown, in the work table and in the journal.
    EXPECT_EQ(rows("zj2_in", {"date1", "code1"}), QStringList{"2024-03-16|2403160001"});
    EXPECT_EQ(rows("zj2_in_all", {"date1", "code1", "in_money"}).last(), "2024-03-16|2403160001|12.50");

    picker->setDate(today);
    clickButton(&e, "nextBitBtn");
    EXPECT_EQ(e.text("codeEdit"), "2403150002");
    commits = 0;
    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
    clickButton(&e, "deleteBitBtn");
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(rows("zj2_in", {"code1"}), QStringList{"2403150001"});
    EXPECT_EQ(rows("zj2_in_all", {"code1"}), (QStringList{"2403150001", "2403140001", "2403160001"}));
    sqlite3_commit_hook(database().handle(), nullptr, nullptr);
    os::Clock::reset();
}

// A day that could not be read shows nothing of another day and is neither saved nor deleted from: a save
// would put the work table in the place of the day's entries never loaded.
TEST_F(DayFilterEditor, ADayThatCouldNotBeReadIsNeitherSavedNorDeletedFrom) {
    const QDate today(2024, 3, 15);
    os::Clock::setForTest(QDateTime(today, QTime(9, 0)));
    sql("insert into zj2_in_all(date1, department, brief, code1, in_money) values "
        "('2024-03-15', '财务部', '房租', '2403150001', 100), ('2024-03-16', '财务部', '利息', '2403160001', 5)");
    db::Table work;
    work.setDatabase(TgrobalsForm::vaxolTemp());
    work.setTableName("zj2_in");
    DayJournal e(work);
    e.show();
    EXPECT_EQ(rows("zj2_in", {"code1"}), QStringList{"2403150001"});
    sql("create trigger refuse before insert on zj2_in begin select raise(abort, 'disk full'); end");
    dialogs.expectInform("恢复原来数据库");
    findControl<QDateEdit>(&e, "DateTimePicker1")->setDate(today.addDays(1));
    EXPECT_EQ(rows("zj2_in", {"code1"}), QStringList());
    sql("drop trigger refuse");
    type(e, "codeEdit", "2403160009");
    type(e, "departmentEdit", "财务部");
    type(e, "briefEdit", "押金");
    type(e, "in_moneyEdit", "1");
    dialogs.expectInform(e.descriptor().dayFilter->unreadRefusal);
    clickButton(&e, "okBitBtn");
    EXPECT_EQ(rows("zj2_in_all", {"code1"}), (QStringList{"2403150001", "2403160001"}));
    // Read again, the day is open to changes.
    findControl<QDateEdit>(&e, "DateTimePicker1")->setDate(today);
    dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok);
    clickButton(&e, "deleteBitBtn");
    EXPECT_EQ(rows("zj2_in_all", {"code1"}), QStringList{"2403160001"});
    os::Clock::reset();
}

// Each action tells the member's step after it once what it came to, after its commit: walked or told there
// is no further record, a record begun, saved or deleted, cancelled at the question, refused by the member's
// hook or the database.
TEST_F(DayFilterEditor, EachActionTellsItsStepWhatItCameTo) {
    os::Clock::setForTest(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    sql("insert into zj2_in_all(date1, department, brief, code1, in_money) values "
        "('2024-03-15', '财务部', '房租', '2403150001', 100), ('2024-03-15', '财务部', '利息', '2403150002', 5)");
    using Outcome = frames::ActionOutcome;
    using A = Outcome::Action;
    using R = Outcome::Result;
    struct Step {
        A action;
        R result;
        QString key;  // shown
        int records;
        bool inTransaction;
    };
    std::vector<Step> steps;
    db::Table work;
    work.setDatabase(TgrobalsForm::vaxolTemp());
    work.setTableName("zj2_in");
    frames::MasterDescriptor d = DayJournal::journalDescriptor(work);
    d.saveQuestion = "确定要存盘吗?";
    d.afterAction = [&](MasterEditor& e, const Outcome& outcome) {
        steps.push_back({outcome.action, outcome.result, e.text("codeEdit"), e.recordCount(),
                         sqlite3_get_autocommit(database().handle()) == 0});
    };
    DayJournal e(std::move(d));
    e.show();
    auto refuseCommits = [&] { sqlite3_commit_hook(database().handle(), [](void*) { return 1; }, nullptr); };
    auto allowCommits = [&] { sqlite3_commit_hook(database().handle(), nullptr, nullptr); };
    struct Case {
        const char* name;
        const char* button;
        std::function<void()> arrange, undo;
        Step step;
        QStringList journal;  // after it
    };
    const QStringList both{"2403150001", "2403150002"}, first{"2403150001"};
    const Case cases[] = {
        {"next", "nextBitBtn", [] {}, [] {}, {A::Walk, R::Done, "2403150002", 2, false}, both},
        {"next at the last", "nextBitBtn", [&] { dialogs.expectInform("这是最后一条记录"); }, [] {},
         {A::Walk, R::Refused, "2403150002", 2, false}, both},
        {"first", "firstBitBtn", [] {}, [] {}, {A::Walk, R::Done, "2403150001", 2, false}, both},
        {"prior at the first", "priorSpeedButton", [&] { dialogs.expectInform("这是第一条记录"); }, [] {},
         {A::Walk, R::Refused, "2403150001", 2, false}, both},
        {"last", "lastBitBtn", [] {}, [] {}, {A::Walk, R::Done, "2403150002", 2, false}, both},
        {"deletion cancelled", "deleteBitBtn",
         [&] { dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Cancel); }, [] {},
         {A::Delete, R::Cancelled, "2403150002", 2, false}, both},
        {"deletion the member's hook refuses", "deleteBitBtn",
         [&] {
             sql("create trigger kept before delete on zj2_in_all begin select raise(abort, 'kept'); end");
             dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok).expectInform("恢复原来数据库");
         },
         [&] { sql("drop trigger kept"); }, {A::Delete, R::Refused, "2403150002", 2, false}, both},
        {"deletion refused at the commit", "deleteBitBtn",
         [&] {
             dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok).expectAnyInform();
             refuseCommits();
         },
         allowCommits, {A::Delete, R::Refused, "2403150002", 2, false}, both},
        {"deleted", "deleteBitBtn", [&] { dialogs.expectConfirm("确定要删除吗?", ScriptedDialogs::Ok); }, [] {},
         {A::Delete, R::Done, "2403150001", 1, false}, first},
        {"add", "addBitBtn", [] {}, [] {}, {A::New, R::Done, "2403150001", 1, false}, first},
        {"save cancelled", "okBitBtn", [&] { dialogs.expectConfirm("确定要存盘吗?", ScriptedDialogs::Cancel); }, [] {},
         {A::Save, R::Cancelled, "2403150002", 1, false}, first},
        {"save refused at the commit", "okBitBtn",
         [&] {
             dialogs.expectConfirm("确定要存盘吗?", ScriptedDialogs::Ok).expectAnyInform();
             refuseCommits();
         },
         allowCommits, {A::Save, R::Refused, "2403150002", 1, false}, first},
        {"saved", "okBitBtn", [&] { dialogs.expectConfirm("确定要存盘吗?", ScriptedDialogs::Ok); }, [] {},
         {A::Save, R::Done, "2403150002", 2, false}, both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string_view(c.button) == "okBitBtn" && e.text("departmentEdit").isEmpty()) {
            type(e, "codeEdit", "2403150002");  // no longer held since its deletion
            type(e, "departmentEdit", "财务部");
            type(e, "briefEdit", "押金");
            type(e, "in_moneyEdit", "3");
        }
        const size_t before = steps.size();
        c.arrange();
        clickButton(&e, c.button);
        c.undo();
        EXPECT_EQ(dialogs.pending(), 0);
        ASSERT_EQ(steps.size(), before + 1);
        const Step& s = steps.back();
        EXPECT_EQ(s.action, c.step.action);
        EXPECT_EQ(s.result, c.step.result);
        EXPECT_EQ(s.key, c.step.key);
        EXPECT_EQ(s.records, c.step.records);
        EXPECT_FALSE(s.inTransaction);
        EXPECT_EQ(rows("zj2_in_all", {"code1"}), c.journal);
    }
    os::Clock::reset();
}

TEST_F(DayFilterEditor, AJournalWithoutDeletionHasNoDeleteButton) {
    db::Table work;
    work.setDatabase(TgrobalsForm::vaxolTemp());
    work.setTableName("zj2_in");
    frames::MasterDescriptor d = DayJournal::journalDescriptor(work);
    d.deleteButton = false;
    d.escapeDeletes = false;
    MasterEditor e(d);
    e.show();
    EXPECT_EQ(e.button("deleteBitBtn"), nullptr);
    e.deleteBitBtnClick();  // nothing to press, nothing deleted
}

}  // namespace

TEST_F(GoodsEditor, OffFieldsKeepTheInputMethodOffWhenLockedAndUnlocked) {
    goods("A-00001");
    auto& e = open<TWzdmform>();
    QLineEdit* code = e.lineEdit("wzdmEdit");
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(locked(e, "wzdmEdit"));  // a stored record's code
    EXPECT_FALSE(ui::InputMethods::isEnabled(code));
    clickButton(&e, "addBitBtn");
    EXPECT_FALSE(locked(e, "wzdmEdit"));
    EXPECT_FALSE(ui::InputMethods::isEnabled(code));
}
