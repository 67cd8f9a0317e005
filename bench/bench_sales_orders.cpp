// The sales return and the sales order, driven through the real forms on a history of 50,000 slips (about a
// million lines) with a sales order for every fifth slip and a return for every tenth, against the same work
// written straight on SQLite with statements prepared once, side by side in one run:
//   OpenReturnDay  the return form opened on a day: the day's first number, its first saved return loaded
//                  with its lines and their amounts
//   TakeOver       one of the customer's slips of 200 lines taken over into the return's lines
//   SaveReturn     "存盘" on that return: checks, header, lines, in_tk cleared and the stock posted in one
//                  transaction that commits
//   SaveOrder      "存盘" on a new order of 200 lines: checks, header and lines, no posting
// Each run's document is then taken back out, unmeasured. Each case then runs its own side once more and the
// other side once: both must leave the same scratch lines (a day opened, a slip taken over) or the same stored
// header, lines and stock (a save), value by value, or the case fails. After the table, each form path's time
// over its hand-written twin, with both sides' commits per run.
// Run: build-rel/bench/bench_sales_orders
#include "ground.h"
#include "history.h"
#include "prepared.h"
#include "timings.h"

#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "sales/creshow.h"
#include "sales/ctoxf.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const history::Shape kInbound{.notes = 500};
const history::Shape kSlips = bench::scaledShape({});
const QDate kDay = history::dayOfNote(kSlips, kSlips.notes / 2);
constexpr int kLines = 200;
// The customer's slip of 200 lines the return takes over.
const QString kBigSlip = u"9912310001"_s;
const QString kCustomer = history::customerName(1);

struct Ground {
    bench::NoBoxes dialogs;
    bench::ProgramGround base{u"bench_sales_orders"_s};
    db::Database* database = nullptr;
    std::unique_ptr<TtoxfForm> ret;
    std::unique_ptr<TreshowForm> order;
    history::Made made;
};
Ground* g = nullptr;

// Orders and returns over the generated slips, made by statement: an order of every fifth slip and a return
// of every tenth (numbered "toxf" + the slip's number), with their slips' lines, and the big slip.
bool generateOrdersAndReturns(db::Database& database, QString* error) {
    const char* statements[] = {
        "insert into reshow_name(code,date1,input_date,name1,xfdm,department,wz_money,status) "
        "select code,date1,date1,name1,xfdm,department,wz_money,case when rowid%2=0 then '已完成' else '未完成' end "
        "from show_name where rowid%5=0 order by rowid",
        "insert into reshow_all(code,date1,wz_code,wz_num,wz_price,rate,wz_money) "
        "select l.code,l.date1,l.wz_code,l.wz_num,l.wz_price,l.rate,l.wz_money from show_all l "
        "where l.code in (select code from reshow_name) order by l.rowid",
        "insert into toxf_name(code,date1,input_date,name1,store,xfdm,show_code,department,all_money) "
        "select 'toxf'||code,date1,date1,name1,store,xfdm,code,department,wz_money from show_name "
        "where rowid%10=0 order by rowid",
        "insert into toxf_all(code,date1,wz_code,wz_num,wz_price,rate,store,wz_money,all_money) "
        "select 'toxf'||l.code,l.date1,l.wz_code,l.wz_num,l.wz_price,l.rate,l.store,l.wz_money,l.wz_money "
        "from show_all l where 'toxf'||l.code in (select code from toxf_name) order by l.rowid",
    };
    db::Transaction made(database);
    for (const char* sql : statements) {
        db::Query q(database, QString::fromUtf8(sql));
        if (!q.exec()) {
            if (error) *error = q.errorText();
            return false;
        }
    }
    db::Query slip(database, u"insert into show_name(code,date1,xfdm,store,type1) values(:id1,'1999-12-31',:id2,:id3,'销售')"_s);
    db::Query lines(database, u"insert into show_all(code,date1,wz_code,wz_num,wz_price,rate,wz_money,store,type1) "
                              u"select :id1,'1999-12-31',code,1+rowid%7,ck_show,90,0,:id2,'销售' from wzdm "
                              u"where rowid%20=0 order by rowid limit :id3"_s);
    slip.bind(u"id1"_s, kBigSlip).bind(u"id2"_s, history::customerCode(1)).bind(u"id3"_s, history::storeName(1));
    lines.bind(u"id1"_s, kBigSlip).bind(u"id2"_s, history::storeName(1)).bind(u"id3"_s, kLines);
    if (!slip.exec() || !lines.exec()) {
        if (error) *error = slip.errorText() + lines.errorText();
        return false;
    }
    return made.commit();
}

