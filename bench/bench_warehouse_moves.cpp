// The transfer note, the loan document and the stock-taking document with their queries, driven through the
// real forms on a history of 17,000 documents of each (20 lines each, about a million lines in all, five
// years, 5,000 goods in 6 warehouses), against the same work written straight on SQLite with statements
// prepared once, side by side in one run. For each of the three:
//   OpenDay    the form opened on a day: the day's first number, its first saved document of the kind shown
//              loaded with its lines and their goods' names, the totals
//   Save       "存盘" on a new document of 200 lines: the checks, header, lines and stock posting (a transfer
//              posts twice a line) in one transaction that commits, the lines emptied, the next number
//   YearQuery  the query over one year: every document of the year copied into its result table
// Saves commit as the operator's save does; each run's document is then taken back out, unmeasured. Each case
// then runs its own side once more and the other side once: both must leave the same scratch lines (a day
// opened), stored header, lines and stock (a save) or listed documents (a query), value by value, or the case
// fails. After the table, each form path's time over its hand-written twin, with both sides' commits per run.
// Run: build-rel/bench/bench_warehouse_moves
#include "history.h"
#include "ground.h"
#include "prepared.h"
#include "timings.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "warehouse/tchg_cx.h"
#include "warehouse/tchgform.h"
#include "warehouse/tcheck_cx.h"
#include "warehouse/tcheckform.h"
#include "warehouse/tloan_cx.h"
#include "warehouse/tloanform.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The inbound side only supplies goods, warehouses and staff here.
const history::Shape kInbound{.notes = 500};
const history::Shape kMoves = bench::scaledShape({.notes = 17000});
constexpr int kLines = 20;
constexpr int kSaveLines = 200;
constexpr int kQueryYear = 2023;
const QDate kDay = history::dayOfNote(kMoves, kMoves.notes / 2);

using bench::Prepared;

// One of the three kinds, as both sides see it.
struct Move {
    const char* name;
    QString header, lines, scratch, result;
    QString typeWord;  // the kind the form shows at opening; empty: none
    double sign;       // of that kind's posting
    // The hand-written twin's statements.
    const char* headerInsert;   // ?1 number, ?2 day, ?3 person, ?4 entry person, ?5 store, ?6 department
    const char* linesInsert;    // the scratch lines as saved lines: ?1 number, ?2 day, ?3 store
    const char* headerRead;     // the loaded document's header by ?1
    const char* linesCopy;      // the saved lines of ?1 into the scratch table with their names
    const char* scratchRead;    // the scratch lines' quantities, as the total sums them
    const char* resultCopy;     // the year's headers into the result table: ?1 first day, ?2 the day after
    std::unique_ptr<frames::DocumentEntryForm> form;
    std::unique_ptr<frames::DocumentQueryForm> query;
};

struct Ground {
    bench::NoBoxes dialogs;
    bench::ProgramGround base{u"bench_warehouse_moves"_s};
    db::Database* database = nullptr;
    std::vector<Move> moves;
    qint64 lines = 0;
    double seconds = 0;
};
Ground* g = nullptr;

void run(const char* sql) { bench::run(*g->database, sql); }

qint64 count(const QString& sql, const QVariant& bound = {}) { return bench::count(*g->database, sql, bound); }

// ---------------------------------------------------------------------------------------------------------
// The history: every kind's documents numbered by day as the forms number them, 20 lines each

