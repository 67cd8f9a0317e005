// The material return, the scrap note and the issue, return and scrap queries, driven through the real
// forms on a generated history (50,000 inbound notes of a million lines, five years, 5,000 goods, from which
// a third each became issue notes, material returns and scrap notes: about a million warehouse lines),
// against the same work written straight on SQLite with statements prepared once, side by side in one run:
//   OpenReturn   the return form opened on a day: its first stored return loaded with its lines and money
//   OpenScrap    the scrap form opened on a day: its first stored scrap note loaded with its lines
//   SaveReturn   "存盘" on a new return of 200 lines: the checks, the confirmation (answered OK), header,
//                lines and stock posting in one transaction that commits
//   SaveScrap    "存盘" on a new scrap note of 200 lines: the checks, the stock check of every goods item,
//                header, lines and stock posting in one transaction that commits
//   OutQuery, TurnQuery, BadQuery   each query over one year, the selection copied into its result table
// Saves commit as the operator's save does; each run's note is then taken back out, unmeasured. Each case
// then runs its own side once more and the other side once: both must leave the same scratch lines (a day
// opened), stored header, lines and stock (a save) or listed notes (a query), value by value, or the case
// fails. After the table, each form path's time over its hand-written twin, with both sides' commits per run.
// Run: build-rel/bench/bench_warehouse_notes
#include "history.h"
#include "ground.h"
#include "prepared.h"
#include "timings.h"

#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "warehouse/tbad_cxform.h"
#include "warehouse/tbadform.h"
#include "warehouse/tout_cxform.h"
#include "warehouse/tturn_cxform.h"
#include "warehouse/tturnform.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const history::Shape kShape = bench::scaledShape({});
const QDate kDay = history::dayOfNote(kShape, kShape.notes / 2);
constexpr int kQueryYear = 2023;
constexpr int kSaveLines = 200;
const QString kSaveQuestion = u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s;

// Answers the return's save question OK; any other box stops the run.
class BenchDialogs final : public bench::NoBoxes {
public:
    bool confirm(const QString& text) override {
        if (text != kSaveQuestion) qFatal("unexpected confirmation: %s", qPrintable(text));
        return true;
    }
};

// The inbound notes split three ways into the warehouse kinds, with their lines (quantity, price, money).
bool deriveNotes(db::Database& database, QString* error) {
    struct Kind {
        const char* name;
        const char* lines;
        int rest;
        bool priced;
    };
    const Kind kinds[] = {{"out_name", "out_all", 0, true}, {"turn_name", "turn_all", 1, true}, {"bad_name", "bad_all", 2, false}};
    db::Transaction all(database);
    for (const Kind& k : kinds) {
        db::Query header(database, u"insert into %1(code,date1,input_date,name1,input_name,store,department) "
                                   u"select code,date1,input_date,name1,input_name,store,department from in_name "
                                   u"where rowid % 3 = %2 order by rowid"_s.arg(QLatin1String(k.name)).arg(k.rest));
        const QString priced = k.priced ? u"wz_price,wz_money,"_s : QString();
        const QString pricedValues = k.priced ? u"l.wz_price,l.wz_num*l.wz_price,"_s : QString();
        db::Query lines(database, u"insert into %1(code,date1,wz_code,wz_num,%2remark,store) "
                                  u"select l.code,l.date1,l.wz_code,l.wz_num,%3l.remark,l.store from in_all l "
                                  u"join in_name h on h.code=l.code where h.rowid % 3 = %4 order by l.rowid"_s
                                      .arg(QLatin1String(k.lines), priced, pricedValues)
                                      .arg(k.rest));
        if (!header.exec() || !lines.exec()) {
            *error = header.errorText() + lines.errorText();
            return false;
        }
    }
    if (!all.commit()) {
        *error = database.lastError();
        return false;
    }
    return true;
}

struct Ground {
    BenchDialogs dialogs;
    bench::ProgramGround base{u"bench_warehouse_notes"_s};
    db::Database* database = nullptr;
    std::unique_ptr<TturnForm> turn;
    std::unique_ptr<TbadForm> bad;
    std::unique_ptr<Tout_cxForm> outQuery;
    std::unique_ptr<Tturn_cxForm> turnQuery;
    std::unique_ptr<Tbad_cxForm> badQuery;
    history::Made made;
};
Ground* g = nullptr;

qint64 count(const QString& sql, const QVariant& bound = {}) { return bench::count(*g->database, sql, bound); }