void setUpGround() {
    g->base.start(g->dialogs, QDateTime(kDay, QTime(9, 30)), [](db::Database& fresh, QString* error) {
        return history::generate(fresh, kInbound, nullptr, error) &&
               history::generateSales(fresh, kSlips, &g->made, error) && generateOrdersAndReturns(fresh, error);
    });
    g->database = &g->base.database();
    g->ret = std::make_unique<TtoxfForm>();
    g->ret->show();
    g->order = std::make_unique<TreshowForm>();
    g->order->show();
    QCoreApplication::processEvents();
    std::printf("history: %lld slips, %lld lines in %.1f s; day %s\n", static_cast<long long>(g->made.notes),
                static_cast<long long>(g->made.lines), g->made.seconds, qPrintable(kDay.toString(Qt::ISODate)));
}

using bench::Prepared;

void run(const char* sql) { bench::run(*g->database, sql); }

qint64 count(const QString& sql, const QVariant& bound = {}) { return bench::count(*g->database, sql, bound); }

// The header a saving form is given: the first salesperson, the first warehouse, the first customer.
void fillHeader(frames::DocumentEntryForm& f, const QString& number, bool withStore) {
    f.setNumber(number);
    f.comboBox(u"departmentBox"_s)->setEditText(history::departmentOfBuyer(1));
    f.comboBox(u"name1Box"_s)->setEditText(history::buyerName(1));
    if (withStore) f.comboBox(u"storeBox"_s)->setEditText(history::storeName(1));
    f.lineEdit(u"xfmcEdit"_s)->setText(kCustomer);
}

// What both sides leave: the return's scratch lines as they are kept (a day opened, a slip taken over), a
// document as stored with the stock of its goods (a save).
QByteArray returnLines() {
    return bench::rowsText(*g->database, u"select Code,Wz_code,Wz_num,Wz_price,Rate,Remark,Wz_name,Wz_type,Wz_unit "
                                         u"from toxf1 order by rowid"_s);
}
QByteArray stored(const char* headers, const char* lines, const QString& number, bool posted) {
    db::Database& d = *g->database;
    QByteArray rows = bench::rowsText(d, u"select * from %1 where code=?1 order by rowid"_s.arg(QLatin1String(headers)), number) +
                      bench::rowsText(d, u"select * from %1 where code=?1 order by rowid"_s.arg(QLatin1String(lines)), number);
    if (posted)
        rows += bench::rowsText(d, u"select code1,store,num from kc_name_all where code1 in (select wz_code from %1 "
                                   u"where code=?1) order by code1,store"_s.arg(QLatin1String(lines)), number);
    return rows;
}

// ---------------------------------------------------------------------------------------------------------
// 1. Opening the return form on a day

// The day's first return shown by hand: its lines copied into the scratch table, read with their amounts.
struct OpenReturnDayHand {
    sqlite3* h = g->database->handle();
    Prepared day{h, "select code from toxf_name where date1=?1 order by rowid"};
    Prepared clear{h, "delete from toxf1"};
    Prepared copy{h, "insert into toxf1(Code,Wz_code,Wz_num,Wz_price,Rate,Remark,Wz_name,Wz_type,Wz_unit) "
                     "select l.code,l.wz_code,l.wz_num,l.wz_price,l.rate,l.remark,w.name,w.shape,w.units "
                     "from toxf_all l left join wzdm w on w.rowid=(select rowid from wzdm where code=l.wz_code "
                     "order by rowid limit 1) where l.code=?1 order by l.rowid"};
    Prepared header{h, "select code,date1,input_date,name1,store,xfdm,\"explain\",show_code,department "
                       "from toxf_name where code=?1 order by rowid limit 1"};
    Prepared customer{h, "select unitname from xfdm where code=?1 order by rowid limit 1"};
    Prepared scratch{h, "select Wz_num,Wz_price,Rate from toxf1 order by rowid"};
    const QByteArray date = kDay.toString(Qt::ISODate).toUtf8();

