#pragma once
// `Tdm1`: the data module, one container of table objects shared by every form, so that the master tables,
// the settings row and the main document tables are opened once and read and written through the same
// objects. Made once at start-up, after the services object and before the main form, and kept until the
// program ends.
//
// Each `xxxTable` reaches table `xxx` through "vaxol", except `empowersTable` and `temp1Table` ("vaxol_temp")
// and `show_sktemptable`, which reaches `show_sktemp`. Creating the module opens the master and settings
// tables; every other object is opened by the form that first needs it.
#include "platform/db/fieldtype.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class Tdm1 : public QObject {
public:
    // A column of a grid bound to one of the module's tables: the field, its declared type and width
    // (bytes for text, 0 otherwise), the column title (empty: none) and the characters it is shown wide
    // (0: as wide as the field).
    struct GridField {
        QString field;
        db::FieldType type;
        int width;
        QString title;
        int displayWidth;
    };

    // Runs the creation event, which opens the master and settings tables.
    explicit Tdm1(QObject* parent = nullptr);
    ~Tdm1() override;
    Tdm1(const Tdm1&) = delete;
    Tdm1& operator=(const Tdm1&) = delete;

    // The creation event: runs DataModuleopen.
    void DataModuleCreate();
    // Opens, in order and each only when it is not open yet, the master and settings tables. The first
    // table that cannot be opened is reported to the operator and ends the opening: the tables after it
    // stay closed. True when all are open.
    [[nodiscard]] bool DataModuleopen();

    // Before-delete hooks of the tables that confirm every row deletion: "确定要删除吗?" with OK and
    // Cancel; true lets the delete go ahead. `rmbTableBeforeDelete` also serves kc_name_allTable,
    // buy1_alltempTable, in_alltempTable, show_alltempTable and gfdm_mxTable. Deletes by statement do not
    // pass through them.
    [[nodiscard]] bool baseTableBeforeDelete();
    [[nodiscard]] bool ckTableBeforeDelete();
    [[nodiscard]] bool departmentTableBeforeDelete();
    [[nodiscard]] bool rmbTableBeforeDelete();

    // The fields a grid bound to `table` shows, in column order; empty for a table the module defines no
    // fields for (the grid then shows the table's own fields).
    const QList<GridField>& gridFields(const db::Table& table) const;

    // A free query on "vaxol" without a fixed statement, for the main form's rights check and the category
    // editor.
    db::Query& Query1();

    // Opened at creation, in this order.
    db::Table wzdmTable;
    db::Table wzdmtempTable;
    db::Table wzdmlTable;
    db::Table gfdmTable;
    db::Table gfdmtempTable;
    db::Table xfdmTable;
    db::Table departmentTable;
    db::Table ckTable;
    db::Table userunitTable;
    db::Table baseTable;
    db::Table nameTable;
    db::Table nametempTable;
    db::Table sfkTable;
    db::Table rmbTable;

    // Opened by the forms that need them.
    db::Table regionTable;
    db::Table unitsTable;
    db::Table mycompanyTable;
    db::Table xfdmtempTable;
    db::Table empowersTable;
    db::Table kc_name_allTable;
    db::Table kc_lastnumTable;
    db::Table delete_mxTable;
    db::Table function_nameTable;
    db::Table temp1Table;
    db::Table in_nameTable;
    db::Table in_allTable;
    db::Table buy1_nameTable;
    db::Table buy1_allTable;
    db::Table buy1_alltempTable;
    db::Table togf_nameTable;
    db::Table togf_allTable;
    db::Table show_nameTable;
    db::Table show_allTable;
    db::Table reshow_nameTable;
    db::Table reshow_allTable;
    db::Table toxf_nameTable;
    db::Table toxf_allTable;
    db::Table out_allTable;
    db::Table turn_allTable;
    db::Table in_fkTable;
    db::Table in_fktempTable;
    db::Table show_skTable;
    db::Table show_sktemptable;
    db::Table in_alltempTable;
    db::Table show_alltempTable;
    db::Table gfdm_mxTable;

private:
    std::vector<db::Table*> openedAtCreation_;
    std::unique_ptr<db::Query> query1_;
};

// The start-up instance.
extern Tdm1* dm1;
