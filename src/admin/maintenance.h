#pragma once
// What the maintenance forms do around their work on the database as a whole.
#include <QString>

namespace maintenance {

// The database folder (alias "vaxol"), resolved; empty when there is no such alias.
QString databaseFolder();
// Closes every table, statement and connection, so that the database file is whole on disk and no
// statement left on a row holds a table.
void closeDatabase();
// Opens the data module's tables again after closeDatabase.
void reopenDataModule();

}  // namespace maintenance
