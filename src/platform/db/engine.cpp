/*
 * Keeps the alias list in memory, reads and writes it as a tab-separated text file, and turns an
 * alias into an open database. A look-up goes from alias to folder path to normalised folder, and
 * that last form keys the Database objects, so two aliases of one folder share one connection. The
 * resolved pointers in byAlias_ are borrowed from databases_, which owns the objects. The
 * configuration path must be set before load() or save() can reach a file.
 */
#include "engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace db {

namespace {
// The canonical path resolves symbolic links, so different spellings of one folder give one key.
// It is empty for a folder that does not exist, hence the fall back to the absolute path.
QString normalisedFolder(const QString& folder) {
    QFileInfo fi(folder);
    QString canonical = fi.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? fi.absoluteFilePath() : canonical);
}
constexpr char Header[] = "# aliases: name<TAB>driver<TAB>path";
}  // namespace

Engine& Engine::instance() {
    static Engine engine;
    return engine;
}

bool Engine::load(QString* error) {
    // The old list goes first, so a failed read leaves no aliases; databases already open stay in
    // databases_.
    aliases_.clear();
    byAlias_.clear();
    QFile f(configPath_);
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error) *error = QStringLiteral("cannot read %1").arg(configPath_);
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() != 3 || parts[0].isEmpty()) continue;
        // The first of two names differing only in case wins: "Main" then "MAIN" keeps "Main".
        if (!hasAlias(parts[0])) aliases_.push_back({parts[0], parts[1], parts[2]});
    }
    return true;
}

bool Engine::save(QString* error) const {
    if (configPath_.isEmpty()) {
        if (error) *error = QStringLiteral("no configuration file set");
        return false;
    }
    QDir().mkpath(QFileInfo(configPath_).absolutePath());
    // QSaveFile replaces the old file only at commit(), so a failed write leaves the previous list
    // intact.
    QSaveFile f(configPath_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error) *error = QStringLiteral("cannot write %1").arg(configPath_);
        return false;
    }
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    out << Header << '\n';
    for (const Alias& a : aliases_) out << a.name << '\t' << a.driver << '\t' << a.path << '\n';
    // Text still in the stream's buffer must reach the file before commit() puts it in place.
    out.flush();
    if (!f.commit()) {
        if (error) *error = QStringLiteral("cannot write %1").arg(configPath_);
        return false;
    }
    return true;
}

QStringList Engine::aliasNames() const {
    QStringList names;
    for (const Alias& a : aliases_) names << a.name;
    return names;
}

bool Engine::hasAlias(const QString& name) const {
    for (const Alias& a : aliases_)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString Engine::aliasPath(const QString& name) const {
    for (const Alias& a : aliases_)
        if (a.name.compare(name, Qt::CaseInsensitive) == 0) return a.path;
    return QString();
}

bool Engine::addAlias(const QString& name, const QString& driver, const QString& path) {
    if (name.isEmpty() || hasAlias(name)) return false;
    aliases_.push_back({name, driver, path});
    byAlias_.clear();
    return true;
}

bool Engine::deleteAlias(const QString& name) {
    byAlias_.clear();
    auto before = aliases_.size();
    std::erase_if(aliases_, [&](const Alias& a) { return a.name.compare(name, Qt::CaseInsensitive) == 0; });
    return aliases_.size() != before;
}

Database* Engine::database(const QString& alias, QString* error) {
    // A name asked again as it was resolved finds its database at once: the aliases have not changed since.
    const auto kept = byAlias_.find(alias);
    // Keys are lower case, so "MAIN" misses here and finds the entry "main" further down.
    Database* db = kept != byAlias_.end() ? kept->second : nullptr;
    if (!db) {
        if (!hasAlias(alias)) {
            if (error) *error = QStringLiteral("no alias %1").arg(alias);
            return nullptr;
        }
        // Resolving a folder asks the file system; an alias keeps its database until the aliases change.
        Database*& resolved = byAlias_[alias.toLower()];
        if (!resolved) resolved = databaseAt(aliasPath(alias));
        db = resolved;
    }
    // Asked on every call, because closeAll() closes databases but keeps the resolved pointers.
    if (!db->ensureOpen()) {
        if (error) *error = db->lastError();
        return nullptr;
    }
    return db;
}

Database* Engine::databaseAt(const QString& folder) {
    const QString key = normalisedFolder(folder);
    // The pointer handed out stays valid until reset(), as map entries are never erased singly.
    auto& slot = databases_[key];
    if (!slot) slot = std::make_unique<Database>(key);
    return slot.get();
}

void Engine::closeAll() {
    for (auto& [key, db] : databases_) db->close();
}

void Engine::reset() {
    closeAll();
    // Borrowed pointers go before the objects they point to.
    byAlias_.clear();
    databases_.clear();
    aliases_.clear();
    configPath_.clear();
}

}  // namespace db
