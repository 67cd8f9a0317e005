// The sales slip and the sales query, driven through the real forms on a history of 50,000 slips (about a
// million lines, five years, 5,000 goods), against the same work written straight on SQLite with statements
// prepared once, side by side in one run:
//   OpenDay    the slip form opened on a day: the day's first number, its first stored slip loaded with its
//              lines and their amounts
//   SaveSlip   "存盘" on a new slip of 200 lines: the checks, header, lines and stock posting in one
//              transaction that commits
//   YearQuery  the sales query over one year: every slip of the year with its customer and its amount summed
//              from its lines (some of them at a rate of 0 or none, which is no discount), copied into
//              show_cx; each side's rows are checked against the other's
// Saves commit as the operator's save does; each run's slip is then taken back out, unmeasured. Each case
// then runs its own side once more and the other side once: both must leave the same scratch lines (a day
// opened) or stored header, lines and stock (a save), value by value, or the case fails. After the table,
// each form path's time over its hand-written twin, with both sides' commits per run.
// Run: build-rel/bench/bench_sales
#include "history.h"
#include "ground.h"
#include "prepared.h"
#include "timings.h"

#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "sales/cshow.h"
#include "sales/cshow_cx.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The inbound side only supplies goods, warehouses and staff here.
const history::Shape kInbound{.notes = 500};
const history::Shape kSlips = bench::scaledShape({});
const QDate kDay = history::dayOfNote(kSlips, kSlips.notes / 2);
constexpr int kQueryYear = 2023;
constexpr int kSaveLines = 200;

struct Ground {
    bench::NoBoxes dialogs;
    bench::ProgramGround base{u"bench_sales"_s};
    db::Database* database = nullptr;
    std::unique_ptr<TshowForm> slip;
    std::unique_ptr<Tshow_cxForm> query;
    history::Made made;
};
Ground* g = nullptr;

// Some lines of the query's year, off the opened day, carry a discount rate of 0 or none, as older slips may:
// they count as undiscounted.
bool undiscountedRates(db::Database& database, QString* error) {
    db::Query q(database, u"update show_all set rate=case when rowid % 2 = 0 then 0 else null end, "
                          u"wz_money=round(wz_num*wz_price, 2) where rowid % 23 = 0 and date1>=:id1 and date1<:id2 "
                          u"and date1<>:id3"_s);
    q.bind(u"id1"_s, QDate(kQueryYear, 1, 1)).bind(u"id2"_s, QDate(kQueryYear + 1, 1, 1)).bind(u"id3"_s, kDay);
    if (q.exec()) return true;
    if (error) *error = q.errorText();
    return false;
}

void setUpGround() {
    g->base.start(g->dialogs, QDateTime(kDay, QTime(9, 30)), [](db::Database& fresh, QString* error) {
        return history::generate(fresh, kInbound, nullptr, error) && history::generateSales(fresh, kSlips, &g->made, error) &&
               undiscountedRates(fresh, error);
    });
    g->database = &g->base.database();
    g->slip = std::make_unique<TshowForm>();
    g->slip->show();
    g->query = std::make_unique<Tshow_cxForm>();
    g->query->show();
    g->query->FormActivate();
    g->query->DateTimePicker1->setDateTime(QDateTime(QDate(kQueryYear, 1, 1), QTime(9, 30)));
    g->query->DateTimePicker2->setDateTime(QDateTime(QDate(kQueryYear, 12, 31), QTime(9, 30)));
    QCoreApplication::processEvents();
    std::printf("history: %lld slips, %lld lines in %.1f s; day %s\n", static_cast<long long>(g->made.notes),
                static_cast<long long>(g->made.lines), g->made.seconds, qPrintable(kDay.toString(Qt::ISODate)));
}

using bench::Prepared;

void run(const char* sql) { bench::run(*g->database, sql); }

qint64 count(const QString& sql, const QVariant& bound = {}) { return bench::count(*g->database, sql, bound); }

