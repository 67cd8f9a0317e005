// The inbound note and its query, driven through the real forms on a history of 50,000 notes (a million
// lines, five years, 5,000 goods), against the same work written straight on SQLite with statements
// prepared once, side by side in one run:
//   OpenDay    the form opened on a day: the day's first number, its first stored note loaded with lines
//   NextNote   "下一张单": the next stored note of the day
//   SaveNote   "存盘" on a new note of 200 lines: the checks, the confirmation (answered OK), header, lines
//              and stock posting in one transaction that commits
//   YearQuery  the inbound-note query over one year: the selection copied into in_cx
//   PickGoods  the goods dialog opened (its 5,000 goods listed, the first page with its stock shown), 200
//              goods picked in it into a new note's lines, each priced from the master
//   TakeOver   a purchase order of 200 lines taken over into a new note through the order box
// Where the form shows lines, its run ends with one paint of the grid (and the pick paints the dialog's
// page); the hand-written side then paints the same rows in a plain grid (bench::PlainGrid), whose window the
// pick opens and closes as the dialog opens and closes. Each such case also runs without either paint.
// Saves commit as the operator's save does; each run's note is then taken back out, unmeasured. Each case
// then runs its own side once more and the other side once: both must leave the same scratch lines (a note
// shown, lines filled), stored header, lines and stock (a save) or listed notes (a query), value by value, or
// the case fails. Three diagnostics sit beside them: the form's opening and walking wrapped in one
// transaction, and the query's copy done row by row on SQLite itself; "commits" counts the commits (each a
// sync of the log) per run. After the table, each form path's time over its hand-written twin with both sides' commits per run.
// Run: build-rel/bench/bench_inbound
#include "history.h"
#include "ground.h"
#include "prepared.h"
#include "timings.h"

#include "core/startup.h"
#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"
#include "purchasing/cin_cx.h"
#include "purchasing/cinstore.h"
#include "masters/twzdmselform3.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const history::Shape kShape = bench::scaledShape({});
// A day in the middle of the history, and the year the query asks for.
const QDate kDay = history::dayOfNote(kShape, kShape.notes / 2);
constexpr int kQueryYear = 2023;
constexpr int kSaveLines = 200;
const QString kSaveQuestion = u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s;

// The operator of the benchmark: answers the save question OK and stops the run at any other box, since a
// box nobody expected means the form did not do the work being measured.
class BenchDialogs final : public bench::NoBoxes {
public:
    int confirmations = 0;

    bool confirm(const QString& text) override {
        if (text != kSaveQuestion) qFatal("unexpected confirmation: %s", qPrintable(text));
        ++confirmations;
        return true;
    }
    // What the goods dialog does when the operator ends it with a pick; unset: no modal form is expected.
    std::function<int(QDialog&)> modal;
    int execModal(QDialog& dialog) override {
        if (!modal) qFatal("unexpected modal form");
        return modal(dialog);
    }
};

// The program as start-up makes it, on a data root of its own holding the generated history, with the
// inbound note form and the query form made once, as an operator keeps them open.
struct Ground {
    BenchDialogs dialogs;
    bench::ProgramGround base{u"bench_inbound"_s};
    db::Database* database = nullptr;
    std::unique_ptr<TinForm> note;
    std::unique_ptr<Tin_cxForm> query;
    // The hand-written side's grids, made like the note's lines grid and the goods dialog's page.
    std::unique_ptr<bench::PlainGrid> linesGrid;
    std::unique_ptr<bench::PlainGrid> goodsPage;
    history::Made made;
};

Ground* g = nullptr;

void storeOrder();
QTableView* dialogGrid(QDialog& dialog);

// The delivered database with the history in it, then the program started on it as the entry starts it,
// and the two forms made and shown once.
void setUpGround() {
    g->base.start(g->dialogs, QDateTime(kDay, QTime(9, 30)), [](db::Database& fresh, QString* error) {
        return history::generate(fresh, kShape, &g->made, error);
    });
    g->database = &g->base.database();

    storeOrder();
    g->note = std::make_unique<TinForm>();
    g->note->show();  // its activation opens the day
    g->query = std::make_unique<Tin_cxForm>();
    g->query->show();
    QCoreApplication::processEvents();
    g->linesGrid = std::make_unique<bench::PlainGrid>(*g->note->gridView());
    // The goods dialog shown once, so that its page has the size it is painted at.
    wzdmselForm3->show();
    QCoreApplication::processEvents();
    wzdmselForm3->reject();
    g->goodsPage = std::make_unique<bench::PlainGrid>(*dialogGrid(*wzdmselForm3));
    g->goodsPage->close();
}

// ---------------------------------------------------------------------------------------------------------
// Hand-written SQL on the program's own connection: statements prepared once (bench::Prepared).

using bench::Prepared;

void run(const char* sql) { bench::run(*g->database, sql); }

qint64 count(const QString& sql, const QVariant& bound = {}) { return bench::count(*g->database, sql, bound); }

// A note shown as the form shows it: the two totals summed over its lines, the header fields and the
// supplier's name read.
struct ShownNote {
    QStringList header;
    QString supplier;
    int lines = 0;
    double before = 0, after = 0;
    std::vector<QStringList> grid;  // painted: the grid's cells of each line in sight, as the form's grid shows them
};

QString numberText(double v) { return QString::number(v, 'g', 15); }
QString moneyText(double v) { return QString::number(v, 'f', 2); }

// The scratch lines read as the totals sum them; painted, also the cells of the lines in sight in the grid's
// order, amounts included.
ShownNote readLines(Prepared& scratch, ShownNote shown = {}, bool painted = false) {
    const int inSight = painted ? g->linesGrid->visibleRows() : 0;
    while (scratch.row()) {
        const double beforeDiscount = scratch.real(5) * scratch.real(4) * (1 + scratch.real(6) / 100);
        const double afterDiscount = beforeDiscount * scratch.real(7) / 100;
        shown.before += beforeDiscount;
        shown.after += afterDiscount;
        if (shown.lines < inSight)
            shown.grid.push_back({scratch.string(0), scratch.string(1), scratch.string(2), scratch.string(3),
                                  numberText(scratch.real(5)), numberText(scratch.real(4)), moneyText(beforeDiscount),
                                  numberText(scratch.real(6)), numberText(scratch.real(7)), moneyText(afterDiscount),
                                  scratch.string(8)});
        ++shown.lines;
    }
    scratch.reset();
    shown.before = db::roundHalfEven(shown.before, 2);
    shown.after = db::roundHalfEven(shown.after, 2);
    return shown;
}

