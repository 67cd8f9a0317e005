#pragma once
// The ground of every service and form test, in one fixture:
//  - a current directory of its own for the side files;
//  - a fresh data root ($QUORVEL_HOME) whose database folder holds a delivered database made from schema/,
//    with the aliases "vaxol" and "vaxol_temp" on it in the engine;
//  - the scripted dialogs installed (`dialogs`), so every box must be expected by the test;
//  - the program's long-lived objects made on them, as start-up makes them (`grobalsForm`, `dm1`, the log-in
//    and main forms, the select and add dialogs, each under its global instance name).
// A test then finds any control by its object name (controls.h) and drives it.
//
//   class LoginTest : public AppFixture {};
//   TEST_F(LoginTest, WrongPassword) { dialogs.expectInform("密码错误,无权使用"); ... }
#include "scripted_dialogs.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>

class AppFixture : public ::testing::Test {
protected:
    AppFixture();
    ~AppFixture() override;
    void SetUp() override;
    void TearDown() override;

    // The one database both aliases name.
    db::Database& database() { return *database_; }
    QString dataRoot() const { return root_.path(); }
    QString databaseFolder() const;
    // The schema files a delivered database is made from.
    static QString schemaFolder();

    using Binds = std::initializer_list<std::pair<QString, QVariant>>;
    // Arranges or checks rows directly; a failing statement fails the test. A "drop" closes the database's
    // open tables first (the program's data module holds some open).
    void sql(const QString& statement, Binds binds = {});
    // The first column of the first row (an invalid QVariant when there is no row).
    QVariant scalar(const QString& statement, Binds binds = {});
    // Rows of a table in stored order as "field1|field2|..." lines, for compact checks.
    QStringList rows(const QString& table, const QStringList& fields);
    // A form test's working day: the clock at `today` 9:30, no input method chosen, the own company row naming
    // the super user, who is the operator.
    void beginWorkingDay(const QDate& today);

    ScriptedDialogs dialogs;

private:
    QTemporaryDir root_;
    db::Database* database_ = nullptr;
    QByteArray previousHome_;
    QByteArray previousRuntime_;
    QString previousDirectory_;
    bool hadHome_ = false;
    struct LongLived;
    std::unique_ptr<LongLived> longLived_;
};

// Readable failure output for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[';
    for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
    *os << ']';
}
