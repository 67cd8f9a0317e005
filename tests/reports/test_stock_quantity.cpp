// The stock quantity report over a small running stock in two warehouses: its three selections, the keyword,
// the sort, the gate on opening balances, the export, the printout and a filling that fails.
#include "purchasing/purchase_fixture.h"

#include "core/launchers.h"
#include "reports/tkc_nameform.h"
#include "reports/tkc_nameprintform.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

using namespace Qt::StringLiterals;
using namespace purchase_test;

namespace {

const QString kSecond = u"二号仓"_s;
const QString kGoodsC = u"五金-00001"_s;  // a name with "%" in it
const QString kUnknown = u"其它-00009"_s;  // in the stock, not in the goods master

class StockQuantity : public DocumentFormTest<Tkc_nameForm> {
protected:
    void SetUp() override {
        DocumentFormTest<Tkc_nameForm>::SetUp();
        sql("insert into wzdm(code, name, shape, units) values(:c, '含量50%螺丝', 'M3_L', '个')", {{"c", kGoodsC}});
        // The stock rows carry stale names (the master renamed A and B since): the report shows and sorts by
        // the master's.
        stock(kGoodsA, kStore, 5, u"旧名乙"_s);
        stock(kGoodsB, kStore, 0.1, u"旧名甲"_s);
        stock(kGoodsC, kStore, 7);
        stock(kUnknown, kStore, 1);
        stock(kGoodsA, kSecond, -5);
        stock(kGoodsB, kSecond, 0.2);
        Tkc_nameForm::registerLauncher();
    }
    void stock(const QString& code, const QString& store, double num, const QString& name = {}) {
        sql("insert into kc_name_all(code1, store, num, wz_name) values(:c, :s, :n, :w)",
            {{"c", code}, {"s", store}, {"n", num}, {"w", name.isEmpty() ? QVariant() : QVariant(name)}});
    }
    // The operator's choice: the boxes entered (so their lists are built) and set, then "查询".
    void query(const QString& warehouse, const QString& sort, const QString& keyword = {}) {
        QComboBox* stores = ctl<QComboBox>("storeBox");
        enter(stores);
        stores->setCurrentIndex(stores->findText(warehouse));
        QComboBox* sorts = ctl<QComboBox>("sortComboBox");
        enter(sorts);
        sorts->setCurrentIndex(sorts->findText(sort));
        ctl<QLineEdit>("nameEdit")->setText(keyword);
        clickButton(form.get(), "findBitBtn");
    }
    QStringList listed() { return rows("kc_name", {"Code1", "Wz_name", "Wz_type", "Store", "Num"}); }
    QString progress() { return ctl<QLabel>("tjLabel")->text(); }
    QProgressBar* bar() { return ctl<QProgressBar>("ProgressBar1"); }
};

TEST_F(StockQuantity, EachSelectionListsTheRunningStockAsChosen) {
    const QString byCode = u"按商品代码排序"_s, byName = u"按商品名称排序"_s, byNum = u"按库存量排序"_s;
    struct Case {
        QString warehouse, sort, keyword;
        QStringList rows;
    };
    const Case cases[] = {
        {kStore, byCode, {},
         {u"五金-00001|含量50%螺丝|M3_L|总仓|7"_s, u"其它-00009|||总仓|1"_s, u"电子-00001|电阻|1K|总仓|5"_s,
          u"电子-00002|电容|10uF|总仓|0.1"_s}},
        {u"全部仓库明细"_s, byNum, {},
         {u"电子-00001|电阻|1K|二号仓|-5"_s, u"电子-00002|电容|10uF|总仓|0.1"_s, u"电子-00002|电容|10uF|二号仓|0.2"_s,
          u"其它-00009|||总仓|1"_s, u"电子-00001|电阻|1K|总仓|5"_s, u"五金-00001|含量50%螺丝|M3_L|总仓|7"_s}},
        // Summed per goods item, in code order whatever the sort; a sum of 0 keeps its row.
        {u"全部仓库汇总"_s, byNum, {},
         {u"五金-00001|含量50%螺丝|M3_L|全部仓库|7"_s, u"其它-00009|||全部仓库|1"_s,
          u"电子-00001|电阻|1K|全部仓库|0"_s, u"电子-00002|电容|10uF|全部仓库|0.3"_s}},
        // The keyword: letter case aside, in code, name or specification; summed over the matching rows only.
        {u"全部仓库汇总"_s, byCode, u"uf"_s, {u"电子-00002|电容|10uF|全部仓库|0.3"_s}},
        {kSecond, byCode, u"电子-00001"_s, {u"电子-00001|电阻|1K|二号仓|-5"_s}},
        // "%" and "_" are plain characters.
        {u"全部仓库明细"_s, byCode, u"%"_s, {u"五金-00001|含量50%螺丝|M3_L|总仓|7"_s}},
        {u"全部仓库明细"_s, byCode, u"_l"_s, {u"五金-00001|含量50%螺丝|M3_L|总仓|7"_s}},
        {u"全部仓库明细"_s, byCode, u"5_"_s, {}},
        // By the master's current names, not the stock rows' stale ones (电容 before 电阻).
        {kStore, byName, u"电子"_s, {u"电子-00002|电容|10uF|总仓|0.1"_s, u"电子-00001|电阻|1K|总仓|5"_s}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.warehouse + u" "_s + c.sort + u" "_s + c.keyword).toStdString());
        query(c.warehouse, c.sort, c.keyword);
        EXPECT_EQ(listed(), c.rows);
        EXPECT_EQ(progress(), u"统计完成"_s);
        EXPECT_EQ(bar()->value(), bar()->maximum());  // a finished run shows its bar full
        EXPECT_EQ(ctl<QTableView>("DBGrid1")->model()->rowCount(), c.rows.size());
    }
    // The grid shows a sum in its shortest form, as every figure of the report.
    query(u"全部仓库汇总"_s, byCode, u"uf"_s);
    EXPECT_EQ(cell(0, 4), u"0.3"_s);
    EXPECT_EQ(cell(0, 5), u"全部仓库"_s);
}

