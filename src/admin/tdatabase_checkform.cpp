/*
 * Checks the main database against the delivered schema and, on a separate button, upgrades it.
 * The check tries to open the listed tables and those of `dm1`, then compares the structure with a
 * reference database built in a temporary folder; it reports and repairs nothing. The upgrade
 * recomputes stored document money and leaves one stock row per item and warehouse under a unique
 * index, in one transaction while the module's tables are closed. Both buttons report through
 * `showProgress`, where a negative step clears the bar.
 */
#include "admin/tdatabase_checkform.h"

#include "admin/maintenance.h"
#include "core/datamodel1/datamodel1.h"
#include "kind_rows/document_kinds.h"
#include "core/grobals/quantity.h"
#include "core/grobals/tgrobals.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets.h"
#include "kinds/document_total.h"
#include "kinds/inbound_money.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#ifndef QUORVEL_SCHEMA_DIR
#error "QUORVEL_SCHEMA_DIR must name the schema folder"
#endif

using namespace Qt::StringLiterals;


namespace {

void tell(const QString& text) { ui::Dialogs::current().inform(text); }

// The reason for a missing database is told here, so callers just stop on null.
db::Database* mainDatabase() {
    QString error;
    db::Database* database = TgrobalsForm::vaxol(&error);
    if (!database) tell(error);
    return database;
}

// Used for the wording of differences. Width appears for text alone: a text field of width 20
// reads `VARCHAR(20)`.
QString typeText(const db::FieldDef& field) {
    switch (field.type) {
    case db::FieldType::Text: return u"VARCHAR(%1)"_s.arg(field.width);
    case db::FieldType::Float: return u"DOUBLE"_s;
    case db::FieldType::Money: return u"MONEY"_s;
    case db::FieldType::Date: return u"DATE"_s;
    case db::FieldType::Integer: return u"INTEGER"_s;
    case db::FieldType::Boolean: return u"BOOLEAN"_s;
    case db::FieldType::Time: return u"TIME"_s;
    case db::FieldType::Timestamp: return u"TIMESTAMP"_s;
    case db::FieldType::Memo: return u"MEMO"_s;
    case db::FieldType::Other: break;
    }
    return u"其他类型"_s;
}

const QString kStock = u"kc_name_all"_s;
const QString kStockIndex = u"kc_name_all_code1_store"_s;

// The indexes of the running stock on exactly (code1, store), with whether each is unique.
QList<QPair<QString, bool>> stockKeyIndexes(db::Database& database) {
    QList<QPair<QString, bool>> found;
    // Index names are collected first, and the inner scope ends that query before one is started
    // for each index.
    QList<QPair<QString, bool>> all;
    {
        // `unique` is an SQL keyword, so the column of that name has to be quoted.
        db::Query list(database, u"select name, \"unique\" from pragma_index_list(:t)"_s);
        list.bind(u"t"_s, kStock);
        if (!list.exec()) return found;
        for (bool row = !list.eof(); row; row = list.next()) all << qMakePair(list.value(0).asString(), list.value(1).asInteger() != 0);
    }
    for (const auto& [name, unique] : all) {
        db::Query columns(database, u"select name from pragma_index_info(:i) order by seqno"_s);
        columns.bind(u"i"_s, name);
        if (!columns.exec()) continue;
        QStringList names;
        for (bool row = !columns.eof(); row; row = columns.next()) names << columns.value(0).asString().toLower();
        // Columns are compared in index order, so an index on (store, code1), or one with a third
        // column, does not count.
        if (names == QStringList{u"code1"_s, u"store"_s}) found << qMakePair(name, unique);
    }
    return found;
}

bool stockKeyIsUnique(db::Database& database) {
    // One unique index on the pair is enough, even when a plain one stands beside it.
    for (const auto& index : stockKeyIndexes(database))
        if (index.second) return true;
    return false;
}

// One statement of the upgrade; false with its error.
bool run(db::Database& database, const QString& sql, QString* error) {
    if (database.execScript(sql)) return true;
    if (error) *error = database.lastError();
    return false;
}

// The kind's header column := the document's total over the lines of the same document, as the entry form
// stores it and the settlements value it (0 for lines without amounts), for the headers that have lines;
// `byType` ties lines to headers by number and type1 together.
QString headerTotal(DocumentKindId id, const QString& headerColumn, bool money, bool byType = false) {
    // For a header table h with lines l this builds: update h, set the column to the total over l
    // where `l.code = h.code`, where such a line exists. The same condition serves the sum and the
    // `exists`, so a header without lines keeps its stored amount.
    const DocumentKind& kind = documentKind(id);
    QString match = u"l.code = %1.code"_s.arg(kind.headerTable);
    // `is` ties lines and header together when both have a null `type1`, which `=` would not.
    if (byType) match += u" and l.type1 is %1.type1"_s.arg(kind.headerTable);
    // The sum is null when the lines hold no amounts; `coalesce` turns that into 0.
    const QString total = u"coalesce((select %1 from %2 l where %3), 0)"_s.arg(
        kinds::documentTotalSql(kinds::totalLineAmountSql(kind, u"l"_s)), kind.linesTable, match);
    // `money` decides whether the total passes through `stored_money` or is stored as computed.
    return u"update %1 set %2 = %3 where exists (select 1 from %4 l where %5)"_s.arg(
        kind.headerTable, headerColumn, money ? u"stored_money(%1)"_s.arg(total) : total, kind.linesTable, match);
}

}  // namespace

