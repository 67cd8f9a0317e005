/*
 * Works out each setting from the process environment, falling back to a built-in default.
 * Settings::value() joins the two lookups: environmentVariable() names the variable to read and
 * defaultValue() supplies the fallback, whose folder paths build on dataRoot(). The database
 * folder, the backup root and the input method list are all fetched through value().
 */
#include "settings.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace os {

namespace {

QString absoluteClean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Names as the input-method framework shows them in a Chinese desktop session.
const QStringList& defaultInputMethods() {
    static const QStringList names{u"键盘 - 英语 (美国)"_s, u"拼音"_s, u"双拼"_s, u"五笔字型"_s};
    return names;
}

bool isPathSetting(Setting setting) {
    return setting == Setting::DatabaseFolder || setting == Setting::BackupRoot;
}

}  // namespace

QString dataRoot() {
    const QString home = qEnvironmentVariable("QUORVEL_HOME");
    // A relative QUORVEL_HOME is taken from the current directory at the time of the call: "data"
    // in /srv gives /srv/data.
    if (!home.isEmpty()) return absoluteClean(home);
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg + u"/quorvel"_s);
    return QDir::cleanPath(QDir::homePath() + u"/.local/share/quorvel"_s);
}

QString defaultDatabaseFolder() { return Settings::value(Setting::DatabaseFolder); }

QString backupRoot() { return Settings::value(Setting::BackupRoot); }

QString engineConfigPath() { return dataRoot() + u"/engine.cfg"_s; }

QString Settings::environmentVariable(Setting setting) {
    // With no default label, the compiler can warn when a new Setting lacks a name here.
    switch (setting) {
    case Setting::DatabaseFolder: return u"QUORVEL_DATABASE_FOLDER"_s;
    case Setting::BackupRoot: return u"QUORVEL_BACKUP_ROOT"_s;
    case Setting::FirmName: return u"QUORVEL_FIRM_NAME"_s;
    case Setting::SupportWebPage: return u"QUORVEL_SUPPORT_WEB_PAGE"_s;
    case Setting::SupportMail1: return u"QUORVEL_SUPPORT_MAIL1"_s;
    case Setting::SupportMail2: return u"QUORVEL_SUPPORT_MAIL2"_s;
    case Setting::SupportPhone: return u"QUORVEL_SUPPORT_PHONE"_s;
    case Setting::SupportMessenger: return u"QUORVEL_SUPPORT_MESSENGER"_s;
    case Setting::SignatureLine: return u"QUORVEL_SIGNATURE_LINE"_s;
    case Setting::InputMethods: return u"QUORVEL_INPUT_METHODS"_s;
    case Setting::TillPrinter: return u"QUORVEL_TILL_PRINTER"_s;
    case Setting::SuperUserPassword: return u"QUORVEL_SUPERUSER_PASSWORD"_s;
    }
    return {};
}

QString Settings::defaultValue(Setting setting) {
    switch (setting) {
    case Setting::DatabaseFolder: return dataRoot() + u"/database"_s;
    case Setting::BackupRoot: return dataRoot() + u"/database3"_s;
    // Joined into one string so that the default and an override pass through the same split in
    // inputMethods().
    case Setting::InputMethods: return defaultInputMethods().join(kInputMethodSeparator);
    default: return {};
    }
}

QString Settings::value(Setting setting) {
    const QString fromEnvironment = qEnvironmentVariable(environmentVariable(setting).toLatin1().constData());
    if (fromEnvironment.isEmpty()) return defaultValue(setting);
    // Only folders are normalised: "../db" read in /srv/app becomes /srv/db, while other values
    // stay exactly as written.
    return isPathSetting(setting) ? absoluteClean(fromEnvironment) : fromEnvironment;
}

QStringList Settings::inputMethods() {
    QStringList names;
    // "a; ;b" gives a and b. An override of ";" alone is not empty, so it gives an empty list and
    // not the defaults.
    for (const QString& part : value(Setting::InputMethods).split(kInputMethodSeparator)) {
        const QString name = part.trimmed();
        if (!name.isEmpty()) names << name;
    }
    return names;
}

}  // namespace os
