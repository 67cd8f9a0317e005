#include "app_fixture.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/engine.h"
#include "platform/os/settings.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

#ifndef QUORVEL_SCHEMA_DIR
#error "QUORVEL_SCHEMA_DIR must name the schema folder"
#endif

namespace {
// The delivered database is made once per test binary and copied for each test.
const QString& templateDatabase() {
    static QTemporaryDir dir;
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

struct AppFixture::LongLived {
    TgrobalsForm grobals;
    LongLived() { grobalsForm = &grobals; }
    ~LongLived() { grobalsForm = nullptr; }
};

AppFixture::AppFixture() = default;
AppFixture::~AppFixture() = default;

QString AppFixture::databaseFolder() const { return os::defaultDatabaseFolder(); }

void AppFixture::SetUp() {
    ASSERT_TRUE(root_.isValid());
    hadHome_ = qEnvironmentVariableIsSet("QUORVEL_HOME");
    previousHome_ = qgetenv("QUORVEL_HOME");
    qputenv("QUORVEL_HOME", QFile::encodeName(root_.path()));

    const QString folder = databaseFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = templateDatabase();
    ASSERT_FALSE(source.isEmpty());
    ASSERT_TRUE(QFile::copy(source, QDir(folder).filePath(QLatin1String(db::DatabaseFileName))));

    db::Engine& engine = db::Engine::instance();
    engine.reset();
    engine.setConfigPath(os::engineConfigPath());
    engine.addAlias(QStringLiteral("vaxol"), QStringLiteral("STANDARD"), folder);
    engine.addAlias(QStringLiteral("vaxol_temp"), QStringLiteral("STANDARD"), folder);
    QString error;
    database_ = engine.database(QStringLiteral("vaxol"), &error);
    ASSERT_NE(database_, nullptr) << error.toStdString();

    longLived_ = std::make_unique<LongLived>();
}

void AppFixture::TearDown() {
    longLived_.reset();
    db::Engine::instance().reset();
    database_ = nullptr;
    if (hadHome_) qputenv("QUORVEL_HOME", previousHome_);
    else qunsetenv("QUORVEL_HOME");
}

void AppFixture::sql(const QString& statement, Binds binds) {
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
    for (; t.isActive() && !t.isEmpty() && !t.eof(); t.next()) {
        QStringList cells;
        for (const QString& f : fields) cells << t.value(f).asString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