bool generateMoves(db::Database& fresh, QString* error) {
    sqlite3* h = fresh.handle();
    const QByteArray n = QByteArray::number(kMoves.notes), days = QByteArray::number(kMoves.days);
    const QByteArray first = kMoves.firstDay.toString(Qt::ISODate).toUtf8();
    // Document i of `n`: its day, its sequence on that day, its person and warehouses.
    const QByteArray docs = "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM s WHERE i<" + n + "-1), "
                            "d(i, day, k) AS (SELECT i, i*" + days + "/" + n + ", i-((i*" + days + "/" + n + ")*" + n +
                            "+" + days + "-1)/" + days + "+1 FROM s) ";
    const QByteArray number = "substr(strftime('%Y%m%d', '" + first + "', '+'||day||' days'), 3)||printf('%04d', k)";
    const QByteArray date = "date('" + first + "', '+'||day||' days')";
    const QByteArray person = "printf('采购员%02d', i%12+1)";
    const QByteArray department = "CASE (i%12)%3 WHEN 0 THEN '采购一部' WHEN 1 THEN '采购二部' ELSE '采购三部' END";
    const QByteArray store = "printf('仓库%02d', i%6+1)";
    const QByteArray lineOf = ", (WITH RECURSIVE l(j) AS (SELECT 0 UNION ALL SELECT j+1 FROM l WHERE j<" +
                              QByteArray::number(kLines - 1) + ") SELECT j FROM l) ";
    const QByteArray goods = "printf('螺丝-%05d', (h.rowid*37+j*101)%5000+1)";
    const QByteArray statements[] = {
        "BEGIN",
        docs + "INSERT INTO chg_name(code, date1, input_date, name1, input_name, in_store, out_store, department) "
               "SELECT " + number + ", " + date + ", " + date + ", " + person + ", '超级用户', printf('仓库%02d', (i+1)%6+1), " +
            store + ", " + department + " FROM d",
        "INSERT INTO chg_all(code, date1, wz_code, wz_num, in_store, out_store) SELECT h.code, h.date1, " + goods +
            ", 1+(h.rowid+j)%9, h.in_store, h.out_store FROM chg_name h" + lineOf + "ORDER BY h.rowid, j",
        docs + "INSERT INTO loan_name(code, date1, input_date, name1, input_name, store, type1, department) "
               "SELECT " + number + ", " + date + ", " + date + ", " + person + ", '超级用户', " + store +
            ", CASE i%2 WHEN 0 THEN '借出' ELSE '借入' END, " + department + " FROM d",
        "INSERT INTO loan_all(code, date1, wz_code, wz_num, type1, store) SELECT h.code, h.date1, " + goods +
            ", 1+(h.rowid+j)%9, h.type1, h.store FROM loan_name h" + lineOf + "ORDER BY h.rowid, j",
        docs + "INSERT INTO check_name(code, date1, input_date, name1, input_name, store, type1, department) "
               "SELECT " + number + ", " + date + ", " + date + ", " + person + ", '超级用户', " + store +
            ", CASE i%2 WHEN 0 THEN '盘赢' ELSE '盘亏' END, " + department + " FROM d",
        "INSERT INTO check_all(code, date1, wz_code, wz_price, wz_num, type1, store) SELECT h.code, h.date1, " + goods +
            ", 1.5+h.rowid%7, 1+(h.rowid+j)%9, h.type1, h.store FROM check_name h" + lineOf + "ORDER BY h.rowid, j",
        "COMMIT",
    };
    for (const QByteArray& sql : statements) {
        char* message = nullptr;
        if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            if (error) *error = QString::fromUtf8(message ? message : "?");
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    return true;
}

// The three kinds' twins. The names of a line's goods come from its goods item's first row.
const char* const kNames = "left join wzdm w on w.rowid=(select rowid from wzdm where code=l.wz_code order by rowid limit 1)";

void makeMoves() {
    g->moves.clear();
    g->moves.reserve(3);
    const QByteArray names(kNames);
    static const QByteArray chgCopy = "insert into chg1(Code,Wz_code,Wz_num,Remark,Wz_name,Wz_type,Wz_unit) "
                                      "select l.code,l.wz_code,l.wz_num,l.remark,w.name,w.shape,w.units from chg_all l " +
                                      names + " where l.code=?1 order by l.rowid";
    static const QByteArray loanCopy = "insert into loan1(Code,Wz_code,Wz_num,Remark,Wz_name,Wz_type,Wz_unit) "
                                       "select l.code,l.wz_code,l.wz_num,l.remark,w.name,w.shape,w.units from loan_all l " +
                                       names + " where l.code=?1 order by l.rowid";
    static const QByteArray checkCopy =
        "insert into check1(Code,Wz_code,Wz_price,Wz_num,Remark,Wz_name,Wz_type,Wz_unit) "
        "select l.code,l.wz_code,l.wz_price,l.wz_num,l.remark,w.name,w.shape,w.units from check_all l " +
        names + " where l.code=?1 order by l.rowid";
    g->moves.push_back(Move{
        "Transfer", u"chg_name"_s, u"chg_all"_s, u"chg1"_s, u"chg_cx"_s, {}, 1,
        "insert into chg_name(code,date1,input_date,name1,input_name,in_store,out_store,\"explain\",department) "
        "values(?1,?2,?2,?3,?4,?7,?5,null,?6)",
        "insert into chg_all(code,date1,wz_code,wz_num,remark,in_store,out_store) "
        "select ?1,?2,Wz_code,coalesce(Wz_num,0),Remark,?7,?3 from chg1 where Wz_code<>'' order by rowid",
        "select code,date1,input_date,department,name1,out_store,in_store,\"explain\" from chg_name where code=?1 "
        "order by rowid limit 1",
        chgCopy.constData(), "select Wz_num from chg1 order by rowid",
        "insert into chg_cx(Date1,Code,In_store,Out_store,Department,Name1) select date1,code,in_store,out_store,"
        "department,name1 from chg_name where date1>=?1 and date1<?2 order by code, rowid",
        {}, {}});
    g->moves.push_back(Move{
        "Loan", u"loan_name"_s, u"loan_all"_s, u"loan1"_s, u"loan_cx"_s, u"借出"_s, -1,
        "insert into loan_name(code,date1,input_date,name1,input_name,store,\"explain\",type1,department) "
        "values(?1,?2,?2,?3,?4,?5,null,?7,?6)",
        "insert into loan_all(code,date1,wz_code,wz_num,remark,type1,store) "
        "select ?1,?2,Wz_code,coalesce(Wz_num,0),Remark,?7,?3 from loan1 where Wz_code<>'' order by rowid",
        "select code,date1,input_date,department,name1,store,\"explain\" from loan_name where code=?1 and type1=?2 "
        "order by rowid limit 1",
        loanCopy.constData(), "select Wz_num from loan1 order by rowid",
        "insert into loan_cx(Date1,Code,Store,Department,Name1,Type1) select date1,code,store,department,name1,type1 "
        "from loan_name where date1>=?1 and date1<?2 order by code, rowid",
        {}, {}});
    g->moves.push_back(Move{
        "StockTaking", u"check_name"_s, u"check_all"_s, u"check1"_s, u"check_cx"_s, u"盘赢"_s, 1,
        "insert into check_name(code,date1,input_date,name1,input_name,store,\"explain\",type1,department) "
        "values(?1,?2,?2,?3,?4,?5,null,?7,?6)",
        "insert into check_all(code,date1,wz_code,wz_price,wz_num,remark,type1,store) "
        "select ?1,?2,Wz_code,coalesce(Wz_price,0),coalesce(Wz_num,0),Remark,?7,?3 from check1 where Wz_code<>'' "
        "order by rowid",
        "select code,date1,input_date,department,name1,store,\"explain\" from check_name where code=?1 and type1=?2 "
        "order by rowid limit 1",
        checkCopy.constData(),
        "select Wz_num from check1 order by rowid",
        "insert into check_cx(Date1,Code,Store,Department,Name1,Type1) select date1,code,store,department,name1,type1 "
        "from check_name where date1>=?1 and date1<?2 order by code, rowid",
        {}, {}});
    g->moves[0].form = std::make_unique<Tchgform>();
    g->moves[0].query = std::make_unique<Tchg_cxForm>();
    g->moves[1].form = std::make_unique<TloanForm>();
    g->moves[1].query = std::make_unique<Tloan_cxForm>();
    g->moves[2].form = std::make_unique<TcheckForm>();
    g->moves[2].query = std::make_unique<Tcheck_cxForm>();
    for (Move& m : g->moves) {
        m.form->show();
        m.query->show();
    }
}

void setUpGround() {
    QElapsedTimer clock;
    clock.start();
    g->base.start(g->dialogs, QDateTime(kDay, QTime(9, 30)), [](db::Database& fresh, QString* error) {
        return history::generate(fresh, kInbound, nullptr, error) && generateMoves(fresh, error);
    });
    g->seconds = clock.elapsed() / 1000.0;
    g->database = &g->base.database();
    makeMoves();
    QCoreApplication::processEvents();
    for (const Move& m : g->moves) g->lines += count(u"select count(*) from %1"_s.arg(m.lines));
    std::printf("history: %d documents of each kind, %lld warehouse lines, made and started in %.1f s; day %s\n",
                kMoves.notes, static_cast<long long>(g->lines), g->seconds, qPrintable(kDay.toString(Qt::ISODate)));
}

// What both sides leave: the scratch lines as kept (a day opened), the document as stored with the stock of
// its goods (a save), the listed documents (a query).
QByteArray scratchLines(const Move& m) {
    const bool priced = m.scratch == u"check1"_s;
    return bench::rowsText(*g->database, u"select Code,Wz_code,Wz_num,Remark,Wz_name,Wz_type,Wz_unit%1 from %2 order by rowid"_s
                                             .arg(priced ? u",Wz_price"_s : QString(), m.scratch));
}
QByteArray storedDocument(const Move& m, const QString& number) {
    db::Database& d = *g->database;
    return bench::rowsText(d, u"select * from %1 where code=?1 order by rowid"_s.arg(m.header), number) +
           bench::rowsText(d, u"select * from %1 where code=?1 order by rowid"_s.arg(m.lines), number) +
           bench::rowsText(d, u"select code1,store,num from kc_name_all where code1 in (select wz_code from %1 where code=?1) "
                              u"order by code1,store"_s.arg(m.lines), number);
}
QByteArray listedDocuments(const Move& m) {
    return bench::rowsText(*g->database, u"select * from %1 order by rowid"_s.arg(m.result));
}

// ---------------------------------------------------------------------------------------------------------
// 1. Opening the form on a day

// The day's first document of the kind shown by hand: its lines copied into the scratch table with their
// names, its header read, the lines read as the totals read them.
struct OpenHand {
    const Move& m;
    sqlite3* h = g->database->handle();
    const bool typed = !m.typeWord.isEmpty();
    const QByteArray daySql = u"select code from %1 where (date1=?1)%2 order by rowid"_s
                                  .arg(m.header, typed ? u" and (type1=?2)"_s : QString()).toUtf8();
    const QByteArray clearSql = u"delete from %1"_s.arg(m.scratch).toUtf8();
    Prepared day{h, daySql.constData()};
    Prepared clear{h, clearSql.constData()};
    Prepared copy{h, m.linesCopy};
    Prepared header{h, m.headerRead};
    Prepared scratch{h, m.scratchRead};
    const QByteArray date = kDay.toString(Qt::ISODate).toUtf8(), word = m.typeWord.toUtf8();

    explicit OpenHand(const Move& move) : m(move) {}
    int once() {
        QList<QByteArray> codes;
        day.text(1, date);
        if (typed) day.text(2, word);
        while (day.row()) codes << day.string(0).toUtf8();
        day.reset();
        run("BEGIN");
        clear.done();
        copy.text(1, codes.value(0));
        if (!copy.done()) qFatal("copy failed");
        run("COMMIT");
        header.text(1, codes.value(0));
        if (typed) header.text(2, word);
        if (header.row())
            for (int i = 0; i < header.columns(); ++i) benchmark::DoNotOptimize(header.string(i));
        header.reset();
        double total = 0;
        int lines = 0;
        while (scratch.row()) {
            total += scratch.real(0);
            ++lines;
        }
        scratch.reset();
        benchmark::DoNotOptimize(total);
        return lines;
    }
};

void OpenDay_Form(benchmark::State& state, int which) {
    const Move& m = g->moves[size_t(which)];
    frames::DocumentEntryForm& f = *m.form;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) f.FormActivate();
    }
    if (f.lineCount() != kLines || f.state() != frames::DocumentEntryForm::State::Saved)
        state.SkipWithError("the form did not open the day's first document");
    bench::checkSameRows(state, [&] { return scratchLines(m); }, [&] { OpenHand(m).once(); });
}