void setUpGround() {
    g->base.start(g->dialogs, QDateTime(kDay, QTime(9, 30)), [](db::Database& fresh, QString* error) {
        return history::generate(fresh, kShape, &g->made, error) && deriveNotes(fresh, error);
    });
    g->database = &g->base.database();
    g->turn = std::make_unique<TturnForm>();
    g->turn->show();
    g->bad = std::make_unique<TbadForm>();
    g->bad->show();
    g->outQuery = std::make_unique<Tout_cxForm>();
    g->outQuery->show();
    g->turnQuery = std::make_unique<Tturn_cxForm>();
    g->turnQuery->show();
    g->badQuery = std::make_unique<Tbad_cxForm>();
    g->badQuery->show();
    QCoreApplication::processEvents();
    const qint64 lines = count(u"select (select count(*) from out_all)+(select count(*) from turn_all)+"
                               u"(select count(*) from bad_all)"_s);
    std::printf("history: %lld inbound lines, %lld warehouse lines; day %s\n", static_cast<long long>(g->made.lines),
                static_cast<long long>(lines), qPrintable(kDay.toString(Qt::ISODate)));
}

using bench::Prepared;

void run(const char* sql) { bench::run(*g->database, sql); }

// The words of one of the two note kinds.
struct NoteTables {
    const char* header;
    const char* lines;
    const char* scratch;
    bool priced;
};
constexpr NoteTables kTurn{"turn_name", "turn_all", "turn1", true};
constexpr NoteTables kBad{"bad_name", "bad_all", "bad1", false};

QByteArray sqlOf(const char* pattern, const NoteTables& t) {
    QString s = QString::fromLatin1(pattern);
    s.replace(u"{header}"_s, QLatin1String(t.header)).replace(u"{lines}"_s, QLatin1String(t.lines));
    s.replace(u"{scratch}"_s, QLatin1String(t.scratch));
    s.replace(u"{price}"_s, t.priced ? u",Wz_price,Wz_money"_s : QString());
    s.replace(u"{lprice}"_s, t.priced ? u",l.wz_price"_s : QString());
    s.replace(u"{oprice}"_s, t.priced ? u",Wz_price"_s : QString());
    return s.toUtf8();
}

// What both sides leave: a note's scratch lines as they are kept (a day opened), a note as stored with the
// stock of its goods (a save), the listed notes (a query).
QByteArray scratchLines(const NoteTables& t) {
    return bench::rowsText(*g->database, QString::fromUtf8(sqlOf("select Code,Wz_code,Wz_num,Remark,Wz_name,Wz_type,Wz_unit{price} "
                                                                 "from {scratch} order by rowid", t)));
}
QByteArray storedNote(const NoteTables& t, const QString& number) {
    db::Database& d = *g->database;
    return bench::rowsText(d, QString::fromUtf8(sqlOf("select * from {header} where code=?1 order by rowid", t)), number) +
           bench::rowsText(d, QString::fromUtf8(sqlOf("select * from {lines} where code=?1 order by rowid", t)), number) +
           bench::rowsText(d, QString::fromUtf8(sqlOf("select code1,store,num from kc_name_all where code1 in (select wz_code "
                                                      "from {lines} where code=?1) order by code1,store", t)), number);
}

// ---------------------------------------------------------------------------------------------------------
// 1. Opening a note form on a day

// The day's first note shown by hand: its lines copied into the scratch table and read with their totals.
struct OpenHand {
    const NoteTables& t;
    sqlite3* h = g->database->handle();
    Prepared day{h, sqlOf("select code from {header} where date1=?1 order by rowid", t)};
    Prepared clear{h, sqlOf("delete from {scratch}", t)};
    Prepared copy{h, sqlOf("insert into {scratch}(Code,Wz_code,Wz_num,Remark,Wz_name,Wz_type,Wz_unit{oprice}) "
                           "select l.code,l.wz_code,l.wz_num,l.remark,w.name,w.shape,w.units{lprice} "
                           "from {lines} l left join wzdm w on w.rowid=(select rowid from wzdm where code=l.wz_code "
                           "order by rowid limit 1) where l.code=?1 order by l.rowid", t)};
    Prepared header{h, sqlOf("select code,date1,input_date,name1,store,\"explain\",department from {header} "
                             "where code=?1 order by rowid limit 1", t)};
    Prepared scratch{h, sqlOf("select Wz_num{price} from {scratch} order by rowid", t)};
    const QByteArray date = kDay.toString(Qt::ISODate).toUtf8();

