#pragma once
// `Tdatabase_checkForm` ("数据校验及升级"). The check reopens the tables the sales, purchasing and settlement
// forms rely on and lists where the database's tables differ from the delivered structure. The upgrade
// recomputes the money after discount of every inbound line and writes each inbound note, sales, purchase
// return and sales return header's total from its lines by the one rule of a document's total
// (kinds/document_total.h), and gives an old database the running stock's one row per goods item and
// warehouse; all of it set-based, in one transaction.
#include "platform/ui/form.h"

#include <QStringList>

class QLabel;
class QProgressBar;
class QPushButton;

namespace db {
class Database;
}

class Tdatabase_checkForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tdatabase_checkForm(QWidget* parent = nullptr);

    // The tables the check goes through, in order.
    static const QStringList& checkedTables();
    // Where `database` differs from a database made from the schema files in `schemaFolder`: missing and
    // extra tables, missing and extra columns, columns of another type, a running stock that may hold a
    // goods item twice in one warehouse. One line each; empty when they agree.
    static QStringList structureDifferences(db::Database& database, const QString& schemaFolder);
    // The schema files the program was delivered with (setting QUORVEL_SCHEMA_DIR, else the built-in one).
    static QString schemaFolder();
    // The upgrade's statements in one transaction; false with the error in `error` (nothing changed).
    [[nodiscard]] static bool upgrade(db::Database& database, QString* error);

    void FormActivate();
    // Closes and opens again each table of the list; the tables that could not be opened, with the reason.
    QStringList addfield();
    void database_checkBitBtnClick();
    void updateBitBtnClick();

protected:
    void activation() override { FormActivate(); }

private:
    // The label's text and the bar at `step` of 5; a step below 0 clears the bar.
    void showProgress(const QString& text, int step);

    QLabel* tjLabel;
    QPushButton* database_checkBitBtn;
    QPushButton* updateBitBtn;
    QProgressBar* ProgressBar1;
};