void OpenDay_Hand(benchmark::State& state, int which) {
    const Move& m = g->moves[size_t(which)];
    OpenHand hand(m);
    int lines = 0;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) lines = hand.once();
    }
    if (lines != kLines) state.SkipWithError("the day's first document was not loaded");
    bench::checkSameRows(state, [&] { return scratchLines(m); }, [&] { m.form->FormActivate(); });
}

// ---------------------------------------------------------------------------------------------------------
// 2. Saving a new document of 200 lines with its posting

const QString kPerson = history::buyerName(1);
const QString kDepartment = history::departmentOfBuyer(1);
const QString kStoreOut = history::storeName(1);
const QString kStoreIn = history::storeName(2);

void fillScratch(const Move& m, const QString& number) {
    db::Query clear(*g->database, u"delete from %1"_s.arg(m.scratch));
    const bool priced = m.scratch == u"check1"_s;
    db::Query fill(*g->database, u"insert into %1(Code,Wz_code,Wz_name,Wz_type,Wz_unit,Wz_num%2) "
                                 u"select :id1,code,name,shape,units,1+rowid%9%3 from wzdm where rowid%25=0 "
                                 u"order by rowid limit :id2"_s.arg(m.scratch, priced ? u",Wz_price"_s : QString(),
                                                                     priced ? u",ck_inprice"_s : QString()));
    fill.bind(u"id1"_s, number).bind(u"id2"_s, kSaveLines);
    if (!clear.exec() || !fill.exec()) qFatal("cannot fill the scratch lines");
}