    explicit OpenHand(const NoteTables& tables) : t(tables) {}
    int once() {
        QList<QByteArray> codes;
        day.text(1, date);
        while (day.row()) codes << day.string(0).toUtf8();
        day.reset();
        run("BEGIN");
        clear.done();
        copy.text(1, codes.value(0));
        if (!copy.done()) qFatal("copy failed");
        run("COMMIT");
        header.text(1, codes.value(0));
        if (header.row()) benchmark::DoNotOptimize(header.string(3));
        header.reset();
        double quantity = 0, money = 0;
        int lines = 0;
        while (scratch.row()) {
            quantity += scratch.real(0);
            // A line's amount is its quantity times its price: the scratch keeps none.
            if (t.priced) money += scratch.real(0) * scratch.real(1);
            ++lines;
        }
        scratch.reset();
        benchmark::DoNotOptimize(quantity + db::roundHalfEven(money, 2));
        return lines;
    }
};

void openThroughForm(benchmark::State& state, frames::DocumentEntryForm& f, const NoteTables& t) {
    {
        CommitsPerRun commits(state);
        for (auto _ : state) f.FormActivate();
    }
    const QString first = g->database ? [&] {
        db::Query q(*g->database, u"select code from %1 where date1=:id1 order by rowid limit 1"_s.arg(QLatin1String(t.header)));
        q.bind(u"id1"_s, kDay);
        return q.exec() && !q.eof() ? q.value(0).asString() : QString();
    }() : QString();
    if (f.number() != first || f.lineCount() == 0 || f.state() != frames::DocumentEntryForm::State::Saved)
        state.SkipWithError("the form did not open the day's first note");
    state.counters["lines"] = double(f.lineCount());
    bench::checkSameRows(state, [&] { return scratchLines(t); }, [&] { OpenHand(t).once(); });
}

void openByHand(benchmark::State& state, frames::DocumentEntryForm& f, const NoteTables& t) {
    OpenHand hand(t);
    int lines = 0;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) lines = hand.once();
    }
    state.counters["lines"] = lines;
    bench::checkSameRows(state, [&] { return scratchLines(t); }, [&] { f.FormActivate(); });
}

void BM_OpenReturn_Form(benchmark::State& s) { openThroughForm(s, *g->turn, kTurn); }
void BM_OpenReturn_Hand(benchmark::State& s) { openByHand(s, *g->turn, kTurn); }
void BM_OpenScrap_Form(benchmark::State& s) { openThroughForm(s, *g->bad, kBad); }
void BM_OpenScrap_Hand(benchmark::State& s) { openByHand(s, *g->bad, kBad); }

// ---------------------------------------------------------------------------------------------------------
// 2. Saving a new note of 200 lines with its posting (and, for the scrap note, its stock check)

const QString kStore = history::storeName(1);

// 200 goods items the warehouse holds at least 9 of, each line within its stock.
void fillScratch(const NoteTables& t, const QString& number) {
    db::Query clear(*g->database, u"delete from %1"_s.arg(QLatin1String(t.scratch)));
    db::Query fill(*g->database, QString::fromUtf8(sqlOf(
        "insert into {scratch}(Code,Wz_code,Wz_name,Wz_type,Wz_unit,Wz_num{price}) "
        "select :id1,w.code,w.name,w.shape,w.units,1+w.rowid%9{wprice} from wzdm w "
        "where w.rowid%20=0 and (select k.num from kc_name_all k where k.code1=w.code and k.store=:id3)>=9 "
        "order by w.rowid limit :id2", t)).replace(u"{wprice}"_s, t.priced ? u",w.ck_inprice,(1+w.rowid%9)*w.ck_inprice"_s : QString()));
    fill.bind(u"id1"_s, number).bind(u"id2"_s, kSaveLines).bind(u"id3"_s, kStore);
    if (!clear.exec() || !fill.exec()) qFatal("cannot fill the scratch lines: %s", qPrintable(fill.errorText()));
    if (count(u"select count(*) from %1"_s.arg(QLatin1String(t.scratch))) != kSaveLines) qFatal("too few goods in stock");
}

