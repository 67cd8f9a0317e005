// The stock verification: the running stock rebuilt from the stored lines of every kind, the project's own
// invariant (after any mix of saves and deletions it gives back what the postings made), its two levels of
// rounding, the stored stock it shows before a run, its warehouses, a long goods code, a fault in the middle,
// its right and its export.
#include "purchasing/purchase_fixture.h"
#include "reports/stock_lines.h"

#include "core/launchers.h"
#include "kinds/kind_documents.h"
#include "kinds/stock_posting.h"
#include "platform/db/currency.h"
#include "reports/tkc_name_allform.h"
#include "support/recorded_progress.h"

#include <QDir>
#include <QLabel>
#include <QMap>
#include <random>

using namespace Qt::StringLiterals;
using namespace purchase_test;

namespace {

const QString kSecond = u"二号仓"_s;
const QString kLong = u"紧固件-00001"_s;  // 12 bytes in GBK: more than the 10 a work column once held

class StockVerification : public DocumentFormTest<Tkc_name_allForm> {
protected:
    void SetUp() override {
        DocumentFormTest<Tkc_name_allForm>::SetUp();
        Tkc_name_allForm::registerLauncher();
    }
    void line(const char* table, const QString& goods, double num, const QString& store, const QString& type = {}) {
        stock_test::insertLine(database(), table, goods, num, store, type);
    }
    void run() { clickButton(form.get(), "findBitBtn"); }
    QStringList stock() { return rows("kc_name_all", {"code1", "store", "num"}); }
    // The running stock to 0.001, rows of 0 left out.
    QMap<QString, double> stockToThreePlaces() {
        QMap<QString, double> stock;
        db::Query q(database(), u"select code1, store, num from kc_name_all"_s);
        EXPECT_TRUE(q.exec());
        for (bool row = !q.eof(); row; row = q.next()) {
            const double num = db::roundHalfEven(q.value(2).asFloat(), 3);
            if (num != 0) stock[q.value(0).asString() + u"|"_s + q.value(1).asString()] += num;
        }
        return stock;
    }
};

TEST_F(StockVerification, AfterAnyMixOfSavesAndDeletionsTheRebuildGivesBackThePostedStock) {
    std::vector<const DocumentKind*> moving;
    for (const DocumentKind& kind : documentKinds())
        if (kind.posting != StockPosting::None) moving.push_back(&kind);
    const QString goods[] = {kGoodsA, kGoodsB, kLong, kGoneGoods};
    const QString stores[] = {kStore, kSecond};
    struct Saved {
        const DocumentKind* kind;
        QString number;
        QString store;
    };
    std::vector<Saved> saved;
    std::mt19937 random(20240315);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int i = 0; i < 300; ++i) {
        if (!saved.empty() && pick(4) == 0) {
            const size_t at = size_t(pick(int(saved.size())));
            const Saved gone = saved[at];
            saved.erase(saved.begin() + qsizetype(at));
            ASSERT_TRUE(kinds::kindSaver(database(), *gone.kind).remove(gone.number, gone.store, gone.kind));
            continue;
        }
        const DocumentKind& kind = *moving[size_t(pick(int(moving.size())))];
        const int at = pick(2);
        std::vector<kind_test::Line> lines;
        for (int n = 1 + pick(3); n > 0; --n) lines.push_back({goods[pick(4)], pick(20000) / 1000.0});
        const QString number = u"24031%1"_s.arg(i, 5, 10, QLatin1Char('0'));
        ASSERT_TRUE(kinds::kindSaver(database(), kind).save(
            kind_test::kindDocument(database(), kind, number, stores[at], stores[1 - at], lines)));
        saved.push_back({&kind, number, stores[at]});
    }
    const QMap<QString, double> posted = stockToThreePlaces();
    ASSERT_GT(posted.size(), 4);
    open();
    RecordedProgress progress;
    run();
    EXPECT_EQ(ctl<QLabel>("tjLabel")->text(), u"统计完成"_s);
    EXPECT_EQ(stockToThreePlaces(), posted);
    // The rebuild shows that it works while it runs.
    ASSERT_EQ(progress.labels(), QStringList{u"正在校验库存，请稍候…"_s});
    EXPECT_TRUE(progress.tasks()[0].ended);
    EXPECT_EQ(scalar("select count(*) from kc_name_all where wz_name='电阻' and wz_type='1K' and wz_unit='只'").toInt(),
              scalar("select count(*) from kc_name_all where code1=:c", {{"c", kGoodsA}}).toInt());
}

TEST_F(StockVerification, EachKindsSumIsRoundedAndSoIsTheirTotal) {
    // Two inbound lines of 0.0004 make 0.001 at the first level; an issue of 0.0004 makes 0 and counts for
    // nothing: 0.001, where one rounding of the whole would give 0.
    line("in_all", kGoodsA, 0.0004, kStore);
    line("in_all", kGoodsA, 0.0004, kStore);
    line("out_all", kGoodsA, 0.0004, kStore);
    // Received 5, sold 5 (counter and cash sales alike): a row of 0 remains.
    line("in_all", kGoodsB, 2, kStore);
    line("turn_all", kGoodsB, 3, kStore);
    line("show_all", kGoodsB, 1, kStore, u"超市"_s);
    line("show_all", kGoodsB, 4, kStore, u"现款销售"_s);
    // A transfer of 3: out of one warehouse, into the other.
    sql("insert into chg_all(code, wz_code, wz_num, out_store, in_store) values('c1', :g, 3, :o, :i)",
        {{"g", kLong}, {"o", kStore}, {"i", kSecond}});
    // A warehouse no longer in the list leaves no trace; one listed twice counts once.
    line("in_all", kGoodsA, 50, u"旧仓"_s);
    sql("insert into ck(storename) values(:s)", {{"s", kSecond}});
    line("loan_all", kGoneGoods, 2, kSecond, u"借入"_s);
    sql("insert into kc_name_all(code1, store, num) values('旧-00001', :s, 9)", {{"s", kStore}});

    open();
    run();
    EXPECT_EQ(columnTitles(), (QStringList{u"商品代码"_s, u"商品名称"_s, u"商品规格"_s, u"计量单位"_s, u"库存量"_s, u"仓库"_s}));
    EXPECT_EQ(rows("kc_name_all", {"code1", "store", "num", "wz_name", "wz_type", "wz_unit"}),
              (QStringList{u"电子-00001|总仓|0.001|电阻|1K|只"_s, u"电子-00002|总仓|0|电容|10uF|只"_s,
                           u"电子-00099|二号仓|2|||"_s, u"紧固件-00001|二号仓|3|||"_s, u"紧固件-00001|总仓|-3|||"_s}));
}