    // The lines shown.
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
        QString xfdm;
        if (header.row()) xfdm = header.string(5);
        header.reset();
        customer.text(1, xfdm.toUtf8());
        if (customer.row()) benchmark::DoNotOptimize(customer.string(0));
        customer.reset();
        double total = 0;
        int lines = 0;
        while (scratch.row()) {
            const double rate = scratch.real(2) == 0 ? 100 : scratch.real(2);
            total += scratch.real(0) * scratch.real(1) * rate / 100;
            ++lines;
        }
        scratch.reset();
        benchmark::DoNotOptimize(db::roundHalfEven(total, 2));
        return lines;
    }
};

void BM_OpenReturnDay_Form(benchmark::State& state) {
    TtoxfForm& f = *g->ret;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) f.FormActivate();
    }
    if (f.lineCount() == 0 || f.state() != frames::DocumentEntryForm::State::Saved)
        state.SkipWithError("the form did not open the day's first return");
    state.counters["lines"] = double(f.lineCount());
    bench::checkSameRows(state, returnLines, [] { OpenReturnDayHand().once(); });
}

void BM_OpenReturnDay_Hand(benchmark::State& state) {
    OpenReturnDayHand hand;
    int lines = 0;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) lines = hand.once();
    }
    state.counters["lines"] = lines;
    bench::checkSameRows(state, returnLines, [] { g->ret->FormActivate(); });
}

// ---------------------------------------------------------------------------------------------------------
// 2. Taking the 200-line slip over, and 3. saving the return with its posting

QString newReturnNumber() { return u"toxf"_s + kDay.toString(u"yyMMdd"_s) + u"9001"_s; }

void prepareReturn(TtoxfForm& f) {
    f.appendBitBtnClick();
    fillHeader(f, newReturnNumber(), true);
    QComboBox* slips = f.comboBox(u"show_codeBox"_s);
    slips->setEditText(QString());
}

void unsaveReturn(const QString& number) {
    db::Transaction undo(*g->database);
    db::Query reverse(*g->database, u"insert into kc_name_all(code1,store,num) select wz_code,store,round_half_even(-wz_num,3) from toxf_all "
                                    u"where code=:id1 order by rowid on conflict(code1,store) do update "
                                    u"set num=round_half_even(num+excluded.num,3)"_s);
    db::Query lines(*g->database, u"delete from toxf_all where code=:id1"_s);
    db::Query header(*g->database, u"delete from toxf_name where code=:id1"_s);
    if (!reverse.bind(u"id1"_s, number).exec() || !lines.bind(u"id1"_s, number).exec() ||
        !header.bind(u"id1"_s, number).exec() || !undo.commit())
        qFatal("cannot take the return back out");
}

void takeOverThroughForm(const QString& slip) { g->ret->comboBox(u"show_codeBox"_s)->setEditText(slip); }

// The slip's lines copied into the return's scratch table by hand, and read as the totals read them.
struct TakeOverHand {
    sqlite3* h = g->database->handle();
    Prepared clear{h, "delete from toxf1"};
    Prepared copy{h, "insert into toxf1(Code,Wz_code,Wz_num,Wz_price,Rate,Remark,Wz_name,Wz_type,Wz_unit) "
                     "select ?2,l.wz_code,l.wz_num,l.wz_price,l.rate,l.remark,w.name,w.shape,w.units "
                     "from show_all l left join wzdm w on w.rowid=(select rowid from wzdm where code=l.wz_code "
                     "order by rowid limit 1) where l.code=?1 and l.wz_num>0 order by l.rowid"};
    Prepared scratch{h, "select Wz_num,Wz_price,Rate from toxf1 order by rowid"};
    const QByteArray slip = kBigSlip.toUtf8(), number = newReturnNumber().toUtf8();

    int once() {
        run("BEGIN");
        clear.done();
        copy.text(1, slip).text(2, number);
        if (!copy.done()) qFatal("copy failed");
        run("COMMIT");
        double total = 0;
        int lines = 0;
        while (scratch.row()) {
            total += scratch.real(0) * scratch.real(1) * scratch.real(2) / 100;
            ++lines;
        }
        scratch.reset();
        benchmark::DoNotOptimize(db::roundHalfEven(total, 2));
        return lines;
    }
};

void BM_TakeOver_Form(benchmark::State& state) {
    TtoxfForm& f = *g->ret;
    prepareReturn(f);
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            takeOverThroughForm(kBigSlip);
            commits.unmeasured([&] { takeOverThroughForm(QString()); });
        }
    }
    if (f.lineCount() != kLines) state.SkipWithError("the slip's lines were not taken over");
    bench::checkSameWork(state, returnLines, [] { takeOverThroughForm(kBigSlip); }, [] { TakeOverHand().once(); },
                         [] { takeOverThroughForm(QString()); });
}

