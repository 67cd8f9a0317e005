// Quantities through the entry forms. Those that net to a binary remainder: 0.1 and 0.2 received and 0.3
// issued, 0.1 and 0.2 sold and 0.3 returned; every report shows, totals and compares the rounded quantity, 0:
// the stock lists, the alarm, the gross-margin analysis and the statistics. And those of more than three
// places, kept to three as they are typed, imported or taken over, so that the stored lines, the running
// stock, the stock detail and the verification all add the same figures.
#include "../sales/sales_fixture.h"
#include "report_rows.h"

#include "purchasing/cinstore.h"
#include "reports/statistics.h"
#include "reports/tkc_alarmform.h"
#include "reports/tkc_moneyform.h"
#include "reports/tkc_mxform.h"
#include "reports/tkc_name_allform.h"
#include "reports/tkc_nameform.h"
#include "reports/tmargin_xf2form.h"
#include "sales/cshow.h"
#include "sales/ctoxf.h"
#include "warehouse/toutform.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

using namespace Qt::StringLiterals;
using namespace sales_test;
using frames::DocumentEntryForm;
using frames::HeaderField;

namespace {

// Documents saved through the entry forms as the operator saves them, and the reports opened over them.
class EnteredDocuments : public SalesFormTest<DocumentEntryForm> {
protected:
    void TearDown() override {
        report.reset();
        SalesFormTest::TearDown();
    }

    // A new document of `Form` with its header's boxes and partner filled; on a day of stored documents, the
    // one "增加一张单" starts.
    template <class Form>
    DocumentEntryForm& begun() {
        form = std::make_unique<Form>();
        form->show();
        if (form->state() == DocumentEntryForm::State::Saved) clickButton(form.get(), "appendBitBtn");
        const bool sales = form->descriptor().partner.masterTable == u"xfdm"_s;
        for (const HeaderField& h : form->descriptor().headerFields) {
            switch (h.role) {
            case HeaderField::Role::Department: ctl<QComboBox>(h.control)->setEditText(sales ? u"销售部"_s : u"采购部"_s); break;
            case HeaderField::Role::Person: ctl<QComboBox>(h.control)->setEditText(sales ? u"李娜"_s : u"王强"_s); break;
            case HeaderField::Role::Warehouse: ctl<QComboBox>(h.control)->setEditText(kStore); break;
            case HeaderField::Role::ListPick: ctl<QComboBox>(h.control)->setEditText(u"现金"_s); break;
            case HeaderField::Role::Partner:
                ctl<QLineEdit>(h.control)->setText(sales ? kCustomer : purchase_test::kSupplier);
                break;
            default: break;
            }
        }
        return *form;
    }
    // "存盘" on the document shown, which is then stored with `lines` lines.
    void store(int lines) {
        DocumentEntryForm& f = *form;
        const frames::EntryDescriptor& d = f.descriptor();
        if (!d.texts.saveQuestion.isEmpty()) dialogs.expectConfirm(d.texts.saveQuestion, ScriptedDialogs::Ok);
        savedNumber = f.number();
        savedLines = d.linesTable();
        clickButton(&f, "okBitBtn");
        ASSERT_EQ(scalar(u"select count(*) from %1 where code=:c"_s.arg(savedLines), {{"c", savedNumber}}).toInt(), lines)
            << dialogs.texts().join(u" / "_s).toStdString();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // One document of `Form` saved: one line of `goods` per quantity, each typed into the grid.
    template <class Form>
    void saved(const QString& goods, const QStringList& quantities) {
        DocumentEntryForm& f = begun<Form>();
        for (int row = 0; row < quantities.size(); ++row) {
            if (f.lineCount() <= row) clickButton(&f, "addBitBtn");
            // The sales return takes a typed code; the others a pick from the goods dialog.
            if (std::is_same_v<Form, TtoxfForm>) ASSERT_TRUE(f.typeIntoLine(row, u"Wz_code"_s, goods));
            else pickGoods(row, {goods});
            ASSERT_TRUE(f.typeIntoLine(row, u"Wz_num"_s, quantities[row]));
        }
        store(int(quantities.size()));
    }

    template <class Report>
    Report& opened() {
        report = std::make_unique<Report>();
        report->show();
        return static_cast<Report&>(*report);
    }
    // A box's entry picked as the operator picks it: the box entered (its list built), then the entry.
    void pick(const QString& box, const QString& entry) {
        auto* b = findControl<QComboBox>(report.get(), box);
        enter(b);
        b->setCurrentIndex(b->findText(entry));
    }
    // The grid's column under `title`, as it shows.
    QStringList shown(const QString& title) {
        QAbstractItemModel* grid = findControl<QTableView>(report.get(), u"DBGrid1"_s)->model();
        int column = -1;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->headerData(c, Qt::Horizontal).toString() == title) column = c;
        EXPECT_GE(column, 0) << title.toStdString();
        QStringList cells;
        for (int r = 0; r < grid->rowCount(); ++r) cells << grid->index(r, column).data().toString();
        return cells;
    }
    QString box(const QString& name) { return findControl<QLineEdit>(report.get(), name)->text(); }

