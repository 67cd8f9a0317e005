#include "tgrobals.h"

#include "platform/ui/dialogs.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <memory>

struct TgrobalsForm::Datasets {
    std::unique_ptr<db::Query> query1, deleteQuery, countQuery;
    std::unique_ptr<db::Table> in_all;
};

TgrobalsForm::TgrobalsForm(QObject* parent) : QObject(parent), data_(new Datasets) {}

TgrobalsForm::~TgrobalsForm() { delete data_; }

db::Database* TgrobalsForm::vaxol(QString* error) {
    return db::Engine::instance().database(QStringLiteral("vaxol"), error);
}

db::Database* TgrobalsForm::vaxolTemp(QString* error) {
    return db::Engine::instance().database(QStringLiteral("vaxol_temp"), error);
}

TgrobalsForm::Datasets& TgrobalsForm::data() { return *data_; }

namespace {
db::Query& queryOn(std::unique_ptr<db::Query>& slot, db::Database* db) {
    if (!slot || &slot->database() != db) {
        static db::Database none{QString()};
        slot = std::make_unique<db::Query>(db ? *db : none);
    }
    return *slot;
}
db::Table& tableOn(std::unique_ptr<db::Table>& slot, db::Database* db, const QString& name) {
    if (!slot) slot = std::make_unique<db::Table>();
    if (slot->database() != db) slot->setDatabase(db);
    if (slot->tableName().isEmpty()) slot->setTableName(name);
    return *slot;
}
}  // namespace

db::Query& TgrobalsForm::Query1() { return queryOn(data().query1, vaxolTemp()); }
db::Query& TgrobalsForm::deleteQuery() { return queryOn(data().deleteQuery, vaxolTemp()); }
db::Query& TgrobalsForm::countQuery() { return queryOn(data().countQuery, vaxol()); }
db::Table& TgrobalsForm::in_allTable() { return tableOn(data().in_all, vaxol(), QStringLiteral("in_all.DB")); }

namespace {

Q_LOGGING_CATEGORY(databaseErrors, "quorvel.database")

// One line per failure: the step (the routine that called the error step, where it stands), its table, the
// database's text and, when known, the statement.
void logFailure(const std::source_location& step, const QString& table, const QString& error,
                const QString& statement = QString()) {
    QString line = QStringLiteral("%1 (%2:%3) failed on table %4: %5")
                       .arg(QString::fromUtf8(step.function_name()),
                            QFileInfo(QString::fromUtf8(step.file_name())).fileName())
                       .arg(step.line())
                       .arg(table, error.isEmpty() ? QStringLiteral("(no text from the database)") : error);
    if (!statement.isEmpty()) line += QStringLiteral(" [") + statement + QLatin1Char(']');
    qCWarning(databaseErrors).noquote() << line;
}

}  // namespace

void TgrobalsForm::error_db(const QString& table, std::source_location step) {
    // The caller holds the failed statement; the databases keep the text of their last failure.
    QStringList errors;
    for (const db::Database* database : {vaxol(), vaxolTemp()})
        if (database && !database->lastError().isEmpty() && !errors.contains(database->lastError()))
            errors << database->lastError();
    logFailure(step, table, errors.join(QStringLiteral("; ")));
    ui::Dialogs::current().inform(QStringLiteral("恢复原来数据库"));
}

void TgrobalsForm::error_db(const QString& table, const db::Query& failed, std::source_location step) {
    logFailure(step, table, failed.errorText(), failed.sql());
    ui::Dialogs::current().inform(QStringLiteral("恢复原来数据库"));
}

bool TgrobalsForm::run(db::Query& q, const QString& table, const QString& ownMessage, std::source_location step) {
    if (q.exec()) return true;
    if (!ownMessage.isEmpty()) ui::Dialogs::current().inform(ownMessage);
    error_db(table, q, step);
    return false;
}

bool TgrobalsForm::db_clear(db::Table& table, const QString& name) {
    table.close();
    table.setTableName(name);
    db::Query& q = deleteQuery();
    q.setSql(QStringLiteral("delete from ") + name);
    const bool ok = q.exec();
    if (!ok) error_db(name, q);
    q.close();
    table.close();  // in every case; the caller opens it again when it needs it
    return ok;
}

bool TgrobalsForm::close_db_all() {
    // Every table object registers with its database while it is open, so closing the engine reaches the
    // data module's, the forms' and this object's tables alike, and a table that does not exist is simply
    // not among them. Closing the connection as well leaves the database file whole for the copy.
    for (auto* q : {&data().query1, &data().deleteQuery, &data().countQuery})
        if (*q) (*q)->close();
    db::Engine::instance().closeAll();
    return true;
}

bool TgrobalsForm::update1(const QString& table, const QString& field, const QString& value) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("update %1 SET %2=:id1").arg(table, field));
    q.bind(QStringLiteral("id1"), value);
    return run(q, table);
}

namespace {
QString updateByKey(const QString& table, const QString& field, const QString& keyField) {
    return QStringLiteral("update %1 SET %2=:id1 where %3=:id2").arg(table, field, keyField);
}
}  // namespace

bool TgrobalsForm::update2(const QString& table, const QString& field, const QString& value,
                                const QString& keyField, const QString& key) {
    db::Query& q = Query1();
    q.setSql(updateByKey(table, field, keyField));
    q.bind(QStringLiteral("id1"), value);
    q.bind(QStringLiteral("id2"), key);
    return run(q, table);
}

bool TgrobalsForm::inserttocode(db::Table& tableObject, const QString& table, const QString& field,
                                     const QString& value) {
    Q_UNUSED(tableObject);
    db::Query& q = Query1();
    q.setSql(QStringLiteral("insert into %1(%2) values(:id1)").arg(table, field));
    q.bind(QStringLiteral("id1"), value);
    return run(q, table, QStringLiteral("恢复原来数据库"));
}

bool TgrobalsForm::deletefromtable3(const QString& table, const QString& field, const QString& value) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("delete from %1 where %2=:id1").arg(table, field));
    q.bind(QStringLiteral("id1"), value);
    return run(q, table, QStringLiteral("恢复原来数据库"));
}
