// The stock detail report over lines of every kind in two warehouses: its columns kind by kind, empty kept
// apart from 0, the balance, the order of its rows, the keyword, the gate, the export and the printout.
#include "purchasing/purchase_fixture.h"
#include "reports/stock_lines.h"

#include "core/launchers.h"
#include "reports/tkc_mxform.h"
#include "reports/tkc_mxprintform.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

using namespace Qt::StringLiterals;
using namespace purchase_test;

namespace {

const QString kSecond = u"二号仓"_s;
const QString kOnlySold = u"电子-000012"_s;  // sold, never received; its code holds kGoodsA's
const QString kTail = u"子-00001"_s;          // scrapped only; kGoodsA's code ends with it
const QString kElsewhere = u"外仓"_s;         // no warehouse of the list

// Code1, Store, Num, Last_num, then the thirteen movement columns in the grid's order.
const QStringList kFields = {u"Code1"_s, u"Store"_s,   u"Num"_s,  u"Last_num"_s, u"In1"_s,  u"Turn1"_s,
                             u"Loan_in"_s, u"Toxf"_s,  u"Chg_in"_s, u"Check_in"_s, u"Show"_s, u"Out1"_s,
                             u"Bad1"_s,  u"Togf"_s,    u"Loan_out"_s, u"Chg_out"_s, u"Check_out"_s};

class StockDetail : public DocumentFormTest<Tkc_mxForm> {
protected:
    void SetUp() override {
        DocumentFormTest<Tkc_mxForm>::SetUp();
        line("in_all", kGoodsA, 10, kStore);
        line("in_all", kGoodsB, 0, kStore);  // an inbound line of 0 still feeds its column
        line("in_all", kGoodsA, 100, kElsewhere);
        line("out_all", kGoodsA, 3, kStore);
        line("turn_all", kGoodsA, 2, kStore);
        line("bad_all", kTail, 2, kStore);
        line("show_all", kGoodsA, 1, kStore, u"销售"_s);
        line("show_all", kGoodsA, 0.5, kStore, u"超市"_s);
        line("show_all", kGoodsA, 0.25, kStore, u"现款销售"_s);
        line("show_all", kOnlySold, 2, kStore, u"销售"_s);
        line("toxf_all", kGoodsB, 1, kStore);
        line("togf_all", kGoodsB, 0.5, kStore);
        line("loan_all", kGoodsA, 1, kStore, u"借出"_s);
        line("loan_all", kGoodsA, 4, kStore, u"借入"_s);
        line("loan_all", kGoodsA, 7, kStore, u"归还"_s);  // no loan word: counted nowhere
        line("check_all", kGoodsB, 0.1, kStore, u"盘赢"_s);
        line("check_all", kGoodsB, 0.2, kStore, u"盘赢"_s);
        line("check_all", kGoodsA, 0.4, kStore, u"盘亏"_s);
        sql("insert into chg_all(code, wz_code, wz_num, out_store, in_store) values('c1', :g, 5, :o, :i)",
            {{"g", kGoodsA}, {"o", kStore}, {"i", kSecond}});
        Tkc_mxForm::registerLauncher();
    }
    void line(const char* table, const QString& goods, double num, const QString& store, const QString& type = {}) {
        stock_test::insertLine(database(), table, goods, num, store, type);
    }
    // The operator's choice: the box entered (its list made) and an entry picked, which runs the report.
    void choose(const QString& entry) {
        QComboBox* stores = ctl<QComboBox>("storeBox");
        enter(stores);
        stores->setCurrentIndex(stores->findText(entry));
    }
    QStringList listed() { return rows("kc_mx", kFields); }
    QString progress() { return ctl<QLabel>("tjLabel")->text(); }
};

TEST_F(StockDetail, EveryKindFeedsItsColumnAndTheBalanceAtTheChosenWarehouse) {
    open();
    choose(kStore);
    EXPECT_EQ(columnTitles(), (QStringList{u"物资代码"_s, u"物资名称"_s, u"物资规格"_s, u"单位"_s, u"库存量"_s, u"入库"_s,
                                           u"退料"_s, u"借入"_s, u"销售退货"_s, u"调入"_s, u"盘赢"_s, u"销售"_s, u"领料"_s,
                                           u"损耗"_s, u"采购退货"_s, u"借出"_s, u"调出"_s, u"盘亏"_s, u"仓库名"_s}));
    //                 Code1|Store|Num|Last|In1|Turn1|Loan_in|Toxf|Chg_in|Check_in|Show|Out1|Bad1|Togf|Loan_out|Chg_out|Check_out
    EXPECT_EQ(listed(), (QStringList{
                            // 10+2+4 - (1.75+3+1+5+0.4): every sales kind under 销售, the return raising it
                            u"电子-00001|总仓|4.85|0|10|2|4||||1.75|3|||1|5|0.4"_s,
                            // 0+1+0.1+0.2-0.5 comes out as 0.8, the sum of 0.1 and 0.2 as 0.3
                            u"电子-00002|总仓|0.8|0|0|||1||0.3||||0.5|||"_s,
                            // rows no inbound line made: after them, by the movement that first names them
                            u"子-00001|总仓|-2||||||||||2||||"_s,
                            u"电子-000012|总仓|-2||||||||2||||||"_s,
                        }));
    EXPECT_EQ(progress(), u"统计完毕"_s);
    EXPECT_EQ(ctl<QProgressBar>("ProgressBar1")->value(), 7);
    EXPECT_TRUE(ctl<QWidget>("WaitPanel")->isHidden());
    EXPECT_EQ(scalar("select count(*) from kc_mx where Num=0.8").toInt(), 1);
    EXPECT_EQ(scalar("select Wz_name || Wz_type || Wz_unit from kc_mx where Code1=:c", {{"c", kGoodsA}}).toString(),
              u"电阻1K只"_s);
    // The grid shows an empty column empty and a sum in its shortest form.
    EXPECT_EQ(cell(1, 5), u"0"_s);    // In1
    EXPECT_EQ(cell(1, 6), QString());  // Turn1
    EXPECT_EQ(cell(1, 10), u"0.3"_s);  // Check_in

    // The transfer's other end; and all warehouses together, where it leaves the balance as it was.
    choose(kSecond);
    EXPECT_EQ(listed(), QStringList{u"电子-00001|二号仓|5||||||5||||||||"_s});
    choose(u"全部仓库"_s);
    const QStringList all = listed();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0], u"电子-00001|全部仓库|109.85|0|110|2|4||5||1.75|3|||1|5|0.4"_s);
}

