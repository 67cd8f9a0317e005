// The draft's lines on a synthetic kind with a scratch table of its own, driven without a form: a figure typed
// is checked, written and recomputed in one action; every way goods come onto a line gives the member's
// discount; an operation that fails leaves the lines as they were; each is at most one commit.
#include "core/grobals/tgrobals.h"
#include "kinds/draft_lines.h"
#include "kinds/line_money.h"
#include "kinds/one_action.h"
#include "platform/db/query.h"
#include "support/app_fixture.h"
#include "support/synthetic_amounts.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using kinds::DraftKind;
using kinds::DraftLines;
using kinds::DraftOutcome;
using Result = kinds::DraftOutcome::Result;

namespace {

const QString kMember = u"甲公司"_s;  // member card 90 %

int countCommit(void* count) {
    ++*static_cast<int*>(count);
    return 0;
}

class DraftLinesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        sql("create table syn1 (Code VARCHAR(18), Wz_code VARCHAR(18), Wz_name VARCHAR(16), Wz_type VARCHAR(18), "
            "Wz_unit VARCHAR(8), Wz_num DOUBLE, Wz_price MONEY, Rate DOUBLE, Gross MONEY, Net MONEY, "
            "Remark VARCHAR(30))");
        sql("insert into xfdm(code, unitname, card_rate) values('C1', :n, 90)", {{"n", kMember}});
        sql("insert into wzdm(code, name, shape, units, ck_show, rate_show, txm_code) values"
            "('A-1', '螺丝', 'M3', '个', 5, 90, '690001'), ('B-1', '螺母', 'M3', '个', 4, 100, null)");
    }

    // Gross and Net kept over quantity, price and discount; Net may be typed over.
    static DraftKind kind() {
        DraftKind k;
        k.scratchTable = u"syn1"_s;
        k.labels = {{u"Wz_num"_s, u"数量"_s}, {u"Wz_price"_s, u"单价"_s}, {u"Rate"_s, u"折扣"_s}};
        k.blankLine = {{u"Rate"_s, 100.0}};
        k.keptWithGoodsOnly = {u"Wz_price"_s, u"Rate"_s};
        k.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
            return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::SalesPrices);
        };
        k.rules.scratchTable = u"syn1"_s;
        k.rules.kept = {{u"Gross"_s, kinds::amounts::quantityTimesPrice}, {u"Net"_s, synthetic::kNet}};
        k.rules.operands = {u"Wz_code"_s, u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s};
        k.amounts = {[](const kinds::LineValues& l) -> std::optional<double> {
            const std::optional<double> n = l.number(u"Wz_num"_s), p = l.number(u"Wz_price"_s);
            if (!n || !p) return std::nullopt;
            return *n * *p;
        }};
        k.member = {u"xfdm"_s, u"unitname"_s, u"card_rate"_s, u"请输入客户"_s};
        return k;
    }
    DraftLines& engine(DraftKind k = kind()) {
        lines_ = std::make_unique<DraftLines>(std::move(k), &database());
        lines_->setHeader(u"N1"_s, kMember);
        return *lines_;
    }
    QStringList lines() {
        return rows(u"syn1"_s, {u"Code"_s, u"Wz_code"_s, u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s, u"Gross"_s, u"Net"_s});
    }
    qint64 rowidOf(int row) {
        db::Query q(database(), u"select rowid from syn1 order by rowid limit 1 offset :n"_s);
        return q.bind(u"n"_s, row).exec() && !q.eof() ? q.value(0).asInteger() : 0;
    }
    std::unique_ptr<DraftLines> lines_;
};