void unsave(const NoteTables& t, const QString& number, double sign) {
    db::Transaction undo(*g->database);
    db::Query reverse(*g->database, u"insert into kc_name_all(code1,store,num) select wz_code,store,round_half_even(:id2*wz_num,3) from %1 "
                                    u"where code=:id1 order by rowid on conflict(code1,store) do update "
                                    u"set num=round_half_even(num+excluded.num,3)"_s.arg(QLatin1String(t.lines)));
    db::Query lines(*g->database, u"delete from %1 where code=:id1"_s.arg(QLatin1String(t.lines)));
    db::Query header(*g->database, u"delete from %1 where code=:id1"_s.arg(QLatin1String(t.header)));
    if (!reverse.bind(u"id1"_s, number).bind(u"id2"_s, -sign).exec() || !lines.bind(u"id1"_s, number).exec() ||
        !header.bind(u"id1"_s, number).exec())
        qFatal("cannot take the note back out");
    fillScratch(t, number);
    if (!undo.commit()) qFatal("cannot take the note back out");
}

// The day's next number: one past its highest (a kind's notes of a day need not be numbered 1 on, since the
// inbound notes are split between the kinds).
QString newNumber(const NoteTables& t) {
    const qint64 last = count(u"select ifnull(max(cast(substr(code,7) as integer)),0) from %1 where date1=:id1 and "
                              u"code glob '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'"_s.arg(QLatin1String(t.header)), kDay);
    return history::noteNumber(kDay, int(last) + 1);
}

// The note before its save: its number and header given, its lines shown and totalled.
void readyNote(frames::DocumentEntryForm& f, const QString& number) {
    f.setNumber(number);
    f.comboBox(u"departmentBox"_s)->setEditText(history::departmentOfBuyer(1));
    f.comboBox(u"name1Box"_s)->setEditText(history::buyerName(1));
    f.comboBox(u"storeBox"_s)->setEditText(kStore);
    f.refreshLines();
    f.All_money11();
}

// A new note on the form, its lines in the scratch table, ready to be saved; its number.
QString startNote(frames::DocumentEntryForm& f, const NoteTables& t) {
    f.FormActivate();
    f.appendBitBtnClick();
    const QString number = f.number();
    fillScratch(t, number);
    readyNote(f, number);
    return number;
}

// The same save by hand: the checks (and the scrap note's stock check), then header, lines, posting and the
// emptied scratch lines in one transaction, and the day's next number found.
struct SaveHand {
    const NoteTables& t;
    const double sign;
    sqlite3* h = g->database->handle();
    const QString n = newNumber(t);
    const QByteArray number = n.toUtf8(), store = kStore.toUtf8(), day = kDay.toString(Qt::ISODate).toUtf8();
    const QByteArray person = history::buyerName(1).toUtf8(), department = history::departmentOfBuyer(1).toUtf8();
    // A saved number containing the typed one refuses it, as the form tests it.
    Prepared numberSaved{h, sqlOf("select 1 from {header} where instr(upper(code), ?1) > 0 limit 1", t)};
    Prepared userunit{h, "select username from userunit order by rowid limit 1"};
    Prepared lineCount{h, sqlOf("select count(*) from {scratch}", t)};
    Prepared stockCheck{h, sqlOf("select l.Wz_code from {scratch} l where l.Wz_code is not null group by l.Wz_code "
                                 "having round(sum(l.Wz_num),3) > ifnull((select round(k.num,3) from kc_name_all k "
                                 "where k.code1=l.Wz_code and k.store=?1),0) limit 1", t)};
    bench::GoodsCheck goods{h, QString::fromLatin1(t.scratch)};
    Prepared dropLines{h, sqlOf("delete from {lines} where code=?1", t)};
    Prepared dropHeader{h, sqlOf("delete from {header} where code=?1", t)};
    Prepared scratch{h, sqlOf("select Wz_code,Wz_num,Remark{price} from {scratch} order by rowid", t)};
    Prepared header{h, sqlOf("insert into {header}(code,date1,input_date,name1,input_name,store,\"explain\",department) "
                             "values(?1,?2,?3,?4,?5,?6,?7,?8)", t)};
    Prepared line{h, t.priced ? "insert into turn_all(code,date1,wz_code,wz_num,remark,store,wz_price,wz_money) "
                                "values(?1,?2,?3,?4,?5,?6,?7,?8)"
                              : "insert into bad_all(code,date1,wz_code,wz_num,remark,store) values(?1,?2,?3,?4,?5,?6)"};
    Prepared post{h, sqlOf("insert into kc_name_all(code1,store,num) select wz_code,?2,round_half_even(?3*wz_num,3) from {lines} where code=?1 "
                           "order by rowid on conflict(code1,store) do update set num=round_half_even(num+excluded.num,3)", t)};
    Prepared clear{h, sqlOf("delete from {scratch}", t)};
    Prepared next{h, sqlOf("select code from {header} where date1=?1 and code glob '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' "
                           "order by code desc limit 1", t)};

