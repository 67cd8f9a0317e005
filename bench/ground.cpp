#include "ground.h"

#include "app/makers.h"
#include "core/grobals/tgrobals.h"
#include "core/startup.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "platform/os/sidefiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

#ifndef QUORVEL_SCHEMA_DIR
#error "QUORVEL_SCHEMA_DIR must name the schema folder"
#endif

namespace bench {

ProgramGround::ProgramGround(const QString& name) : root_(QDir::tempPath() + u'/' + name + QStringLiteral("-XXXXXX")) {
    if (!root_.isValid()) qFatal("no temporary folder");
    QDir(root_.path()).mkpath(QStringLiteral("cwd"));
    QDir(root_.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(root_.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("QUORVEL_HOME", QFile::encodeName(root_.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root_.filePath(QStringLiteral("run"))));
    QDir::setCurrent(root_.filePath(QStringLiteral("cwd")));
}

ProgramGround::~ProgramGround() {
    program_.reset();
    db::Engine::instance().reset();
    ui::Dialogs::install(nullptr);
    os::Clock::reset();
}

void ProgramGround::start(ui::Dialogs& dialogs, const QDateTime& now, const Fill& fill) {
    const QString folder = os::defaultDatabaseFolder();
    QString error;
    if (!db::makeDatabase(folder, QStringLiteral(QUORVEL_SCHEMA_DIR), &error)) qFatal("%s", qPrintable(error));
    {
        db::Database fresh(folder);
        if (!fill(fresh, &error)) qFatal("history: %s", qPrintable(error));
    }
    if (!os::writeSideFile(QLatin1String(os::kImeFile), {QString()})) qFatal("cannot write the side file");

    ui::Dialogs::install(&dialogs);
    os::Clock::setForTest(now);
    db::Engine& engine = db::Engine::instance();
    engine.reset();
    engine.setConfigPath(os::engineConfigPath());
    QElapsedTimer started;
    started.start();
    program_ = std::make_unique<startup::Program>(allStartupMakers());
    if (!program_->start()) qFatal("the program did not start");
    startSeconds_ = started.elapsed() / 1000.0;
    database_ = engine.database(QStringLiteral("vaxol"), &error);
    if (!database_) qFatal("%s", qPrintable(error));
    grobalsForm->setOperator(kSuperUserName);
}

int runFormBenchmarks(int argc, char** argv, const FormRun& run) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    run.makeGround();
    QApplication app(argc, argv);
    run.setUp();
    std::fflush(stdout);
    TimingsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, run.ratios);
    if (run.afterRatios) run.afterRatios();
    benchmark::Shutdown();
    run.tearDown();
    return 0;
}

}  // namespace bench