TEST_F(StockDetail, TheKeywordKeepsTheRowsHoldingItWithLetterCaseCounting) {
    open();
    ctl<QLineEdit>("nameEdit")->setText(u"电阻"_s);  // a goods name only
    choose(kStore);
    EXPECT_EQ(rows("kc_mx", {"Code1"}), QStringList{kGoodsA});
    ctl<QLineEdit>("nameEdit")->setText(u"uf"_s);
    dialogs.expectInform(u"统计结果，无业务数据"_s);
    choose(kStore);
    EXPECT_TRUE(listed().isEmpty());
    ctl<QLineEdit>("nameEdit")->setText(u"uF"_s);
    choose(kStore);
    EXPECT_EQ(rows("kc_mx", {"Code1"}), QStringList{kGoodsB});
    // A code inside other codes: every row holding it, each goods item with its own sums.
    ctl<QLineEdit>("nameEdit")->setText(u"子-00001"_s);
    choose(kStore);
    EXPECT_EQ(rows("kc_mx", {"Code1", "Num"}), (QStringList{u"电子-00001|4.85"_s, u"子-00001|-2"_s, u"电子-000012|-2"_s}));
}

TEST_F(StockDetail, OnlyTheOperatorsChoiceRunsAndAnEmptyOrGatedRunSaysSo) {
    open();
    choose(kStore);
    ASSERT_EQ(listed().size(), 4);
    // Entering the box makes its list afresh, runs nothing (no box) and keeps the last result.
    enter(ctl<QComboBox>("storeBox"));
    EXPECT_TRUE(ctl<QComboBox>("storeBox")->currentText().isEmpty());
    EXPECT_EQ(listed().size(), 4);
    EXPECT_EQ(ctl<QComboBox>("storeBox")->count(), 3);  // 全部仓库, 总仓, 二号仓

    dialogs.expectInform(u"仓库名不能为空"_s);
    dialogs.expectInform(u"统计结果，无业务数据"_s);
    form->storeBoxChange();
    EXPECT_TRUE(listed().isEmpty());

    sql("insert into kc_lastnum(Code, Store, Num) values('x', :s, 1)", {{"s", kStore}});
    dialogs.expectInform(u"统计结果，无业务数据"_s);
    choose(kStore);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(progress(), u"统计完毕"_s);
}