    SaveHand(const NoteTables& tables, double s) : t(tables), sign(s) {}
    bool once() {
        numberSaved.text(1, number.toUpper());
        const bool exists = numberSaved.row();
        numberSaved.reset();
        QByteArray entryPerson;
        if (userunit.row()) entryPerson = userunit.string(0).toUtf8();
        userunit.reset();
        const bool noLines = !lineCount.row() || lineCount.real(0) == 0;
        lineCount.reset();
        if (exists || noLines || person.isEmpty() || department.isEmpty()) qFatal("the save checks refused");
        if (goods.refuses()) qFatal("the goods check refused");
        if (!t.priced) {
            stockCheck.text(1, store);
            if (stockCheck.row()) qFatal("the stock check refused");
            stockCheck.reset();
        }
        run("BEGIN");
        struct Line {
            QByteArray goods, remark;
            double num, price;
        };
        std::vector<Line> lines;
        while (scratch.row()) {
            lines.push_back({scratch.string(0).toUtf8(), scratch.string(2).toUtf8(), scratch.real(1),
                             t.priced ? scratch.real(3) : 0.0});
        }
        scratch.reset();
        dropLines.text(1, number).done();
        dropHeader.text(1, number).done();
        header.text(1, number).text(2, day).text(3, day).text(4, person).text(5, entryPerson).text(6, store);
        header.text(7, {}).text(8, department);
        bool ok = header.done();
        for (const Line& l : lines) {
            line.text(1, number).text(2, day).text(3, l.goods).number(4, l.num).text(5, l.remark).text(6, store);
            if (t.priced) line.number(7, l.price).number(8, db::Currency::fromDouble(l.num * l.price).toDouble());
            ok = ok && line.done();
        }
        ok = ok && post.text(1, number).text(2, store).number(3, sign).done();
        ok = ok && clear.done();
        run(ok ? "COMMIT" : "ROLLBACK");
        next.text(1, day);
        if (next.row()) benchmark::DoNotOptimize(next.string(0));
        next.reset();
        return ok;
    }
};

void saveThroughForm(benchmark::State& state, frames::DocumentEntryForm& f, const NoteTables& t, double sign) {
    const QString number = startNote(f, t);
    bool saved = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            f.okBitBtnClick();
            commits.unmeasured([&] {
                saved = saved && count(u"select count(*) from %1 where code=:id1"_s.arg(QLatin1String(t.lines)), number) == kSaveLines;
                unsave(t, number, sign);
                readyNote(f, number);
            });
        }
    }
    if (!saved) state.SkipWithError("the form did not save the note");
    bench::checkSameWork(state, [&] { return storedNote(t, number); }, [&] { f.okBitBtnClick(); },
                         [&] { SaveHand(t, sign).once(); }, [&] {
                             unsave(t, number, sign);
                             readyNote(f, number);
                         });
}

void saveByHand(benchmark::State& state, frames::DocumentEntryForm& f, const NoteTables& t, double sign) {
    SaveHand hand(t, sign);
    fillScratch(t, hand.n);
    bool saved = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            const bool ok = hand.once();
            commits.unmeasured([&] {
                saved = saved && ok &&
                        count(u"select count(*) from %1 where code=:id1"_s.arg(QLatin1String(t.lines)), hand.n) == kSaveLines;
                unsave(t, hand.n, sign);
            });
        }
    }
    if (!saved) state.SkipWithError("the note was not saved");
    bench::checkSameWork(state, [&] { return storedNote(t, hand.n); }, [&] { hand.once(); }, [&] {
        startNote(f, t);
        f.okBitBtnClick();
    }, [&] { unsave(t, hand.n, sign); });
}

void BM_SaveReturn_Form(benchmark::State& s) { saveThroughForm(s, *g->turn, kTurn, +1); }
void BM_SaveReturn_Hand(benchmark::State& s) { saveByHand(s, *g->turn, kTurn, +1); }
void BM_SaveScrap_Form(benchmark::State& s) { saveThroughForm(s, *g->bad, kBad, -1); }
void BM_SaveScrap_Hand(benchmark::State& s) { saveByHand(s, *g->bad, kBad, -1); }

// ---------------------------------------------------------------------------------------------------------
// 3. Each query over one year