// The document taken back out with its posting, and its lines put back for the next run.
void unsave(const Move& m, const QString& number) {
    db::Transaction undo(*g->database);
    QStringList reversals;
    if (m.header == u"chg_name"_s)
        reversals = {u"select wz_code,in_store,round_half_even(-wz_num,3) from chg_all where code=:id1"_s,
                     u"select wz_code,out_store,round_half_even(wz_num,3) from chg_all where code=:id1"_s};
    else
        reversals = {u"select wz_code,store,round_half_even(%1*wz_num,3) from %2 where code=:id1"_s.arg(-m.sign).arg(m.lines)};
    for (const QString& select : reversals) {
        db::Query reverse(*g->database, u"insert into kc_name_all(code1,store,num) "_s + select +
                                            u" order by rowid on conflict(code1,store) do update set num=round_half_even(num+excluded.num,3)"_s);
        if (!reverse.bind(u"id1"_s, number).exec()) qFatal("cannot take the posting back");
    }
    for (const QString& table : {m.lines, m.header}) {
        db::Query drop(*g->database, u"delete from %1 where code=:id1"_s.arg(table));
        if (!drop.bind(u"id1"_s, number).exec()) qFatal("cannot take the document back out");
    }
    fillScratch(m, number);
    if (!undo.commit()) qFatal("cannot take the document back out");
}

