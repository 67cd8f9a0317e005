// Goods data into document lines: what each proposal gives, that a fill reaches only its own lines, and the
// refresh of a whole table from the goods master.
#include "support/app_fixture.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

namespace {

class GoodsLinesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        sql("insert into wzdm(code,name,shape,units,ck_inprice,ck_show,rate_in,rate_show) "
            "values('螺丝-00001','十字螺丝钉','M4x20','盒',12.5,20,17,95)");
        // No sales discount on this one: a sales pick proposes rate 0 for the form to adjust.
        sql("insert into wzdm(code,name,shape,units,ck_inprice,ck_show,rate_in) "
            "values('螺丝-00002','平头螺丝','M6','个',3,4.5,13)");
    }

    // Appends a line of `code` to `table` the way a grid does, and gives its rowid.
    qint64 appendLine(const QString& table, const QString& code) {
        db::Table t(database(), table);
        EXPECT_TRUE(t.open());
        EXPECT_TRUE(t.append());
        EXPECT_TRUE(t.setValue("wz_code", code));
        EXPECT_TRUE(t.post()) << t.errorText().toStdString();
        return t.rowid();
    }
};

using Proposal = TgrobalsForm::GoodsProposal;

struct PickCase {
    const char* label;
    Proposal proposal;
    QString table;
    QString code;
    QStringList fields;
    QString expected;
};

TEST_F(GoodsLinesTest, EachPickProposesItsOwnValues) {
    const QStringList purchase{"wz_name", "wz_type", "wz_unit", "wz_price", "tax_rate", "rate", "wz_num"};
    const QStringList order{"wz_name", "wz_type", "wz_unit", "wz_price", "tax_rate", "wz_num"};
    const QStringList sales{"wz_name", "wz_type", "wz_unit", "wz_price", "rate", "wz_num"};
    const QStringList issue{"wz_name", "wz_type", "wz_unit", "wz_price", "wz_num"};
    const PickCase cases[] = {
        {"inbound note", Proposal::PurchasePrices, "in1", "螺丝-00001", purchase, "十字螺丝钉|M4x20|盒|12.50|17|100|"},
        {"purchase order", Proposal::OrderPrice, "buy1", "螺丝-00001", order, "十字螺丝钉|M4x20|盒|12.50|0|"},
        {"sales slip", Proposal::SalesPrices, "show1", "螺丝-00001", sales, "十字螺丝钉|M4x20|盒|20.00|95|"},
        {"sales slip without discount", Proposal::SalesPrices, "show1", "螺丝-00002", sales, "平头螺丝|M6|个|4.50|0|"},
        {"issue note picked", Proposal::PurchasePrice, "out1", "螺丝-00002", issue, "平头螺丝|M6|个|3|"},
        {"names only", Proposal::None, "out1", "螺丝-00002", issue, "平头螺丝|M6|个||"},
        {"unknown code", Proposal::PurchasePrices, "in1", "螺丝-09999", purchase, "|||0.00|0|100|"},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.label);
        sql("delete from " + c.table);
        const qint64 line = appendLine(c.table, c.code);
        EXPECT_TRUE(grobalsForm->fillGoodsLines(c.table, "wz_code", db::RowidSet{line}, c.proposal));
        EXPECT_EQ(rows(c.table, c.fields), QStringList{c.expected});
    }
}

TEST_F(GoodsLinesTest, PickFillsTheNewLineOnlyAndLeavesTypedLinesOfTheSameGoods) {
    sql("insert into in1(code,wz_code,wz_name,wz_type,wz_unit,wz_price,wz_num,tax_rate,rate) "
        "values('2601010001','螺丝-00001','十字螺丝钉','M4x20','盒',11,3,13,90)");
    const qint64 line = appendLine("in1", "螺丝-00001");
    ASSERT_TRUE(grobalsForm->fillGoodsLines("in1", "wz_code", db::RowidSet{line}, Proposal::PurchasePrices));
    EXPECT_EQ(rows("in1", {"wz_code", "wz_name", "wz_price", "wz_num", "tax_rate", "rate"}),
              (QStringList{"螺丝-00001|十字螺丝钉|11.00|3|13|90", "螺丝-00001|十字螺丝钉|12.50||17|100"}));
}

// A fill over a set of lines reaches those lines alone: another line of the same goods, or of other goods,
// keeps what it holds.
TEST_F(GoodsLinesTest, FillOverASetOfLinesReachesThoseLinesAlone) {
    for (const char* code : {"螺丝-00001", "螺丝-00001", "螺丝-00002", "螺丝-00002", "螺丝-00003"})
        sql("insert into in1(wz_code,wz_name,wz_price) values(:c,'旧',11)", {{"c", QString::fromUtf8(code)}});
    sql("update in1 set wz_price=9 where rowid=(select max(rowid) from in1 where wz_code='螺丝-00002')");
    sql("update in1 set wz_price=8 where wz_code='螺丝-00003'");
    const qint64 first = scalar("select min(rowid) from in1").toLongLong();
    const db::RowidSet picked{first + 1, first + 2};
    ASSERT_TRUE(grobalsForm->fillGoodsLines("in1", "wz_code", picked, Proposal::PurchasePrices));
    EXPECT_EQ(rows("in1", {"wz_code", "wz_name", "wz_price"}),
              (QStringList{"螺丝-00001|旧|11.00", "螺丝-00001|十字螺丝钉|12.50", "螺丝-00002|平头螺丝|3.00",
                           "螺丝-00002|旧|9.00", "螺丝-00003|旧|8.00"}));
}

TEST_F(GoodsLinesTest, FailedUpdateShowsTheErrorStepAndAnswersNo) {
    // The purchase order's lines have no discount column, so the inbound note's fill cannot run on them.
    const qint64 line = appendLine("buy1", "螺丝-00001");
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->fillGoodsLines("buy1", "wz_code", db::RowidSet{line}, Proposal::PurchasePrices));
    EXPECT_EQ(rows("buy1", {"wz_code", "wz_name"}), QStringList{"螺丝-00001|"});
}

TEST_F(GoodsLinesTest, FailedLookupShowsTwoBoxes) {
    database().close();  // the program's open table objects would keep the table from going
    sql("drop table wzdm");
    const qint64 line = appendLine("in1", "螺丝-00001");
    dialogs.expectInform("恢复原来数据库");
    dialogs.expectInform("恢复原来数据库");
    EXPECT_FALSE(grobalsForm->fillGoodsLines("in1", "wz_code", db::RowidSet{line}, Proposal::PurchasePrices));
    EXPECT_EQ(rows("in1", {"wz_code", "wz_name"}), QStringList{"螺丝-00001|"});
}

}  // namespace