// A figure typed into a number field: a text that is no number, or one no double holds, is refused by the
// field's label and changes nothing; an accepted one is kept to its places and its line recomputed at once.
TEST_F(DraftLinesTest, ATypedFigureIsCheckedWrittenAndRecomputedInOneAction) {
    DraftLines& d = engine();
    ASSERT_TRUE(d.pick({u"A-1"_s}, 0).done());
    const qint64 line = rowidOf(0);
    ASSERT_TRUE(d.typeCell(line, u"Wz_num"_s, u"2"_s).done());
    const QString two = u"N1|A-1|2|5.00|81|10.00|8.10"_s;  // 90 % under the card of 90 %
    ASSERT_EQ(lines(), QStringList{two});
    struct Case {
        const char* field;
        QString typed;
        Result result;
        QString told;
        QString after;
    };
    const Case cases[] = {
        {"Wz_num", u"abc"_s, Result::Refused, u"数量必须是数字"_s, two},
        {"Wz_num", u"1e309"_s, Result::Refused, u"数量必须是数字"_s, two},
        {"Wz_price", u"1,5"_s, Result::Refused, u"单价必须是数字"_s, two},
        {"Wz_num", u"2"_s, Result::Done, {}, two},  // what it holds: no edit
        {"Wz_num", u" 2.9996 "_s, Result::Done, {}, u"N1|A-1|3|5.00|81|15.00|12.15"_s},  // to 0.001
        {"Net", u"12"_s, Result::Done, {}, u"N1|A-1|3|5.00|81|15.00|12.00"_s},  // typed over, it stays
        {"Wz_num", u"1e15"_s, Result::Refused, kind().outOfRange, u"N1|A-1|3|5.00|81|15.00|12.00"_s},
        {"Wz_num", QString(), Result::Done, {}, u"N1|A-1||5.00|81||"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(QLatin1String(c.field) + u'=' + c.typed).toStdString());
        const DraftOutcome out = d.typeCell(line, QLatin1String(c.field), c.typed);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.messages, c.told.isEmpty() ? QStringList() : QStringList{c.told});
        EXPECT_EQ(lines(), QStringList{c.after});
    }
}

// The member's discount comes with the goods whatever put them on the line (a pick, a typed code, a scan) and
// stays until a discount is typed on the line; without a partner the goods' own discount, and a pick or a
// typed code tells the rule's notice once for each line.
TEST_F(DraftLinesTest, EveryWayGoodsComeOnALineGivesTheMembersDiscount) {
    DraftLines& d = engine();
    ASSERT_TRUE(d.addLine().done());
    ASSERT_TRUE(d.typeGoods(rowidOf(0), u"A-1"_s).done());
    ASSERT_TRUE(d.pick({u"A-1"_s, u"B-1"_s}, 0).done());
    const DraftOutcome scanned = d.scan(u"690001"_s, 0);
    ASSERT_TRUE(scanned.done());
    EXPECT_EQ(scanned.line, rowidOf(3));
    EXPECT_EQ(lines(), (QStringList{u"N1|A-1||5.00|81||"_s, u"N1|A-1||5.00|81||"_s, u"N1|B-1||4.00|90||"_s,
                                    u"N1|A-1|1|5.00|81|5.00|4.05"_s}));
    // A discount typed stays when the quantity follows.
    ASSERT_TRUE(d.typeCell(rowidOf(3), u"Rate"_s, u"50"_s).done());
    ASSERT_TRUE(d.typeCell(rowidOf(3), u"Wz_num"_s, u"4"_s).done());
    EXPECT_EQ(lines().last(), u"N1|A-1|4|5.00|50|20.00|10.00"_s);

    d.setHeader(u"N1"_s, QString());
    const DraftOutcome picked = d.pick({u"A-1"_s, u"B-1"_s}, 0);
    EXPECT_EQ(picked.messages, (QStringList{u"请输入客户"_s, u"请输入客户"_s}));
    const DraftOutcome scannedAlone = d.scan(u"690001"_s, 0);
    EXPECT_TRUE(scannedAlone.messages.isEmpty());
    EXPECT_EQ(lines().mid(4), (QStringList{u"N1|A-1||5.00|90||"_s, u"N1|B-1||4.00|100||"_s,
                                           u"N1|A-1|1|5.00|90|5.00|4.50"_s}));
    EXPECT_EQ(d.scan(u"999999"_s, 0).result, Result::Refused);  // no such goods: nothing changes
    EXPECT_EQ(lines().size(), 7);
}

// Every operation is one action: it commits once, and one whose statement fails (a trigger refusing the
// recomputed amount) leaves every line as it was, the value written before the failure too.
TEST_F(DraftLinesTest, AnOperationCommitsOnceOrLeavesTheLinesAsTheyWere) {
    DraftLines& d = engine();
    ASSERT_TRUE(d.pick({u"A-1"_s, u"B-1"_s}, 0).done());
    const QStringList before = lines();
    int commits = 0;
    sqlite3_commit_hook(database().handle(), countCommit, &commits);
    EXPECT_TRUE(d.typeCell(rowidOf(1), u"Wz_num"_s, u"3"_s).done());
    EXPECT_TRUE(d.scan(u"690001"_s, 0).done());
    EXPECT_TRUE(d.deleteLine(rowidOf(2)).done());
    sqlite3_commit_hook(database().handle(), nullptr, nullptr);
    EXPECT_EQ(commits, 3);
    const QStringList typed = lines();
    EXPECT_EQ(typed, (QStringList{before[0], u"N1|B-1|3|4.00|90|12.00|10.80"_s}));

    sql("create trigger refuse before update of Net on syn1 when new.Net > 100 begin select raise(abort, 'refused'); end");
    const DraftOutcome failed = d.typeCell(rowidOf(1), u"Wz_num"_s, u"300"_s);
    EXPECT_EQ(failed.result, Result::Failed);
    EXPECT_EQ(failed.failedTable, u"syn1.db"_s);
    EXPECT_TRUE(failed.changed.empty());
    EXPECT_EQ(lines(), typed);
}