constexpr const char* ScratchSql = "select Wz_code,Wz_name,Wz_type,Wz_unit,Wz_price,Wz_num,Tax_rate,Rate,Remark "
                                   "from in1 order by rowid";

// The statements that show one stored note.
struct NoteStatements {
    sqlite3* h = g->database->handle();
    Prepared header{h, "select code,date1,input_date,name1,store,gfdm,\"explain\",department from in_name "
                       "where code=?1 order by rowid limit 1"};
    Prepared supplier{h, "select unitname from gfdm where code=?1 order by rowid limit 1"};
    Prepared clear{h, "delete from in1"};
    Prepared copy{h, "insert into in1(Code,Wz_code,Wz_num,Wz_price,Rate,Tax_rate,Remark,Wz_name,Wz_type,Wz_unit) "
                     "select l.code,l.wz_code,l.wz_num,l.wz_price,case when l.rate=0 then 100 else l.rate end,"
                     "l.tax_rate,l.remark,w.name,w.shape,w.units "
                     "from in_all l left join wzdm w on w.rowid=(select rowid from wzdm where code=l.wz_code "
                     "order by rowid limit 1) where l.code=?1 order by l.rowid"};
    Prepared scratch{h, ScratchSql};

    ShownNote show(const QByteArray& code, bool painted = false) {
        ShownNote shown;
        run("BEGIN");
        clear.done();
        copy.text(1, code);
        if (!copy.done()) qFatal("copy failed");
        run("COMMIT");
        header.text(1, code);
        if (header.row())
            for (int i = 0; i < header.columns(); ++i) shown.header << header.string(i);
        header.reset();
        supplier.text(1, shown.header.value(5).toUtf8());
        if (supplier.row()) shown.supplier = supplier.string(0);
        supplier.reset();
        return readLines(scratch, shown, painted);
    }
};

// One paint of the lines grid, as the operator sees the lines after the action.
void paintGrid(TinForm& f) { f.gridView()->viewport()->repaint(); }

// The same lines painted by the hand-written side: a plain grid made like the form's.
void paintByHand(ShownNote& shown) {
    g->linesGrid->show(shown.lines, std::move(shown.grid));
    g->linesGrid->paint();
}

// ---------------------------------------------------------------------------------------------------------
// 1. Opening the form on a day

// How a form path is run: with the grid painted once after the action (what the operator sees), or without,
// and, as a diagnostic, wrapped in one transaction: what the form would take if it wrote its scratch lines in
// one commit.
struct FormRun {
    bool paint = true;
    bool oneTransaction = false;
};
constexpr FormRun kPainted{true, false}, kUnpainted{false, false}, kInOneTransaction{false, true};

// What both sides leave: the note's scratch lines as kept (a note shown, lines filled), a note as stored with
// the stock of its goods (a save), the listed notes (a query).
QByteArray noteLines() {
    return bench::rowsText(*g->database, u"select Code,Wz_code,Wz_name,Wz_type,Wz_unit,Wz_num,Wz_price,Tax_rate,Rate,Remark "
                                         u"from in1 order by rowid"_s);
}

// The day's first note shown by hand: the day's notes found, the first of them shown.
struct OpenDayHand {
    NoteStatements st;
    Prepared day{st.h, "select code from in_name where (date1=?1) order by rowid"};
    const QByteArray date = kDay.toString(Qt::ISODate).toUtf8();
    QStringList codes;

    ShownNote once(bool paint) {
        // The day's first number, then the day's notes, then the first of them shown.
        const QString number = kDay.toString(u"yyMMdd"_s) + u"0001"_s;
        codes.clear();
        day.text(1, date);
        while (day.row()) codes << day.string(0);
        day.reset();
        ShownNote shown = st.show(codes.isEmpty() ? number.toUtf8() : codes.first().toUtf8(), paint);
        if (paint) paintByHand(shown);
        return shown;
    }
};

void openDayThroughForm(benchmark::State& state, FormRun how) {
    TinForm& f = *g->note;
    const QString first = history::noteNumber(kDay, 1);
    const qint64 lines = count(u"select count(*) from in_all where code=:id1"_s, first);
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            std::optional<db::Transaction> around;
            if (how.oneTransaction) around.emplace(*g->database);
            f.FormActivate();
            if (around && !around->commit()) qFatal("the commit failed");
            if (how.paint) paintGrid(f);
        }
    }
    if (f.number() != first || f.lineCount() != lines || f.state() != frames::DocumentEntryForm::State::Saved ||
        f.dayList().size() != history::notesOnDay(kShape, kDay))
        state.SkipWithError("the form did not open the day's first note");
    state.counters["lines"] = double(lines);
    bench::checkSameRows(state, noteLines, [] { OpenDayHand().once(false); });
}

void BM_OpenDay_Form(benchmark::State& state) { openDayThroughForm(state, kPainted); }
void BM_OpenDay_FormNoPaint(benchmark::State& state) { openDayThroughForm(state, kUnpainted); }
void BM_OpenDay_FormInOneTransaction(benchmark::State& state) { openDayThroughForm(state, kInOneTransaction); }

void openDayByHand(benchmark::State& state, bool paint) {
    OpenDayHand hand;
    ShownNote shown;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) shown = hand.once(paint);
    }
    if (hand.codes.size() != history::notesOnDay(kShape, kDay) || shown.lines == 0) state.SkipWithError("nothing shown");
    state.counters["lines"] = shown.lines;
    bench::checkSameRows(state, noteLines, [] { g->note->FormActivate(); });
}

void BM_OpenDay_Hand(benchmark::State& state) { openDayByHand(state, false); }
void BM_OpenDay_HandPainted(benchmark::State& state) { openDayByHand(state, true); }

