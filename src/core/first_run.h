#pragma once
// The settings row of a first run: the one userunit row, holding the firm's name and the super user with the
// first password in its stored form, both from the installation settings. The database maker writes it as it
// makes the delivered database, so that the first start finds it ready; the log-in form writes it on a
// database that holds no row.
#include <QString>

namespace db {
class Database;
}

namespace firstrun {

// Writes the row in one transaction, so that no row stands without its password: the firm's name, the super
// user, and the first password hashed (its clear value should the hash fail: the first log-in accepts it
// once and replaces it). False, with nothing written and the database's error kept, when a statement fails.
[[nodiscard]] bool makeRow(db::Database& database);

// The delivered database made in `folder` from the schema files, with its settings row. False, with `error`
// set, when the database cannot be made or its row not written (the database, made, stays).
[[nodiscard]] bool makeDeliveredDatabase(const QString& folder, const QString& schemaDir, QString* error);

}  // namespace firstrun