// What both sides leave: the slip's scratch lines as kept (a day opened), the slip as stored with the stock
// of its goods (a save).
QByteArray slipLines() {
    return bench::rowsText(*g->database, u"select Code,Wz_code,Wz_num,Wz_price,Rate,Remark,Wz_name,Wz_type,Wz_unit,All_money,"
                                         u"Wz_money from show1 order by rowid"_s);
}
QByteArray storedSlip(const QString& number) {
    db::Database& d = *g->database;
    return bench::rowsText(d, u"select * from show_name where code=?1 order by rowid"_s, number) +
           bench::rowsText(d, u"select * from show_all where code=?1 order by rowid"_s, number) +
           bench::rowsText(d, u"select code1,store,num from kc_name_all where code1 in (select wz_code from show_all "
                              u"where code=?1) order by code1,store"_s, number);
}

// ---------------------------------------------------------------------------------------------------------
// 1. Opening the slip on a day

// The day's first slip shown by hand: its lines copied into the scratch table with their amounts, its header
// and customer read, the lines read as the totals read them.
struct OpenDayHand {
    sqlite3* h = g->database->handle();
    Prepared day{h, "select code from show_name where (date1=?1) and (type1=?2) order by rowid"};
    Prepared clear{h, "delete from show1"};
    Prepared copy{h, "insert into show1(Code,Wz_code,Wz_num,Wz_price,Rate,Remark,Wz_name,Wz_type,Wz_unit,All_money,Wz_money) "
                     "select l.code,l.wz_code,l.wz_num,l.wz_price,l.rate,l.remark,w.name,w.shape,w.units,"
                     "l.wz_num*l.wz_price,round(l.wz_num*l.wz_price*l.rate)/100 "
                     "from show_all l left join wzdm w on w.rowid=(select rowid from wzdm where code=l.wz_code "
                     "order by rowid limit 1) where l.code=?1 order by l.rowid"};
    Prepared header{h, "select code,date1,input_date,name1,store,xfdm,\"explain\",department,sfk,check_code,sk_name "
                       "from show_name where code=?1 order by rowid limit 1"};
    Prepared customer{h, "select unitname from xfdm where code=?1 order by rowid limit 1"};
    Prepared scratch{h, "select Wz_num,Wz_price,Rate from show1 order by rowid"};
    const QByteArray date = kDay.toString(Qt::ISODate).toUtf8(), word = QByteArray("销售");

    int once() {
        QList<QByteArray> codes;
        day.text(1, date).text(2, word);
        while (day.row()) codes << day.string(0).toUtf8();
        day.reset();
        run("BEGIN");
        clear.done();
        copy.text(1, codes.value(0));
        if (!copy.done()) qFatal("copy failed");
        run("COMMIT");
        header.text(1, codes.value(0));
        QString xfdm;
        if (header.row()) xfdm = header.string(5);
        header.reset();
        customer.text(1, xfdm.toUtf8());
        if (customer.row()) benchmark::DoNotOptimize(customer.string(0));
        customer.reset();
        double after = 0, before = 0;
        int lines = 0;
        while (scratch.row()) {
            before += scratch.real(0) * scratch.real(1);
            after += scratch.real(0) * scratch.real(1) * scratch.real(2) / 100;
            ++lines;
        }
        scratch.reset();
        benchmark::DoNotOptimize(db::roundHalfEven(after, 2) + db::roundHalfEven(before, 2));
        return lines;
    }
};

void BM_OpenDay_Form(benchmark::State& state) {
    TshowForm& f = *g->slip;
    const QString first = history::noteNumber(kDay, 1);
    {
        CommitsPerRun commits(state);
        for (auto _ : state) f.FormActivate();
    }
    if (f.number() != first || f.lineCount() == 0 || f.state() != frames::DocumentEntryForm::State::Saved)
        state.SkipWithError("the form did not open the day's first slip");
    state.counters["lines"] = double(f.lineCount());
    bench::checkSameRows(state, slipLines, [] { OpenDayHand().once(); });
}