// ---------------------------------------------------------------------------------------------------------
// 2. The next note of the day

void nextNoteThroughForm(benchmark::State& state, FormRun how) {
    TinForm& f = *g->note;
    f.firstBitBtnClick();
    bool shown = true;
    CommitsPerRun commits(state);
    for (auto _ : state) {
        if (f.dayPosition() >= f.dayList().size() - 1) {
            // At the day's last note: back to its first, unmeasured, as "这是最后一张单" would stop the walk.
            commits.unmeasured([&] { f.firstBitBtnClick(); });
        }
        std::optional<db::Transaction> around;
        if (how.oneTransaction) around.emplace(*g->database);
        f.nextBitBtnClick();
        if (around && !around->commit()) qFatal("the commit failed");
        if (how.paint) paintGrid(f);
        // Checked on what the form shows, without a query of its own inside the measured time.
        shown = shown && f.number() == f.dayList().value(f.dayPosition()) && f.gridView()->model()->rowCount() > 0;
    }
    if (!shown) state.SkipWithError("the form did not show the next note");
    const QString number = f.number();
    bench::checkSameRows(state, noteLines, [&] { NoteStatements().show(number.toUtf8()); });
}

void BM_NextNote_Form(benchmark::State& state) { nextNoteThroughForm(state, kPainted); }
void BM_NextNote_FormNoPaint(benchmark::State& state) { nextNoteThroughForm(state, kUnpainted); }
void BM_NextNote_FormInOneTransaction(benchmark::State& state) { nextNoteThroughForm(state, kInOneTransaction); }

void nextNoteByHand(benchmark::State& state, bool paint) {
    NoteStatements st;
    QList<QByteArray> codes;
    {
        Prepared day(st.h, "select code from in_name where (date1=?1) order by rowid");
        day.text(1, kDay.toString(Qt::ISODate).toUtf8());
        while (day.row()) codes << day.string(0).toUtf8();
    }
    int at = 0;
    bool shown = true;
    CommitsPerRun commits(state);
    for (auto _ : state) {
        at = at + 1 < codes.size() ? at + 1 : 1;
        ShownNote note = st.show(codes[at], paint);
        shown = shown && note.lines > 0;
        if (paint) paintByHand(note);
    }
    if (!shown) state.SkipWithError("nothing shown");
    // The form walked to the same note.
    bench::checkSameRows(state, noteLines, [&] {
        TinForm& f = *g->note;
        f.firstBitBtnClick();
        while (f.number() != QString::fromUtf8(codes[at]) && f.dayPosition() < f.dayList().size() - 1) f.nextBitBtnClick();
    });
}

void BM_NextNote_Hand(benchmark::State& state) { nextNoteByHand(state, false); }
void BM_NextNote_HandPainted(benchmark::State& state) { nextNoteByHand(state, true); }

// ---------------------------------------------------------------------------------------------------------
// 3. Saving a new note of 200 lines with its posting

struct NewNote {
    QString number;
    QString department = history::departmentOfBuyer(1);
    QString buyer = history::buyerName(1);
    QString store = history::storeName(1);
    QString supplier = history::supplierName(1);
    QString supplierCode = history::supplierCode(1);
};

// 200 goods lines for `number` in the scratch table, priced from the goods master as a pick prices them.
void fillScratch(const QString& number) {
    db::Query clear(*g->database, u"delete from in1"_s);
    db::Query fill(*g->database,
                   u"insert into in1(Code,Wz_code,Wz_name,Wz_type,Wz_unit,Wz_num,Wz_price,Tax_rate,Rate) "
                   u"select :id1,code,name,shape,units,1+rowid%9,ck_inprice,rate_in,100 from wzdm "
                   u"where rowid%25=0 order by rowid limit :id2"_s);
    fill.bind(u"id1"_s, number).bind(u"id2"_s, kSaveLines);
    // Each of the goods holds a stock row in the note's store (none at 0 where a small history left none), so
    // that a save taken back out leaves the stock table as it found it. Writes nothing once they are there.
    db::Query held(*g->database, u"insert into kc_name_all(code1,store,num) select code,:id1,0 from wzdm where rowid%25=0 "
                                 u"order by rowid limit :id2 on conflict(code1,store) do nothing"_s);
    held.bind(u"id1"_s, NewNote{}.store).bind(u"id2"_s, kSaveLines);
    if (!clear.exec() || !fill.exec() || !held.exec()) qFatal("cannot fill the scratch lines");
}

void enterHeader(TinForm& f, const NewNote& n) {
    f.setNumber(n.number);
    f.comboBox(u"departmentBox"_s)->setEditText(n.department);
    f.comboBox(u"name1Box"_s)->setEditText(n.buyer);
    f.comboBox(u"storeBox"_s)->setEditText(n.store);
    f.lineEdit(u"gfmcEdit"_s)->setText(n.supplier);
}

// Takes a stored note back out, unmeasured and committed, so that the next run saves it anew on the same
// history: its posting reversed, its lines and header deleted, the scratch lines filled again.
void unsave(const NewNote& n) {
    db::Transaction undo(*g->database);
    db::Query reverse(*g->database, u"insert into kc_name_all(code1,store,num) select wz_code,store,round_half_even(-wz_num,3) from in_all "
                                    u"where code=:id1 order by rowid on conflict(code1,store) do update "
                                    u"set num=round_half_even(num+excluded.num,3)"_s);
    db::Query lines(*g->database, u"delete from in_all where code=:id1"_s);
    db::Query header(*g->database, u"delete from in_name where code=:id1"_s);
    if (!reverse.bind(u"id1"_s, n.number).exec() || !lines.bind(u"id1"_s, n.number).exec() ||
        !header.bind(u"id1"_s, n.number).exec())
        qFatal("cannot take the note back out");
    fillScratch(n.number);
    if (!undo.commit()) qFatal("cannot take the note back out");
}

