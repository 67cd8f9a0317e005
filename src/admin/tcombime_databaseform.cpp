/*
 * Merges four source tables into their destinations, all inside one transaction on the main
 * database. The form checks the operator's rights and the chosen folder, closes the data module's
 * tables, calls `append_all` and reopens them before telling the outcome. For each table
 * `Combiner::append1` picks the source rows to use into the scratch table `combine_pick`, replaces
 * what matches and inserts the rest. It returns how many source rows were passed over, with -1 for
 * failure. Each call drops the scratch table at its end because the next one creates it again.
 */
#include "admin/tcombime_databaseform.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "admin/maintenance.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QPushButton>

using namespace Qt::StringLiterals;


namespace {

void tell(const QString& text) { ui::Dialogs::current().inform(text); }

// How one destination is combined from its source.
enum class Combine {
    Partner,  // keyed by the upper-cased code; the full name (and a non-empty card) must stay unique
    Header,   // keyed by number and type1
    Lines,    // a document's lines replaced by the source's lines of its number and type1
};

struct CombinedTable {
    QString table;
    Combine how;
    QStringList uniqueWhenSet;  // partner columns no other partner may hold, compared upper-cased
};

const QList<CombinedTable>& combinedTables() {
    static const QList<CombinedTable> tables{
        {u"gfdm"_s, Combine::Partner, {}},
        {u"xfdm"_s, Combine::Partner, {u"card"_s}},
        {u"show_all"_s, Combine::Lines, {}},
        {u"show_name"_s, Combine::Header, {}},
    };
    return tables;
}


class Combiner {
public:
    explicit Combiner(db::Database& database) : database_(database) {}