void BM_TakeOver_Hand(benchmark::State& state) {
    TakeOverHand hand;
    int lines = 0;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) lines = hand.once();
    }
    if (lines != kLines) state.SkipWithError("the slip's lines were not copied");
    bench::checkSameWork(state, returnLines, [&] { hand.once(); }, [] {
        prepareReturn(*g->ret);
        takeOverThroughForm(kBigSlip);
    }, [] { takeOverThroughForm(QString()); });
}

QByteArray storedReturn() { return stored("toxf_name", "toxf_all", newReturnNumber(), true); }

// The return before its save: a new one, its header given and the big slip taken over.
void readyReturn() {
    prepareReturn(*g->ret);
    takeOverThroughForm(kBigSlip);
}

// The same save by hand: the checks, then header, lines, in_tk cleared, posting and the emptied scratch
// lines in one transaction, and the day's next number found.
struct SaveReturnHand {
    sqlite3* h = g->database->handle();
    const QString n = newReturnNumber();
    const QByteArray number = n.toUtf8(), store = history::storeName(1).toUtf8(), day = kDay.toString(Qt::ISODate).toUtf8();
    Prepared numberSaved{h, "select 1 from toxf_name where upper(code)=?1 limit 1"};
    Prepared userunit{h, "select username from userunit order by rowid limit 1"};
    Prepared lineCount{h, "select count(*) from toxf1"};
    Prepared partner{h, "select code from xfdm where unitname=?1 order by rowid limit 1"};
    bench::GoodsCheck goods{h, u"toxf1"_s};
    Prepared amounts{h, "select Wz_num,Wz_price,Rate from toxf1 order by rowid"};
    Prepared dropLines{h, "delete from toxf_all where code=?1"};
    Prepared dropHeader{h, "delete from toxf_name where code=?1"};
    Prepared dropInTk{h, "delete from in_tk where code=?1"};
    Prepared header{h, "insert into toxf_name(code,date1,input_date,name1,input_name,store,xfdm,\"explain\",show_code,"
                       "department,all_money) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)"};
    // The scratch lines stored by one statement, each line's amount to 0.01 after its discount (none: 100).
    Prepared lines{h, "insert into toxf_all(code,date1,wz_code,wz_num,wz_price,rate,remark,store,wz_money,all_money) "
                      "select ?1,?2,Wz_code,Wz_num,Wz_price,r,Remark,?3,m,m from (select rowid as at,Wz_code,Wz_num,"
                      "Wz_price,Remark,case when coalesce(Rate,0)=0 then 100 else Rate end as r,round_half_even(Wz_num*Wz_price*case when coalesce(Rate,0)=0 then 100 else Rate end,0)/100.0 as m "
                      "from toxf1) order by at"};
    Prepared post{h, "insert into kc_name_all(code1,store,num) select wz_code,?2,round_half_even(wz_num,3) from toxf_all where code=?1 "
                     "order by rowid on conflict(code1,store) do update set num=round_half_even(num+excluded.num,3)"};
    Prepared clear{h, "delete from toxf1"};
    Prepared next{h, "select code from toxf_name where date1=?1 and code glob 'toxf[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' "
                     "order by code desc limit 1"};
    Prepared fill{h, "insert into toxf1(Code,Wz_code,Wz_num,Wz_price,Rate,Remark) select ?2,wz_code,wz_num,wz_price,rate,"
                     "remark from show_all where code=?1 and wz_num>0 order by rowid"};

    // The scratch lines as the take-over leaves them, unmeasured.
    void refill() {
        clear.done();
        fill.text(1, kBigSlip.toUtf8()).text(2, number).done();
    }
    bool once() {
        numberSaved.text(1, number.toUpper());
        const bool exists = numberSaved.row();
        numberSaved.reset();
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
        dropInTk.text(1, number).done();
        header.text(1, number).text(2, day).text(3, day).text(4, history::buyerName(1).toUtf8()).text(5, entryPerson);
        header.text(6, store).text(7, code).text(8, {}).text(9, kBigSlip.toUtf8());
        header.text(10, history::departmentOfBuyer(1).toUtf8()).number(11, db::roundHalfEven(total, 2));
        bool ok = header.done() && lines.text(1, number).text(2, day).text(3, store).done();
        ok = ok && post.text(1, number).text(2, store).done();
        ok = ok && clear.done();
        run(ok ? "COMMIT" : "ROLLBACK");
        next.text(1, day);
        if (next.row()) benchmark::DoNotOptimize(next.string(0));
        next.reset();
        return ok;
    }
};