void BM_OpenDay_Hand(benchmark::State& state) {
    OpenDayHand hand;
    int lines = 0;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) lines = hand.once();
    }
    state.counters["lines"] = lines;
    bench::checkSameRows(state, slipLines, [] { g->slip->FormActivate(); });
}

// ---------------------------------------------------------------------------------------------------------
// 2. Saving a new slip of 200 lines with its posting

const QString kCustomer = history::customerName(1);

void fillScratch(const QString& number) {
    db::Query clear(*g->database, u"delete from show1"_s);
    db::Query fill(*g->database,
                   u"insert into show1(Code,Wz_code,Wz_name,Wz_type,Wz_unit,Wz_num,Wz_price,Rate,All_money,Wz_money) "
                   u"select :id1,code,name,shape,units,1+rowid%9,ck_show,100,(1+rowid%9)*ck_show,(1+rowid%9)*ck_show "
                   u"from wzdm where rowid%25=0 order by rowid limit :id2"_s);
    fill.bind(u"id1"_s, number).bind(u"id2"_s, kSaveLines);
    if (!clear.exec() || !fill.exec()) qFatal("cannot fill the scratch lines");
}

void unsave(const QString& number) {
    db::Transaction undo(*g->database);
    db::Query reverse(*g->database, u"insert into kc_name_all(code1,store,num) select wz_code,store,round_half_even(wz_num,3) from show_all "
                                    u"where code=:id1 order by rowid on conflict(code1,store) do update "
                                    u"set num=round_half_even(num+excluded.num,3)"_s);
    db::Query lines(*g->database, u"delete from show_all where code=:id1"_s);
    db::Query header(*g->database, u"delete from show_name where code=:id1"_s);
    if (!reverse.bind(u"id1"_s, number).exec() || !lines.bind(u"id1"_s, number).exec() ||
        !header.bind(u"id1"_s, number).exec())
        qFatal("cannot take the slip back out");
    fillScratch(number);
    if (!undo.commit()) qFatal("cannot take the slip back out");
}

QString newNumber() { return history::noteNumber(kDay, history::notesOnDay(kSlips, kDay) + 1); }

// The slip before its save: its number and header given, its lines shown and totalled.
void readySlip(const QString& number) {
    TshowForm& f = *g->slip;
    f.setNumber(number);
    f.comboBox(u"departmentBox"_s)->setEditText(history::departmentOfBuyer(1));
    f.comboBox(u"name1Box"_s)->setEditText(history::buyerName(1));
    f.comboBox(u"storeBox"_s)->setEditText(history::storeName(1));
    f.lineEdit(u"xfmcEdit"_s)->setText(kCustomer);
    f.comboBox(u"sfkBox"_s)->setEditText(u"现金"_s);
    f.refreshLines();
    f.All_money11();
}

// A new slip on the form, its lines in the scratch table, ready to be saved; its number.
QString startSlip() {
    TshowForm& f = *g->slip;
    f.FormActivate();
    f.appendBitBtnClick();
    const QString number = f.number();
    fillScratch(number);
    readySlip(number);
    return number;
}

