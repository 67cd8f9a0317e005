// The counter till, driven through the real form on the sales slip bench's history (50,000 slips, about a million
// lines, 5,000 goods), against the same work written straight on SQLite with statements prepared once, side by
// side in one run:
//   Scan      one goods item scanned by its barcode onto a till slip of 50 lines: the header checks, the look-up,
//             the new line with the member's discount, read back alone beside the lines the grid holds, the new
//             line, the subtotal and the change shown beside the grid, the grid scrolled to the new line, and
//             one paint of the window's grid and changed fields
//   SaveTill  "存盘" on a till slip of 50 lines: the checks, header, lines, stock posting and receipt row in one
//             transaction that commits, the receipt written to the till printer (here a file) and the next
//             number proposed
// Each run's line or slip is taken back out, unmeasured. Each case then runs its own side once more and the
// other side once: both must leave the same lines (a scan) or the same stored slip, receipt row and stock (a
// save), value by value, or the case fails. After the table, each form path's time over its hand-written
// twin, with both sides' commits per run.
// Run: build-rel/bench/bench_till
#include "history.h"
#include "ground.h"
#include "prepared.h"
#include "timings.h"

#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "sales/cshow_ls.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const history::Shape kInbound{.notes = 500};
const history::Shape kSlips = bench::scaledShape({});
const QDate kDay = history::dayOfNote(kSlips, kSlips.notes / 2);
constexpr int kSlipLines = 50;
const QString kNumber = history::noteNumber(kDay, 1).prepend(u"ls001-"_s);
const QString kCustomer = history::customerName(1);

struct Ground {
    bench::NoBoxes dialogs;
    bench::ProgramGround base{u"bench_till"_s};
    db::Database* database = nullptr;
    std::unique_ptr<Tshow_lsForm> till;
    std::unique_ptr<bench::PlainGrid> grid;
    history::Made made;
};
Ground* g = nullptr;

using bench::Prepared;

void run(const char* sql) { bench::run(*g->database, sql); }

void exec(const QString& sql, const QVariant& bound = {}) {
    db::Query q(*g->database, sql);
    if (bound.isValid()) q.bind(u"id1"_s, bound);
    if (!q.exec()) qFatal("%s: %s", qPrintable(q.errorText()), qPrintable(sql));
}

qint64 count(const QString& sql, const QVariant& bound = {}) { return bench::count(*g->database, sql, bound); }

// The slip's 50 lines in the scratch table, as scans leave them.
void fillScratch() {
    exec(u"delete from show1"_s);
    db::Query fill(*g->database,
                   u"insert into show1(Code,Wz_code,Wz_name,Wz_type,Wz_unit,Wz_num,Wz_price,Rate,All_money,Wz_money) "
                   u"select :id1,code,name,shape,units,1,ck_show,100,ck_show,ck_show from wzdm where rowid%97=0 "
                   u"order by rowid limit :id2"_s);
    fill.bind(u"id1"_s, kNumber).bind(u"id2"_s, kSlipLines);
    if (!fill.exec()) qFatal("cannot fill the scratch lines");
}

// The till printer of both sides: a file each receipt is appended to.
QString receiptFile() { return QDir::temp().filePath(u"bench_till-receipts.txt"_s); }

// What a cashier gives for every slip, since a saved slip takes its shopper with it: the customer and how
// they pay.
void giveShopper(Tshow_lsForm& f) {
    f.lineEdit(u"xfmcEdit"_s)->setText(kCustomer);
    f.comboBox(u"sfk_lxBox"_s)->setEditText(u"货款"_s);
    f.comboBox(u"sfkBox"_s)->setEditText(u"现金"_s);
    f.comboBox(u"sfk_sourceBox"_s)->setEditText(u"现金"_s);
}

// The hand side's copies of what the till shows beside its grid, in this order: the current line, the
// subtotal, the change and the barcode.
enum LineField : size_t { Name, Num, Price, Rate, Money, Subtotal, Change, Barcode };
constexpr const char* kLineFields[] = {"wz_nameEdit", "wz_numEdit",    "wz_priceEdit",   "show_rateEdit",
                                       "moneyEdit",   "all_moneyEdit", "rest_moneyEdit", "txm_codeEdit"};

// The till's own field of that name.
const QLineEdit* tillField(const char* name) {
    const auto* field = g->till->findChild<QLineEdit*>(QLatin1String(name));
    if (!field) qFatal("the till has no field %s", name);
    return field;
}

