// Stock posting and stock arithmetic: the sign of every document kind, rows created when missing, the stock
// kept to a quantity's places, one row per goods item and warehouse, a posting that fails inside a save and the
// scrap stock check.
#include "support/app_fixture.h"

#include "kind_rows/document_kinds.h"
#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

using enum DocumentKindId;
using Direction = TgrobalsForm::PostingDirection;

const QString Number = "2601150001";
const QString W1 = "一号仓";
const QString W2 = "二号仓";

class StockTest : public AppFixture {
protected:
    QStringList stock() { return rows("kc_name_all", {"code1", "store", "num", "wz_name"}); }

    // One saved line of `kind` under `number`: at W1, or from W1 to W2 for a transfer.
    void line(const DocumentKind& kind, const QString& code, double num, const QString& type1 = {}) {
        if (kind.posting == StockPosting::Transfer) {
            sql("insert into chg_all(code,wz_code,wz_num,out_store,in_store) values(:c,:w,:n,:o,:i)",
                {{"c", Number}, {"w", code}, {"n", num}, {"o", W1}, {"i", W2}});
        } else if (!type1.isEmpty() || !kind.typeWord.isEmpty()) {
            sql("insert into " + kind.linesTable + "(code,wz_code,wz_num,store,type1) values(:c,:w,:n,:s,:t)",
                {{"c", Number}, {"w", code}, {"n", num}, {"s", W1}, {"t", type1.isEmpty() ? kind.typeWord : type1}});
        } else {
            sql("insert into " + kind.linesTable + "(code,wz_code,wz_num,store) values(:c,:w,:n,:s)",
                {{"c", Number}, {"w", code}, {"n", num}, {"s", W1}});
        }
    }
};

struct SignCase {
    const char* kind;
    DocumentKindId id;
    double sign;           // what the save does to the stock of the document's warehouse
    const char* decoy;     // a line of another kind under the same number, which must not post
};

TEST_F(StockTest, EveryKindPostsWithItsSignAndReversesExactly) {
    const SignCase cases[] = {
        {"in", In, +1, nullptr},          {"togf", Togf, -1, nullptr},       {"show", Show, -1, "现款销售"},
        {"超市", ShowLs, -1, "销售"},     {"现款销售", ShowXk, -1, "销售"},  {"toxf", Toxf, +1, nullptr},
        {"out", Out, -1, nullptr},        {"turn", Turn, +1, nullptr},       {"bad", Bad, -1, nullptr},
        {"chg", Chg, +1, nullptr},        {"借入", LoanIn, +1, "借出"},      {"借出", LoanOut, -1, "借入"},
        {"盘赢", CheckIn, +1, nullptr},   {"盘亏", CheckOut, -1, nullptr},
    };
    for (const SignCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const DocumentKind& kind = documentKind(c.id);
        sql("delete from kc_name_all");
        sql("delete from " + kind.linesTable);
        sql("insert into kc_name_all(code1,store,num,wz_name) values('A',:s,10,'螺丝')", {{"s", W1}});
        line(kind, "A", 5);
        line(kind, "B", 2);
        if (c.decoy) line(kind, "C", 7, c.decoy);

        db::Query query(database());
        ASSERT_TRUE(grobalsForm->kc_post(query, kind, Number, W1));
        const QString a = QString::number(10 + c.sign * (kind.posting == StockPosting::Transfer ? -5 : 5));
        if (kind.posting == StockPosting::Transfer) {
            // Each line arrives at its in-warehouse, then leaves its out-warehouse; the new rows carry only
            // code, warehouse and quantity.
            EXPECT_EQ(stock(), (QStringList{"A|一号仓|" + a + "|螺丝", "A|二号仓|5|", "B|二号仓|2|", "B|一号仓|-2|"}));
        } else {
            EXPECT_EQ(stock(), (QStringList{"A|一号仓|" + a + "|螺丝", "B|一号仓|" + QString::number(c.sign * 2) + "|"}));
        }

        ASSERT_TRUE(grobalsForm->kc_post(query, kind, Number, W1, Direction::Reverse));
        if (kind.posting == StockPosting::Transfer)
            EXPECT_EQ(stock(), (QStringList{"A|一号仓|10|螺丝", "A|二号仓|0|", "B|二号仓|0|", "B|一号仓|0|"}));
        else
            EXPECT_EQ(stock(), (QStringList{"A|一号仓|10|螺丝", "B|一号仓|0|"}));
    }
}