// Lines that come in whole (an import) keep an amount they bring and are recomputed where they bring none;
// a deletion removes its own line alone, though another holds the same goods and figures.
TEST_F(DraftLinesTest, ImportedLinesKeepTheAmountsTheyBringAndADeletionItsOwnLine) {
    DraftLines& d = engine();
    const DraftOutcome imported = d.importLines({
        {{u"Wz_code"_s, u"A-1"_s}, {u"Wz_num"_s, 2.0}, {u"Wz_price"_s, 5.0}, {u"Rate"_s, 100.0}},
        {{u"Wz_code"_s, u"A-1"_s}, {u"Wz_num"_s, 2.0}, {u"Wz_price"_s, 5.0}, {u"Rate"_s, 100.0}},
    });
    ASSERT_TRUE(imported.done());
    EXPECT_TRUE(imported.linesChanged);
    EXPECT_EQ(lines(), (QStringList{u"N1|A-1|2|5.00|100|10.00|10.00"_s, u"N1|A-1|2|5.00|100|10.00|10.00"_s}));
    ASSERT_TRUE(d.importLines({{{u"Wz_code"_s, u"B-1"_s}, {u"Wz_num"_s, 1.0}, {u"Wz_price"_s, 4.0},
                                {u"Rate"_s, 100.0}, {u"Net"_s, 3.5}}})
                    .done());
    EXPECT_EQ(lines(), QStringList{u"N1|B-1|1|4.00|100|4.00|3.50"_s});

    ASSERT_TRUE(d.pick({u"A-1"_s, u"A-1"_s}, 0).done());
    const qint64 second = rowidOf(2);
    const DraftOutcome deleted = d.deleteLine(second);
    EXPECT_TRUE(deleted.linesChanged);
    EXPECT_EQ(lines(), (QStringList{u"N1|B-1|1|4.00|100|4.00|3.50"_s, u"N1|A-1||5.00|81||"_s}));
    EXPECT_EQ(rowidOf(1), second - 1);
}

}  // namespace

namespace {

// Emptying the lines inside another action (the lines of a document just stored or deleted): emptied lines are
// part of that action's one commit; lines that cannot be emptied are told by the outcome and take nothing of
// that action's own work back. With a blank line asked for, the emptying and the blank line are one action.
TEST_F(DraftLinesTest, EmptyingTheLinesBesideOtherWorkTakesNothingOfItBack) {
    DraftLines& d = engine();
    ASSERT_TRUE(d.pick({u"A-1"_s, u"B-1"_s}, 0).done());
    const QStringList picked = lines();
    QStringList departments = rows(u"department"_s, {u"department"_s});
    {
        kinds::OneAction stored(&database());
        sql("insert into department(department) values('一部')");
        const DraftOutcome emptied = d.clear();
        EXPECT_TRUE(emptied.done());
        EXPECT_TRUE(emptied.linesChanged);
        ASSERT_TRUE(stored.commit());
    }
    EXPECT_EQ(lines(), QStringList());
    EXPECT_EQ(rows(u"department"_s, {u"department"_s}), departments << u"一部"_s);

    ASSERT_TRUE(d.pick({u"A-1"_s, u"B-1"_s}, 0).done());
    sql("create trigger keep before delete on syn1 begin select raise(abort, 'kept'); end");
    {
        kinds::OneAction stored(&database());
        sql("insert into department(department) values('二部')");
        const DraftOutcome kept = d.clear();
        EXPECT_EQ(kept.result, Result::Failed);
        EXPECT_EQ(kept.failedTable, u"syn1.db"_s);
        EXPECT_TRUE(stored.commit());
    }
    EXPECT_EQ(lines(), picked);
    EXPECT_EQ(rows(u"department"_s, {u"department"_s}), departments << u"二部"_s);

    // A blank line that cannot be put in keeps the lines too.
    sql("drop trigger keep");
    sql("create trigger noblank before insert on syn1 begin select raise(abort, 'no'); end");
    EXPECT_EQ(d.clear(true).result, Result::Failed);
    EXPECT_EQ(lines(), picked);
}

}  // namespace

