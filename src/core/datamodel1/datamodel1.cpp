/*
 * Binds the shared table objects to their databases and table names, then opens the master and
 * settings tables in a fixed order, stopping at the first failure. Forms reach the objects through
 * dm1. Tables with a delete hook ask the operator before a row goes, gridFields gives a grid its
 * column layout by table object, and Query1 lends one reusable query. The constructor asks
 * TgrobalsForm for both databases, so they must be available before the module is made.
 */
#include "datamodel1.h"

#include "core/grobals/tgrobals.h"
#include "platform/ui/dialogs.h"

#include <QHash>

// The constructor leaves this to whoever makes the module. Code that uses dm1 must run after it is
// set and before the destructor clears it.
Tdm1* dm1 = nullptr;

namespace {

bool confirmDelete() { return ui::Dialogs::current().confirm(QStringLiteral("确定要删除吗?")); }

using Fields = QList<Tdm1::GridField>;
using db::FieldType;

const Fields& wzdmlFields() {
    // Built on the first call and kept to the end of the program, so gridFields can hand out a
    // reference. Short holds 12 bytes but is shown 18 characters wide, while Code, with 0, takes
    // its field width of 16.
    static const Fields f = {
        {QStringLiteral("Code"), FieldType::Text, 16, QStringLiteral("代码"), 0},
        {QStringLiteral("Name"), FieldType::Text, 26, QStringLiteral("商品类别"), 0},
        {QStringLiteral("Unit"), FieldType::Text, 10, QStringLiteral("计量单位"), 0},
        {QStringLiteral("Short"), FieldType::Text, 12, QStringLiteral("简称"), 18},
        {QStringLiteral("Remark"), FieldType::Text, 40, QStringLiteral("备注"), 60},
    };
    return f;
}

const Fields& kcNameAllFields() {
    static const Fields f = {
        {QStringLiteral("Code1"), FieldType::Text, 18, QStringLiteral("商品代码"), 0},
        {QStringLiteral("Wz_name"), FieldType::Text, 16, QStringLiteral("商品名称"), 0},
        {QStringLiteral("Wz_type"), FieldType::Text, 18, QStringLiteral("规格/型号"), 0},
        {QStringLiteral("Wz_unit"), FieldType::Text, 8, QStringLiteral("计量单位"), 0},
        {QStringLiteral("Num"), FieldType::Float, 0, QStringLiteral("数量"), 0},
        {QStringLiteral("Store"), FieldType::Text, 10, QStringLiteral("仓库"), 0},
    };
    return f;
}

const Fields& kcLastnumFields() {
    static const Fields f = {
        {QStringLiteral("Code"), FieldType::Text, 10, QStringLiteral("物资代码"), 0},
        {QStringLiteral("Store"), FieldType::Text, 10, QStringLiteral("仓库名"), 0},
        {QStringLiteral("Num"), FieldType::Float, 0, QStringLiteral("数量"), 0},
        {QStringLiteral("Date1"), FieldType::Date, 0, QStringLiteral("起始日期"), 0},
        {QStringLiteral("Date2"), FieldType::Date, 0, QStringLiteral("终止日期"), 0},
    };
    return f;
}

const Fields& mycompanyFields() {
    static const Fields f = {
        {QStringLiteral("Unitname"), FieldType::Text, 40, QString(), 0},
        {QStringLiteral("Tel"), FieldType::Text, 60, QString(), 0},
        {QStringLiteral("Fax"), FieldType::Text, 24, QString(), 0},
        {QStringLiteral("Address"), FieldType::Text, 60, QString(), 0},
        {QStringLiteral("Post"), FieldType::Text, 8, QString(), 0},
        {QStringLiteral("Email"), FieldType::Text, 26, QString(), 0},
        {QStringLiteral("Unitnet"), FieldType::Text, 26, QString(), 0},
        {QStringLiteral("Bankname"), FieldType::Text, 30, QString(), 0},
        {QStringLiteral("Bankcode"), FieldType::Text, 20, QString(), 0},
        {QStringLiteral("Taxcode"), FieldType::Text, 20, QString(), 0},
    };
    return f;
}
}  // namespace