void BM_SaveReturn_Form(benchmark::State& state) {
    TtoxfForm& f = *g->ret;
    const QString number = newReturnNumber();
    readyReturn();
    bool saved = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            f.okBitBtnClick();
            commits.unmeasured([&] {
                saved = saved && count(u"select count(*) from toxf_all where code=:id1"_s, number) == kLines;
                unsaveReturn(number);
                readyReturn();
            });
        }
    }
    if (!saved) state.SkipWithError("the form did not save the return");
    bench::checkSameWork(state, storedReturn, [&] { f.okBitBtnClick(); }, [] {
        SaveReturnHand hand;
        hand.refill();
        hand.once();
    }, [&] {
        unsaveReturn(number);
        readyReturn();
    });
}

void BM_SaveReturn_Hand(benchmark::State& state) {
    SaveReturnHand hand;
    hand.refill();
    bool saved = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            const bool ok = hand.once();
            commits.unmeasured([&] {
                saved = saved && ok && count(u"select count(*) from toxf_all where code=:id1"_s, hand.n) == kLines;
                unsaveReturn(hand.n);
                hand.refill();
            });
        }
    }
    if (!saved) state.SkipWithError("the return was not saved");
    bench::checkSameWork(state, storedReturn, [&] { hand.once(); }, [] {
        readyReturn();
        g->ret->okBitBtnClick();
    }, [&] {
        unsaveReturn(hand.n);
        hand.refill();
    });
}

// ---------------------------------------------------------------------------------------------------------
// 4. Saving a new order of 200 lines

QString newOrderNumber() { return kDay.toString(u"yyMMdd"_s) + u"9001"_s; }

void fillOrderLines(const QString& number) {
    db::Query clear(*g->database, u"delete from reshow1"_s);
    db::Query fill(*g->database,
                   u"insert into reshow1(Code,Wz_code,Wz_name,Wz_type,Wz_unit,Wz_num,Wz_price,Rate,Wz_money) "
                   u"select :id1,code,name,shape,units,1+rowid%9,ck_show,100,(1+rowid%9)*ck_show "
                   u"from wzdm where rowid%25=0 order by rowid limit :id2"_s);
    fill.bind(u"id1"_s, number).bind(u"id2"_s, kLines);
    if (!clear.exec() || !fill.exec()) qFatal("cannot fill the order's lines");
}

void unsaveOrder(const QString& number) {
    db::Transaction undo(*g->database);
    db::Query lines(*g->database, u"delete from reshow_all where code=:id1"_s);
    db::Query header(*g->database, u"delete from reshow_name where code=:id1"_s);
    if (!lines.bind(u"id1"_s, number).exec() || !header.bind(u"id1"_s, number).exec()) qFatal("cannot take the order out");
    fillOrderLines(number);
    if (!undo.commit()) qFatal("cannot take the order out");
}

QByteArray storedOrder() { return stored("reshow_name", "reshow_all", newOrderNumber(), false); }

// The order before its save: its header given, its lines shown and totalled.
void readyOrder() {
    TreshowForm& f = *g->order;
    fillHeader(f, newOrderNumber(), false);
    // Given, since a new order keeps the status the order shown before it had.
    f.comboBox(u"statusBox"_s)->setEditText(u"未完成"_s);
    f.refreshLines();
    f.All_money11();
}

// A new order on the form, its lines in the scratch table, ready to be saved.
void startOrder() {
    TreshowForm& f = *g->order;
    f.FormActivate();
    f.appendBitBtnClick();
    fillOrderLines(newOrderNumber());
    readyOrder();
}