namespace {

// A kind's values for the fields a fill leaves empty go in before the recomputation, on the filled lines'
// empty fields alone.
TEST_F(DraftLinesTest, TheFillGivesTheKindsValuesToTheFieldsItLeavesEmpty) {
    DraftKind k = kind();
    k.member = {};
    k.blankLine = {{u"Wz_price"_s, 5.0}};
    k.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::None);
    };
    k.filledWhenEmpty = {{u"Rate"_s, 100.0}};
    DraftLines& d = engine(std::move(k));
    ASSERT_TRUE(d.scan(u"690001"_s, 0).done());
    EXPECT_EQ(lines(), QStringList{u"N1|A-1|1|5.00|100|5.00|5.00"_s});
    sql("update syn1 set Rate=50");
    sql("insert into syn1(Code) values('N1')");  // a line no fill reaches keeps its empty discount
    ASSERT_TRUE(d.pick({u"B-1"_s}, rowidOf(0)).done());  // a discount the line holds stays
    EXPECT_EQ(lines(), (QStringList{u"N1|B-1|1|5.00|50|5.00|2.50"_s, u"N1||||||"_s}));
}

// A list made from stored rows replaces the lines in one commit; rows that cannot all be copied leave the
// lines empty, neither part of the list nor the lines before it, told for the table named.
TEST_F(DraftLinesTest, AListFromStoredRowsReplacesTheLinesOrLeavesThemEmpty) {
    DraftLines& d = engine();
    ASSERT_TRUE(d.pick({u"A-1"_s}, 0).done());
    db::Selection goods;
    goods.columns = {u"'L'"_s, u"code"_s, u"ck_show"_s};
    goods.rest = u"from wzdm where code<>:id1 order by code"_s;
    goods.bound = {{u"id1"_s, u"none"_s}};
    const QStringList into{u"Code"_s, u"Wz_code"_s, u"Wz_price"_s};
    int commits = 0;
    sqlite3_commit_hook(database().handle(), countCommit, &commits);
    const DraftOutcome listed = d.listRows(database(), into, goods);
    sqlite3_commit_hook(database().handle(), nullptr, nullptr);
    EXPECT_EQ(commits, 1);
    ASSERT_TRUE(listed.done());
    EXPECT_TRUE(listed.linesChanged);
    EXPECT_EQ(lines(), (QStringList{u"L|A-1||5.00|||"_s, u"L|B-1||4.00|||"_s}));

    sql("create trigger refuse before insert on syn1 when new.Wz_code='B-1' begin select raise(abort, 'x'); end");
    const DraftOutcome failed = d.listRows(database(), into, goods, u"wzdm.db"_s);
    EXPECT_EQ(failed.result, Result::Failed);
    EXPECT_TRUE(failed.linesChanged);
    EXPECT_EQ(failed.failedTable, u"wzdm.db"_s);
    EXPECT_EQ(lines(), QStringList());
}