// The posting keeps the stock to a quantity's places: each line's sign x wz_num and the new stock are rounded
// half to even to 0.001, on the row the first posting makes and on a row that was there. A quantity below the
// places posts nothing, and a reversal takes back exactly what the posting added, halves included.
TEST_F(StockTest, PostingKeepsTheStockToAQuantitysPlaces) {
    sql("insert into kc_name_all(code1,store,num) values('A',:s,10)", {{"s", W1}});
    db::Query query(database());
    for (int i = 0; i < 5; ++i) {
        const QString number = QString("260115%1").arg(i + 1, 4, 10, QChar('0'));
        sql("insert into out_all(code,wz_code,wz_num,store) values(:c,'A',0.0004,:s)", {{"c", number}, {"s", W1}});
        sql("insert into in_all(code,wz_code,wz_num,store) values(:c,'B',0.0004,:s)", {{"c", number}, {"s", W1}});
        ASSERT_TRUE(grobalsForm->kc_post(query, documentKind(Out), number, W1));
        ASSERT_TRUE(grobalsForm->kc_post(query, documentKind(In), number, W1));
    }
    EXPECT_EQ(scalar("select num from kc_name_all where code1='A'").toDouble(), 10.0);
    EXPECT_EQ(scalar("select num from kc_name_all where code1='B'").toDouble(), 0.0);

    sql("delete from in_all");
    sql("update kc_name_all set num=0.001 where code1='A'");
    line(documentKind(In), "A", 0.1);
    line(documentKind(In), "A", 0.2);
    line(documentKind(In), "A", 0.0015);  // 0.002
    ASSERT_TRUE(grobalsForm->cacu_kc_name_all1(query, "in_all", Number, W1, +1));
    EXPECT_EQ(scalar("select num from kc_name_all where code1='A'").toDouble(), 0.303);
    ASSERT_TRUE(grobalsForm->cacu_kc_name_all1(query, "in_all", Number, W1, -1));
    EXPECT_EQ(scalar("select num from kc_name_all where code1='A'").toDouble(), 0.001);
}

// However a pair reaches the stock, it has one row: lines of one new item in one document, a warehouse name
// cut to the stock's width, a direct insert of a pair that is there.
TEST_F(StockTest, APairNeverGetsASecondRow) {
    const DocumentKind& in = documentKind(In);
    line(in, "A", 2);
    line(in, "A", 3);
    db::Query query(database());
    ASSERT_TRUE(grobalsForm->kc_post(query, in, Number, W1));
    ASSERT_TRUE(grobalsForm->kc_post(query, in, Number, W1));
    EXPECT_EQ(stock(), QStringList{"A|一号仓|10|"});

    // 16 bytes: stored as its first 10, where the second posting finds it again.
    const QString longName = "一二三四五六号仓";
    ASSERT_TRUE(grobalsForm->kc_post(query, in, Number, longName));
    ASSERT_TRUE(grobalsForm->kc_post(query, in, Number, longName, Direction::Reverse));
    ASSERT_TRUE(grobalsForm->kc_post(query, in, Number, longName));
    EXPECT_EQ(stock(), (QStringList{"A|一号仓|10|", "A|一二三四五|5|"}));

    db::Query second(database(), "insert into kc_name_all(code1,store,num) values('A',:s,1)");
    EXPECT_FALSE(second.bind("s", W1).exec());
    EXPECT_EQ(stock(), (QStringList{"A|一号仓|10|", "A|一二三四五|5|"}));
}

TEST_F(StockTest, ATransferPostsEveryLineAtBothWarehouses) {
    const DocumentKind& chg = documentKind(Chg);
    line(chg, "A", 4);
    line(chg, "A", 4);
    db::Query query(database());
    ASSERT_TRUE(grobalsForm->cacu_kc_name_all_chg(query, Number, +1));
    EXPECT_EQ(stock(), (QStringList{"A|二号仓|8|", "A|一号仓|-8|"}));
}

TEST_F(StockTest, KindOfLoanAndStockTakingFollowsTheHeaderWord) {
    EXPECT_EQ(loanKind("借出").id, LoanOut);
    EXPECT_EQ(loanKind("借入").id, LoanIn);
    EXPECT_EQ(loanKind("").id, LoanIn);
    EXPECT_EQ(stockTakingKind("盘亏").id, CheckOut);
    EXPECT_EQ(stockTakingKind("盘赢").id, CheckIn);
    EXPECT_EQ(stockTakingKind("").id, CheckIn);
}

struct Injection {
    const char* label;
    const char* trigger;  // makes one statement of the posting fail
    const char* linesTable;
};

