// quorvel-mkdb [FOLDER]: makes the delivered database (every table, with its delivered rows and the settings
// row of a first run) in FOLDER, or in the default database folder when no folder is given. Refuses, changing nothing, when the folder already
// holds a database (exit code 3).
// quorvel-mkdb --first-run: the same in the default folder, but only on a first run (no data root yet, or one
// without any copy of earlier data). Where copies of earlier data lie but no database, the data went missing:
// says what is missing and makes nothing (exit code 4), so an empty database never takes the data's place.
#include "core/first_run.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#ifndef QUORVEL_SCHEMA_DIR
#error "QUORVEL_SCHEMA_DIR must name the schema folder"
#endif

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool firstRun = args.size() == 1 && args[0] == QLatin1String("--first-run");
    if (args.size() > 1 || (args.size() == 1 && args[0].startsWith(QLatin1Char('-')) && !firstRun)) {
        fprintf(stderr, "usage: quorvel-mkdb [FOLDER | --first-run]\n");
        return 2;
    }
    const QString folder = QDir::cleanPath(
        QDir::current().absoluteFilePath(args.isEmpty() || firstRun ? os::defaultDatabaseFolder() : args[0]));
    QString schema = qEnvironmentVariable("QUORVEL_SCHEMA_DIR");
    if (schema.isEmpty()) schema = QStringLiteral(QUORVEL_SCHEMA_DIR);
    if (db::isDatabaseFolder(folder)) {
        fprintf(stderr, "quorvel-mkdb: %s already holds a database; nothing was changed\n", qPrintable(folder));
        return 3;
    }
    // A data root that holds an exit copy or a backup root once had data; an empty one is still a first run.
    const bool hadData = QFileInfo::exists(folder + QLatin1Char('1')) || QFileInfo::exists(os::backupRoot());
    if (firstRun && QFileInfo::exists(os::dataRoot()) && hadData) {
        fprintf(stderr,
                "quorvel-mkdb: the data root %s exists but %s holds no database; it was deleted or moved.\n"
                "Put it back or restore it from %s1 or a dated copy under %s; nothing was made.\n",
                qPrintable(os::dataRoot()), qPrintable(folder), qPrintable(folder), qPrintable(os::backupRoot()));
        return 4;
    }
    QString error;
    if (!firstrun::makeDeliveredDatabase(folder, schema, &error)) {
        fprintf(stderr, "quorvel-mkdb: %s\n", qPrintable(error));
        return 1;
    }
    printf("quorvel-mkdb: made the database in %s\n", qPrintable(folder));
    return 0;
}