QByteArray storedNote(const QString& number) {
    db::Database& d = *g->database;
    return bench::rowsText(d, u"select * from in_name where code=?1 order by rowid"_s, number) +
           bench::rowsText(d, u"select * from in_all where code=?1 order by rowid"_s, number) +
           bench::rowsText(d, u"select code1,store,num from kc_name_all where code1 in (select wz_code from in_all "
                              u"where code=?1) order by code1,store"_s, number);
}

// The note before its save, as the operator has seen it: the header given, the lines shown and totalled.
void readyNote(const NewNote& n, FormRun how) {
    TinForm& f = *g->note;
    enterHeader(f, n);
    f.refreshLines();
    f.All_money11();
    if (how.paint) paintGrid(f);
}

// A new note on the day's next number with its 200 lines, ready to be saved.
NewNote startNote(FormRun how) {
    TinForm& f = *g->note;
    f.FormActivate();
    f.appendBitBtnClick();  // a new note on the day's next number
    NewNote n;
    n.number = f.number();
    fillScratch(n.number);
    // The scratch fill already holds the goods names: the form only shows them. (Filling them again here
    // would rewrite 200 lines per run, unmeasured, and lengthen the log so that the measured saves would
    // copy it back to the database more often than the hand-written side's.)
    readyNote(n, how);
    return n;
}


// The same save as a careful hand-written program: the same checks, then header, lines and posting in one
// transaction that commits, with the scratch lines emptied; then the day's next number found and, painted,
// the emptied lines shown.
struct SaveNoteHand {
    sqlite3* h = g->database->handle();
    NewNote n{history::noteNumber(kDay, history::notesOnDay(kShape, kDay) + 1)};
    const QByteArray number = n.number.toUtf8(), store = n.store.toUtf8(), day = kDay.toString(Qt::ISODate).toUtf8();
    const QByteArray supplierName = n.supplier.toUtf8();

    Prepared numberStored{h, "select 1 from in_name where upper(code)=?1 limit 1"};
    Prepared userunit{h, "select username from userunit order by rowid limit 1"};
    Prepared lineCount{h, "select count(*) from in1"};
    Prepared partner{h, "select code from gfdm where unitname=?1 order by rowid limit 1"};
    bench::GoodsCheck goods{h, u"in1"_s};
    Prepared dropLines{h, "delete from in_all where code=?1"};
    Prepared dropHeader{h, "delete from in_name where code=?1"};
    Prepared amounts{h, "select Wz_num,Wz_price,Rate,Tax_rate from in1 order by rowid"};
    Prepared header{h, "insert into in_name(code,date1,input_date,name1,input_name,store,gfdm,\"explain\",department,"
                       "all_money) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)"};
    // The scratch lines stored by one statement, each with its amount tax included before and after discount
    // as money keeps them.
    Prepared lines{h, "insert into in_all(code,date1,wz_code,wz_num,wz_price,rate,tax_rate,remark,store,wz_money,"
                      "all_money) select ?1,?2,Wz_code,Wz_num,Wz_price,Rate,Tax_rate,Remark,?3,"
                      "stored_money(Wz_num*Wz_price*(1+Tax_rate/100.0)),"
                      "stored_money(Wz_num*Wz_price*(1+Tax_rate/100.0)*Rate/100.0) from in1 order by rowid"};
    Prepared post{h, "insert into kc_name_all(code1,store,num) select wz_code,?2,round_half_even(wz_num,3) from in_all where code=?1 "
                     "order by rowid on conflict(code1,store) do update set num=round_half_even(num+excluded.num,3)"};
    Prepared clear{h, "delete from in1"};
    Prepared next{h, "select code from in_name where date1=?1 order by code desc limit 1"};

    // Whether the note was stored and the next number found.
    bool once(bool paint) {
        numberStored.text(1, number.toUpper());
        const bool exists = numberStored.row();
        numberStored.reset();
        QString entryPerson;
        if (userunit.row()) entryPerson = userunit.string(0);
        userunit.reset();
        const bool noLines = !lineCount.row() || lineCount.real(0) == 0;
        lineCount.reset();
        partner.text(1, supplierName);
        QByteArray supplierCode;
        if (partner.row()) supplierCode = partner.string(0).toUtf8();
        partner.reset();
        if (exists || noLines || entryPerson.isEmpty() || supplierCode.isEmpty()) qFatal("the save checks refused");
        if (goods.refuses()) qFatal("the goods check refused");

        run("BEGIN");
        double total = 0;
        while (amounts.row())
            total += amounts.real(0) * amounts.real(1) * (1 + amounts.real(3) / 100) * amounts.real(2) / 100;
        amounts.reset();
        dropLines.text(1, number).done();
        dropHeader.text(1, number).done();
        header.text(1, number).text(2, day).text(3, day).text(4, n.buyer.toUtf8()).text(5, entryPerson.toUtf8());
        header.text(6, store).text(7, supplierCode).text(8, {}).text(9, n.department.toUtf8());
        header.number(10, db::Currency::fromDouble(db::roundHalfEven(total, 2)).toDouble());
        bool ok = header.done() && lines.text(1, number).text(2, day).text(3, store).done();
        ok = ok && post.text(1, number).text(2, store).done();
        ok = ok && clear.done();
        run(ok ? "COMMIT" : "ROLLBACK");
        next.text(1, day);
        QString following;
        if (next.row()) following = next.string(0);
        next.reset();
        if (paint) {
            ShownNote emptied;
            paintByHand(emptied);
        }
        return ok && following == n.number;
    }
};