TEST_F(StockTest, AFailedPostingInsideTheSaveLeavesStockAndDocumentAsTheyWere) {
    const Injection cases[] = {
        {"update of the second line", "create trigger injected before update on kc_name_all when new.code1='B' "
                                      "begin select raise(abort,'injected'); end",
         "in_all"},
        {"insert of the third line", "create trigger injected before insert on kc_name_all when new.code1='C' "
                                     "begin select raise(abort,'injected'); end",
         "in_all"},
        {"select of the lines", nullptr, "in_all_gone"},
    };
    for (const Injection& c : cases) {
        SCOPED_TRACE(c.label);
        sql("drop trigger if exists injected");
        if (c.trigger) sql(c.trigger);
        sql("delete from kc_name_all");
        sql("insert into kc_name_all(code1,store,num) values('A',:s,3)", {{"s", W1}});
        sql("insert into kc_name_all(code1,store,num) values('B',:s,4)", {{"s", W1}});
        const QStringList before = stock();
        {
            db::Transaction save(database());
            ASSERT_TRUE(save.isActive());
            sql("insert into in_name(code,store,gfdm) values(:c,:s,'C00001')", {{"c", Number}, {"s", W1}});
            const DocumentKind& in = documentKind(In);
            line(in, "A", 5);
            line(in, "B", 2);
            line(in, "C", 1);

            dialogs.expectInform("恢复原来数据库");
            db::Query query(database());
            EXPECT_FALSE(grobalsForm->cacu_kc_name_all1(query, c.linesTable, Number, W1, +1));
            EXPECT_EQ(dialogs.pending(), 0);
            // The posting undid its own lines already; the caller now drops the document.
            EXPECT_EQ(stock(), before);
            save.rollback();
        }
        EXPECT_EQ(stock(), before);
        EXPECT_EQ(scalar("select count(*) from in_name").toInt(), 0);
        EXPECT_EQ(scalar("select count(*) from in_all").toInt(), 0);
    }
}

struct FitCase {
    const char* label;
    std::vector<std::pair<QString, double>> lines;
    const char* refusal;  // nullptr: the lines fit
};

TEST_F(StockTest, CheckNumAddsUpTheLinesOfOneGoodsItem) {
    sql("insert into kc_name_all(code1,store,num) values('A',:s,5)", {{"s", W1}});
    sql("insert into kc_name_all(code1,store,num) values('B',:s,6)", {{"s", W1}});
    sql("insert into kc_name_all(code1,store,num) values('D',:s,0.3)", {{"s", W1}});
    sql("insert into kc_name_all(code1,store,num) values('E',:s,9)", {{"s", W2}});
    const FitCase cases[] = {
        {"two lines of one item over its stock", {{"A", 3}, {"A", 3}}, "代码A数量超出库存,不能存盘"},
        {"two lines of one item within its stock", {{"A", 3}, {"B", 1}, {"A", 2}}, nullptr},
        {"the first item that does not fit is named", {{"A", 3}, {"B", 7}}, "代码B数量超出库存,不能存盘"},
        {"a quantity equal to the stock fits", {{"A", 3}, {"B", 6}}, nullptr},
        {"no stock row in this warehouse", {{"E", 1}}, "代码E数量超出库存,不能存盘"},
        {"fractions adding up to the stock", {{"D", 0.1}, {"D", 0.2}}, nullptr},
        {"no lines", {}, nullptr},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.refusal) dialogs.expectInform(c.refusal);
        EXPECT_EQ(grobalsForm->check_num(c.lines, W1), c.refusal == nullptr);
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

}  // namespace

// Every kind name the deletion tool offers belongs to a kind, and every kind's tables hold the columns the
// posting and the deletion address; a kind that shares tables with another is told apart by its type word.
TEST_F(StockTest, EveryOfferedNameHasAKindWhoseTablesExist) {
    db::Query names(database(), "select function_name from function_name");
    ASSERT_TRUE(names.exec());
    QStringList offered;
    for (; !names.eof(); (void)names.next()) offered << names.value(0).asString();
    ASSERT_EQ(offered.size(), 19);
    for (const QString& name : offered) {
        SCOPED_TRACE(name.toStdString());
        const QList<const DocumentKind*> kinds = kindsNamed(name);
        ASSERT_FALSE(kinds.isEmpty());
        for (const DocumentKind* kind : kinds) {
            const db::TableDef* header = database().tableDef(kind->headerTable);
            ASSERT_NE(header, nullptr);
            EXPECT_GE(header->indexOf(kind->numberColumn), 0);
            if (!kind->typeWord.isEmpty()) {
                EXPECT_GE(header->indexOf("type1"), 0);
            }
            if (kind->linesTable.isEmpty()) {
                EXPECT_EQ(kind->posting, StockPosting::None);
                continue;
            }
            const db::TableDef* lines = database().tableDef(kind->linesTable);
            ASSERT_NE(lines, nullptr);
            for (const char* column : {"code", "wz_code", "wz_num"}) EXPECT_GE(lines->indexOf(column), 0) << column;
        }
    }
    // Kinds on shared tables differ in their type word.
    for (const DocumentKind& a : documentKinds())
        for (const DocumentKind& b : documentKinds())
            if (&a != &b && a.headerTable == b.headerTable) {
                EXPECT_NE(a.typeWord, b.typeWord) << a.key.toStdString();
            }
    // What moves no stock posts nothing.
    sql("insert into buy1_all(code,wz_code,wz_num) values(:c,'A',5)", {{"c", Number}});
    db::Query query(database());
    EXPECT_TRUE(grobalsForm->kc_post(query, documentKind(Buy1), Number, W1));
    EXPECT_TRUE(stock().isEmpty());
}