Tdatabase_checkForm::Tdatabase_checkForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"database_checkForm"_s);
    setWindowTitle(u"数据校验及升级"_s);
    // Nothing runs until a button is pressed, and nothing says so before.
    tjLabel = new QLabel(this);
    tjLabel->setObjectName(u"tjLabel"_s);
    database_checkBitBtn = ui::makeButton(this, u"database_checkBitBtn"_s, u"数据校验"_s);
    updateBitBtn = ui::makeButton(this, u"updateBitBtn"_s, u"数据升级"_s);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    // The steps shown run up to 5, which stands for a finished run.
    ProgressBar1->setRange(0, 5);
    ProgressBar1->reset();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tjLabel);
    layout->addWidget(ProgressBar1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(database_checkBitBtn);
    buttons->addWidget(updateBitBtn);
    layout->addLayout(buttons);
    resize(380, 160);

    connect(database_checkBitBtn, &QPushButton::clicked, this, &Tdatabase_checkForm::database_checkBitBtnClick);
    connect(updateBitBtn, &QPushButton::clicked, this, &Tdatabase_checkForm::updateBitBtnClick);
}

const QStringList& Tdatabase_checkForm::checkedTables() {
    // `addfield` goes through these names, and a table that cannot be opened keeps the check from
    // completing.
    static const QStringList tables{
        u"in_alltemp"_s, u"in_fktemp"_s, u"in_fk"_s,      u"show_sktemp"_s, u"show_sk"_s,   u"in_all"_s,
        u"in1"_s,        u"gfdm_mx"_s,   u"in_price1"_s,  u"togf_all"_s,    u"togf1"_s,     u"in_name"_s,
        u"show_name"_s,  u"show_all"_s,  u"show_alltemp"_s, u"show1"_s,     u"togf_name"_s, u"toxf_name"_s,
        u"toxf_all"_s,   u"base"_s,      u"xfdm"_s,       u"xfdmtemp"_s};
    return tables;
}

QString Tdatabase_checkForm::schemaFolder() {
    // Read at each call: the environment variable, when set, takes precedence over the folder
    // compiled in.
    const QString configured = qEnvironmentVariable("QUORVEL_SCHEMA_DIR");
    return configured.isEmpty() ? QStringLiteral(QUORVEL_SCHEMA_DIR) : configured;
}

QStringList Tdatabase_checkForm::structureDifferences(db::Database& database, const QString& schemaFolder) {
    QStringList differences;
    // The reference database lives in this folder, which is removed on return. `delivered` is
    // declared after it and so is destroyed before the folder goes.
    QTemporaryDir scratch;
    QString error;
    // Failure comes back as a single entry, which the caller shows like a difference. The folder's
    // own error is used when `makeDatabase` gave none.
    if (!scratch.isValid() || !db::makeDatabase(scratch.path(), schemaFolder, &error))
        return {u"无法由 %1 建立标准数据库: %2"_s.arg(schemaFolder, error.isEmpty() ? scratch.errorString() : error)};
    db::Database delivered(scratch.path());
    const QStringList wanted = delivered.tableNames();
    const QStringList present = database.tableNames();
    // Table names are matched in lower case, so `Base` and `base` are one table.
    QStringList presentLower;
    for (const QString& name : present) presentLower << name.toLower();

    for (const QString& table : wanted) {
        const db::TableDef* want = delivered.tableDef(table);
        // The definition is asked for only when the table is present; null then leads to the
        // missing-table entry.
        const db::TableDef* have = presentLower.contains(table.toLower()) ? database.tableDef(table) : nullptr;
        if (!want) continue;
        if (!have) {
            differences << u"缺少表 %1"_s.arg(table);
            continue;
        }
        // Missing or differing fields are found from the schema's side, surplus ones by the loop
        // after it. A text field of width 10 where the schema has 20 is listed with both types.
        for (const db::FieldDef& field : want->fields) {
            const db::FieldDef* own = have->field(field.name);
            if (!own) differences << u"表 %1 缺少字段 %2 %3"_s.arg(table, field.name, typeText(field));
            else if (own->type != field.type || own->width != field.width)
                differences << u"表 %1 字段 %2 是 %3, 应为 %4"_s.arg(table, field.name, typeText(*own), typeText(field));
        }
        for (const db::FieldDef& field : have->fields)
            if (!want->field(field.name)) differences << u"表 %1 多出字段 %2 %3"_s.arg(table, field.name, typeText(field));
    }
    // The reverse comparison lists tables the schema lacks. Names starting with `sqlite_` belong
    // to the database engine and are left out.
    QStringList wantedLower;
    for (const QString& name : wanted) wantedLower << name.toLower();
    for (const QString& table : present)
        if (!wantedLower.contains(table.toLower()) && !table.startsWith(u"sqlite_"_s))
            differences << u"多出表 %1"_s.arg(table);
    // The comparison above looks at fields alone, so the stock index needs a test of its own.
    // Without the stock table there is no index to judge.
    if (presentLower.contains(kStock) && !stockKeyIsUnique(database))
        differences << u"表 %1 的 (code1, store) 索引不是唯一索引,请执行数据升级"_s.arg(kStock);
    return differences;
}