qint64 notesOfYear(const char* header) {
    db::Query q(*g->database, u"select count(*) from %1 where date1>=:id1 and date1<:id2"_s.arg(QLatin1String(header)));
    q.bind(u"id1"_s, QDate(kQueryYear, 1, 1)).bind(u"id2"_s, QDate(kQueryYear + 1, 1, 1));
    if (!q.exec()) qFatal("cannot count the year's notes");
    return q.value(0).asInteger();
}

QByteArray listedNotes(const char* result) {
    return bench::rowsText(*g->database, u"select Code,Date1,Store,department,Name1 from %1 order by rowid"_s.arg(QLatin1String(result)));
}

void yearChosen(frames::DocumentQueryForm& f) {
    f.FormActivate();
    f.DateTimePicker1->setDateTime(QDateTime(QDate(kQueryYear, 1, 1), QTime(9, 30)));
    f.DateTimePicker2->setDateTime(QDateTime(QDate(kQueryYear, 12, 31), QTime(9, 30)));
}

// The year's notes copied into the result table by one statement.
struct QueryHand : bench::YearCopy {
    QueryHand(const char* header, const char* result)
        : YearCopy(*g->database, QByteArray("delete from ") + result,
                   QByteArray("insert into ") + result + "(Code,Date1,Store,department,Name1) "
                   "select code,date1,store,department,name1 from " + header +
                   " where (date1>=?1) and (date1<?2) order by code, rowid",
                   kQueryYear) {}
};

void queryThroughForm(benchmark::State& state, frames::DocumentQueryForm& f, const char* header, const char* result) {
    yearChosen(f);
    {
        CommitsPerRun commits(state);
        for (auto _ : state) f.findBitBtnClick();
    }
    if (f.resultCount() != notesOfYear(header)) state.SkipWithError("the query did not list the year's notes");
    state.counters["notes"] = double(notesOfYear(header));
    bench::checkSameRows(state, [&] { return listedNotes(result); }, [&] { QueryHand(header, result).once(); });
}

void queryByHand(benchmark::State& state, frames::DocumentQueryForm& f, const char* header, const char* result) {
    QueryHand hand(header, result);
    {
        CommitsPerRun commits(state);
        for (auto _ : state) hand.once();
    }
    if (count(QString::fromLatin1("select count(*) from ") + QLatin1String(result)) != notesOfYear(header))
        state.SkipWithError("the year's notes were not copied");
    bench::checkSameRows(state, [&] { return listedNotes(result); }, [&] {
        yearChosen(f);
        f.findBitBtnClick();
    });
}

void BM_OutQuery_Form(benchmark::State& s) { queryThroughForm(s, *g->outQuery, "out_name", "out_cx"); }
void BM_OutQuery_Hand(benchmark::State& s) { queryByHand(s, *g->outQuery, "out_name", "out_cx"); }
void BM_TurnQuery_Form(benchmark::State& s) { queryThroughForm(s, *g->turnQuery, "turn_name", "turn_cx"); }
void BM_TurnQuery_Hand(benchmark::State& s) { queryByHand(s, *g->turnQuery, "turn_name", "turn_cx"); }
void BM_BadQuery_Form(benchmark::State& s) { queryThroughForm(s, *g->badQuery, "bad_name", "bad_cx"); }
void BM_BadQuery_Hand(benchmark::State& s) { queryByHand(s, *g->badQuery, "bad_name", "bad_cx"); }

constexpr RatioRow kRatios[] = {
    {"OpenReturn", "BM_OpenReturn_Form", "BM_OpenReturn_Hand", RatioRow::Ratio},
    {"OpenScrap", "BM_OpenScrap_Form", "BM_OpenScrap_Hand", RatioRow::Ratio},
    {"SaveReturn (200 lines)", "BM_SaveReturn_Form", "BM_SaveReturn_Hand", RatioRow::Ratio},
    {"SaveScrap (200 lines)", "BM_SaveScrap_Form", "BM_SaveScrap_Hand", RatioRow::Ratio},
    {"OutQuery", "BM_OutQuery_Form", "BM_OutQuery_Hand", RatioRow::Ratio},
    {"TurnQuery", "BM_TurnQuery_Form", "BM_TurnQuery_Hand", RatioRow::Ratio},
    {"BadQuery", "BM_BadQuery_Form", "BM_BadQuery_Hand", RatioRow::Ratio},
};

}  // namespace

BENCHMARK(BM_OpenReturn_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenReturn_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenScrap_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenScrap_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveReturn_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveReturn_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveScrap_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveScrap_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OutQuery_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OutQuery_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TurnQuery_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TurnQuery_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BadQuery_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BadQuery_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = setUpGround,
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); }});
}