TEST_F(StockDetail, AFailedFillingShowsNoResult) {
    open();
    sql("create trigger kc_mx_refused before insert on kc_mx when (select count(*) from kc_mx)>=2 "
        "begin select raise(abort, 'refused'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    choose(kStore);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(progress().isEmpty());
}

TEST_F(StockDetail, TheExportAndThePrintoutCarryTheColumnsInTheirOwnOrders) {
    sql("update userunit set userunit='测试公司'");
    open();
    dialogs.expectInform(u"没有数据，不能打印"_s);
    clickButton(form.get(), "printBitBtn");
    const QString path = QDir::current().filePath(u"detail.csv"_s);
    clickButton(form.get(), "out_dataBitBtn");  // nothing yet: no dialog, no file
    EXPECT_FALSE(QFile::exists(path));

    ctl<QLineEdit>("nameEdit")->setText(u"电子-0000"_s);
    choose(kStore);
    dialogs.expectSaveFile(path);
    clickButton(form.get(), "out_dataBitBtn");
    EXPECT_EQ(readGbkFile(path),
              QString(u"商品代码,商品名称,商品规格,计量单位,库存量,进仓,借入,退料,转仓转入,销售退货,盘赢,"
                      u"销售,领料,借出,进货退货,报废,转仓转出,盘亏\r\n"
                      u"电子-00001,电阻,1K,只,4.85,10,4,2,,,,1.75,3,1,,,5,0.4\r\n"
                      u"电子-00002,电容,10uF,只,0.8,0,,,,1,0.3,,,,0.5,,,\r\n"
                      u"电子-000012,,,,-2,,,,,,,2,,,,,,\r\n"_s));

    Tkc_mxprintForm printout;
    ASSERT_TRUE(printout.ok());
    EXPECT_EQ(printout.printout().report().paper, report::Paper::a4Landscape());
    EXPECT_TRUE(hasLines(printout.printout().text(),
                         {u"测试公司库存明细存单"_s, u"仓库名： 总仓 打印日期： 2024-03-15"_s,
                          u"商品代码 商品名称 商品规格 单位 库存量 进仓 借入 退料 转入 盘赢 销售 销售退货 进货退货 领料 "
                          u"报废 转仓转出 盘亏 借出"_s,
                          u"电子-00001 电阻 1K 只 4.85 10 4 2 1.75 3 5 0.4 1"_s, u"打印： 仓管： 会计："_s,
                          u"累计库存数量： 3.65"_s, u"页码：1"_s}));
    dialogs.expectModal(u"kc_mxprintForm"_s, [](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), u"仓库明细单"_s); });
    clickButton(form.get(), "printBitBtn");
}

TEST_F(StockDetail, TheCommandOpensAFreshFormThatEmptiesItsTableOnClose) {
    EXPECT_TRUE(launchers::hasForm(u"kc_mx"_s));
    dialogs.expectModal(u"Tkc_mxForm"_s, [this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), TgrobalsForm::withSoftwareName(u"库存明细表"_s));
        EXPECT_EQ(findControl<QLabel>(&d, u"operator"_s)->text(), u"操作员：超级用户"_s);
        EXPECT_EQ(findControl<QLabel>(&d, u"now_date"_s)->text(), u"2024-03-15"_s);
        EXPECT_TRUE(findControl<QWidget>(&d, u"findBitBtn"_s)->isHidden());
        QComboBox* stores = findControl<QComboBox>(&d, u"storeBox"_s);
        enter(stores);
        stores->setCurrentIndex(1);
        EXPECT_EQ(scalar("select count(*) from kc_mx").toInt(), 4);
        d.close();
    });
    EXPECT_EQ(launchers::run(u"kc_mx1"_s, nullptr), launchers::Outcome::Shown);
    EXPECT_EQ(scalar("select count(*) from kc_mx").toInt(), 0);
}

}  // namespace