    // Combines one table; the source rows passed over, or -1 on failure (error()).
    int append1(const CombinedTable& combined) {
        // The source is named after the destination: `xfdm` is filled from `xfdm1`. If either is
        // absent the error names it, the destination first when both are.
        const QString source = combined.table + u'1';
        const db::TableDef* to = database_.tableDef(combined.table);
        const db::TableDef* from = database_.tableDef(source);
        if (!to || !from) return fail(u"缺少表 %1"_s.arg(to ? source : combined.table));
        // Only columns that both tables have are carried. A column the source lacks keeps its
        // value in an updated row and takes its default in an inserted one.
        QStringList columns;
        for (const db::FieldDef& field : to->fields)
            if (from->field(field.name)) columns << db::quotedName(field.name);
        const QString list = columns.join(u", "_s);
        // Joining with the alias inside the separator prefixes each column: `code` and `unitname`
        // become `s.code, s.unitname`.
        const QString sourceList = u"s."_s + columns.join(u", s."_s);
        // A partner's code stays as the database spells it; only its other values are replaced.
        QStringList values = columns;
        values.removeAll(db::quotedName(u"code"_s));
        const QString valueList = values.join(u", "_s);
        const QString sourceValues = u"s."_s + values.join(u", s."_s);

        // Counted before anything is written; the rows picked are subtracted from it at the end.
        const qint64 before = count(source);
        if (before < 0) return -1;
        // Shared by all three ways of combining: a row whose code is null or blank is not picked
        // and so counts as passed over.
        const QString hasCode = u"trim(coalesce(s.code, '')) <> ''"_s;
        // A scratch table still on the connection would make the `create temp table` below fail.
        QStringList script{u"drop table if exists temp.combine_pick"_s};
        switch (combined.how) {
        // The last source row of a code wins. With `a01` in row 3 and `A01` in row 7, both have
        // the key A01; row 7 gets rn 1 and row 3 is passed over. The name test applies after that
        // numbering, so if row 7 is refused for its name, row 3 does not step in.
        case Combine::Partner: {
            // A partner may keep its own name, as a row with the same key is no conflict. `is not`
            // also counts a destination row with a null code as another partner, where `<>` would
            // yield null and miss it.
            QString unique = u"not exists (select 1 from %1 d where upper(d.unitname) = upper(p.unitname) "
                             "and upper(d.code) is not p.k)"_s.arg(combined.table);
            QString extra;
            // The column has to be selected in the inner query too, since the condition refers to
            // it as `p.`. An empty value passes without being compared.
            for (const QString& column : combined.uniqueWhenSet) {
                extra += u", s.%1"_s.arg(column);
                unique += u" and (coalesce(p.%2, '') = '' or not exists (select 1 from %1 d where upper(d.%2) = "
                          "upper(p.%2) and upper(d.code) is not p.k))"_s.arg(combined.table, column);
            }
            // The statements pick, index, update the known codes, then insert the unknown ones in
            // source order. The insert excludes null codes from its `not in` list, because a
            // single null there would make the test null for unmatched keys and no new partner
            // would be added.
            script << u"create temp table combine_pick as select rid, k from (select s.rowid as rid, upper(s.code) as k, "
                      "s.unitname%1, row_number() over (partition by upper(s.code) order by s.rowid desc) as rn "
                      "from %2 s where %3 and trim(coalesce(s.unitname, '')) <> '') p where rn = 1 and %4"_s
                          .arg(extra, source, hasCode, unique)
                   << u"create index temp.combine_pick_k on combine_pick (k)"_s
                   << u"update %1 set (%2) = (select %3 from %4 s join combine_pick p on s.rowid = p.rid "
                      "where p.k = upper(%1.code)) where upper(code) in (select k from combine_pick)"_s
                          .arg(combined.table, valueList, sourceValues, source)
                   << u"insert into %1 (%2) select %3 from %4 s join combine_pick p on s.rowid = p.rid "
                      "where p.k not in (select upper(code) from %1 where code is not null) order by s.rowid"_s
                          .arg(combined.table, list, sourceList, source);
            break;
        }
        case Combine::Header: {
            // `is` lets two null `type1` values match, which `=` would not. The number is compared
            // as written, without the upper-casing used for partners.
            const QString match = u"p.code = %1.code and p.type1 is %1.type1"_s.arg(combined.table);
            // As with partners, the highest rowid of each number and `type1` wins. The update may
            // write all shared columns, the key included, because the match already makes the keys
            // equal.
            script << u"create temp table combine_pick as select rid, code, type1 from (select s.rowid as rid, s.code, "
                      "s.type1, row_number() over (partition by s.code, s.type1 order by s.rowid desc) as rn "
                      "from %1 s where %2) where rn = 1"_s.arg(source, hasCode)
                   << u"create index temp.combine_pick_k on combine_pick (code)"_s
                   << u"update %1 set (%2) = (select %3 from %4 s join combine_pick p on s.rowid = p.rid where %5) "
                      "where exists (select 1 from combine_pick p where %5)"_s.arg(combined.table, list, sourceList, source, match)
                   << u"insert into %1 (%2) select %3 from %4 s join combine_pick p on s.rowid = p.rid where not exists "
                      "(select 1 from %1 d where d.code = p.code and d.type1 is p.type1) order by s.rowid"_s
                          .arg(combined.table, list, sourceList, source);
            break;
        }
        case Combine::Lines:
            // A document has many lines, so all rows with a code are picked and none are numbered.
            // The delete must come before the insert, or it would remove the new lines as well. A
            // document with 5 lines here and 3 in the source ends with 3; documents the source
            // does not mention keep theirs.
            script << u"create temp table combine_pick as select s.code, s.type1, s.rowid as rid from %1 s "
                      "where %2"_s.arg(source, hasCode)
                   << u"create index temp.combine_pick_k on combine_pick (code)"_s
                   << u"delete from %1 where exists (select 1 from combine_pick p where p.code = %1.code and "
                      "p.type1 is %1.type1)"_s.arg(combined.table)
                   << u"insert into %1 (%2) select %3 from %4 s join combine_pick p on s.rowid = p.rid "
                      "order by s.rowid"_s.arg(combined.table, list, sourceList, source);
            break;
        }
        // Order matters, since later statements read `combine_pick`; the first failure ends the
        // run.
        for (const QString& sql : script)
            if (!database_.execScript(sql)) return fail(u"%1: %2"_s.arg(combined.table, database_.lastError()));
        // Each picked row was written, by update or insert, so this is the number written. With 10
        // source rows, 2 without a code and 1 repeated key, 7 are picked and 3 is returned.
        const qint64 written = count(u"temp.combine_pick"_s);
        if (written < 0 || !database_.execScript(u"drop table temp.combine_pick"_s)) return fail(database_.lastError());
        return int(before - written);
    }