QString newNumber() { return history::noteNumber(kDay, history::notesOnDay(kMoves, kDay) + 1); }

// The document before its save: its number and header given, its lines shown and totalled.
void readyDocument(frames::DocumentEntryForm& f, const QString& number) {
    f.setNumber(number);
    f.comboBox(u"departmentBox"_s)->setEditText(kDepartment);
    f.comboBox(u"name1Box"_s)->setEditText(kPerson);
    if (QComboBox* out = f.comboBox(u"out_storeBox"_s)) {
        out->setEditText(kStoreOut);
        f.comboBox(u"in_storeBox"_s)->setEditText(kStoreIn);
    } else {
        f.comboBox(u"storeBox"_s)->setEditText(kStoreOut);
    }
    f.refreshLines();
    f.All_money11();
}

// A new document on the form, its lines in the scratch table, ready to be saved; its number.
QString startDocument(const Move& m) {
    frames::DocumentEntryForm& f = *m.form;
    f.FormActivate();
    f.appendBitBtnClick();
    const QString number = f.number();
    fillScratch(m, number);
    readyDocument(f, number);
    return number;
}

// The same save by hand: the checks, then header, lines, posting (twice a line for a transfer) and the
// emptied scratch lines in one transaction, and the day's next number found.
struct SaveHand {
    const Move& m;
    sqlite3* h = g->database->handle();
    const QString n = newNumber();
    const QByteArray number = n.toUtf8(), day = kDay.toString(Qt::ISODate).toUtf8();
    const QByteArray out = kStoreOut.toUtf8(), in = kStoreIn.toUtf8(), word = m.typeWord.toUtf8();
    const bool transfer = m.header == u"chg_name"_s;
    // A number contained in a saved one counts as saved, as the form's check has it.
    const QByteArray savedSql = u"select 1 from %1 where upper(code) like ?1 escape '\\' limit 1"_s.arg(m.header).toUtf8();
    const QByteArray countSql = u"select count(*) from %1"_s.arg(m.scratch).toUtf8();
    const QByteArray dropLinesSql = u"delete from %1 where code=?1"_s.arg(m.lines).toUtf8();
    const QByteArray dropHeaderSql = u"delete from %1 where code=?1"_s.arg(m.header).toUtf8();
    const QByteArray clearSql = u"delete from %1"_s.arg(m.scratch).toUtf8();
    const QByteArray postSql =
        transfer ? u"insert into kc_name_all(code1,store,num) select wz_code,in_store,round_half_even(wz_num,3) from chg_all "
                   u"where code=?1 order by rowid on conflict(code1,store) do update set num=round_half_even(num+excluded.num,3)"_s.toUtf8()
                 : u"insert into kc_name_all(code1,store,num) select wz_code,?2,round_half_even(%1*wz_num,3) from %2 where code=?1 "
                   u"order by rowid on conflict(code1,store) do update set num=round_half_even(num+excluded.num,3)"_s
                       .arg(m.sign)
                       .arg(m.lines)
                       .toUtf8();
    const QByteArray postOutSql = u"insert into kc_name_all(code1,store,num) select wz_code,out_store,round_half_even(-wz_num,3) "
                                  u"from chg_all where code=?1 order by rowid on conflict(code1,store) do "
                                  u"update set num=round_half_even(num+excluded.num,3)"_s.toUtf8();
    const QByteArray nextSql = u"select code from %1 where date1=?1 order by code desc limit 1"_s.arg(m.header).toUtf8();
    Prepared numberSaved{h, savedSql.constData()};
    Prepared userunit{h, "select username from userunit order by rowid limit 1"};
    Prepared lineCount{h, countSql.constData()};
    bench::GoodsCheck goods{h, m.scratch};
    Prepared dropLines{h, dropLinesSql.constData()};
    Prepared dropHeader{h, dropHeaderSql.constData()};
    Prepared header{h, m.headerInsert};
    Prepared lines{h, m.linesInsert};
    Prepared post{h, postSql.constData()};
    Prepared postOut{h, postOutSql.constData()};
    Prepared clear{h, clearSql.constData()};
    Prepared next{h, nextSql.constData()};