bool Tdatabase_checkForm::upgrade(db::Database& database, QString* error) {
    // Totals, stock rows and index are committed together; a return on the way leaves all of them
    // uncommitted.
    db::Transaction transaction(database);
    // The order counts: the money on the inbound lines is set before the header totals are summed
    // over those lines, so a total drawing on it sees the new amounts.
    const QStringList statements{
        // The inbound note's own rule for the money after discount; an empty quantity or price stores 0.
        u"update %1 set all_money = stored_money(coalesce(%2, 0))"_s.arg(documentKind(DocumentKindId::In).linesTable,
                                                                         kinds::inboundAfterDiscountSql({})),
        headerTotal(DocumentKindId::In, u"all_money"_s, true),
        // A sales slip, a counter slip and a cash sale may share a number: each keeps its own total.
        headerTotal(DocumentKindId::Show, u"wz_money"_s, true, true),
        headerTotal(DocumentKindId::Togf, u"all_money"_s, true),
        headerTotal(DocumentKindId::Toxf, u"all_money"_s, false),
    };
    // Stops at the first statement that fails, with its reason in `error`.
    for (const QString& sql : statements)
        if (!run(database, sql, error)) return false;

    // Once the unique index exists this part is skipped, so running the upgrade again recomputes
    // the totals but leaves the stock alone.
    if (database.hasTable(kStock) && !stockKeyIsUnique(database)) {
        // Old databases may hold a goods item twice in one warehouse: the first row takes the sum, the
        // others go, and then the index says one row per item and warehouse.
        const QString firstRows = u"select min(rowid) from kc_name_all group by code1, store"_s;
        // With rows 4 and 9 for one item and warehouse holding 3 and 5, row 4 becomes 8 and row 9
        // is deleted. A pair with a single row is not updated, because of `having count(*) > 1`.
        // The sum has to be stored before the delete, which removes the other amounts. Null keys
        // are matched with `is`, in line with `group by`, and a null `num` adds 0.
        if (!run(database,
                 u"update kc_name_all set num = %1 "
                 "where rowid in (select min(rowid) from kc_name_all group by code1, store having count(*) > 1)"_s.arg(
                     quantity::roundedSql(u"(select sum(coalesce(k.num, 0)) from kc_name_all k "
                                          "where k.code1 is kc_name_all.code1 and k.store is kc_name_all.store)"_s)),
                 error) ||
            !run(database, u"delete from kc_name_all where rowid not in (%1)"_s.arg(firstRows), error))
            return false;
        // The list is complete before the first drop, so no query on the indexes is still running
        // while they are removed.
        for (const auto& index : stockKeyIndexes(database))
            if (!run(database, u"drop index %1"_s.arg(db::quotedName(index.first)), error))
                return false;
        // The drop clears an index of this name that covers other columns and so was not in the
        // list. Creating the unique index would fail while duplicates remained, hence its place
        // after the delete.
        if (!run(database, u"drop index if exists %1; create unique index %1 on kc_name_all (code1, store)"_s.arg(kStockIndex),
                 error))
            return false;
    }
    if (!transaction.commit()) {
        if (error) *error = database.lastError();
        return false;
    }
    return true;
}