// The same save by hand: the checks, then header, lines, posting and the emptied scratch lines in one
// transaction, and the day's next number found.
struct SaveSlipHand {
    sqlite3* h = g->database->handle();
    const QString n = newNumber();
    const QByteArray number = n.toUtf8(), store = history::storeName(1).toUtf8(), day = kDay.toString(Qt::ISODate).toUtf8();
    Prepared numberStored{h, "select 1 from show_name where upper(code)=?1 limit 1"};
    Prepared userunit{h, "select username from userunit order by rowid limit 1"};
    Prepared lineCount{h, "select count(*) from show1"};
    Prepared partner{h, "select code from xfdm where unitname=?1 order by rowid limit 1"};
    bench::GoodsCheck goods{h, u"show1"_s};
    Prepared dropLines{h, "delete from show_all where code=?1"};
    Prepared dropHeader{h, "delete from show_name where code=?1"};
    Prepared amounts{h, "select Wz_num,Wz_price,Rate from show1 order by rowid"};
    Prepared header{h, "insert into show_name(code,date1,input_date,name1,input_name,store,xfdm,\"explain\",department,"
                       "sfk,check_code,sk_name,wz_money,type1) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14)"};
    // The scratch lines stored by one statement, each line's amount to 0.01 after its discount (none: 100).
    Prepared lines{h, "insert into show_all(code,date1,wz_code,wz_num,wz_price,rate,wz_money,remark,store,type1) "
                      "select ?1,?2,Wz_code,Wz_num,Wz_price,case when coalesce(Rate,0)=0 then 100 else Rate end,round_half_even(Wz_num*Wz_price*case when coalesce(Rate,0)=0 then 100 else Rate end,0)/100.0,"
                      "Remark,?3,?4 from show1 order by rowid"};
    Prepared post{h, "insert into kc_name_all(code1,store,num) select wz_code,?2,round_half_even(-wz_num,3) from show_all where code=?1 "
                     "and type1=?3 order by rowid on conflict(code1,store) do update set num=round_half_even(num+excluded.num,3)"};
    Prepared clear{h, "delete from show1"};
    Prepared next{h, "select code from show_name where date1=?1 and code glob '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' "
                     "order by code desc limit 1"};
    const QByteArray word = QByteArray("销售");

    bool once() {
        numberStored.text(1, number.toUpper());
        const bool exists = numberStored.row();
        numberStored.reset();
        QByteArray entryPerson;
        if (userunit.row()) entryPerson = userunit.string(0).toUtf8();
        userunit.reset();
        const bool noLines = !lineCount.row() || lineCount.real(0) == 0;
        lineCount.reset();
        partner.text(1, kCustomer.toUtf8());
        QByteArray code;
        if (partner.row()) code = partner.string(0).toUtf8();
        partner.reset();
        if (exists || noLines || code.isEmpty()) qFatal("the save checks refused");
        if (goods.refuses()) qFatal("the goods check refused");
        run("BEGIN");
        double total = 0;
        while (amounts.row()) total += amounts.real(0) * amounts.real(1) * (amounts.real(2) == 0 ? 100 : amounts.real(2)) / 100;
        amounts.reset();
        dropLines.text(1, number).done();
        dropHeader.text(1, number).done();
        header.text(1, number).text(2, day).text(3, day).text(4, history::buyerName(1).toUtf8()).text(5, entryPerson);
        header.text(6, store).text(7, code).text(8, {}).text(9, history::departmentOfBuyer(1).toUtf8());
        header.text(10, QByteArray("现金")).text(11, {}).text(12, {}).number(13, db::roundHalfEven(total, 2)).text(14, word);
        bool ok = header.done() && lines.text(1, number).text(2, day).text(3, store).text(4, word).done();
        ok = ok && post.text(1, number).text(2, store).text(3, word).done();
        ok = ok && clear.done();
        run(ok ? "COMMIT" : "ROLLBACK");
        next.text(1, day);
        if (next.row()) benchmark::DoNotOptimize(next.string(0));
        next.reset();
        return ok;
    }
};

void BM_SaveSlip_Form(benchmark::State& state) {
    TshowForm& f = *g->slip;
    const QString number = startSlip();
    if (number != newNumber()) return state.SkipWithError("not the day's next number");
    bool stored = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            f.okBitBtnClick();
            commits.unmeasured([&] {
                stored = stored && count(u"select count(*) from show_all where code=:id1"_s, number) == kSaveLines;
                unsave(number);
                readySlip(number);
            });
        }
    }
    if (!stored) state.SkipWithError("the form did not store the slip");
    bench::checkSameWork(state, [&] { return storedSlip(number); }, [&] { f.okBitBtnClick(); },
                         [] { SaveSlipHand().once(); }, [&] {
                             unsave(number);
                             readySlip(number);
                         });
}

