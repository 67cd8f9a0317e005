// quorvel-mkdb [FOLDER]: makes the delivered database (every table, with its delivered rows) in FOLDER, or in
// the default database folder when no folder is given. Refuses, changing nothing, when the folder already
// holds a database (exit code 3).
#include "platform/db/database.h"
#include "platform/os/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#ifndef QUORVEL_SCHEMA_DIR
#error "QUORVEL_SCHEMA_DIR must name the schema folder"
#endif

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() > 1 || (args.size() == 1 && args[0].startsWith(QLatin1Char('-')))) {
        fprintf(stderr, "usage: quorvel-mkdb [FOLDER]\n");
        return 2;
    }
    const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(args.isEmpty() ? os::defaultDatabaseFolder() : args[0]));
    QString schema = qEnvironmentVariable("QUORVEL_SCHEMA_DIR");
    if (schema.isEmpty()) schema = QStringLiteral(QUORVEL_SCHEMA_DIR);
    if (db::isDatabaseFolder(folder)) {
        fprintf(stderr, "quorvel-mkdb: %s already holds a database; nothing was changed\n", qPrintable(folder));
        return 3;
    }
    QString error;
    if (!db::makeDatabase(folder, schema, &error)) {
        fprintf(stderr, "quorvel-mkdb: %s\n", qPrintable(error));
        return 1;
    }
    printf("quorvel-mkdb: made the database in %s\n", qPrintable(folder));
    return 0;
}