void setUpGround() {
    QFile::remove(receiptFile());
    qputenv("QUORVEL_TILL_PRINTER", receiptFile().toLocal8Bit());
    g->base.start(g->dialogs, QDateTime(kDay, QTime(9, 30)), [](db::Database& fresh, QString* error) {
        return history::generate(fresh, kInbound, nullptr, error) && history::generateSales(fresh, kSlips, &g->made, error);
    });
    g->database = &g->base.database();
    g->till = std::make_unique<Tshow_lsForm>();
    g->till->show();
    Tshow_lsForm& f = *g->till;
    f.lineEdit(u"tableEdit"_s)->setText(u"1"_s);
    f.comboBox(u"departmentBox"_s)->setEditText(history::departmentOfBuyer(1));
    f.comboBox(u"storeBox"_s)->setEditText(history::storeName(1));
    giveShopper(f);
    std::vector<const QLineEdit*> fields;
    for (const char* name : kLineFields) fields.push_back(tillField(name));
    g->grid = std::make_unique<bench::PlainGrid>(*f.gridView(), fields);
    QCoreApplication::processEvents();
    std::printf("history: %lld slips, %lld lines in %.1f s; day %s\n", static_cast<long long>(g->made.notes),
                static_cast<long long>(g->made.lines), g->made.seconds, qPrintable(kDay.toString(Qt::ISODate)));
}

// The barcode of a goods item not on the slip.
QString barcodeOf(int goods) { return u"69"_s + QString::number(goods).rightJustified(11, u'0'); }

// ---------------------------------------------------------------------------------------------------------
// 1. One scan onto a slip of 50 lines

// What a scan leaves: the slip's lines as they are kept.
QByteArray scratchRows() {
    return bench::rowsText(*g->database, u"select Code,Wz_code,Wz_name,Wz_type,Wz_unit,Wz_num,Wz_price,Rate,All_money,"
                                         u"Wz_money from show1 order by rowid"_s);
}

// The form before a scan: the slip's number, the shopper given, the slip's lines shown, the last of them
// current.
void readyToScan() {
    Tshow_lsForm& f = *g->till;
    f.setNumber(kNumber);
    giveShopper(f);
    f.refreshLinesAndTotals();
    f.setCurrentLine(kSlipLines - 1);
}

// One scan through the form, then one paint of its grid.
void scanThroughForm() {
    Tshow_lsForm& f = *g->till;
    f.lineEdit(u"txm_codeEdit"_s)->setText(barcodeOf(1));
    f.txm_codeEditChange();
    f.gridView()->viewport()->repaint();
}

// The hand side's grid as the till's stands before a scan: the slip's lines, the last of them in sight.
void handGridBeforeScan() {
    g->grid->show(kSlipLines, {});
    g->grid->scrollTo(kSlipLines - 1);
}

// The scanned line taken back out, and the form shown the slip without it; the hand side's fields and grid
// stand as the form's then.
void dropScanned() {
    exec(u"delete from show1 where rowid=(select max(rowid) from show1)"_s);
    g->till->refreshLinesAndTotals();
    for (size_t i = 0; i < std::size(kLineFields); ++i) g->grid->setField(i, tillField(kLineFields[i])->text());
    handGridBeforeScan();
}

// The same scan by hand: the barcode typed, the number checked, the goods found by code or barcode, the
// member's discount, the line added and read back alone, the other lines kept as the grid holds them (read
// once, as the grid read them before the scan) and the subtotal summed over them, the new line, the subtotal
// and the change shown beside the grid, the barcode field emptied, the grid scrolled to the new line as the
// till's grid follows its current line, and the rows in sight and the changed fields painted.
struct ScanHand {
    sqlite3* h = g->database->handle();
    Prepared numberStored{h, "select 1 from show_name where upper(code)=?1 limit 1"};
    Prepared goods{h, "select code,name,shape,units,ck_show,rate_show from wzdm where code=?1 order by rowid limit 1"};
    Prepared barcode{h, "select code,name,shape,units,ck_show,rate_show from wzdm where txm_code=?1 order by rowid limit 1"};
    Prepared card{h, "select card_rate from xfdm where unitname=?1 order by rowid limit 1"};
    Prepared add{h, "insert into show1(Code,Wz_code,Wz_name,Wz_type,Wz_unit,Wz_price,Wz_num,Rate,All_money,Wz_money) "
                    "values(?1,?2,?3,?4,?5,?6,1,?7,?8,?9)"};
    static constexpr const char* kLineSql = "select Wz_code,Wz_name,Wz_num,Wz_price,Rate,Wz_money from show1";
    Prepared line{h, (QByteArray(kLineSql) + " where rowid=?1").constData()};
    const QByteArray number = kNumber.toUtf8(), customer = kCustomer.toUtf8(), code = barcodeOf(1).toUtf8();
    // The lines as the grid holds them: each one's cells and its term of the subtotal.
    std::vector<QStringList> held;
    std::vector<double> terms;