TEST_F(StockQuantity, NamesOfGoodsAndWarehousesComeInPinyinOrder) {
    // Goods codes in the order of their names' code points (大 5927, 白 767D, 菜 83DC, 阿 963F).
    const QString names[] = {u"大米"_s, u"白菜"_s, u"菜籽油"_s, u"阿胶"_s};
    for (int i = 0; i < 4; ++i) {
        const QString code = u"食品-0000%1"_s.arg(i + 1);
        sql("insert into wzdm(code, name) values(:c, :n)", {{"c", code}, {"n", names[i]}});
        stock(code, kStore, i + 1);
    }
    stock(u"食品-00004"_s, u"大仓"_s, 9);
    stock(u"食品-00004"_s, u"白仓"_s, 8);
    open();
    query(kStore, u"按商品名称排序"_s, u"食品"_s);
    EXPECT_EQ(listed(), (QStringList{u"食品-00004|阿胶||总仓|4"_s, u"食品-00002|白菜||总仓|2"_s,
                                     u"食品-00003|菜籽油||总仓|3"_s, u"食品-00001|大米||总仓|1"_s}));
    // One goods item's warehouses by their names.
    query(u"全部仓库明细"_s, u"按商品代码排序"_s, u"食品-00004"_s);
    EXPECT_EQ(listed(), (QStringList{u"食品-00004|阿胶||白仓|8"_s, u"食品-00004|阿胶||大仓|9"_s,
                                     u"食品-00004|阿胶||总仓|4"_s}));
}

TEST_F(StockQuantity, RefusedAndGatedQueriesLeaveTheListEmpty) {
    open();
    query(kStore, u"按商品代码排序"_s);
    ASSERT_EQ(listed().size(), 4);

    // Entering the warehouse box again clears the choice.
    enter(ctl<QComboBox>("storeBox"));
    EXPECT_TRUE(ctl<QComboBox>("storeBox")->currentText().isEmpty());
    dialogs.expectInform(u"仓库名不能为空"_s);
    clickButton(form.get(), "findBitBtn");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_NE(progress(), u"统计完成"_s);
    // A refused run leaves neither its running text nor its bar behind.
    EXPECT_TRUE(progress().isEmpty());
    EXPECT_EQ(bar()->value(), 0);

    ctl<QComboBox>("storeBox")->setCurrentIndex(ctl<QComboBox>("storeBox")->findText(kStore));
    enter(ctl<QComboBox>("sortComboBox"));
    dialogs.expectInform(u"请选择排序方式"_s);
    clickButton(form.get(), "findBitBtn");
    EXPECT_TRUE(listed().isEmpty());

    // With any opening balance nothing is computed, and nothing is said.
    sql("insert into kc_lastnum(Code, Store, Num) values('x', :s, 1)", {{"s", kStore}});
    query(kStore, u"按商品代码排序"_s);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(progress(), u"统计完成"_s);
    EXPECT_EQ(bar()->value(), bar()->maximum());
}