// The save commits as the operator's save does; the grid then shows the next, empty note.
void saveNoteThroughForm(benchmark::State& state, FormRun how) {
    TinForm& f = *g->note;
    const NewNote n = startNote(how);
    if (n.number != history::noteNumber(kDay, history::notesOnDay(kShape, kDay) + 1))
        return state.SkipWithError("not the day's next number");
    const qint64 stockBefore = count(u"select count(*) from kc_name_all"_s);
    const int asked = g->dialogs.confirmations;
    bool stored = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            f.okBitBtnClick();
            if (how.paint) paintGrid(f);
            commits.unmeasured([&] {
                stored = stored && count(u"select count(*) from in_all where code=:id1"_s, n.number) == kSaveLines &&
                         count(u"select count(*) from in_name where code=:id1"_s, n.number) == 1 && f.lineCount() <= 1;
                unsave(n);
                readyNote(n, how);
            });
        }
    }
    if (!stored || g->dialogs.confirmations - asked != state.iterations() ||
        count(u"select count(*) from kc_name_all"_s) != stockBefore ||
        count(u"select count(*) from in_all where code=:id1"_s, n.number) != 0)
        state.SkipWithError("the form did not store the note once per run");
    state.SetItemsProcessed(state.iterations() * kSaveLines);
    bench::checkSameWork(state, [&] { return storedNote(n.number); }, [&] { f.okBitBtnClick(); },
                         [] { SaveNoteHand().once(false); }, [&] {
                             unsave(n);
                             readyNote(n, how);
                         });
}

void BM_SaveNote_Form(benchmark::State& state) { saveNoteThroughForm(state, kPainted); }
void BM_SaveNote_FormNoPaint(benchmark::State& state) { saveNoteThroughForm(state, kUnpainted); }

void saveNoteByHand(benchmark::State& state, bool paint) {
    SaveNoteHand hand;
    fillScratch(hand.n.number);
    bool stored = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            const bool ok = hand.once(paint);
            commits.unmeasured([&] {
                stored = stored && ok && count(u"select count(*) from in_all where code=:id1"_s, hand.n.number) == kSaveLines;
                unsave(hand.n);
            });
        }
    }
    if (!stored) state.SkipWithError("the note was not stored");
    state.SetItemsProcessed(state.iterations() * kSaveLines);
    bench::checkSameWork(state, [&] { return storedNote(hand.n.number); }, [&] { hand.once(false); }, [] {
        startNote(kUnpainted);
        g->note->okBitBtnClick();
    }, [&] { unsave(hand.n); });
}

void BM_SaveNote_Hand(benchmark::State& state) { saveNoteByHand(state, false); }
void BM_SaveNote_HandPainted(benchmark::State& state) { saveNoteByHand(state, true); }

// ---------------------------------------------------------------------------------------------------------
// 4. The inbound-note query over one year

qint64 notesOfYear() {
    db::Query q(*g->database, u"select count(*) from in_name where date1>=:id1 and date1<:id2"_s);
    q.bind(u"id1"_s, QDate(kQueryYear, 1, 1)).bind(u"id2"_s, QDate(kQueryYear + 1, 1, 1));
    if (!q.exec()) qFatal("cannot count the year's notes");
    return q.value(0).asInteger();
}

QByteArray listedNotes() {
    return bench::rowsText(*g->database, u"select Code,Gfmc,Date1,Money1,Store,Department,Name1 from in_cx order by rowid"_s);
}

// The query's range set on the form, then its "查询".
void yearQueryThroughForm() {
    Tin_cxForm& f = *g->query;
    f.FormActivate();
    f.DateTimePicker1->setDateTime(QDateTime(QDate(kQueryYear, 1, 1), QTime(9, 30)));
    f.DateTimePicker2->setDateTime(QDateTime(QDate(kQueryYear, 12, 31), QTime(9, 30)));
    f.findBitBtnClick();
}

const char* const kYearSelect = "select h.code,(select p.unitname from gfdm p where p.code=h.gfdm order by p.rowid limit 1),"
                                "h.date1,h.all_money,h.store,h.department,h.name1 from in_name h "
                                "where (h.date1>=?1) and (h.date1<?2) order by h.code, h.rowid";

// The year's notes copied into in_cx by one statement.
struct YearQueryHand : bench::YearCopy {
    YearQueryHand()
        : YearCopy(*g->database, "delete from in_cx",
                   QByteArray("insert into in_cx(Code,Gfmc,Date1,Money1,Store,Department,Name1) ").append(kYearSelect),
                   kQueryYear) {}
};

void BM_YearQuery_Form(benchmark::State& state) {
    Tin_cxForm& f = *g->query;
    f.FormActivate();
    f.DateTimePicker1->setDateTime(QDateTime(QDate(kQueryYear, 1, 1), QTime(9, 30)));
    f.DateTimePicker2->setDateTime(QDateTime(QDate(kQueryYear, 12, 31), QTime(9, 30)));
    const qint64 expected = notesOfYear();
    {
        CommitsPerRun commits(state);
        for (auto _ : state) f.findBitBtnClick();
    }
    if (f.resultCount() != expected) state.SkipWithError("the query did not list the year's notes");
    state.counters["notes"] = double(expected);
    bench::checkSameRows(state, listedNotes, [] { YearQueryHand().once(); });
}

void BM_YearQuery_Hand(benchmark::State& state) {
    YearQueryHand hand;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) hand.once();
    }
    const qint64 expected = notesOfYear();
    if (count(u"select count(*) from in_cx"_s) != expected) state.SkipWithError("the year's notes were not copied");
    state.counters["notes"] = double(expected);
    bench::checkSameRows(state, listedNotes, yearQueryThroughForm);
}

// The same copy row by row, as the form does it, but each value handed from the selection to the insert as
// SQLite holds it: what a row-by-row copy costs without the per-value conversions.
void BM_YearQuery_HandRowByRow(benchmark::State& state) {
    sqlite3* h = g->database->handle();
    Prepared clear(h, "delete from in_cx");
    Prepared select(h, kYearSelect);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v3(h, "insert into in_cx(Code,Gfmc,Date1,Money1,Store,Department,Name1) values(?1,?2,?3,?4,?5,?6,?7)",
                       -1, SQLITE_PREPARE_PERSISTENT, &insert, nullptr);
    const QByteArray from = QDate(kQueryYear, 1, 1).toString(Qt::ISODate).toUtf8();
    const QByteArray to = QDate(kQueryYear + 1, 1, 1).toString(Qt::ISODate).toUtf8();
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            run("BEGIN");
            clear.done();
            select.text(1, from).text(2, to);
            while (select.row()) {
                for (int i = 0; i < 7; ++i) sqlite3_bind_value(insert, i + 1, select.value(i));
                if (sqlite3_step(insert) != SQLITE_DONE) qFatal("the copy failed");
                sqlite3_reset(insert);
            }
            select.reset();
            run("COMMIT");
        }
    }
    sqlite3_finalize(insert);
    if (count(u"select count(*) from in_cx"_s) != notesOfYear()) state.SkipWithError("the year's notes were not copied");
    bench::checkSameRows(state, listedNotes, yearQueryThroughForm);
}