    ScanHand() {
        Prepared all{h, (QByteArray(kLineSql) + " order by rowid").constData()};
        while (all.row()) hold(all);
    }
    void hold(const Prepared& read) {
        QStringList cells;
        for (int i = 0; i < 6; ++i) cells << read.string(i);
        held.push_back(std::move(cells));
        terms.push_back(read.real(2) * read.real(3) * read.real(4) / 100);
    }
    // The scanned line taken back out of the lines held, as dropScanned takes it out of the table.
    void drop() {
        held.pop_back();
        terms.pop_back();
    }

    // The lines the slip holds after the scan.
    int once() {
        bench::PlainGrid& grid = *g->grid;
        grid.setField(Barcode, QString::fromUtf8(code));
        numberStored.text(1, number.toUpper());
        if (numberStored.row()) qFatal("the number is stored");
        numberStored.reset();
        goods.text(1, code);
        Prepared* found = goods.row() ? &goods : (barcode.text(1, code), barcode.row() ? &barcode : nullptr);
        if (!found) qFatal("no such goods");
        const double price = found->real(4), own = found->real(5) == 0 ? 100 : found->real(5);
        const QString wz = found->string(0), name = found->string(1), shape = found->string(2), unit = found->string(3);
        goods.reset();
        barcode.reset();
        card.text(1, customer);
        double rate = own;
        if (card.row()) rate = db::roundHalfEven(own * (card.real(0) == 0 ? 100 : card.real(0)), 0) / 100;
        card.reset();
        run("BEGIN");
        add.text(1, number).text(2, wz.toUtf8()).text(3, name.toUtf8()).text(4, shape.toUtf8()).text(5, unit.toUtf8());
        add.number(6, db::Currency::fromDouble(price).toDouble()).number(7, rate).number(8, price);
        const double money = db::roundHalfEven(price * rate, 0) / 100;
        add.number(9, money);
        if (!add.done()) qFatal("cannot add the line");
        run("COMMIT");
        sqlite3_bind_int64(line.statement(), 1, sqlite3_last_insert_rowid(h));
        if (!line.row()) qFatal("cannot read the line back");
        hold(line);
        line.reset();
        double subtotal = 0;
        for (double t : terms) subtotal += t;
        subtotal = db::roundHalfEven(subtotal, 2);
        grid.setField(Name, name + u' ' + shape);
        grid.setField(Num, u"1"_s);
        grid.setField(Price, QString::number(price, 'g', 15));
        grid.setField(Rate, QString::number(rate, 'g', 15));
        grid.setField(Money, QString::number(money, 'g', 15));
        grid.setField(Subtotal, QString::number(subtotal, 'g', 15));
        grid.setField(Change, QString::number(-subtotal, 'g', 15));  // nothing received yet
        grid.setField(Barcode, QString());
        const int rows = int(held.size());
        const int first = std::max(0, rows - grid.visibleRows());
        grid.show(rows, std::vector<QStringList>(held.begin() + first, held.end()), first);
        grid.scrollTo(rows - 1);
        grid.paint();
        return rows;
    }
};

void BM_Scan_Form(benchmark::State& state) {
    Tshow_lsForm& f = *g->till;
    if (f.number() != kNumber) return state.SkipWithError("not the till's first number");
    fillScratch();
    readyToScan();
    QLineEdit* barcode = f.lineEdit(u"txm_codeEdit"_s);
    bool added = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            scanThroughForm();
            commits.unmeasured([&] {
                added = added && f.lineCount() == kSlipLines + 1 && barcode->text().isEmpty();
                dropScanned();
            });
        }
    }
    if (!added) state.SkipWithError("the scan did not add the line");
    bench::checkSameWork(state, scratchRows, scanThroughForm, [] { ScanHand().once(); }, dropScanned);
}

void BM_Scan_Hand(benchmark::State& state) {
    fillScratch();
    ScanHand hand;
    handGridBeforeScan();
    bool added = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            const int rows = hand.once();
            commits.unmeasured([&] {
                added = added && rows == kSlipLines + 1;
                dropScanned();
                hand.drop();
            });
        }
    }
    if (!added) state.SkipWithError("the line was not added");
    bench::checkSameWork(state, scratchRows, [&] { hand.once(); }, [] {
        readyToScan();
        scanThroughForm();
    }, dropScanned);
}

// ---------------------------------------------------------------------------------------------------------
// 2. Saving a till slip of 50 lines with its receipt row and posting

