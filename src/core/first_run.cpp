/*
 * Creates a database from the schema files and writes its settings row with the super user's first
 * password. makeDeliveredDatabase builds the folder, then opens it for makeRow, which can also be
 * called alone on an existing database.
 */
#include "first_run.h"

#include "password.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"

using namespace Qt::StringLiterals;

namespace firstrun {

bool makeRow(db::Database& database) {
    const QString first = os::Settings::value(os::Setting::SuperUserPassword);
    // Hashed before the transaction: the write waits for nothing.
    const QString hashed = password::hash(first);
    db::Transaction row(database);
    db::Query insert(database, u"insert into userunit(userunit, superuser) values(:id1, :id2)"_s);
    insert.bind(u"id1"_s, os::Settings::value(os::Setting::FirmName)).bind(u"id2"_s, kSuperUserName);
    // Without a where clause this sets every row, so the table must be empty before the insert.
    db::Query secu(database, u"update userunit set secu=:id1"_s);
    secu.bind(u"id1"_s, hashed.isEmpty() ? first : hashed);
    // The chain stops at the first failure, so commit is reached only when both statements have
    // succeeded.
    return insert.exec() && secu.exec() && row.commit();
}

bool makeDeliveredDatabase(const QString& folder, const QString& schemaDir, QString* error) {
    if (!db::makeDatabase(folder, schemaDir, error)) return false;
    db::Database made(folder);
    if (makeRow(made)) return true;
    if (error) *error = u"the settings row cannot be written: %1"_s.arg(made.lastError());
    return false;
}

}  // namespace firstrun