    explicit SaveHand(const Move& move) : m(move) {}
    bool once() {
        numberSaved.text(1, "%" + number + "%");
        const bool exists = numberSaved.row();
        numberSaved.reset();
        QByteArray entryPerson;
        if (userunit.row()) entryPerson = userunit.string(0).toUtf8();
        userunit.reset();
        const bool noLines = !lineCount.row() || lineCount.real(0) == 0;
        lineCount.reset();
        if (exists || noLines) qFatal("the save checks refused");
        if (goods.refuses()) qFatal("the goods check refused");
        run("BEGIN");
        dropLines.text(1, number).done();
        dropHeader.text(1, number).done();
        header.text(1, number).text(2, day).text(3, kPerson.toUtf8()).text(4, entryPerson).text(5, out);
        header.text(6, kDepartment.toUtf8()).text(7, transfer ? in : word);
        bool ok = header.done();
        lines.text(1, number).text(2, day).text(3, out).text(7, transfer ? in : word);
        ok = ok && lines.done();
        ok = ok && post.text(1, number).text(2, out).done();
        if (transfer) ok = ok && postOut.text(1, number).done();
        ok = ok && clear.done();
        run(ok ? "COMMIT" : "ROLLBACK");
        next.text(1, day);
        if (next.row()) benchmark::DoNotOptimize(next.string(0));
        next.reset();
        return ok;
    }
};

void Save_Form(benchmark::State& state, int which) {
    const Move& m = g->moves[size_t(which)];
    frames::DocumentEntryForm& f = *m.form;
    const QString number = startDocument(m);
    if (number != newNumber()) return state.SkipWithError("not the day's next number");
    bool saved = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            f.okBitBtnClick();
            commits.unmeasured([&] {
                saved = saved && count(u"select count(*) from %1 where code=:id1"_s.arg(m.lines), number) == kSaveLines;
                unsave(m, number);
                readyDocument(f, number);
            });
        }
    }
    if (!saved) state.SkipWithError("the form did not save the document");
    bench::checkSameWork(state, [&] { return storedDocument(m, number); }, [&] { f.okBitBtnClick(); },
                         [&] { SaveHand(m).once(); }, [&] {
                             unsave(m, number);
                             readyDocument(f, number);
                         });
}

void Save_Hand(benchmark::State& state, int which) {
    const Move& m = g->moves[size_t(which)];
    SaveHand hand(m);
    fillScratch(m, hand.n);
    bool saved = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            const bool ok = hand.once();
            commits.unmeasured([&] {
                saved = saved && ok && count(u"select count(*) from %1 where code=:id1"_s.arg(m.lines), hand.n) == kSaveLines;
                unsave(m, hand.n);
            });
        }
    }
    if (!saved) state.SkipWithError("the document was not saved");
    bench::checkSameWork(state, [&] { return storedDocument(m, hand.n); }, [&] { hand.once(); }, [&] {
        startDocument(m);
        m.form->okBitBtnClick();
    }, [&] { unsave(m, hand.n); });
}

