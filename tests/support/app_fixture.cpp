/*
 * Gives each test a private world and takes it down again. SetUp moves the current directory and
 * two environment variables into a temporary root, copies a database there from a template built
 * once, registers two aliases for its folder in the shared engine, and then starts the program's
 * objects. TearDown drops the program before it resets the engine, then puts the environment and
 * directory back. The helpers below work on the database that SetUp opened, so they need a SetUp
 * that succeeded.
 */
#include "app_fixture.h"

#include "app/makers.h"
#include "core/grobals/tgrobals.h"
#include "core/startup.h"
#include "platform/db/engine.h"
#include "platform/db/table.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "platform/os/sidefiles.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

#ifndef QUORVEL_SCHEMA_DIR
#error "QUORVEL_SCHEMA_DIR must name the schema folder"
#endif

namespace {
// The delivered database is made once per test binary and copied for each test.
const QString& templateDatabase() {
    // Static, so the folder and the template in it stay until the test binary ends. It comes
    // before `file`, whose initializer writes into it.
    static QTemporaryDir dir;
    // The initializer runs once, on the first call. A failure is kept as an empty string, so later
    // tests stop at SetUp's isEmpty check instead of building again.
    static QString file = [] {
        QString error;
        const QString folder = dir.filePath(QStringLiteral("database"));
        if (!db::makeDatabase(folder, QStringLiteral(QUORVEL_SCHEMA_DIR), &error)) {
            ADD_FAILURE() << "cannot make the delivered database: " << error.toStdString();
            return QString();
        }
        return QDir(folder).filePath(QLatin1String(db::DatabaseFileName));
    }();
    return file;
}
}  // namespace

// The program's objects, made as start-up makes them.
struct AppFixture::LongLived {
    startup::Program program{allStartupMakers()};
};

QString AppFixture::schemaFolder() { return QStringLiteral(QUORVEL_SCHEMA_DIR); }

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// LongLived type.
AppFixture::AppFixture() = default;
AppFixture::~AppFixture() = default;

QString AppFixture::databaseFolder() const { return os::defaultDatabaseFolder(); }

// A failing ASSERT leaves SetUp at once; GoogleTest then skips the test body but still calls
// TearDown.
void AppFixture::SetUp() {
    ASSERT_TRUE(root_.isValid());
    // A current directory of its own, so side files never pass from one test to the next.
    previousDirectory_ = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath(root_.filePath(QStringLiteral("cwd"))));
    ASSERT_TRUE(QDir::setCurrent(root_.filePath(QStringLiteral("cwd"))));
    // qgetenv answers an empty value both for an unset and for an empty variable, so this flag
    // tells TearDown whether to restore or unset it.
    hadHome_ = qEnvironmentVariableIsSet("QUORVEL_HOME");
    previousHome_ = qgetenv("QUORVEL_HOME");
    qputenv("QUORVEL_HOME", QFile::encodeName(root_.path()));
    // A runtime folder of its own, so the single-instance lock of one test binary never meets another's.
    previousRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    QDir().mkpath(root_.filePath(QStringLiteral("run")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root_.filePath(QStringLiteral("run"))));

    // Asked after QUORVEL_HOME has been changed, so that the folder lies under this test's root.
    const QString folder = databaseFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = templateDatabase();
    ASSERT_FALSE(source.isEmpty());
    ASSERT_TRUE(QFile::copy(source, QDir(folder).filePath(QLatin1String(db::DatabaseFileName))));

    db::Engine& engine = db::Engine::instance();
    // The engine instance outlives the fixture, so it is reset before this test's aliases are
    // added.
    engine.reset();
    engine.setConfigPath(os::engineConfigPath());
    ASSERT_TRUE(engine.addAlias(QStringLiteral("vaxol"), QStringLiteral("STANDARD"), folder));
    ASSERT_TRUE(engine.addAlias(QStringLiteral("vaxol_temp"), QStringLiteral("STANDARD"), folder));
    QString error;
    database_ = engine.database(QStringLiteral("vaxol"), &error);
    ASSERT_NE(database_, nullptr) << error.toStdString();

    // Made last, since start-up needs the environment, the aliases and the database in place.
    longLived_ = std::make_unique<LongLived>();
    ASSERT_TRUE(longLived_->program.start());
}

void AppFixture::TearDown() {
    // The program's objects hold tables open, so they go while the engine still has its database.
    longLived_.reset();
    db::Engine::instance().reset();
    database_ = nullptr;
    if (hadHome_) qputenv("QUORVEL_HOME", previousHome_);
    else qunsetenv("QUORVEL_HOME");
    qputenv("XDG_RUNTIME_DIR", previousRuntime_);
    QDir::setCurrent(previousDirectory_);
}

void AppFixture::sql(const QString& statement, Binds binds) {
    // The program's objects hold tables open, and SQLite drops no table under an open cursor: a test that
    // drops a table to make a step fail closes them first, as a folder copy would.
    if (statement.trimmed().startsWith(QLatin1String("drop "), Qt::CaseInsensitive)) database_->close();
    // `binds` pairs names without the colon with values. A failure is recorded by EXPECT, so the
    // test goes on after it.
    db::Query q(*database_, statement);
    for (const auto& [name, value] : binds) q.bind(name, value);
    EXPECT_TRUE(q.exec()) << statement.toStdString() << ": " << q.errorText().toStdString();
}

QVariant AppFixture::scalar(const QString& statement, Binds binds) {
    db::Query q(*database_, statement);
    for (const auto& [name, value] : binds) q.bind(name, value);
    EXPECT_TRUE(q.exec()) << statement.toStdString() << ": " << q.errorText().toStdString();
    return q.eof() ? QVariant() : q.value(0).variant();
}

QStringList AppFixture::rows(const QString& table, const QStringList& fields) {
    db::Table t(*database_, table);
    EXPECT_TRUE(t.open()) << table.toStdString() << ": " << t.errorText().toStdString();
    QStringList out;
    // A table that failed to open or is empty skips the loop and gives an empty list. Fields
    // holding 7 and x give the line "7|x".
    for (bool onRow = t.isActive() && !t.isEmpty(); onRow; onRow = t.next()) {
        QStringList cells;
        for (const QString& f : fields) cells << t.value(f).asString();
        out << cells.join(QLatin1Char('|'));
    }
    // The loop also ends when next() fails, so this tells a read error from the end of the table.
    EXPECT_FALSE(t.failed()) << table.toStdString() << ": " << t.errorText().toStdString();
    return out;
}

void AppFixture::beginWorkingDay(const QDate& today) {
    os::Clock::setForTest(QDateTime(today, QTime(9, 30)));
    ASSERT_TRUE(os::writeSideFile(QLatin1String(os::kImeFile), {QString()}).ok);
    // The statement uses :u twice, so one bind fills both the user name and the super user.
    sql(QStringLiteral("insert into userunit(userunit, username, superuser) values('本公司', :u, :u)"),
        {{QStringLiteral("u"), kSuperUserName}});
    grobalsForm->setOperator(kSuperUserName);
}
