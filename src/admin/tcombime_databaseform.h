#pragma once
// `Tcombime_databaseForm` ("数据库合并") combines the suppliers, customers and sales documents of the source
// tables gfdm1, xfdm1, show_name1 and show_all1 into gfdm, xfdm, show_name and show_all. A source row whose
// key matches a row of its destination replaces that row's values; every other row is appended. The keys:
// the code (upper-cased) of a supplier or customer, the number and type1 of a sales header; a sales
// document's lines are replaced as a whole by the source's lines of that number and type1.
//
// All four tables are combined in one transaction. Rows that cannot be written (no code or full name, a full
// name another partner already holds, a key that a later source row repeats) are passed over and counted.
// Nothing is posted to the running stock.
#include "admin/folder_form.h"

#include <QList>
#include <QString>

namespace db {
class Database;
}

class Tcombime_databaseForm : public FolderForm {
    Q_OBJECT

public:
    explicit Tcombime_databaseForm(QWidget* parent = nullptr);

    // Per source table, the rows passed over.
    struct Skipped {
        QString table;
        int rows;
    };
    struct [[nodiscard]] Outcome {
        bool ok = false;
        QList<Skipped> skipped;
        QString error;
    };
    // Combines the four tables in one transaction; on failure nothing is changed.
    static Outcome append_all(db::Database& database);

    void FormActivate() override;
    void okBitBtnClick() override;
};