// ---------------------------------------------------------------------------------------------------------
// 5. Lines into a new note: 200 goods picked, a purchase order of 200 lines taken over, the goods names of
// 200 lines filled. Each form run starts from a new note ("增加一张单", unmeasured); each hand-written run
// from the same scratch lines, in one transaction, then reads the lines back as the grid shows them.

// The 200 goods the operator ticks in the goods dialog.
const QStringList& pickedCodes() {
    static const QStringList codes = [] {
        QStringList out;
        db::Query q(*g->database, u"select code from wzdm where rowid%25=0 order by rowid limit :id1"_s);
        q.bind(u"id1"_s, kSaveLines);
        if (!q.exec()) qFatal("cannot list the goods");
        for (bool onRow = !q.eof(); onRow; onRow = q.next()) out << q.value(0).asString();
        if (q.failed()) qFatal("cannot list the goods");
        return out;
    }();
    return codes;
}

// The chosen codes written to "code.txt", as the goods dialog's "确定" writes them.
void writePicked() {
    if (!os::writeSideFile(QLatin1String(os::kCodeFile), pickedCodes())) qFatal("cannot write the picked codes");
}

// The new note's one blank line, as "增加一张单" leaves the scratch table.
void blankScratch(const QString& number) {
    db::Transaction scratch(*g->database);
    db::Query clear(*g->database, u"delete from in1"_s);
    db::Query blank(*g->database, u"insert into in1(Code,Rate,Tax_rate) values(:id1,100,0)"_s);
    if (!clear.exec() || !blank.bind(u"id1"_s, number).exec() || !scratch.commit()) qFatal("cannot blank the lines");
}

// The lines of the new note hold every picked or taken goods item with its name.
bool linesFilled(int expected) {
    return count(u"select count(*) from in1 where Wz_code is not null and Wz_name is not null"_s) == expected;
}

// The new note's number, on which both sides fill lines.
QString newNumber() { return history::noteNumber(kDay, history::notesOnDay(kShape, kDay) + 1); }

// One line action of the form on a new note, as an operator runs it: "增加一张单", the lines readied, the action.
template <typename Prepare, typename Act>
void linesOnceThroughForm(Prepare prepare, Act act) {
    TinForm& f = *g->note;
    f.appendBitBtnClick();
    prepare(f);
    act(f);
}

// One hand-written line action, unpainted: the lines readied, the action in one transaction.
template <typename Prepare, typename Act>
void linesOnceByHand(Prepare prepare, Act act) {
    const QString number = newNumber();
    prepare(number);
    run("BEGIN");
    act(number.toUtf8());
    run("COMMIT");
}

// Runs one line action of the form per iteration on a new note; `prepare` readies the note's lines first.
// Then `byHand` once, which must leave the same lines.
template <typename Prepare, typename Act>
void linesThroughForm(benchmark::State& state, FormRun how, Prepare prepare, Act act, const std::function<void()>& byHand) {
    TinForm& f = *g->note;
    f.FormActivate();
    bool filled = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            // The new note as the operator has seen it: the measured paint is what the action changed.
            commits.unmeasured([&] {
                f.appendBitBtnClick();
                prepare(f);
                if (how.paint) paintGrid(f);
            });
            act(f);
            if (how.paint) paintGrid(f);
            commits.unmeasured([&] { filled = filled && f.lineCount() == kSaveLines && linesFilled(kSaveLines); });
        }
    }
    if (!filled) state.SkipWithError("the form did not fill the note's lines");
    state.counters["lines"] = kSaveLines;
    bench::checkSameRows(state, noteLines, byHand);
}

template <typename Prepare, typename Act>
void linesByHand(benchmark::State& state, bool paint, Prepare prepare, Act act, const std::function<void()>& byForm) {
    const QString number = newNumber();
    Prepared scratch(g->database->handle(), ScratchSql);
    bool filled = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            commits.unmeasured([&] { prepare(number); });
            run("BEGIN");
            act(number.toUtf8());
            run("COMMIT");
            ShownNote shown = readLines(scratch, {}, paint);
            const int lines = shown.lines;
            if (paint) paintByHand(shown);
            commits.unmeasured([&] { filled = filled && lines == kSaveLines && linesFilled(kSaveLines); });
        }
    }
    if (!filled) state.SkipWithError("the lines were not filled");
    state.counters["lines"] = kSaveLines;
    bench::checkSameRows(state, noteLines, [&] {
        g->note->FormActivate();
        byForm();
    });
}

// The goods dialog's grid, its page of goods.
QTableView* dialogGrid(QDialog& dialog) {
    auto* grid = dialog.findChild<QTableWidget*>(u"wzdmGrid"_s);
    if (!grid) qFatal("the goods dialog has no grid");
    return grid;
}

// The dialog opens as its modal show opens it (listing the goods and showing the first page), is painted
// once where the case paints, and ends with the pick its "确定" writes. Its ticks hold one page, so the 200
// codes are written as the pick, and the show closed.
void answerThePick(bool paint) {
    g->dialogs.modal = [paint](QDialog& dialog) {
        dialog.show();
        if (paint) dialogGrid(dialog)->viewport()->repaint();
        writePicked();
        dialog.reject();
        return int(QDialog::Accepted);
    };
}

void noLinesToReady(TinForm&) {}
void pickThroughFormOnce(TinForm& f) { f.DBGrid1DblClick(); }