Tdm1::Tdm1(QObject* parent) : QObject(parent) {
    // Both databases are asked for once and the tables are bound to these pointers, unlike Query1,
    // which looks vaxol up again on each call.
    db::Database* vaxol = TgrobalsForm::vaxol();
    db::Database* vaxolTemp = TgrobalsForm::vaxolTemp();

    struct Binding {
        db::Table* table;
        const char* name;
        db::Database* database;
    };
    // The table name is spelled out because it can differ from the member's, and the database
    // because two tables live in the temporary one. A new table member needs a row here to get
    // either.
    const Binding bindings[] = {
        {&wzdmTable, "wzdm", vaxol},
        {&wzdmtempTable, "wzdmtemp", vaxol},
        {&wzdmlTable, "wzdml", vaxol},
        {&gfdmTable, "gfdm", vaxol},
        {&gfdmtempTable, "gfdmtemp", vaxol},
        {&xfdmTable, "xfdm", vaxol},
        {&departmentTable, "department", vaxol},
        {&ckTable, "ck", vaxol},
        {&userunitTable, "userunit", vaxol},
        {&baseTable, "base", vaxol},
        {&nameTable, "name", vaxol},
        {&nametempTable, "nametemp", vaxol},
        {&sfkTable, "sfk", vaxol},
        {&rmbTable, "rmb", vaxol},
        {&regionTable, "region", vaxol},
        {&unitsTable, "units", vaxol},
        {&mycompanyTable, "mycompany", vaxol},
        {&xfdmtempTable, "xfdmtemp", vaxol},
        {&empowersTable, "empowers", vaxolTemp},
        {&kc_name_allTable, "kc_name_all", vaxol},
        {&kc_lastnumTable, "kc_lastnum", vaxol},
        {&delete_mxTable, "delete_mx", vaxol},
        {&function_nameTable, "function_name", vaxol},
        {&temp1Table, "temp1", vaxolTemp},
        {&in_nameTable, "in_name", vaxol},
        {&in_allTable, "in_all", vaxol},
        {&buy1_nameTable, "buy1_name", vaxol},
        {&buy1_allTable, "buy1_all", vaxol},
        {&buy1_alltempTable, "buy1_alltemp", vaxol},
        {&togf_nameTable, "togf_name", vaxol},
        {&togf_allTable, "togf_all", vaxol},
        {&show_nameTable, "show_name", vaxol},
        {&show_allTable, "show_all", vaxol},
        {&reshow_nameTable, "reshow_name", vaxol},
        {&reshow_allTable, "reshow_all", vaxol},
        {&toxf_nameTable, "toxf_name", vaxol},
        {&toxf_allTable, "toxf_all", vaxol},
        {&out_allTable, "out_all", vaxol},
        {&turn_allTable, "turn_all", vaxol},
        {&in_fkTable, "in_fk", vaxol},
        {&in_fktempTable, "in_fktemp", vaxol},
        {&show_skTable, "show_sk", vaxol},
        {&show_sktemptable, "show_sktemp", vaxol},
        {&in_alltempTable, "in_alltemp", vaxol},
        {&show_alltempTable, "show_alltemp", vaxol},
        {&gfdm_mxTable, "gfdm_mx", vaxol},
    };
    for (const Binding& b : bindings) {
        b.table->setDatabase(b.database);
        b.table->setTableName(QString::fromLatin1(b.name));
    }

    // The order matters because DataModuleopen stops at the first failure: if ckTable, the eighth,
    // cannot be opened, the seven before it are open while userunitTable and the five after it
    // stay closed.
    openedAtCreation_ = {&wzdmTable,   &wzdmtempTable, &wzdmlTable, &gfdmTable,     &gfdmtempTable,
                         &xfdmTable,   &departmentTable, &ckTable,  &userunitTable, &baseTable,
                         &nameTable,   &nametempTable, &sfkTable,   &rmbTable};

    // The hooks capture this; the tables are members of the module and so do not outlive it.
    baseTable.setBeforeDelete([this] { return baseTableBeforeDelete(); });
    ckTable.setBeforeDelete([this] { return ckTableBeforeDelete(); });
    departmentTable.setBeforeDelete([this] { return departmentTableBeforeDelete(); });
    for (db::Table* t : {&rmbTable, &kc_name_allTable, &buy1_alltempTable, &in_alltempTable, &show_alltempTable,
                         &gfdm_mxTable})
        t->setBeforeDelete([this] { return rmbTableBeforeDelete(); });

    // Comes last, since opening relies on the databases and names bound above and on the list in
    // openedAtCreation_.
    DataModuleCreate();
}

Tdm1::~Tdm1() {
    // The name may by now point to another module, which must keep it.
    if (dm1 == this) dm1 = nullptr;
}

void Tdm1::DataModuleCreate() {
    // A table that cannot be opened has been shown to the operator; start-up goes on without it.
    (void)DataModuleopen();
}

bool Tdm1::DataModuleopen() {
    for (db::Table* t : openedAtCreation_) {
        // Skipping open tables lets the function be called again after a failure: it passes over
        // those already open and tries the failed one anew.
        if (t->isActive()) continue;
        if (!t->open()) {
            // Start-up goes on; the forms that need the tables left closed will meet them closed.
            QString error = t->errorText();
            if (error.isEmpty()) error = QStringLiteral("table %1 cannot be opened").arg(t->tableName());
            ui::Dialogs::current().inform(error);
            return false;
        }
    }
    return true;
}

bool Tdm1::baseTableBeforeDelete() { return confirmDelete(); }
bool Tdm1::ckTableBeforeDelete() { return confirmDelete(); }
bool Tdm1::departmentTableBeforeDelete() { return confirmDelete(); }
bool Tdm1::rmbTableBeforeDelete() { return confirmDelete(); }

const QList<Tdm1::GridField>& Tdm1::gridFields(const db::Table& table) const {
    static const Fields none;
    // Matched by object address, not by table name: a separate db::Table on wzdml gets the empty
    // list, as does a module table without a layout here.
    if (&table == &wzdmlTable) return wzdmlFields();
    if (&table == &kc_name_allTable) return kcNameAllFields();
    if (&table == &kc_lastnumTable) return kcLastnumFields();
    if (&table == &mycompanyTable) return mycompanyFields();
    return none;
}

db::Query& Tdm1::Query1() {
    db::Database* vaxol = TgrobalsForm::vaxol();
    // Made on first use and again whenever vaxol is no longer the database it was built on. The
    // old query is destroyed then, so a reference kept from an earlier call must not be used
    // afterwards.
    if (!query1_ || &query1_->database() != vaxol) {
        // Static, because the query goes on referring to it after this call. While there is no
        // vaxol the test above is true every time, so each call builds a new query.
        static db::Database none{QString()};
        query1_ = std::make_unique<db::Query>(vaxol ? *vaxol : none);
    }
    return *query1_;
}
