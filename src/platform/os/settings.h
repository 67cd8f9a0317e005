#pragma once
// Where the program keeps its data, and the few settings an installation may change. There is no ini file:
// every setting has a built-in default and can be overridden by an environment variable QUORVEL_<NAME>
// (a variable that is set and not empty wins). Values are read afresh on every call.
#include <QString>
#include <QStringList>

namespace os {

// $QUORVEL_HOME, else $XDG_DATA_HOME/quorvel, else ~/.local/share/quorvel; absolute and clean.
QString dataRoot();
// The folder the alias set-up points a missing alias at: setting DatabaseFolder, default <root>/database.
QString defaultDatabaseFolder();
// Root of the dated copies made at exit: setting BackupRoot, default <root>/database3.
QString backupRoot();
// The database engine's configuration file (aliases): <root>/engine.cfg.
QString engineConfigPath();

enum class Setting {
    DatabaseFolder,     // QUORVEL_DATABASE_FOLDER, default <root>/database
    BackupRoot,         // QUORVEL_BACKUP_ROOT, default <root>/database3
    FirmName,           // QUORVEL_FIRM_NAME, firm title of a first-run settings row, default empty
    SupportWebPage,     // QUORVEL_SUPPORT_WEB_PAGE, default empty
    SupportMail1,       // QUORVEL_SUPPORT_MAIL1, default empty
    SupportMail2,       // QUORVEL_SUPPORT_MAIL2, default empty
    SupportPhone,       // QUORVEL_SUPPORT_PHONE, default empty
    SupportMessenger,   // QUORVEL_SUPPORT_MESSENGER, default empty
    SignatureLine,      // QUORVEL_SIGNATURE_LINE, signature label of documents and reports, default empty
    InputMethods,       // QUORVEL_INPUT_METHODS, names separated by kInputMethodSeparator
    TillPrinter,        // QUORVEL_TILL_PRINTER, file (or device) the till receipt is written to, default empty
    SuperUserPassword,  // QUORVEL_SUPERUSER_PASSWORD, the super user's first password, default empty
};

// Separates the names in QUORVEL_INPUT_METHODS.
inline constexpr QChar kInputMethodSeparator = u';';

class Settings {
public:
    // The effective value; the two folder settings are made absolute and clean.
    static QString value(Setting setting);
    static QString defaultValue(Setting setting);
    // "QUORVEL_SIGNATURE_LINE" and so on.
    static QString environmentVariable(Setting setting);
    // InputMethods as a list, names trimmed, empty names dropped.
    static QStringList inputMethods();
};

}  // namespace os