// The pick by hand. The dialog: every goods item listed in code order, the first page shown with each item's
// stock in the warehouse the side file names (its first stock row when none is named), in a plain grid whose
// window opens and closes as the dialog's does. Then the first code goes into the blank line, the others
// into new lines, each priced from its goods row.
struct PickHand {
    sqlite3* h = g->database->handle();
    const bool paint;
    Prepared goods{h, "select code,name,shape,units from wzdm order by code"};
    Prepared stockAnywhere{h, "select num from kc_name_all where code1=?1 limit 1"};
    Prepared stockIn{h, "select num from kc_name_all where code1=?1 and store=?2 limit 1"};
    Prepared first{h, "update in1 set (Wz_code,Wz_name,Wz_type,Wz_unit,Wz_price,Tax_rate,Rate)="
                      "(select code,name,shape,units,ck_inprice,rate_in,100 from wzdm where code=?1 "
                      "order by rowid limit 1) where rowid=(select min(rowid) from in1)"};
    Prepared append{h, "insert into in1(Code,Wz_code,Wz_name,Wz_type,Wz_unit,Wz_price,Tax_rate,Rate) "
                       "select ?1,code,name,shape,units,ck_inprice,rate_in,100 from wzdm where code=?2 "
                       "order by rowid limit 1"};
    static constexpr int kColumns = 4;

    explicit PickHand(bool painted) : paint(painted) {}
    void openDialog() {
        // The list keeps its values' UTF-8 bytes end to end (and where each ends); strings are made only of
        // the page shown.
        QByteArray bytes;
        std::vector<qsizetype> ends;
        while (goods.row())
            for (int c = 0; c < kColumns; ++c) {
                bytes.append(goods.utf8(c));
                ends.push_back(bytes.size());
            }
        goods.reset();
        auto valueAt = [&](size_t at) {
            const qsizetype begin = at == 0 ? 0 : ends[at - 1];
            return QByteArrayView(bytes).sliced(begin, ends[at] - begin);
        };
        const os::SideFileLine warehouse = os::readSideFileFirstLine(QLatin1String(os::kCode1File));
        const QByteArray store = warehouse.ok() ? warehouse.line.toUtf8() : QByteArray();
        std::vector<QStringList> page;
        for (size_t i = 0; i < ends.size() / kColumns && i < 19; ++i) {
            Prepared& stock = store.isEmpty() ? stockAnywhere : stockIn;
            stock.text(1, valueAt(i * kColumns).toByteArray());
            if (!store.isEmpty()) stock.text(2, store);
            const QString shown = stock.row() ? numberText(stock.real(0)) : u"0"_s;
            stock.reset();
            QStringList row{QString()};
            for (int c = 0; c < kColumns; ++c) row << QString::fromUtf8(valueAt(i * kColumns + size_t(c)));
            row << shown;
            page.push_back(std::move(row));
        }
        g->goodsPage->show(int(page.size()), std::move(page));
        g->goodsPage->open();
        if (paint) g->goodsPage->paint();
        benchmark::DoNotOptimize(bytes);
    }
    void act(const QByteArray& number) {
        openDialog();
        writePicked();
        g->goodsPage->close();
        const QStringList& codes = pickedCodes();
        for (qsizetype i = 0; i < codes.size(); ++i) {
            const QByteArray code = codes[i].toUtf8();
            const bool ok = i == 0 ? first.text(1, code).done() : append.text(1, number).text(2, code).done();
            if (!ok) qFatal("the pick failed");
        }
    }
};

void pickThroughForm(benchmark::State& state, FormRun how) {
    answerThePick(how.paint);
    linesThroughForm(state, how, noLinesToReady, pickThroughFormOnce, [] {
        PickHand hand(false);
        linesOnceByHand(blankScratch, [&](const QByteArray& number) { hand.act(number); });
    });
    g->dialogs.modal = nullptr;
}

void BM_PickGoods_Form(benchmark::State& state) { pickThroughForm(state, kPainted); }
void BM_PickGoods_FormNoPaint(benchmark::State& state) { pickThroughForm(state, kUnpainted); }

void pickByHand(benchmark::State& state, bool paint) {
    PickHand hand(paint);
    linesByHand(state, paint, blankScratch, [&](const QByteArray& number) { hand.act(number); }, [] {
        answerThePick(false);
        linesOnceThroughForm(noLinesToReady, pickThroughFormOnce);
        g->dialogs.modal = nullptr;
    });
}

void BM_PickGoods_Hand(benchmark::State& state) { pickByHand(state, false); }
void BM_PickGoods_HandPainted(benchmark::State& state) { pickByHand(state, true); }

// A purchase order of 200 lines of the note's supplier, stored once with the ground.
const QString kOrderNumber = history::noteNumber(kDay, 1);

void storeOrder() {
    db::Transaction order(*g->database);
    db::Query header(*g->database, u"insert into buy1_name(code,date1,gfdm,department,name1) values(:id1,:id2,:id3,:id4,:id5)"_s);
    header.bind(u"id1"_s, kOrderNumber).bind(u"id2"_s, kDay).bind(u"id3"_s, history::supplierCode(1));
    header.bind(u"id4"_s, history::departmentOfBuyer(1)).bind(u"id5"_s, history::buyerName(1));
    db::Query lines(*g->database, u"insert into buy1_all(code,date1,wz_code,wz_num,wz_price,tax_rate,remark,all_money) "
                                  u"select :id1,:id2,code,1+rowid%7,ck_inprice+0.5,13,'按订单',(1+rowid%7)*(ck_inprice+0.5)*1.13 "
                                  u"from wzdm where rowid%25=0 order by rowid limit :id3"_s);
    lines.bind(u"id1"_s, kOrderNumber).bind(u"id2"_s, kDay).bind(u"id3"_s, kSaveLines);
    if (!header.exec() || !lines.exec() || !order.commit()) qFatal("cannot store the purchase order");
}

void noOrderChosen(TinForm& f) {
    const QSignalBlocker quiet(f.comboBox(u"buy1_codeBox"_s));
    f.comboBox(u"buy1_codeBox"_s)->setEditText(QString());
}
void takeOverThroughFormOnce(TinForm& f) { f.comboBox(u"buy1_codeBox"_s)->setEditText(kOrderNumber); }