// ---------------------------------------------------------------------------------------------------------
// 3. The query over one year

qint64 documentsOfYear(const Move& m) {
    db::Query q(*g->database, u"select count(*) from %1 where date1>=:id1 and date1<:id2"_s.arg(m.header));
    q.bind(u"id1"_s, QDate(kQueryYear, 1, 1)).bind(u"id2"_s, QDate(kQueryYear + 1, 1, 1));
    if (!q.exec()) qFatal("cannot count the year's documents");
    return q.value(0).asInteger();
}

void yearChosen(frames::DocumentQueryForm& f) {
    f.FormActivate();
    f.DateTimePicker1->setDateTime(QDateTime(QDate(kQueryYear, 1, 1), QTime(9, 30)));
    f.DateTimePicker2->setDateTime(QDateTime(QDate(kQueryYear, 12, 31), QTime(9, 30)));
}

// The year's documents copied into the result table by one statement.
struct QueryHand : bench::YearCopy {
    explicit QueryHand(const Move& m)
        : YearCopy(*g->database, u"delete from %1"_s.arg(m.result).toUtf8(), m.resultCopy, kQueryYear) {}
};

void YearQuery_Form(benchmark::State& state, int which) {
    const Move& m = g->moves[size_t(which)];
    frames::DocumentQueryForm& f = *m.query;
    yearChosen(f);
    {
        CommitsPerRun commits(state);
        for (auto _ : state) f.findBitBtnClick();
    }
    if (f.resultCount() != documentsOfYear(m)) state.SkipWithError("the query did not list the year's documents");
    state.counters["documents"] = double(documentsOfYear(m));
    bench::checkSameRows(state, [&] { return listedDocuments(m); }, [&] { QueryHand(m).once(); });
}

void YearQuery_Hand(benchmark::State& state, int which) {
    const Move& m = g->moves[size_t(which)];
    QueryHand hand(m);
    {
        CommitsPerRun commits(state);
        for (auto _ : state) hand.once();
    }
    if (count(u"select count(*) from %1"_s.arg(m.result)) != documentsOfYear(m))
        state.SkipWithError("the year's documents were not copied");
    bench::checkSameRows(state, [&] { return listedDocuments(m); }, [&] {
        yearChosen(*m.query);
        m.query->findBitBtnClick();
    });
}

constexpr const char* kKinds[] = {"Transfer", "Loan", "StockTaking"};

constexpr RatioRow kRatios[] = {
    {"Transfer OpenDay", "Transfer/OpenDay_Form", "Transfer/OpenDay_Hand", RatioRow::Ratio},
    {"Transfer Save (200 lines)", "Transfer/Save_Form", "Transfer/Save_Hand", RatioRow::Ratio},
    {"Transfer YearQuery", "Transfer/YearQuery_Form", "Transfer/YearQuery_Hand", RatioRow::Ratio},
    {"Loan OpenDay", "Loan/OpenDay_Form", "Loan/OpenDay_Hand", RatioRow::Ratio},
    {"Loan Save (200 lines)", "Loan/Save_Form", "Loan/Save_Hand", RatioRow::Ratio},
    {"Loan YearQuery", "Loan/YearQuery_Form", "Loan/YearQuery_Hand", RatioRow::Ratio},
    {"StockTaking OpenDay", "StockTaking/OpenDay_Form", "StockTaking/OpenDay_Hand", RatioRow::Ratio},
    {"StockTaking Save (200 lines)", "StockTaking/Save_Form", "StockTaking/Save_Hand", RatioRow::Ratio},
    {"StockTaking YearQuery", "StockTaking/YearQuery_Form", "StockTaking/YearQuery_Hand", RatioRow::Ratio},
};

void registerBenchmarks() {
    using Case = void (*)(benchmark::State&, int);
    const std::pair<const char*, Case> cases[] = {
        {"OpenDay_Form", OpenDay_Form}, {"OpenDay_Hand", OpenDay_Hand},     {"Save_Form", Save_Form},
        {"Save_Hand", Save_Hand},       {"YearQuery_Form", YearQuery_Form}, {"YearQuery_Hand", YearQuery_Hand},
    };
    for (int which = 0; which < 3; ++which)
        for (const auto& [name, fn] : cases)
            benchmark::RegisterBenchmark((std::string(kKinds[which]) + "/" + name).c_str(), fn, which)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
}

const bool kRegistered = (registerBenchmarks(), true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = setUpGround,
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); }});
}