TEST_F(StockVerification, BeforeARunTheGridShowsTheStoredStockAsItsFigure) {
    // 0.3 in stock and a slip of 0.1 and 0.2: the stored stock is 0, not a binary remainder.
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 0.3)", {{"c", kGoodsA}, {"s", kStore}});
    const DocumentKind& slip = documentKind(DocumentKindId::Show);
    ASSERT_TRUE(kinds::kindSaver(database(), slip)
                    .save(kind_test::kindDocument(database(), slip, u"2403150001"_s, kStore, kSecond,
                                                  {{kGoodsA, 0.1}, {kGoodsA, 0.2}})));
    open();
    ASSERT_EQ(gridRows(), 1);
    EXPECT_EQ(cell(0, 0), kGoodsA);
    EXPECT_EQ(cell(0, 4), u"0"_s);
}

TEST_F(StockVerification, NothingChangesWithoutARunUnderTheGateOrAfterAFault) {
    line("in_all", kGoodsA, 5, kStore);
    line("in_all", kGoodsB, 7, kStore);
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 1)", {{"c", kGoodsA}, {"s", kStore}});
    const QStringList before = stock();
    open();
    form->close();
    EXPECT_EQ(stock(), before);

    open();
    sql("insert into kc_lastnum(Code, Store, Num) values('x', :s, 1)", {{"s", kStore}});
    run();
    EXPECT_EQ(stock(), before);
    EXPECT_NE(ctl<QLabel>("tjLabel")->text(), u"统计完成"_s);
    sql("delete from kc_lastnum");

    // The second row of the rebuild fails: the emptying and the first row go back with it.
    sql("create trigger kc_name_all_refused before insert on kc_name_all when (select count(*) from kc_name_all)>=1 "
        "begin select raise(abort, 'refused'); end");
    dialogs.expectInform(u"数据库出错，恢复原来数据库"_s);
    dialogs.expectInform(u"恢复原来数据库"_s);
    run();
    EXPECT_EQ(stock(), before);
    EXPECT_TRUE(ctl<QLabel>("tjLabel")->text().isEmpty());
}

TEST_F(StockVerification, ARunNeedsTheRightToEnterOnItsKey) {
    line("in_all", kGoodsA, 5, kStore);
    sql("insert into kc_name_all(code1, store, num) values(:c, :s, 1)", {{"c", kGoodsA}, {"s", kStore}});
    grobalsForm->setOperator(u"王强"_s);
    sql("insert into empowers(name, menu2, empowers) values('王强', 'kc_name_all', '查询')");
    dialogs.expectModal(u"Tkc_name_allForm"_s, [this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"库存校验"_s);
        dialogs.expectInform(u"对不起,你无权使用"_s);
        clickButton(&d, u"findBitBtn"_s);
        clickButton(&d, u"quitBitBtn"_s);
    });
    EXPECT_EQ(launchers::run(u"kc_name_all1"_s, nullptr), launchers::Outcome::Shown);
    EXPECT_EQ(stock(), QStringList{u"电子-00001|总仓|1"_s});

    sql("insert into empowers(name, menu2, empowers) values('王强', 'kc_name_all', '录入')");
    open();
    run();
    EXPECT_EQ(stock(), QStringList{u"电子-00001|总仓|5"_s});
}

TEST_F(StockVerification, TheExportWritesTheRebuiltRows) {
    line("in_all", kGoodsA, 5.5, kStore);
    line("in_all", kLong, 2, kSecond);
    open();
    const QString path = QDir::current().filePath(u"stock.csv"_s);
    clickButton(form.get(), "out_dateBitBtn");  // before a run: nothing
    EXPECT_FALSE(QFile::exists(path));
    run();
    dialogs.expectSaveFile(path);
    clickButton(form.get(), "out_dateBitBtn");
    EXPECT_EQ(readGbkFile(path), QString(u"商品代码,商品名称,商品规格,计量单位,仓库,库存量\r\n"
                                         u"电子-00001,电阻,1K,只,总仓,5.5\r\n"
                                         u"紧固件-00001,,,,二号仓,2\r\n"_s));
}

// The form shows no footer names: their captions go with them, and nothing stands captioned without a text.
TEST_F(StockVerification, TheFooterShowsNoCaptionWithoutItsName) {
    open();
    for (const QString& caption : {u"操作员："_s, u"软件设计："_s}) {
        bool seen = false;
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (label->text() != caption) continue;
            seen = true;
            EXPECT_FALSE(label->isVisible()) << caption.toStdString();
        }
        EXPECT_TRUE(seen) << caption.toStdString();
    }
    EXPECT_FALSE(form->operatorLabel->isVisible());
}

}  // namespace