// Every line of a goods item at the price of the item's last order line, without discount, named from the
// goods master.
struct TakeOverHand {
    sqlite3* h = g->database->handle();
    Prepared clear{h, "delete from in1"};
    Prepared take{h, "insert into in1(Code,Wz_code,Wz_num,Wz_price,Tax_rate,Remark,Rate,Wz_name,Wz_type,Wz_unit) "
                     "select b.code,b.wz_code,b.wz_num,last_value(b.wz_price) over (partition by b.wz_code "
                     "order by b.rowid rows between unbounded preceding and unbounded following),"
                     "b.tax_rate,b.remark,100,w.name,w.shape,w.units from buy1_all b "
                     "left join wzdm w on w.rowid=(select rowid from wzdm where code=b.wz_code order by rowid limit 1) "
                     "where b.code=?1 order by b.rowid"};
    const QByteArray order = kOrderNumber.toUtf8();

    void act(const QByteArray&) {
        if (!clear.done() || !take.text(1, order).done()) qFatal("the take-over failed");
    }
};

void takeOverThroughForm(benchmark::State& state, FormRun how) {
    linesThroughForm(state, how, noOrderChosen, takeOverThroughFormOnce, [] {
        TakeOverHand hand;
        linesOnceByHand(blankScratch, [&](const QByteArray& number) { hand.act(number); });
    });
}

void BM_TakeOver_Form(benchmark::State& state) { takeOverThroughForm(state, kPainted); }
void BM_TakeOver_FormNoPaint(benchmark::State& state) { takeOverThroughForm(state, kUnpainted); }

void takeOverByHand(benchmark::State& state, bool paint) {
    TakeOverHand hand;
    linesByHand(state, paint, blankScratch, [&](const QByteArray& number) { hand.act(number); },
                [] { linesOnceThroughForm(noOrderChosen, takeOverThroughFormOnce); });
}

void BM_TakeOver_Hand(benchmark::State& state) { takeOverByHand(state, false); }
void BM_TakeOver_HandPainted(benchmark::State& state) { takeOverByHand(state, true); }


// ---------------------------------------------------------------------------------------------------------
// Each form path over its hand-written twin. The target is 1.5x, and 100 ms but for the year query; painted,
// the form's paint stands against the same rows painted by the hand-written side. The rows in parentheses
// are diagnostics, not the program's own path.
constexpr RatioRow kRatios[] = {
    {"OpenDay", "BM_OpenDay_Form", "BM_OpenDay_HandPainted", RatioRow::RatioAndTime},
    {"OpenDay, no paint", "BM_OpenDay_FormNoPaint", "BM_OpenDay_Hand", RatioRow::RatioAndTime},
    {"NextNote", "BM_NextNote_Form", "BM_NextNote_HandPainted", RatioRow::RatioAndTime},
    {"NextNote, no paint", "BM_NextNote_FormNoPaint", "BM_NextNote_Hand", RatioRow::RatioAndTime},
    {"SaveNote", "BM_SaveNote_Form", "BM_SaveNote_HandPainted", RatioRow::RatioAndTime},
    {"SaveNote, no paint", "BM_SaveNote_FormNoPaint", "BM_SaveNote_Hand", RatioRow::RatioAndTime},
    {"PickGoods", "BM_PickGoods_Form", "BM_PickGoods_HandPainted", RatioRow::RatioAndTime},
    {"PickGoods, no paint", "BM_PickGoods_FormNoPaint", "BM_PickGoods_Hand", RatioRow::RatioAndTime},
    {"TakeOver", "BM_TakeOver_Form", "BM_TakeOver_HandPainted", RatioRow::RatioAndTime},
    {"TakeOver, no paint", "BM_TakeOver_FormNoPaint", "BM_TakeOver_Hand", RatioRow::RatioAndTime},
    {"YearQuery", "BM_YearQuery_Form", "BM_YearQuery_Hand", RatioRow::Ratio},
    {"(OpenDay, one transaction)", "BM_OpenDay_FormInOneTransaction", "BM_OpenDay_Hand", RatioRow::Quoted},
    {"(NextNote, one transaction)", "BM_NextNote_FormInOneTransaction", "BM_NextNote_Hand", RatioRow::Quoted},
    {"(YearQuery, raw row by row)", "BM_YearQuery_HandRowByRow", "BM_YearQuery_Hand", RatioRow::Quoted},
};

// What the run leaves on the connection: the write-ahead log's size, and the statements still stepping,
// each of which keeps a read transaction open, so the log cannot start again from its beginning.
void printConnection(const char* when) {
    sqlite3* h = g->database->handle();
    int stepping = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
        if (sqlite3_stmt_busy(st)) {
            ++stepping;
            if (qEnvironmentVariableIsSet("BENCH_SHOW_STEPPING")) std::printf("  stepping: %s\n", sqlite3_sql(st));
        }
    const QFileInfo wal(g->database->filePath() + u"-wal"_s);
    std::printf("%s: write-ahead log %.1f MB, %d statements left stepping\n", when,
                wal.exists() ? wal.size() / 1e6 : 0.0, stepping);
}

}  // namespace

BENCHMARK(BM_OpenDay_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenDay_FormNoPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenDay_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenDay_HandPainted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenDay_FormInOneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NextNote_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NextNote_FormNoPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NextNote_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NextNote_HandPainted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NextNote_FormInOneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveNote_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveNote_FormNoPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveNote_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveNote_HandPainted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PickGoods_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PickGoods_FormNoPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PickGoods_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PickGoods_HandPainted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TakeOver_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TakeOver_FormNoPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TakeOver_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TakeOver_HandPainted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_YearQuery_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_YearQuery_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_YearQuery_HandRowByRow)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp =
                                                     [] {
                                                         setUpGround();
                                                         std::printf("history: %lld notes, %lld lines, %lld stock rows in %.1f s; start-up %.3f s; day %s\n",
                                                                     static_cast<long long>(g->made.notes), static_cast<long long>(g->made.lines),
                                                                     static_cast<long long>(g->made.stockRows), g->made.seconds,
                                                                     g->base.startSeconds(), qPrintable(kDay.toString(Qt::ISODate)));
                                                         printConnection("before the benchmarks");
                                                     },
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); },
                                                 .afterRatios = [] { printConnection("after the benchmarks"); }});
}