void unsave() {
    db::Transaction undo(*g->database);
    exec(u"insert into kc_name_all(code1,store,num) select wz_code,store,round_half_even(wz_num,3) from show_all where code=:id1 "
         u"order by rowid on conflict(code1,store) do update set num=round_half_even(num+excluded.num,3)"_s, kNumber);
    exec(u"delete from show_all where code=:id1"_s, kNumber);
    exec(u"delete from show_name where code=:id1"_s, kNumber);
    exec(u"delete from show_sk where code=:id1"_s, kNumber);
    fillScratch();
    if (!undo.commit()) qFatal("cannot take the slip back out");
}

// What a save leaves: the slip's header, lines and receipt row as stored, and the stock of its goods.
QByteArray storedSlip() {
    db::Database& d = *g->database;
    return bench::rowsText(d, u"select * from show_name where code=?1 order by rowid"_s, kNumber) +
           bench::rowsText(d, u"select * from show_all where code=?1 order by rowid"_s, kNumber) +
           bench::rowsText(d, u"select * from show_sk where code=?1 order by rowid"_s, kNumber) +
           bench::rowsText(d, u"select code1,store,num from kc_name_all where code1 in (select wz_code from show1 "
                              u"union select wz_code from show_all where code=?1) order by code1,store"_s, kNumber);
}

// The form before a save: the slip's number, the shopper and the lines shown.
void readyToSave() {
    Tshow_lsForm& f = *g->till;
    f.setNumber(kNumber);
    giveShopper(f);
    f.refreshLinesAndTotals();
}

// The same save by hand: the checks, header, lines, posting, receipt row and the emptied scratch lines in one
// transaction, the receipt printed, the next number found.
struct SaveTillHand {
    sqlite3* h = g->database->handle();
    const QByteArray number = kNumber.toUtf8(), store = history::storeName(1).toUtf8(), day = kDay.toString(Qt::ISODate).toUtf8();
    const QByteArray department = history::departmentOfBuyer(1).toUtf8(), cash = QByteArray("现金"), kind = QByteArray("货款");
    Prepared numberStored{h, "select 1 from show_name where upper(code)=?1 limit 1"};
    Prepared userunit{h, "select username,userunit from userunit order by rowid limit 1"};
    Prepared partner{h, "select code from xfdm where unitname=?1 order by rowid limit 1"};
    bench::GoodsCheck goods{h, u"show1"_s};
    Prepared scratch{h, "select Wz_name,Wz_num,Wz_price,Rate from show1 order by rowid"};
    Prepared dropLines{h, "delete from show_all where code=?1 and type1=?2"};
    Prepared dropHeader{h, "delete from show_name where code=?1 and type1=?2"};
    Prepared header{h, "insert into show_name(code,date1,input_date,input_name,store,xfdm,department,sfk,sk_name,wz_money,"
                       "table1,type1,sk_lx,sk_source) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14)"};
    // The scratch lines stored by one statement, each line's amount to 0.01 after its discount (none: 100).
    Prepared lines{h, "insert into show_all(code,date1,wz_code,wz_num,wz_price,rate,wz_money,remark,store,type1) "
                      "select ?1,?2,Wz_code,Wz_num,Wz_price,case when coalesce(Rate,0)=0 then 100 else Rate end,round_half_even(Wz_num*Wz_price*case when coalesce(Rate,0)=0 then 100 else Rate end,0)/100.0,"
                      "Remark,?3,?4 from show1 order by rowid"};
    Prepared post{h, "insert into kc_name_all(code1,store,num) select wz_code,?2,round_half_even(-wz_num,3) from show_all where code=?1 "
                     "and type1=?3 order by rowid on conflict(code1,store) do update set num=round_half_even(num+excluded.num,3)"};
    Prepared dropReceipt{h, "delete from show_sk where code=?1 and show_code=?1"};
    Prepared receipt{h, "insert into show_sk(code,sk_date,all_money,sk_money,sk_lx,sk_source,show_code,name1,input_name,"
                        "sk_type,show_date,input_date,department,xfdm) values(?1,?2,?3,?3,?4,?5,?1,?6,?6,?7,?2,?2,?8,?9)"};
    Prepared clear{h, "delete from show1"};
    Prepared next{h, "select code from show_name where date1=?1 and substr(code,1,6)='ls001-' order by code desc limit 1"};
    const QByteArray word = QByteArray("超市");
    QFile printer{receiptFile()};

