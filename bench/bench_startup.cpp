// Start-up to the log-in form, as the operator meets it: the program made, started and its log-in form shown
// and painted once, side by side in one run:
//   FirstStart   on a database just made as the database maker makes it, in a data root of its own (nothing
//                started on it before: no engine configuration, no side files)
//   RepeatStart  on a database the program has started on before
// Every run's program is ended, and a first start's data root made anew, unmeasured. The first start stands
// against the repeat start: it must cost no more than 1.5 times as much and stay within 150 ms. Both must
// find the one settings row the maker wrote and leave it as they found it.
// Run: build-rel/bench/bench_startup
#include "compare.h"
#include "ground.h"
#include "timings.h"

#include "app/makers.h"
#include "core/first_run.h"
#include "core/startup.h"
#include "core/tsecu_ckform.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/os/settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

#ifndef QUORVEL_SCHEMA_DIR
#error "QUORVEL_SCHEMA_DIR must name the schema folder"
#endif

namespace {

bench::NoBoxes dialogs;

// A data root of its own with its runtime and current folders, and the delivered database made in it as
// the maker makes it.
class Root {
public:
    Root() : dir_(QDir::tempPath() + u"/bench_startup-XXXXXX"_s) {
        if (!dir_.isValid()) qFatal("no temporary folder");
        QDir(dir_.path()).mkpath(u"cwd"_s);
        QDir(dir_.path()).mkpath(u"run"_s);
        QFile::setPermissions(dir_.filePath(u"run"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        enter();
        QString error;
        if (!firstrun::makeDeliveredDatabase(os::defaultDatabaseFolder(), QStringLiteral(QUORVEL_SCHEMA_DIR), &error))
            qFatal("%s", qPrintable(error));
    }
    // The program's settings and folders point here.
    void enter() const {
        qputenv("QUORVEL_HOME", QFile::encodeName(dir_.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.filePath(u"run"_s)));
        QDir::setCurrent(dir_.filePath(u"cwd"_s));
    }

private:
    QTemporaryDir dir_;
};

// The program as the entry starts it, up to its log-in form shown and painted.
std::unique_ptr<startup::Program> startToLogIn() {
    db::Engine& engine = db::Engine::instance();
    engine.reset();
    engine.setConfigPath(os::engineConfigPath());
    auto program = std::make_unique<startup::Program>(allStartupMakers());
    if (!program->start()) qFatal("the program did not start");
    program->showLogIn();
    secu_ckForm->repaint();
    return program;
}

// The settings row as it stands: both starts must find the maker's row and leave it alone.
QByteArray settingsRows() {
    db::Database database(os::defaultDatabaseFolder());
    if (!database.ensureOpen()) qFatal("%s", qPrintable(database.lastError()));
    return bench::rowsText(database, u"select userunit, superuser, secu, username from userunit order by rowid"_s);
}

// Runs one start a run, `before` and the program's end unmeasured.
template <typename Before>
void starts(benchmark::State& state, Before before) {
    QByteArray found;
    std::unique_ptr<Root> root;
    {
        CommitsPerRun commits(state);
        for (auto _ : state) {
            commits.unmeasured([&] {
                before(root);
                found = settingsRows();
            });
            std::unique_ptr<startup::Program> program = startToLogIn();
            commits.unmeasured([&] {
                program.reset();
                db::Engine::instance().reset();
            });
        }
    }
    const QByteArray left = settingsRows();
    if (found.count('\n') != 1) state.SkipWithError("the made database holds no single settings row");
    bench::sameRows(state, left, found);
}

void BM_FirstStart(benchmark::State& state) {
    starts(state, [](std::unique_ptr<Root>& root) {
        root.reset();
        root = std::make_unique<Root>();
    });
}

void BM_RepeatStart(benchmark::State& state) {
    Root root;
    startToLogIn().reset();  // the program has started on it once
    db::Engine::instance().reset();
    starts(state, [&](std::unique_ptr<Root>&) { root.enter(); });
}

constexpr RatioRow kRatios[] = {
    {"FirstStart (over a repeat)", "BM_FirstStart", "BM_RepeatStart", RatioRow::RatioAndTime, 1.5, 150},
};

}  // namespace

BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepeatStart)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const Root first;  // the runtime folder the application object reads
    QApplication app(argc, argv);
    ui::Dialogs::install(&dialogs);
    TimingsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, kRatios);
    benchmark::Shutdown();
    ui::Dialogs::install(nullptr);
    return exitStatus(reporter);
}