    std::unique_ptr<QDialog> report;
    QString savedNumber, savedLines;  // the document last stored and its lines table
};

class QuantityRounding : public EnteredDocuments {
protected:
    void SetUp() override {
        EnteredDocuments::SetUp();
        sql("update wzdm set alarm_point=10");
        saved<TinForm>(kGoodsA, {u"0.1"_s, u"0.2"_s});
        saved<Toutform>(kGoodsA, {u"0.3"_s});
        saved<TshowForm>(kGoodsB, {u"0.1"_s, u"0.2"_s});
        saved<TtoxfForm>(kGoodsB, {u"0.3"_s});
        form.reset();
    }
};

TEST_F(QuantityRounding, AQuantityThatNetsToARemainderIsZeroInEveryReport) {
    // The posting stores 0; a running stock an older posting left with the remainders is shown as 0 as well.
    ASSERT_EQ(rows("kc_name_all", {"num"}), (QStringList{u"0"_s, u"0"_s}));
    sql("update kc_name_all set num=(0.1+0.2)-0.3 where code1=:c", {{"c", kGoodsA}});
    sql("update kc_name_all set num=0.3-(0.1+0.2) where code1=:c", {{"c", kGoodsB}});
    ASSERT_NE(scalar("select num from kc_name_all where code1=:c", {{"c", kGoodsA}}).toDouble(), 0.0);

    opened<Tkc_nameForm>();
    pick(u"storeBox"_s, u"全部仓库明细"_s);
    pick(u"sortComboBox"_s, u"按商品代码排序"_s);
    clickButton(report.get(), "findBitBtn");
    EXPECT_EQ(shown(u"库存量"_s), (QStringList{u"0"_s, u"0"_s}));

    // The stock value: 0 valued at nothing; summed over the warehouses, a goods item of 0 is not listed.
    opened<Tkc_moneyForm>();
    pick(u"storeBox"_s, u"全部仓库明细"_s);
    pick(u"sortComboBox"_s, u"按商品代码排序"_s);
    clickButton(report.get(), "findBitBtn");
    EXPECT_EQ(shown(u"数量"_s), (QStringList{u"0"_s, u"0"_s}));
    EXPECT_EQ(shown(u"金额"_s), (QStringList{u"0"_s, u"0"_s}));
    pick(u"storeBox"_s, u"全部仓库汇总"_s);
    pick(u"sortComboBox"_s, u"按商品代码排序"_s);
    clickButton(report.get(), "findBitBtn");
    EXPECT_TRUE(shown(u"数量"_s).isEmpty());

    // A stock of 0 is never a lower alarm.
    opened<Tkc_alarmForm>();
    pick(u"seek_typeBox"_s, u"下限告警"_s);
    for (const QString& warehouse : {kStore, u"全部仓库明细"_s, u"全部仓库汇总"_s}) {
        SCOPED_TRACE(warehouse.toStdString());
        pick(u"storeBox"_s, warehouse);
        clickButton(report.get(), "findBitBtn");
        EXPECT_TRUE(shown(u"库存数量"_s).isEmpty());
    }

    // Sold less returned: 0, per goods item.
    auto& margins = opened<Tmargin_xf2Form>();
    pick(u"queryComboBox"_s, u"按商品名称查询"_s);
    margins.DateTimePicker1->setDate(kToday);
    margins.DateTimePicker2->setDate(kToday);
    clickButton(report.get(), "findBitBtn");
    EXPECT_EQ(shown(u"商品代码"_s), QStringList{kGoodsB});
    EXPECT_EQ(shown(u"商品数量"_s), QStringList{u"0"_s});

    // The day's sales statistic: 0 pieces at the price 0, and a total of 0.
    auto& sales = opened<Ttj_show_dayForm>();
    sales.DateTimePicker1->setDate(kToday);
    pick(u"storeBox"_s, reports::kEveryWarehouse);
    clickButton(report.get(), "tjBitBtn");
    EXPECT_EQ(shown(u"商品数量"_s), QStringList{u"0"_s});
    EXPECT_EQ(figureRows(database(), u"select wz_code, wz_num, wz_price from tj_show1"_s), QStringList{kGoodsB + u"|0|0"_s});
    EXPECT_EQ(box(u"all_numEdit"_s), u"0"_s);
    EXPECT_EQ(sales.quantityText(), u"0"_s);
}

// Goods A and B, 1 of each in stock, received on inbound notes through the form.
class EnteredQuantity : public EnteredDocuments {
protected:
    void SetUp() override {
        EnteredDocuments::SetUp();
        Tkc_mxForm::registerLauncher();
        Tkc_name_allForm::registerLauncher();
        saved<TinForm>(kGoodsA, {u"1"_s});
        saved<TinForm>(kGoodsB, {u"1"_s});
    }
    // The quantities of the document last stored, in stored order.
    QStringList storedQuantities() {
        db::Query q(database(), u"select wz_num from %1 where code=:c order by rowid"_s.arg(savedLines));
        EXPECT_TRUE(q.bind(u"c"_s, savedNumber).exec());
        QStringList out;
        for (bool row = !q.eof(); row; row = q.next()) out << report::plainText(q.value(0).asFloat());
        return out;
    }
    QStringList runningStock() { return figureRows(database(), u"select code1, store, num from kc_name_all order by code1, store"_s); }
    // The verification run over the stored lines: nothing to mend, so the running stock stays as the postings
    // left it.
    void verifiedAsPosted() {
        const QStringList posted = runningStock();
        opened<Tkc_name_allForm>();
        clickButton(report.get(), "findBitBtn");
        EXPECT_EQ(findControl<QLabel>(report.get(), u"tjLabel"_s)->text(), u"统计完成"_s);
        EXPECT_EQ(runningStock(), posted);
    }
};

TEST_F(EnteredQuantity, TheStockTheDetailAndTheVerificationAddTheStoredLines) {
    const struct {
        const char* what;
        std::function<void()> save;
        QStringList stored;
        QStringList stock;
    } cases[] = {
        // Each line 0.062 (half to even), so the stock is 1 - 0.124, not 1 - 0.125.
        {"a sales slip of two lines of 0.0625", [this] { saved<TshowForm>(kGoodsA, {u"0.0625"_s, u"0.0625"_s}); },
         {u"0.062"_s, u"0.062"_s}, {kGoodsA + u"|总仓|0.876"_s, kGoodsB + u"|总仓|1"_s}},
        // A line of 0.0004 is a line of 0, as one typed so.
        {"an inbound note of 0.0004", [this] { saved<TinForm>(kGoodsB, {u"0.0004"_s}); }, {u"0"_s},
         {kGoodsA + u"|总仓|0.876"_s, kGoodsB + u"|总仓|1"_s}},
        {"an inbound note of 0", [this] { saved<TinForm>(kGoodsB, {u"0"_s}); }, {u"0"_s},
         {kGoodsA + u"|总仓|0.876"_s, kGoodsB + u"|总仓|1"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.save();
        EXPECT_EQ(storedQuantities(), c.stored);
        EXPECT_EQ(runningStock(), c.stock);
    }
    opened<Tkc_mxForm>();
    pick(u"storeBox"_s, kStore);
    EXPECT_EQ(figureRows(database(), u"select Code1, Num from kc_mx order by Code1"_s),
              (QStringList{kGoodsA + u"|0.876"_s, kGoodsB + u"|1"_s}));
    verifiedAsPosted();
}

TEST_F(EnteredQuantity, AQuantityImportedOrTakenOverKeepsThreePlaces) {
    // A file's line of 0.0625 on the sales slip.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"lines.csv"_s);
    purchase_test::writeGbkFile(file, u"商品代码,商品名称,商品规格,计量单位,单价,数量,折扣(％),备注\r\n"
                                      u"电子-00001,电阻,1K,只,87.5,0.0625,100,\r\n"_s);
    DocumentEntryForm& f = begun<TshowForm>();
    dialogs.expectOpenFile(file).expectInform(u"共导入1行数据"_s);
    clickButton(&f, "in_dataBitBtn");
    ASSERT_EQ(gridRows(), 1);
    EXPECT_EQ(cell(0, 4), u"0.062"_s);
    store(1);
    EXPECT_EQ(storedQuantities(), QStringList{u"0.062"_s});

    // A sales order line of 0.0625, stored before its form kept three places, taken over onto the next slip.
    sql("insert into reshow_name(code, xfdm, status) values('R001', 'C00001', null)");
    sql("insert into reshow_all(code, wz_code, wz_num, wz_price, rate, wz_money) values('R001', :a, 0.0625, 87.5, 100, 5.47)",
        {{"a", kGoodsA}});
    auto* orders = ctl<QComboBox>("reshow_codeBox");
    enter(orders);
    orders->setCurrentIndex(orders->findText(u"R001"_s));
    ASSERT_EQ(gridRows(), 1);
    EXPECT_EQ(cell(0, 4), u"0.062"_s);
    store(1);
    EXPECT_EQ(storedQuantities(), QStringList{u"0.062"_s});

    EXPECT_EQ(runningStock(), (QStringList{kGoodsA + u"|总仓|0.876"_s, kGoodsB + u"|总仓|1"_s}));
    verifiedAsPosted();
}

}  // namespace
