#pragma once
// The database engine: named aliases (name, driver, path) kept in a configuration file, and one open
// database per folder, shared by every alias that names that folder.
#include "database.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace db {

struct Alias {
    QString name;
    QString driver;
    QString path;
};

class Engine {
public:
    static Engine& instance();

    // Where the configuration lives; load() reads it (a missing file is an empty list).
    void setConfigPath(const QString& path) { configPath_ = path; }
    const QString& configPath() const { return configPath_; }
    [[nodiscard]] bool load(QString* error = nullptr);
    [[nodiscard]] bool save(QString* error = nullptr) const;

    QStringList aliasNames() const;
    bool hasAlias(const QString& name) const;                 // case-insensitive, as alias names are
    QString aliasPath(const QString& name) const;             // empty when there is no such alias
    [[nodiscard]] bool addAlias(const QString& name, const QString& driver,
                                const QString& path);  // false when it exists
    [[nodiscard]] bool deleteAlias(const QString& name);

    // The database an alias names; nullptr with `error` set when the alias or its database is missing.
    Database* database(const QString& alias, QString* error = nullptr);
    Database* databaseAt(const QString& folder);
    // Closes every open table, statement and connection (before the folder is copied or replaced).
    void closeAll();
    // Forgets aliases and databases; for a fresh start in tests.
    void reset();

private:
    QString configPath_;
    std::vector<Alias> aliases_;
    std::map<QString, std::unique_ptr<Database>> databases_;  // by normalised folder path
    std::map<QString, Database*> byAlias_;                     // lower-case alias -> its database, as resolved
};

}  // namespace db