void Tdatabase_checkForm::FormActivate() {
    setWindowTitle(TgrobalsForm::withSoftwareName(u"数据校验及升级"_s));
    (void)addfield();  // what cannot be opened is reported by the check
}

// No field is added, whatever the name says: each listed table is opened and closed, and those
// that fail are returned as name and reason. An empty list means that all could be opened.
QStringList Tdatabase_checkForm::addfield() {
    QStringList failed;
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return {u"没有数据库别名 vaxol"_s};
    for (const QString& name : checkedTables()) {
        // A table object of its own, so the ones in `dm1` are not disturbed by the test.
        db::Table table(*database, name);
        if (!table.open()) failed << u"%1: %2"_s.arg(name, table.errorText());
        table.close();
    }
    return failed;
}

// A negative step resets the bar; other values are shown as they are. An empty text clears the
// label.
void Tdatabase_checkForm::showProgress(const QString& text, int step) {
    tjLabel->setText(text);
    ProgressBar1->setRange(0, 5);
    if (step < 0) ProgressBar1->reset();
    else ProgressBar1->setValue(step);
    // The work runs on this thread: what it says is drawn now, not when it is over.
    tjLabel->repaint();
    ProgressBar1->repaint();
}

void Tdatabase_checkForm::database_checkBitBtnClick() {
    // Failures from this pass, the reopening and the second pass gather in one list. All are
    // worded as name, colon, reason, so `contains` can drop a repeat.
    QStringList failed = addfield();
    showProgress(u"正在数据校验"_s, 1);
    auto reopen = [&failed](db::Table* table) {
        table->close();
        if (table->open()) return;
        const QString problem = u"%1: %2"_s.arg(table->tableName(), table->errorText());
        if (!failed.contains(problem)) failed << problem;
    };
    if (dm1) {
        // These are the module's long-lived tables, closed and opened again in place so that the
        // operator goes on with freshly opened ones.
        for (db::Table* table : {&dm1->in_allTable, &dm1->in_nameTable, &dm1->show_allTable, &dm1->show_nameTable,
                                 &dm1->togf_nameTable, &dm1->togf_allTable, &dm1->toxf_nameTable, &dm1->toxf_allTable,
                                 &dm1->xfdmTable, &dm1->xfdmtempTable})
            reopen(table);
    }
    showProgress(u"正在数据校验"_s, 2);
    // The second pass runs after the module's tables were reopened and adds only problems not yet
    // listed.
    for (const QString& problem : addfield())
        if (!failed.contains(problem)) failed << problem;
    if (dm1)
        for (db::Table* table : {&dm1->show_allTable, &dm1->show_nameTable}) reopen(table);
    showProgress(u"正在数据校验"_s, 3);
    db::Database* database = mainDatabase();  // tells why when there is none
    // Without a database the list stays empty, so no difference is claimed for something that was
    // not compared.
    const QStringList differences = database ? structureDifferences(*database, schemaFolder()) : QStringList();
    const QString found = differences.isEmpty() ? QString() : u"数据库与标准结构不同:\n"_s + differences.join(u'\n');
    // A table that cannot be opened stops the check short of its end: the bar and the label say no more.
    if (!database || !failed.isEmpty()) {
        // Resets the bar after step 3. Differences already found are added to the message about
        // the tables, so they are not lost when the check stops.
        showProgress({}, -1);
        if (!failed.isEmpty())
            tell(u"以下表不能打开,数据校验未完成:\n"_s + failed.join(u'\n') + (found.isEmpty() ? QString() : u"\n"_s + found));
        return;
    }
    // A differing structure does not count as an unfinished check: the bar reaches its end first
    // and the differences are told afterwards.
    showProgress(u"数据校验完毕"_s, 5);
    if (!found.isEmpty()) tell(found);
}

void Tdatabase_checkForm::updateBitBtnClick() {
    db::Database* database = mainDatabase();
    if (!database) {
        showProgress({}, -1);
        return;
    }
    showProgress(u"正在运行，请稍候..."_s, 0);
    // An index cannot be replaced while a statement (a look-up left on its row) reads the table.
    maintenance::closeDatabase();
    QString error;
    // On failure `error` holds the reason, from the failing statement or from the commit, and it
    // ends up in the message below.
    const bool upgraded = upgrade(*database, &error);
    // Must run whether or not the upgrade worked, since the tables were closed above; so it stands
    // before the result is tested.
    maintenance::reopenDataModule();
    if (!upgraded) {
        showProgress({}, -1);
        tell(u"数据升级未完成,原有数据未改动:\n"_s + error);
        return;
    }
    showProgress(u"数据升级完毕"_s, 5);
    tell(u"数据升级完毕"_s);
}
