// The backup ("开始备份"), driven through its form on a generated history, against what a careful engineer
// writes for the same result: one integrity check of the closed database on a fresh connection, then three
// plain copies of its file, side by side in one run:
//   Backup  the database checked once, copied to its two rolling copies and the chosen folder, each copy
//           compared with the database and swapped into place, the data module opened again
// and the same backup with the progress the program shows (its dialog once the work has run half a second)
// against the backup without it, which it must not slow.
// Each case then runs the other side once: every copy either side left must hold the database's bytes, or
// the case fails. "commits" counts the commits per backup on every connection of the process. The history
// is 50,000 inbound notes (a million lines) unless BENCH_NOTES names another count (500 notes: 10,000
// lines), so that the growth from one size to the other can be read off two runs.
// Run: build/bench/bench_backup, BENCH_NOTES=500 build/bench/bench_backup
#include "history.h"
#include "ground.h"
#include "timings.h"

#include "admin/folder_chooser.h"
#include "admin/tbackupform.h"
#include "platform/db/database.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "platform/ui/qtprogress.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace {

history::Shape shape() {
    history::Shape s;
    if (const int notes = qEnvironmentVariableIntValue("BENCH_NOTES"); notes > 0) s.notes = notes;
    return s;
}

// The operator's backup ends with its completion box; any other box stops the run.
class BackupBoxes : public bench::NoBoxes {
public:
    void message(const QString& caption, const QString& text, ui::BoxIcon icon) override {
        if (text != u"数据备份完成"_s) NoBoxes::message(caption, text, icon);
    }
};

struct Ground {
    BackupBoxes dialogs;
    bench::ProgramGround base{u"bench_backup"_s};
    std::unique_ptr<TbackupForm> form;
    QString database;
    QString target;
    QStringList handTargets;
    history::Made made;
};
Ground* g = nullptr;

// The backup closes the program's connection and opens it again, and checks on a connection of its own: every
// connection the process opens is watched from its opening.
int watchConnection(sqlite3* connection, const char**, const void*) {
    countCommitsOn(connection);
    return SQLITE_OK;
}

std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

// The hand-written backup: the check on a page cache as large as the file (up to 256 MB), then the three
// copies, each written to a fresh file beside the last one and renamed over it, as the program places fresh
// copies (the old file goes with the rename).
void handBackup() {
    const QString database = g->database + u"/tables.db"_s;
    const QByteArray file = QFile::encodeName(database);
    sqlite3* h = nullptr;
    mustSucceed(sqlite3_open_v2(file.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK, "the check's open");
    const long long cacheKiB = std::min<long long>(QFileInfo(database).size() * 9 / 8, 256LL << 20) / 1024;
    mustSucceed(sqlite3_exec(h, ("PRAGMA cache_size=-" + std::to_string(std::max(cacheKiB, 2000LL))).c_str(), nullptr,
                             nullptr, nullptr) == SQLITE_OK,
                "the check's page cache");
    sqlite3_stmt* st = nullptr;
    mustSucceed(sqlite3_prepare_v2(h, "PRAGMA integrity_check(1)", -1, &st, nullptr) == SQLITE_OK, "the check");
    mustSucceed(sqlite3_step(st) == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok",
                "the check");
    sqlite3_finalize(st);
    sqlite3_close(h);
    for (const QString& target : g->handTargets) {
        const std::filesystem::path fresh = fsPath(target + u"/tables.db.part"_s);
        std::filesystem::remove(fresh);
        mustSucceed(std::filesystem::copy_file(fsPath(database), fresh), "a plain copy");
        std::error_code renamed;
        std::filesystem::rename(fresh, fsPath(target + u"/tables.db"_s), renamed);
        mustSucceed(!renamed, "the copy's rename");
    }
}

void setUpGround() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
    const history::Shape s = shape();
    g->base.start(g->dialogs, QDateTime(QDate(2025, 12, 31), QTime(9, 30)), [&](db::Database& fresh, QString* error) {
        return history::generate(fresh, s, &g->made, error);
    });
    g->database = os::resolvedPath(os::defaultDatabaseFolder());
    const QString root = QFileInfo(g->database).absolutePath();
    g->target = root + u"/backups/chosen"_s;
    for (const QString& name : {u"hand1"_s, u"hand2"_s, u"hand3"_s}) g->handTargets << root + u"/backups/"_s + name;
    for (const QString& folder : QStringList{g->target} + g->handTargets) QDir().mkpath(folder);

    g->form = std::make_unique<TbackupForm>();
    g->form->chooser()->setFolder(g->target);
    g->form->FormActivate();
    // The copies stand before either side is measured, so that both replace what the last backup left.
    g->form->okBitBtnClick();
    handBackup();
    std::printf("history: %lld notes, %lld lines in %.1f s; database %.1f MB\n", static_cast<long long>(g->made.notes),
                static_cast<long long>(g->made.lines), g->made.seconds,
                double(QFileInfo(g->database + u"/tables.db"_s).size()) / (1 << 20));
}

// Each side's copies hold the database's bytes: the form's two rolling copies and the chosen folder, the
// hand-written side's three.
void checkCopies(benchmark::State& state, const QStringList& folders) {
    QStringList copies;
    for (const QString& folder : folders) copies << folder + u"/tables.db"_s;
    bench::checkSameFiles(state, g->database + u"/tables.db"_s, copies);
}
QStringList formCopies() { return {g->database + u'1', g->database + u'2', g->target}; }

void BM_Backup_Form(benchmark::State& state) {
    {
        CommitsPerRun counted(state);
        for (auto _ : state) g->form->okBitBtnClick();
    }
    if (!db::isDatabaseFolder(g->target) || !db::isDatabaseFolder(g->database + u'2'))
        state.SkipWithError("the backup left no copy");
    checkCopies(state, formCopies());
    handBackup();
    checkCopies(state, g->handTargets);
}

void BM_Backup_FormWithProgress(benchmark::State& state) {
    ui::QtProgress progress;
    ui::Progress* previous = ui::Progress::install(&progress);
    BM_Backup_Form(state);
    ui::Progress::install(previous);
}

void BM_Backup_Hand(benchmark::State& state) {
    {
        CommitsPerRun counted(state);
        for (auto _ : state) handBackup();
    }
    checkCopies(state, g->handTargets);
    g->form->okBitBtnClick();
    checkCopies(state, formCopies());
}

const RatioRow kRatios[] = {
    {"Backup (check, 3 copies)", "BM_Backup_Form", "BM_Backup_Hand", RatioRow::Ratio},
    {"Backup, its progress", "BM_Backup_FormWithProgress", "BM_Backup_Form", RatioRow::Ratio, 1.05},
};

}  // namespace

BENCHMARK(BM_Backup_Form)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Backup_Hand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Backup_FormWithProgress)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = setUpGround,
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); }});
}