TEST_F(StockQuantity, AFillingThatFailsSaysSoAndShowsNoList) {
    open();
    sql("create trigger kc_name_refused before insert on kc_name when (select count(*) from kc_name)>=2 "
        "begin select raise(abort, 'refused'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    query(u"全部仓库明细"_s, u"按商品代码排序"_s);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(ctl<QTableView>("DBGrid1")->model()->rowCount(), 0);
    EXPECT_NE(progress(), u"统计完成"_s);
    EXPECT_TRUE(progress().isEmpty());
    EXPECT_EQ(bar()->value(), 0);
}

TEST_F(StockQuantity, TheExportWritesTheListInGbk) {
    open();
    const QString path = QDir::current().filePath(u"stock.csv"_s);
    clickButton(form.get(), "out_dataBitBtn");  // an empty list: no dialog, no file
    EXPECT_FALSE(QFile::exists(path));

    query(u"全部仓库汇总"_s, u"按商品代码排序"_s, u"电"_s);
    writeGbkFile(path, u"old contents"_s);
    dialogs.expectSaveFile(path);
    clickButton(form.get(), "out_dataBitBtn");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(QStringDecoder("GBK").decode(bytes), QString(u"商品代码,商品名称,规格/型号,计量单位,数量,仓库\r\n"
                                                            u"电子-00001,电阻,1K,只,0,全部仓库\r\n"
                                                            u"电子-00002,电容,10uF,只,0.3,全部仓库\r\n"_s));
    EXPECT_TRUE(bytes.contains(QByteArray(QStringEncoder("GBK").encode(u"电阻"_s))));
    EXPECT_EQ(QDir::currentPath(), QFileInfo(path).absolutePath());
}

TEST_F(StockQuantity, ThePrintoutListsTheRowsWithTheirTotal) {
    sql("update userunit set userunit='测试公司'");
    open();
    query(u"全部仓库明细"_s, u"按商品代码排序"_s, u"电子-00002"_s);
    Tkc_nameprintForm printout(u"全部仓库明细"_s);
    ASSERT_TRUE(printout.ok());
    EXPECT_EQ(printout.printout().report().paper, report::Paper::a4Portrait());
    EXPECT_TRUE(hasLines(printout.printout().text(),
                         {u"测试公司库存数量表"_s, u"打印日期： 2024-03-15 仓库名称: 全部仓库明细"_s,
                          u"商品代码 商品名称 商品规格 计量单位 数量"_s, u"电子-00002 电容 10uF 只 0.1"_s,
                          u"电子-00002 电容 10uF 只 0.2"_s, u"数量合计： 0.3"_s, u"打印： 仓管： 会计："_s, u"页码 1"_s}));
    dialogs.expectModal(u"kc_nameprintForm"_s, [](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), u"库存数量表"_s); });
    clickButton(form.get(), "printBitBtn");
}

TEST_F(StockQuantity, EveryOpenerGetsAFreshFormThatEmptiesItsListOnClose) {
    EXPECT_TRUE(launchers::hasForm(u"kc_name"_s));
    dialogs.expectModal(u"Tkc_nameForm"_s, [this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"库存数量表"_s);
        EXPECT_EQ(findControl<QLabel>(&d, u"operator"_s)->text(), u"操作员：超级用户"_s);
        QComboBox* stores = findControl<QComboBox>(&d, u"storeBox"_s);
        enter(stores);
        EXPECT_EQ(stores->count(), 4);
        EXPECT_EQ(stores->itemText(0), u"全部仓库汇总"_s);
        EXPECT_EQ(stores->itemText(1), u"全部仓库明细"_s);
        stores->setCurrentIndex(2);
        QComboBox* sorts = findControl<QComboBox>(&d, u"sortComboBox"_s);
        enter(sorts);
        sorts->setCurrentIndex(0);
        clickButton(&d, u"findBitBtn"_s);
        EXPECT_EQ(scalar("select count(*) from kc_name").toInt(), 4);
        clickButton(&d, u"quitBitBtn"_s);
    });
    EXPECT_EQ(launchers::run(u"kc_name1"_s, nullptr), launchers::Outcome::Shown);
    EXPECT_EQ(scalar("select count(*) from kc_name").toInt(), 0);
}

}  // namespace