void BM_SaveSlip_Hand(benchmark::State& state) {
    SaveSlipHand hand;
    fillScratch(hand.n);
    bool stored = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            const bool ok = hand.once();
            commits.unmeasured([&] {
                stored = stored && ok && count(u"select count(*) from show_all where code=:id1"_s, hand.n) == kSaveLines;
                unsave(hand.n);
            });
        }
    }
    if (!stored) state.SkipWithError("the slip was not stored");
    bench::checkSameWork(state, [&] { return storedSlip(hand.n); }, [&] { hand.once(); }, [] {
        startSlip();
        g->slip->okBitBtnClick();
    }, [&] { unsave(hand.n); });
}

// ---------------------------------------------------------------------------------------------------------
// 3. The sales query over one year

qint64 slipsOfYear() {
    db::Query q(*g->database, u"select count(*) from show_name where date1>=:id1 and date1<:id2"_s);
    q.bind(u"id1"_s, QDate(kQueryYear, 1, 1)).bind(u"id2"_s, QDate(kQueryYear + 1, 1, 1));
    if (!q.exec()) qFatal("cannot count the year's slips");
    return q.value(0).asInteger();
}

// Both sides must list the same slips with the same figures.
QByteArray yearQueryRows() {
    return bench::rowsText(*g->database, u"select Code,Date1,Xfmc,Money1,Name1,Store from show_cx order by rowid"_s);
}

// Each slip's amount summed from its own lines through the lines' code index: faster than grouping every
// line of the year (the lines of a year are a fifth of the table, read twice over by a grouping). A rate of 0
// or none is no discount; the sum is the slip's total, rounded half to even to the cent once.
struct YearQueryHand : bench::YearCopy {
    YearQueryHand()
        : YearCopy(*g->database, "delete from show_cx",
                   "insert into show_cx(Code,Date1,Xfmc,Money1,Name1,Store) "
                   "select h.code,h.date1,(select p.unitname from xfdm p where p.code=h.xfdm order by p.rowid limit 1),"
                   "(select round_half_even(sum(l.wz_num*l.wz_price*(case when coalesce(l.rate,0)=0 then 100 else l.rate end)/100),2) "
                   "from show_all l where l.code=h.code),"
                   "h.name1,h.store from show_name h "
                   "where (h.date1>=?1) and (h.date1<?2) order by h.code, h.rowid",
                   kQueryYear) {}
};

void BM_YearQuery_Form(benchmark::State& state) {
    Tshow_cxForm& f = *g->query;
    bench::measure(state, [&] { f.findBitBtnClick(); });
    if (f.resultCount() != slipsOfYear()) state.SkipWithError("the query did not list the year's slips");
    state.counters["slips"] = double(slipsOfYear());
    bench::checkSameRows(state, yearQueryRows, [] { YearQueryHand().once(); });
}

void BM_YearQuery_Hand(benchmark::State& state) {
    YearQueryHand hand;
    bench::measure(state, [&] { hand.once(); });
    if (count(u"select count(*) from show_cx"_s) != slipsOfYear()) state.SkipWithError("the year's slips were not copied");
    bench::checkSameRows(state, yearQueryRows, [] { g->query->findBitBtnClick(); });
}

constexpr RatioRow kRatios[] = {
    {"OpenDay", "BM_OpenDay_Form", "BM_OpenDay_Hand", RatioRow::Ratio},
    {"SaveSlip (200 lines)", "BM_SaveSlip_Form", "BM_SaveSlip_Hand", RatioRow::Ratio},
    {"YearQuery", "BM_YearQuery_Form", "BM_YearQuery_Hand", RatioRow::Ratio},
};

}  // namespace

BENCHMARK(BM_OpenDay_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenDay_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveSlip_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveSlip_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_YearQuery_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_YearQuery_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = setUpGround,
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); }});
}