// A stored document loaded: its lines, after those there are, with the stored figures, the amount computed over
// them, the texts cut to the scratch widths and the goods' names from the goods' first row of the code; the
// outcome names the new lines. A copy that fails adds none and is told for the lines table.
TEST_F(DraftLinesTest, AStoredDocumentsLinesLoadWithTheirGoodsNamesOrNoneAtAll) {
    sql("create table syn_all (code VARCHAR(16), wz_code VARCHAR(18), wz_num DOUBLE, wz_price MONEY, rate DOUBLE, "
        "net DOUBLE, remark VARCHAR(40))");
    sql("insert into wzdm(code, name, shape, units) values('A-1', '第二行的名字', 'M9', '盒')");
    sql("insert into syn_all values('D1', 'A-1', 3, 5, 90, 13.5, '一二三四五六七八九十一二三四五六'), "
        "('D2', 'B-1', 1, 4, 100, 4, null), ('D1', 'Z-9', 2, 1.25, 100, 2.5, null), "
        "('D1', 'B-1', 0.3, 4.4444, 100, 1.3333, 'x')");
    DraftKind k = kind();
    k.stored.linesTable = u"syn_all"_s;
    k.stored.columns = {{u"Code"_s, u"l.code"_s},
                        {u"Wz_code"_s, u"l.wz_code"_s},
                        {u"Wz_num"_s, u"l.wz_num"_s, true},
                        {u"Wz_price"_s, u"l.wz_price"_s, true},
                        {u"Rate"_s, u"l.rate"_s, true},
                        {u"Net"_s, u"l.net"_s, true},
                        {u"Gross"_s, kinds::amounts::quantityTimesPrice.over(u"l"_s)},
                        {u"Remark"_s, u"l.remark"_s}};
    k.stored.goodsColumn = u"l.wz_code"_s;
    DraftLines& d = engine(std::move(k));
    ASSERT_TRUE(d.pick({u"B-1"_s}, 0).done());
    const QStringList before = lines();
    const auto loadedRows = [this] {
        return rows(u"syn1"_s, {u"Code"_s, u"Wz_code"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Wz_num"_s,
                                u"Wz_price"_s, u"Rate"_s, u"Gross"_s, u"Net"_s, u"Remark"_s})
            .mid(1);
    };
    int commits = 0;
    sqlite3_commit_hook(database().handle(), countCommit, &commits);
    const DraftOutcome loaded = d.loadStored(database(), u"D1"_s);
    sqlite3_commit_hook(database().handle(), nullptr, nullptr);
    ASSERT_TRUE(loaded.done());
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(loaded.linesChanged);
    EXPECT_EQ(loaded.changed, (std::vector<qint64>{rowidOf(1), rowidOf(2), rowidOf(3)}));
    EXPECT_EQ(loaded.line, rowidOf(1));
    // The gross amount of 0.3 x 4.4444 rounded to money's places; the remark cut to 30 bytes.
    EXPECT_EQ(loadedRows(), (QStringList{u"D1|A-1|螺丝|M3|个|3|5.00|90|15.00|13.50|一二三四五六七八九十一二三四五"_s,
                                         u"D1|Z-9||||2|1.25|100|2.50|2.50|"_s,
                                         u"D1|B-1|螺母|M3|个|0.3|4.44|100|1.33|1.33|x"_s}));
    EXPECT_EQ(scalar(u"select quote(Gross)||' '||quote(Net) from syn1 where rowid=:id"_s, {{u"id"_s, rowidOf(3)}}),
              u"1.3333 1.3333"_s);
    EXPECT_EQ(lines().first(), before.first());

    // A trigger refusing the last line: none of the document's lines stays, the line before it does.
    sql("delete from syn1 where rowid>:id", {{"id", rowidOf(0)}});
    sql("create trigger refuse before insert on syn1 when new.Remark='x' begin select raise(abort, 'x'); end");
    const DraftOutcome failed = d.loadStored(database(), u"D1"_s);
    EXPECT_EQ(failed.result, Result::Failed);
    EXPECT_EQ(failed.failedTable, u"syn_all.db"_s);
    EXPECT_TRUE(failed.changed.empty());
    EXPECT_EQ(lines(), before);
    // A document without lines adds none, and the copy runs again once the fault is gone.
    EXPECT_TRUE(d.loadStored(database(), u"none"_s).changed.empty());
    sql("drop trigger refuse");
    EXPECT_EQ(d.loadStored(database(), u"D2"_s).changed.size(), 1u);
    EXPECT_EQ(lines().size(), 2);
}

// A stored settlement's rows: what it paid becomes the paid so far, the rest of each amount stays open (all of
// it where nothing was paid), and each row is the document kind's.
TEST_F(DraftLinesTest, AStoredSettlementShowsWhatItPaidAsPaidSoFar) {
    sql("create table setl1 (code VARCHAR(18), all_money MONEY, moneyed MONEY, unmoney MONEY, sfk_money MONEY, "
        "kind VARCHAR(8))");
    sql("insert into setl1 values('D1', 700, null, null, 250, '退货'), ('D2', 300, 50, 250, null, null)");
    DraftKind k;
    k.scratchTable = u"setl1"_s;
    DraftLines d(std::move(k), &database());
    DraftLines::PaidColumns columns;
    columns.paid = u"sfk_money"_s;
    const DraftOutcome shown = d.showPaidAsSettled(columns, u"进仓"_s);
    ASSERT_TRUE(shown.done());
    EXPECT_EQ(shown.changed.size(), 2u);
    EXPECT_EQ(rows(u"setl1"_s, {u"code"_s, u"moneyed"_s, u"unmoney"_s, u"kind"_s}),
              (QStringList{u"D1|250.00|450.00|进仓"_s, u"D2||300.00|进仓"_s}));
}

}  // namespace