    // Whether every statement of the save ran.
    bool once() {
        numberStored.text(1, number.toUpper());
        if (numberStored.row()) qFatal("the number is stored");
        numberStored.reset();
        QByteArray entryPerson, company;
        if (userunit.row()) {
            entryPerson = userunit.string(0).toUtf8();
            company = userunit.string(1).toUtf8();
        }
        userunit.reset();
        partner.text(1, kCustomer.toUtf8());
        QByteArray code;
        if (partner.row()) code = partner.string(0).toUtf8();
        partner.reset();
        if (goods.refuses()) qFatal("the goods check refused");
        run("BEGIN");
        // What the receipt prints of each line: its name, quantity and amount.
        struct Line {
            QString name;
            double num, price, rate;
        };
        std::vector<Line> printed;
        double total = 0;
        while (scratch.row()) {
            Line l{scratch.string(0), scratch.real(1), scratch.real(2), scratch.real(3)};
            if (l.rate == 0) l.rate = 100;
            total += l.num * l.price * l.rate / 100;
            printed.push_back(std::move(l));
        }
        scratch.reset();
        total = db::roundHalfEven(total, 2);
        dropLines.text(1, number).text(2, word).done();
        dropHeader.text(1, number).text(2, word).done();
        header.text(1, number).text(2, day).text(3, day).text(4, entryPerson).text(5, store).text(6, code);
        header.text(7, department).text(8, cash).text(9, entryPerson).number(10, total).text(11, "1").text(12, word);
        header.text(13, kind).text(14, cash);
        bool ok = header.done() && lines.text(1, number).text(2, day).text(3, store).text(4, word).done();
        ok = ok && post.text(1, number).text(2, store).text(3, word).done();
        ok = ok && dropReceipt.text(1, number).done();
        receipt.text(1, number).text(2, day).number(3, total).text(4, kind).text(5, cash).text(6, entryPerson);
        receipt.text(7, cash).text(8, department).text(9, code);
        ok = ok && receipt.done();
        ok = ok && clear.done();
        run(ok ? "COMMIT" : "ROLLBACK");
        // The receipt, one job.
        QString text = u"       "_s + QString::fromUtf8(company) + u"--信誉小票\n"_s;
        for (const Line& l : printed)
            text += u" "_s + l.name + u"        "_s + QString::number(l.num, 'g', 15) + u"          "_s +
                    QString::number(db::roundHalfEven(l.num * l.price * l.rate, 0) / 100, 'g', 15) + u'\n';
        text += u" 总金额:"_s + QString::number(total, 'g', 15) + u"元\n"_s;
        if (!printer.open(QIODevice::WriteOnly | QIODevice::Append)) qFatal("no till printer");
        printer.write(text.toLocal8Bit());
        printer.close();
        next.text(1, day);
        if (next.row()) benchmark::DoNotOptimize(next.string(0));
        next.reset();
        return ok;
    }
};

void BM_SaveTill_Form(benchmark::State& state) {
    Tshow_lsForm& f = *g->till;
    fillScratch();
    readyToSave();
    bool saved = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            f.okBitBtnClick();
            commits.unmeasured([&] {
                saved = saved && count(u"select count(*) from show_all where code=:id1"_s, kNumber) == kSlipLines &&
                        count(u"select count(*) from show_sk where code=:id1"_s, kNumber) == 1;
                unsave();
                readyToSave();
            });
        }
    }
    if (!saved) state.SkipWithError("the form did not save the slip");
    bench::checkSameWork(state, storedSlip, [&] { f.okBitBtnClick(); }, [] { SaveTillHand().once(); }, [] {
        unsave();
        readyToSave();
    });
}

void BM_SaveTill_Hand(benchmark::State& state) {
    fillScratch();
    SaveTillHand hand;
    bool saved = true;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            const bool ok = hand.once();
            commits.unmeasured([&] {
                saved = saved && ok && count(u"select count(*) from show_all where code=:id1"_s, kNumber) == kSlipLines;
                unsave();
            });
        }
    }
    if (!saved) state.SkipWithError("the slip was not saved");
    bench::checkSameWork(state, storedSlip, [&] { hand.once(); }, [] {
        readyToSave();
        g->till->okBitBtnClick();
    }, [] {
        unsave();
        readyToSave();
    });
}

constexpr RatioRow kRatios[] = {
    {"Scan (50 lines)", "BM_Scan_Form", "BM_Scan_Hand", RatioRow::Ratio},
    {"SaveTill (50 lines)", "BM_SaveTill_Form", "BM_SaveTill_Hand", RatioRow::Ratio},
};

}  // namespace

BENCHMARK(BM_Scan_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scan_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveTill_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveTill_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = setUpGround,
                                                 .ratios = kRatios,
                                                 .tearDown = [] {
                                                     delete std::exchange(g, nullptr);
                                                     QFile::remove(receiptFile());
                                                 }});
}
