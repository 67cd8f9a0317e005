/*
 * Builds the tests a draft must pass before it is saved, and runs them in groups. Each factory
 * under checks returns a Check whose function captures its settings by value and sees the record
 * only through the Draft passed at run time, so one Check can serve many drafts. A test answers
 * true for failure; runChecks collects the answers and tells the messages. Look-ups go through the
 * seek functions of grobalsForm, which share Query1, or through a db::Query of their own. A caller
 * asks readLines first, fills the draft's lines if needed, and then calls runChecks.
 */
#include "kinds/checks.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/currency.h"
#include "platform/db/database.h"
#include "platform/db/gbk.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kinds {

// Reads the control's text and passes it through the column of the draft's own table; a control
// the draft lacks is treated as empty text.
QString Draft::storedText(const QString& column, const QString& control) const {
    return storedText(table, column, field(control));
}

// Without a database there are no column widths to apply, so the text comes back unchanged.
QString Draft::storedText(const QString& inTable, const QString& column, const QString& text) const {
    return database ? database->storedText(inTable, column, text) : text;
}

// `passed` is carried across all groups. If group one fails, a later WhenPassed group is skipped,
// while an Always group still runs and adds its messages; the result stays false whatever that
// group finds.
bool runChecks(const std::vector<CheckGroup>& groups, const Draft& draft,
               const std::function<void(const Check&)>& tell) {
    bool passed = true;
    for (const CheckGroup& group : groups) {
        // Looks at every earlier group, not just the one before. Both conditional modes stop here
        // after a failure; the next line then adds the condition on adding.
        if (group.run != CheckGroup::Run::Always && !passed) continue;
        if (group.run == CheckGroup::Run::WhenPassedWhileAdding && !draft.adding) continue;
        for (const Check& check : group.checks) {
            // A check without a test function is passed over and counts as passed.
            if (!check.fails || !check.fails(draft)) continue;
            // An empty message means the test has told the operator itself; the failure still
            // counts below.
            if (!check.message.isEmpty()) tell(check);
            passed = false;
            // Tested before firstFailureOnly, since this flag leaves the whole run and the other
            // only the group.
            if (group.failureEndsRun) return false;
            if (group.firstFailureOnly) break;
        }
    }
    return passed;
}

// With a named source, a check that can ask that source does not force a reading, but one such as
// linesWithinStock, which sets only readsLines, still does.
bool readLines(const std::vector<CheckGroup>& groups, bool sourceNamed) {
    for (const CheckGroup& group : groups)
        for (const Check& check : group.checks)
            if (check.readsLines && !(sourceNamed && check.asksLinesSource)) return true;
    return false;
}

