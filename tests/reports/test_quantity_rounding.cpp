// Quantities that net to a binary remainder: 0.1 and 0.2 received and 0.3 issued, 0.1 and 0.2 sold and
// 0.3 returned, all saved through the entry forms. Every report shows, totals and compares the rounded
// quantity, 0: the stock lists, the alarm, the gross-margin analysis and the statistics.
#include "../sales/sales_fixture.h"
#include "report_rows.h"

#include "purchasing/cinstore.h"
#include "reports/statistics.h"
#include "reports/tkc_alarmform.h"
#include "reports/tkc_moneyform.h"
#include "reports/tkc_nameform.h"
#include "reports/tmargin_xf2form.h"
#include "sales/cshow.h"
#include "sales/ctoxf.h"
#include "warehouse/toutform.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace sales_test;
using frames::DocumentEntryForm;
using frames::HeaderField;

namespace {

class QuantityRounding : public SalesFormTest<DocumentEntryForm> {
protected:
    void SetUp() override {
        SalesFormTest::SetUp();
        sql("update wzdm set alarm_point=10");
        saved<TinForm>(kGoodsA, {u"0.1"_s, u"0.2"_s});
        saved<Toutform>(kGoodsA, {u"0.3"_s});
        saved<TshowForm>(kGoodsB, {u"0.1"_s, u"0.2"_s});
        saved<TtoxfForm>(kGoodsB, {u"0.3"_s});
        form.reset();
    }
    void TearDown() override {
        report.reset();
        SalesFormTest::TearDown();
    }

    // One document of `Form` saved as the operator saves it: its header's boxes and partner, one line of
    // `goods` per quantity, then "存盘".
    template <class Form>
    void saved(const QString& goods, const QStringList& quantities) {
        form = std::make_unique<Form>();
        form->show();
        DocumentEntryForm& f = *form;
        const frames::EntryDescriptor& d = f.descriptor();
        const bool sales = d.partner.masterTable == u"xfdm"_s;
        for (const HeaderField& h : d.headerFields) {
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
        for (int row = 0; row < quantities.size(); ++row) {
            if (f.lineCount() <= row) clickButton(&f, "addBitBtn");
            // The sales return takes a typed code; the others a pick from the goods dialog.
            if (std::is_same_v<Form, TtoxfForm>) ASSERT_TRUE(f.typeIntoLine(row, u"Wz_code"_s, goods));
            else pickGoods(row, {goods});
            ASSERT_TRUE(f.typeIntoLine(row, u"Wz_num"_s, quantities[row]));
        }
        if (!d.texts.saveQuestion.isEmpty()) dialogs.expectConfirm(d.texts.saveQuestion, ScriptedDialogs::Ok);
        const QString number = f.number();
        clickButton(&f, "okBitBtn");
        ASSERT_EQ(scalar(u"select count(*) from %1 where code=:c"_s.arg(d.linesTable()), {{"c", number}}).toInt(),
                  quantities.size())
            << dialogs.texts().join(u" / "_s).toStdString();
        EXPECT_EQ(dialogs.pending(), 0);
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

}  // namespace