// The same save by hand: header and lines in one transaction with the scratch lines emptied, and the day's
// next number found.
struct SaveOrderHand {
    sqlite3* h = g->database->handle();
    const QString n = newOrderNumber();
    const QByteArray number = n.toUtf8(), day = kDay.toString(Qt::ISODate).toUtf8();
    Prepared userunit{h, "select username from userunit order by rowid limit 1"};
    Prepared partner{h, "select code from xfdm where unitname=?1 order by rowid limit 1"};
    bench::GoodsCheck goods{h, u"reshow1"_s};
    Prepared amounts{h, "select Wz_money from reshow1 order by rowid"};
    Prepared dropLines{h, "delete from reshow_all where code=?1"};
    Prepared dropHeader{h, "delete from reshow_name where code=?1"};
    Prepared header{h, "insert into reshow_name(code,date1,input_date,input_name,name1,xfdm,\"explain\",department,"
                       "wz_money,jh_date,status) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)"};
    // The scratch lines stored by one statement with the amounts they hold, a discount of none as 100.
    Prepared lines{h, "insert into reshow_all(code,date1,wz_code,wz_num,wz_price,rate,remark,wz_money) "
                      "select ?1,?2,Wz_code,Wz_num,Wz_price,case when coalesce(Rate,0)=0 then 100 else Rate end,Remark,Wz_money from reshow1 order by rowid"};
    Prepared clear{h, "delete from reshow1"};
    Prepared next{h, "select code from reshow_name where date1=?1 order by code desc limit 1"};

    bool once() {
        QByteArray entryPerson;
        if (userunit.row()) entryPerson = userunit.string(0).toUtf8();
        userunit.reset();
        partner.text(1, kCustomer.toUtf8());
        QByteArray code;
        if (partner.row()) code = partner.string(0).toUtf8();
        partner.reset();
        if (code.isEmpty()) qFatal("the save checks refused");
        if (goods.refuses()) qFatal("the goods check refused");
        run("BEGIN");
        double total = 0;
        while (amounts.row()) total += amounts.real(0);
        amounts.reset();
        dropLines.text(1, number).done();
        dropHeader.text(1, number).done();
        header.text(1, number).text(2, day).text(3, day).text(4, entryPerson).text(5, history::buyerName(1).toUtf8());
        header.text(6, code).text(7, {}).text(8, history::departmentOfBuyer(1).toUtf8());
        header.number(9, db::roundHalfEven(total, 2)).text(10, day).text(11, QByteArray("未完成"));
        bool ok = header.done() && lines.text(1, number).text(2, day).done();
        ok = ok && clear.done();
        run(ok ? "COMMIT" : "ROLLBACK");
        next.text(1, day);
        if (next.row()) benchmark::DoNotOptimize(next.string(0));
        next.reset();
        return ok;
    }
};

void BM_SaveOrder_Form(benchmark::State& state) {
    TreshowForm& f = *g->order;
    const QString number = newOrderNumber();
    startOrder();
    bool saved = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            f.okBitBtnClick();
            commits.unmeasured([&] {
                saved = saved && count(u"select count(*) from reshow_all where code=:id1"_s, number) == kLines;
                unsaveOrder(number);
                readyOrder();
            });
        }
    }
    if (!saved) state.SkipWithError("the form did not save the order");
    bench::checkSameWork(state, storedOrder, [&] { f.okBitBtnClick(); }, [] { SaveOrderHand().once(); }, [&] {
        unsaveOrder(number);
        readyOrder();
    });
}

void BM_SaveOrder_Hand(benchmark::State& state) {
    SaveOrderHand hand;
    fillOrderLines(hand.n);
    bool saved = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            const bool ok = hand.once();
            commits.unmeasured([&] {
                saved = saved && ok && count(u"select count(*) from reshow_all where code=:id1"_s, hand.n) == kLines;
                unsaveOrder(hand.n);
            });
        }
    }
    if (!saved) state.SkipWithError("the order was not saved");
    bench::checkSameWork(state, storedOrder, [&] { hand.once(); }, [] {
        startOrder();
        g->order->okBitBtnClick();
    }, [&] { unsaveOrder(hand.n); });
}

constexpr RatioRow kRatios[] = {
    {"OpenReturnDay", "BM_OpenReturnDay_Form", "BM_OpenReturnDay_Hand", RatioRow::Ratio},
    {"TakeOver (200 lines)", "BM_TakeOver_Form", "BM_TakeOver_Hand", RatioRow::Ratio},
    {"SaveReturn (200 lines)", "BM_SaveReturn_Form", "BM_SaveReturn_Hand", RatioRow::Ratio},
    {"SaveOrder (200 lines)", "BM_SaveOrder_Form", "BM_SaveOrder_Hand", RatioRow::Ratio},
};

}  // namespace

BENCHMARK(BM_OpenReturnDay_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenReturnDay_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TakeOver_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TakeOver_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveReturn_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveReturn_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveOrder_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveOrder_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = setUpGround,
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); }});
}