namespace checks {

namespace {

// A look-up of the shared services answers on Query1, which is let go at once: no check reads its row.
bool found(bool answer) {
    // The argument is evaluated before this body runs, so the look-up has already given its answer
    // when the query is closed.
    grobalsForm->Query1().close();
    return answer;
}

// The test keeps its own copy of the control name. That copy has to be taken before `control` is
// moved into the Check, or the test would read a control with an empty name.
Check onControl(QString control, QString message, std::function<bool(const QString& text)> fails) {
    Check c{std::move(message), [control, fails = std::move(fails)](const Draft& d) { return fails(d.field(control)); }};
    c.control = std::move(control);
    return c;
}

// A test of the text of `control` as `column` of the draft's table stores it.
Check onStored(QString column, QString control, QString message,
               std::function<bool(const Draft& d, const QString& column, const QString& text)> fails) {
    // The text is cut to the column inside the test, not when the Check is built, because table
    // and database are known only from the draft. As in onControl, `control` is moved only after
    // the capture.
    Check c{std::move(message), [column, control, fails = std::move(fails)](const Draft& d) {
                return fails(d, column, d.storedText(column, control));
            }};
    c.control = std::move(control);
    return c;
}

// The pointer to member picks which header text is tested, so one body serves the number,
// department, person, warehouse and partner. No control is set, as the text comes from a header
// role.
Check onMember(QString Draft::*member, QString message) {
    return {std::move(message), [member](const Draft& d) { return (d.*member).isEmpty(); }};
}

}  // namespace

// Only a text of length zero fails; one made of spaces passes.
Check notEmpty(QString control, QString message) {
    return onControl(std::move(control), std::move(message), [](const QString& t) { return t.isEmpty(); });
}

Check number(QString control, QString message) {
    return onControl(std::move(control), std::move(message), [](const QString& t) { return !TgrobalsForm::isfloat(t); });
}

// The isfloat test comes first, so only a text accepted as a number is converted and tried against
// the range of the money type.
Check amount(QString control, QString message) {
    return onControl(std::move(control), std::move(message), [](const QString& t) {
        return !TgrobalsForm::isfloat(t) || !db::Currency::fromDouble(t.trimmed().toDouble()).isValid();
    });
}

// The limit itself passes. With bytes = 10, five Chinese characters take 10 GBK bytes and pass,
// and one more letter makes 11 and fails.
Check atMostBytes(QString control, int bytes, QString message) {
    Check c = onControl(std::move(control), std::move(message),
                        [bytes](const QString& t) { return db::gbkWidth(t) > bytes; });
    // Tells the form not to cut the edit to a width; on a cut text this test could never see the
    // excess.
    c.judgesLength = true;
    return c;
}

// Comparing the text as stored matters for long entries: two names that differ only beyond the
// column's width would end up equal in the table.
Check notSaved(QString column, QString control, QString message) {
    return onStored(std::move(column), std::move(control), std::move(message),
                    [](const Draft& d, const QString& column, const QString& text) {
                        return found(grobalsForm->seek11(d.table, column, text));
                    });
}

// The empty test is made on the stored form, before the look-up, so an optional field left blank
// does not clash with other blank rows.
Check notSavedUpper(QString column, QString control, QString message, bool emptyPasses) {
    return onStored(std::move(column), std::move(control), std::move(message),
                    [emptyPasses](const Draft& d, const QString& column, const QString& text) {
                        if (emptyPasses && text.isEmpty()) return false;
                        return found(grobalsForm->seek_upper21(d.table, column, TgrobalsForm::toUpperAscii(text)));
                    });
}

Check notSavedOnce(QString column, QString control, QString message) {
    return onStored(std::move(column), std::move(control), std::move(message),
                    [](const Draft& d, const QString& column, const QString& text) {
                        return found(grobalsForm->seek21(d.table, column, text));
                    });
}

// Takes one of two ways by the second text as stored: if it has content, seek22 compares both
// columns; if it is empty, a statement of its own looks for the first text beside a null or empty
// second column.
Check pairNotSaved(QString column1, QString control1, QString column2, QString control2, QString message) {
    Check c{std::move(message), [=](const Draft& d) {
                const QString first = d.storedText(column1, control1);
                const QString second = d.storedText(column2, control2);
                if (!second.isEmpty()) return found(grobalsForm->seek22(d.table, column1, first, column2, second));
                if (!d.database) return false;
                // Table and column names are written into the statement, as only values can be
                // bound; they must therefore be names fixed in the program, never typed text. One
                // row is enough to decide.
                db::Query q(*d.database, u"select 1 from %1 where (%2=:id1) and (%3 is null or %3='') limit 1"_s.arg(
                                             d.table, column1, column2));
                q.bind(u"id1"_s, first);
                if (!q.exec()) {
                    ui::Dialogs::current().inform(u"数据库出错,恢复原来数据库"_s);
                    grobalsForm->error_db(d.table);
                    return false;
                }
                return !q.eof();
            }};
    // Only the first control is recorded as the one read, although the test reads both.
    c.control = std::move(control1);
    return c;
}

// The column is upper-cased by the statement and the typed text by toUpperAscii, so "ab1" clashes
// with a stored "AB1". The rowid condition lets a record keep its own name or change only its
// letter case.
Check notSavedUpperElsewhere(QString column, QString control, QString message) {
    return onStored(std::move(column), std::move(control), std::move(message),
                    [](const Draft& d, const QString& column, const QString& text) {
                        if (!d.database) return false;
                        db::Query q(*d.database, u"select 1 from %1 where upper(%2) = :v and rowid <> :r limit 1"_s.arg(
                                                     d.table, column));
                        q.bind(u"v"_s, TgrobalsForm::toUpperAscii(text));
                        // While adding there is no row to leave out, so 0 is bound whatever the
                        // draft's rowid holds.
                        q.bind(u"r"_s, d.adding ? qint64(0) : d.rowid);
                        if (!q.exec()) {
                            grobalsForm->error_db(d.table);
                            return false;
                        }
                        return !q.eof();
                    });
}

// Reads the draft's number rather than a control, cut to the width of "code" in the header table.
// The equal match goes through seek_upper21 with the number upper-cased, the containing match
// through seek1 with the number as it stands.
Check numberSaved(NumberMatch match, QString message) {
    return {std::move(message), [match](const Draft& d) {
                const QString number = d.storedText(d.table, u"code"_s, d.number);
                return found(match == NumberMatch::EqualIgnoringCase
                                 ? grobalsForm->seek_upper21(d.table, u"code"_s, TgrobalsForm::toUpperAscii(number))
                                 : grobalsForm->seek1(d.table, u"code"_s, number));
            }};
}

Check numberEmpty(QString message) { return onMember(&Draft::number, std::move(message)); }

// Both bounds are included. With 4 and 12, a number of 3 bytes fails, 4 to 12 pass and 13 fails;
// with 4 and 0, everything from 4 up passes.
Check numberLength(int minBytes, int maxBytes, QString message) {
    return {std::move(message), [minBytes, maxBytes](const Draft& d) {
                const int bytes = db::gbkWidth(d.number);
                return bytes < minBytes || (maxBytes > 0 && bytes > maxBytes);
            }};
}

// For "XS-0012" the test sees "0012". A number shorter than four characters is tested whole, so
// the length needs a check of its own.
Check numberLastFourDigits(QString message) {
    return {std::move(message), [](const Draft& d) { return !TgrobalsForm::isint(d.number.right(4)); }};
}

Check departmentEmpty(QString message) { return onMember(&Draft::department, std::move(message)); }
Check personEmpty(QString message) { return onMember(&Draft::person, std::move(message)); }
Check entryPersonEmpty(QString message) { return onMember(&Draft::entryPerson, std::move(message)); }
Check warehouseEmpty(QString message) { return onMember(&Draft::warehouse, std::move(message)); }
Check partnerEmpty(QString message) { return onMember(&Draft::partner, std::move(message)); }

// Fails when nothing is found, the reverse of the notSaved tests. The name is cut to the width of
// the master's column, not the document's. With TypedUpperCase only the typed side is changed, so
// a master name kept in small letters is not matched.
Check partnerUnknown(QString masterTable, QString nameField, NameMatch match, QString message) {
    return {std::move(message), [masterTable, nameField, match](const Draft& d) {
                const QString name = d.storedText(masterTable, nameField, d.partner);
                const QString typed = match == NameMatch::Exact ? name : TgrobalsForm::toUpperAscii(name);
                return !found(grobalsForm->seek11(masterTable, nameField, typed));
            }};
}

// Uses lineCount and not the size of `lines`, which may be left unread, so this check does not
// force a reading.
Check noLines(QString message) {
    return {std::move(message), [](const Draft& d) { return d.lineCount == 0; }};
}

// Hands check_num one pair of goods code and quantity per line, in line order and repeated codes
// included. The message stays empty because the item that falls short is named during the test.
Check linesWithinStock() {
    Check c{{}, [](const Draft& d) {
                std::vector<std::pair<QString, double>> taken;
                taken.reserve(d.lines.size());
                // A quantity that cannot be read counts as 0 and so takes nothing from stock.
                for (const LineValues& line : d.lines)
                    taken.emplace_back(line.text(u"Wz_code"_s), line.number(u"Wz_num"_s).value_or(0.0));
                // The warehouse as the document's rows will keep it.
                return !grobalsForm->check_num(taken, d.storedText(d.table, u"store"_s, d.warehouse));
            }};
    // Without this flag readLines could answer false, and the test would then run on an empty
    // list.
    c.readsLines = true;
    return c;
}

namespace {

// The condition that the goods code `goods`, as `field` of the lines' table stores it (cut to a text field's
// width), is missing or no goods item's.
QString unknownCode(const QString& goods, const db::FieldDef* field) {
    // Applies the same cut in the statement as storedText does in the program, so a code is looked
    // up as it will be saved. Without a known text field the expression is used as it is.
    const QString code = field && field->type == db::FieldType::Text
                             ? u"stored_text(%1,%2)"_s.arg(goods, QString::number(field->width))
                             : goods;
    // A null code counts as unknown. The condition has an `or` at its top level, so a caller that
    // joins it to others must put it in brackets.
    return u"%1 is null or not exists (select 1 from wzdm w where w.code=%1)"_s.arg(code);
}

// The lines (by place) whose goods code, as `column` of `linesTable` stores it, no goods item has: asked of
// the lines' source table in one statement, by the rowid each line was read with, the lines stored picked
// after. Nothing when the draft names no
// source (or its width is unknown), `asked` left false; nothing with `asked` true after a failed look-up,
// which is told.
std::optional<std::vector<size_t>> unknownInSource(const Draft& d, const QString& goodsField, const QString& linesTable,
                                                   const QString& column,
                                                   const std::function<bool(const LineValues&)>& stored, bool& asked) {
    // Leaving `asked` false tells goodsUnknown that nothing was looked up, and it then turns to
    // unknownAmong.
    if (d.linesSource.isEmpty()) return std::nullopt;
    const db::TableDef* def = d.database->tableDef(linesTable);
    const db::FieldDef* field = def ? def->field(column) : nullptr;
    if (!field || field->type != db::FieldType::Text) return std::nullopt;
    // Set before the statement runs, so a failed look-up is told once and not tried again the
    // other way.
    asked = true;
    // Selects among all rows of the source; which of them the document stores is known only to the
    // `stored` function and is applied below.
    db::Query q(*d.database, u"select rowid from %1 where %2"_s.arg(db::quotedName(d.linesSource),
                                                                   unknownCode(db::quotedName(goodsField), field)));
    std::vector<size_t> unknown;
    if (!q.exec()) {
        grobalsForm->error_db(u"wzdm"_s);
        return std::nullopt;
    }
    if (q.eof()) return unknown;  // the usual answer: every code known
    QSet<qint64> rows;
    // After exec the query already stands on its first row, so the value is read before next is
    // called.
    for (bool onRow = true; onRow; onRow = q.next()) rows.insert(q.value(0).asInteger());
    // Walking the draft's lines rather than the set of rowids gives the places in the order of the
    // document.
    for (size_t i = 0; i < d.lines.size(); ++i)
        if (rows.contains(qint64(d.lines[i].number(u"rowid"_s).value_or(0))) && stored(d.lines[i])) unknown.push_back(i);
    // The loop also ends when a step fails, so the error is asked for afterwards; otherwise a
    // partial list would pass for the full one.
    if (q.failed()) {
        grobalsForm->error_db(u"wzdm"_s);
        return std::nullopt;
    }
    return unknown;
}

// The lines stored (`storedSql` over the source's columns) whose goods code no goods item has, asked of the
// draft's source table alone: each line's place among every line and its code as shown. Nothing after a failed
// look-up, which is told.
struct UnknownLine {
    // Counted from 1, as the operator sees the lines.
    qint64 place;
    QString code;
};
// Needs no line in memory. The place is the number of source rows up to and including the line's
// own: with rowids 3, 7 and 9, the line with rowid 9 has place 3. Lines that are not stored count
// too, so the place agrees with the list on the screen.
std::optional<std::vector<UnknownLine>> unknownOfSource(const Draft& d, const QString& goodsField,
                                                        const QString& linesTable, const QString& column,
                                                        const QString& storedSql) {
    const db::TableDef* def = d.database->tableDef(linesTable);
    const db::FieldDef* field = def ? def->field(column) : nullptr;
    // The alias ties the column to the source row, so inside the inner select over wzdm it cannot
    // be taken for a column of that table.
    const QString goods = u"s."_s + db::quotedName(goodsField);
    const QString source = db::quotedName(d.linesSource);
    // The place is counted only for the lines named, which are few or none.
    db::Query q(*d.database,
                u"select (select count(*) from %1 t where t.rowid<=s.rowid), %2 from %1 s where (%3) and (%4) "
                u"order by s.rowid"_s.arg(source, goods, storedSql, unknownCode(goods, field)));
    std::vector<UnknownLine> unknown;
    bool onRow = q.exec() && !q.eof();
    for (; onRow; onRow = q.next()) unknown.push_back({q.value(0).asInteger(), q.value(1).asString()});
    // Asked after the loop, as a failing step ends the loop just as the last row does.
    if (q.failed()) {
        grobalsForm->error_db(u"wzdm"_s);
        return std::nullopt;
    }
    return unknown;
}

// The same over the draft's lines themselves; nothing after a failed look-up, which is told.
std::optional<std::vector<size_t>> unknownAmong(const Draft& d, const QString& goodsField, const QString& linesTable,
                                                const QString& column,
                                                const std::function<bool(const LineValues&)>& stored) {
    // The codes as stored, each once; the goods master is asked for them in a few statements.
    std::vector<QString> codeOf(d.lines.size());  // by line; only stored lines are looked at
    // Ascending places of the stored lines, kept so that the last loop need not call `stored`
    // again.
    std::vector<size_t> storedLines;
    QStringList asked;
    QSet<QString> seen;
    for (size_t i = 0; i < d.lines.size(); ++i) {
        if (!stored(d.lines[i])) continue;
        // Codes are gathered as the table will keep them, so texts that differ only beyond the
        // column's width are asked for once.
        codeOf[i] = d.storedText(linesTable, column, d.lines[i].text(goodsField));
        storedLines.push_back(i);
        if (!seen.contains(codeOf[i])) {
            seen.insert(codeOf[i]);
            asked << codeOf[i];
        }
    }
    QSet<QString> known;
    // Bounds the parameters of one statement: 450 different codes take three statements, of 200,
    // 200 and 50.
    constexpr qsizetype perStatement = 200;
    for (qsizetype from = 0; from < asked.size(); from += perStatement) {
        const qsizetype n = std::min(perStatement, asked.size() - from);
        QStringList params;
        for (qsizetype k = 1; k <= n; ++k) params << u":id%1"_s.arg(k);
        db::Query q(*d.database, u"select code from wzdm where code in (%1)"_s.arg(params.join(u',')));
        // The parameters are bound by position, which starts at 1, while `k` starts at 0 and
        // `from` shifts into the current batch.
        for (qsizetype k = 0; k < n; ++k) q.bindAt(int(k) + 1, asked[from + k]);
        bool ok = q.exec();
        for (bool onRow = ok && !q.eof(); onRow; onRow = q.next()) known.insert(q.value(0).asString());
        // Gives up the whole answer, because codes of a batch not fully read would otherwise be
        // reported as missing.
        if (!ok || q.failed()) {
            grobalsForm->error_db(u"wzdm"_s);
            return std::nullopt;
        }
    }
    std::vector<size_t> unknown;  // the lines, in order
    // Goes back to the lines, so a missing code used on three lines is reported three times, each
    // with its place.
    for (size_t i : storedLines)
        if (!known.contains(codeOf[i])) unknown.push_back(i);
    return unknown;
}

}  // namespace

// Chooses among three ways: with `storedSql` and a named source, one statement does everything;
// with a named source alone, the statement finds the rows and `stored` picks among them; otherwise
// the codes of the lines in memory are asked for in batches. All end in one list of places and
// codes, from which the message is made.
Check goodsUnknown(QString goodsField, QString linesTable, QString column,
                   std::function<bool(const LineValues& line)> stored, QString storedSql) {
    // The same value decides the branch in the test and the flag asksLinesSource below. They must
    // agree, for readLines may leave the lines unread on the strength of that flag.
    const bool asksSource = !storedSql.isEmpty();
    Check c{{}, [=](const Draft& d) {
                if (!d.database) return false;
                std::vector<UnknownLine> unknown;
                // Must not touch the draft's lines, which may be empty here. A caller that told
                // readLines the source is named has to set linesSource, or the other branch would
                // find no lines to look at.
                if (asksSource && !d.linesSource.isEmpty()) {
                    std::optional<std::vector<UnknownLine>> asked =
                        unknownOfSource(d, goodsField, linesTable, column, storedSql);
                    if (!asked) return true;  // told
                    unknown = std::move(*asked);
                } else {
                    bool asked = false;
                    std::optional<std::vector<size_t>> lines =
                        unknownInSource(d, goodsField, linesTable, column, stored, asked);
                    // Reached without a source, or when the column's text width is unknown.
                    if (!asked) lines = unknownAmong(d, goodsField, linesTable, column, stored);
                    if (!lines) return true;  // told
                    for (size_t line : *lines) unknown.push_back({qint64(line) + 1, d.lines[line].text(goodsField)});
                }
                if (unknown.empty()) return false;
                // All three texts go into one arg call, so a percent sign inside a goods code is
                // not taken for a marker.
                const auto lineAndCode = [](const UnknownLine& line, const QString& between) {
                    return u"第%1行%2%3"_s.arg(QString::number(line.place), between, line.code);
                };
                if (unknown.size() == 1) {
                    ui::Dialogs::current().inform(lineAndCode(unknown.front(), u"的商品代码"_s) + u"不存在，不能存盘"_s);
                    return true;
                }
                // Every line is counted, the first few named: the clerk mends them all in one go.
                constexpr size_t named = 5;
                // With seven unknown lines the message gives the count 7, names five and adds "等";
                // with exactly five it names them all and adds nothing.
                QStringList lines;
                for (size_t i = 0; i < unknown.size() && i < named; ++i) lines << lineAndCode(unknown[i], u"的"_s);
                ui::Dialogs::current().inform(u"有%1行的商品代码不存在，不能存盘：%2%3"_s.arg(
                    QString::number(unknown.size()), lines.join(u'、'), unknown.size() > named ? u"等"_s : QString()));
                return true;
            }};
    // Set even when the source can be asked, because a draft that names none still needs its lines
    // read.
    c.readsLines = true;
    c.asksLinesSource = asksSource;
    return c;
}

}  // namespace checks

}  // namespace kinds