    const QString& error() const { return error_; }

private:
    qint64 count(const QString& table) {
        db::Query q(database_, u"select count(*) from %1"_s.arg(table));
        if (!q.exec()) {
            fail(u"%1: %2"_s.arg(table, q.errorText()));
            return -1;
        }
        return q.value(0).asInteger();
    }
    // Returns -1 so that a caller can record the error and leave in one statement.
    int fail(const QString& error) {
        error_ = error;
        return -1;
    }

    db::Database& database_;
    QString error_;
};

}  // namespace

Tcombime_databaseForm::Tcombime_databaseForm(QWidget* parent)
    : FolderForm(parent,
                 {u"combime_databaseForm"_s, u"数据库合并"_s, u"合并数据库"_s, u"要合并的数据库路径是 "_s, false,
                  {u"请选择要合并的数据库路径"_s, u"注: 操作方法是先选择路径再按<合并数据库>键"_s}},
                 QDir::currentPath()) {}

Tcombime_databaseForm::Outcome Tcombime_databaseForm::append_all(db::Database& database) {
    Outcome outcome;
    // Covers all four tables. A return before the commit leaves it uncommitted, so tables already
    // combined are not kept either.
    db::Transaction transaction(database);
    Combiner combiner(database);
    for (const CombinedTable& table : combinedTables()) {
        const int skipped = combiner.append1(table);
        if (skipped < 0) {
            outcome.error = combiner.error();
            return outcome;
        }
        // Reported under the source's name, and only when rows were passed over; an empty list
        // therefore means that each source row was used.
        if (skipped > 0) outcome.skipped << Skipped{table.table + u'1', skipped};
    }
    if (!transaction.commit()) {
        outcome.error = database.lastError();
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

void Tcombime_databaseForm::FormActivate() {
    FolderForm::FormActivate();
    // Combining changes the firm's data as a restore does: it needs the entry right on the backup key as
    // well as the command's own key.
    const QString name = launchers::currentOperator();
    // The super user passes without a look-up; anyone else needs both rights, and lacking either
    // leaves the start button disabled.
    const bool allowed = name == kSuperUserName ||
                         (launchers::holdsEntryRight(name, u"backup"_s) && launchers::holdsRight(name, u"combime_database"_s));
    startButton()->setEnabled(allowed);
}

void Tcombime_databaseForm::okBitBtnClick() {
    // Both early returns, here and for a missing database, come before the tables are closed, so
    // they have nothing to reopen.
    if (!db::isDatabaseFolder(chosenFolder())) {
        tell(u"选择的目录不正确，请重新选择目录"_s);
        return;
    }
    QString error;
    db::Database* database = TgrobalsForm::vaxol(&error);
    if (!database) {
        tell(error);
        return;
    }
    // A statement left open on the connection (a look-up stays on its row) would lock the scratch table.
    maintenance::closeDatabase();
    const Outcome outcome = append_all(*database);
    // Runs before the outcome is looked at, so the module's tables are back after a failure as
    // well.
    maintenance::reopenDataModule();
    if (!outcome.ok) {
        tell(u"数据库合并未完成,原有数据未改动:\n"_s + outcome.error);
        return;
    }
    const QString stock = u"合并没有改动库存,请接着做一次库存校验"_s;
    if (outcome.skipped.isEmpty()) {
        tell(u"合并完成\n"_s + stock);
        return;
    }
    QStringList lines;
    int total = 0;
    // One line per source table and a grand total: 3 rows from `gfdm1` and 2 from `xfdm1` give two
    // lines and 5.
    for (const Skipped& s : outcome.skipped) {
        lines << u"%1: %2 行"_s.arg(s.table).arg(s.rows);
        total += s.rows;
    }
    // The total fills `%1` first; the two texts then go in through a single `arg` call, so a
    // percent sign inside one is not taken for a placeholder.
    tell(u"合并完成,有 %1 行未能写入(代码或名称为空、名称与已有的重复、或同一代码后面另有一行):\n%2\n%3"_s.arg(total).arg(
        lines.join(u'\n'), stock));
}