// What the places built from the kinds table need of each row: its place in the order of the ids, the stock
// detail column its lines feed (present in kc_mx and placed in the report's grid, file and printout), and what
// the clearing does with its tables. A new row that lacks one of these fails here, not in a report.
TEST_F(StockTest, EveryKindRowHoldsWhatThePlacesBuiltFromItNeed) {
    const auto kinds = documentKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].key.toStdString() + " " + kinds[i].typeWord.toStdString());
        EXPECT_EQ(size_t(kinds[i].id), i);
        EXPECT_EQ(&documentKind(kinds[i].id), &kinds[i]);
    }

    // Every column a kind feeds has its row, and every row is fed; kinds moving no stock feed none.
    const auto columns = stockDetailColumns();
    QSet<QString> fed;
    for (const DocumentKind& kind : kinds) {
        SCOPED_TRACE(kind.key.toStdString() + " " + kind.typeWord.toStdString());
        QStringList own;
        if (!kind.detailColumn.isEmpty()) own << kind.detailColumn;
        if (!kind.detailColumnOut.isEmpty()) own << kind.detailColumnOut;
        const qsizetype wanted = kind.posting == StockPosting::None ? 0 : kind.posting == StockPosting::Transfer ? 2 : 1;
        EXPECT_EQ(own.size(), wanted);
        for (const QString& column : own) {
            EXPECT_NE(stockDetailColumn(column), nullptr) << column.toStdString();
            fed.insert(column.toLower());
        }
    }
    const db::TableDef* detail = database().tableDef("kc_mx");
    ASSERT_NE(detail, nullptr);
    for (int StockDetailColumn::*place : {&StockDetailColumn::gridPlace, &StockDetailColumn::filePlace,
                                          &StockDetailColumn::printPlace}) {
        QList<int> places;
        for (const StockDetailColumn& c : columns) places << c.*place;
        std::sort(places.begin(), places.end());
        for (qsizetype i = 0; i < places.size(); ++i) EXPECT_EQ(places[i], i) << "each place once, none left out";
    }
    for (const StockDetailColumn& c : columns) {
        SCOPED_TRACE(c.column.toStdString());
        EXPECT_TRUE(fed.contains(c.column.toLower()));
        EXPECT_GE(detail->indexOf(c.column), 0);
        EXPECT_FALSE(c.gridTitle.isEmpty() || c.fileTitle.isEmpty() || c.printTitle.isEmpty());
        EXPECT_GT(c.gridWidth, 0);
        EXPECT_GT(c.printWidthMm, 0);
    }
    EXPECT_EQ(columns.front().column, "In1");  // inbound first: its rows carry the opening quantity

    // The clearing keeps the orders and the journals alone. It empties every table of the other kinds, which
    // exist; kinds on one header table share their place, and kinds on different ones never do.
    QHash<QString, int> placeOf;
    QHash<int, QString> tableAt;
    for (const DocumentKind& kind : kinds) {
        SCOPED_TRACE(kind.key.toStdString() + " " + kind.typeWord.toStdString());
        const bool kept = kind.id == Buy1 || kind.id == Reshow || kind.id == Zj2In || kind.id == Zj2Out;
        EXPECT_EQ(kind.clearing.place == 0, kept);
        if (kept) continue;
        for (const QString& table : QStringList{kind.headerTable, kind.linesTable} + kind.clearing.furtherTables)
            if (!table.isEmpty()) {
                EXPECT_NE(database().tableDef(table), nullptr) << table.toStdString();
            }
        EXPECT_EQ(placeOf.value(kind.headerTable, kind.clearing.place), kind.clearing.place);
        EXPECT_EQ(tableAt.value(kind.clearing.place, kind.headerTable), kind.headerTable);
        placeOf.insert(kind.headerTable, kind.clearing.place);
        tableAt.insert(kind.clearing.place, kind.headerTable);
    }
}
