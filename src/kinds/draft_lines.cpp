/*
 * Edits the lines of a document being entered, which are rows of a scratch table addressed by
 * rowid. An edit writes its rows inside a OneAction, then hands them to fill when goods were put
 * on them, or to recomputeWritten or recompute when figures changed, so that the kept amounts
 * follow, and commits last. What happened comes back in a DraftOutcome: the result, the rowids
 * changed, whether the set of lines changed, messages, and the table that failed. setHeader has to
 * come before lines are added or filled, since its number is written on new lines and its partner
 * decides the member's discount.
 */
#include "kinds/draft_lines.h"

#include "core/grobals/quantity.h"
#include "core/grobals/tgrobals.h"
#include "kinds/document_saver.h"
#include "kinds/one_action.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"

#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

// `texts` as a JSON array of strings, for json_each().
QString jsonStrings(const QStringList& texts) {
    // Quotes and backslashes get a backslash, and characters below 0x20 become a four-digit
    // hexadecimal escape (a tab, 9, ends in 0009), since JSON allows none of them bare inside a
    // string. An empty list gives an empty array.
    QString out(u'[');
    for (const QString& text : texts) {
        // A size of 1 means that just the opening bracket is there, so the first text gets no
        // comma before it.
        if (out.size() > 1) out += u',';
        out += u'"';
        for (const QChar c : text) {
            if (c == u'"' || c == u'\\') out += u'\\';
            if (c.unicode() < 0x20) out += u"\\u%1"_s.arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
            else out += c;
        }
        out += u'"';
    }
    return out + u']';
}

// Merges the rowids into out.changed, which stays sorted and free of duplicates: a line that is
// first filled and then recomputed is reported once.
void addChanged(DraftOutcome& out, const db::RowidSet& rowids) {
    for (const qint64 id : rowids.rowids())
        if (std::find(out.changed.begin(), out.changed.end(), id) == out.changed.end()) out.changed.push_back(id);
    std::sort(out.changed.begin(), out.changed.end());
}

// The types whose typed text typeCell turns into a number. A field of another type, or one the
// table does not have, is not treated as a number.
bool isNumberField(const db::FieldDef* def) {
    return def && (def->type == db::FieldType::Float || def->type == db::FieldType::Money);
}

}  // namespace

// The rules recompute in their own table name while the statements here use the kind's, so both
// must name the same table. An empty name in the rules takes the kind's; a different one stops a
// debug build.
DraftLines::DraftLines(DraftKind kind, db::Database* scratch) : kind_(std::move(kind)), scratch_(scratch) {
    if (kind_.rules.scratchTable.isEmpty()) kind_.rules.scratchTable = kind_.scratchTable;
    Q_ASSERT(kind_.rules.scratchTable.compare(kind_.scratchTable, Qt::CaseInsensitive) == 0);
}

// Lines already in the scratch table keep the number they have. The new number goes on lines
// written from now on, and the new partner is first used by the next fill.
void DraftLines::setHeader(const QString& number, const QString& partner) {
    number_ = number;
    partner_ = partner;
}

bool DraftLines::isOperand(const QString& field) const { return kind_.rules.isOperand(field); }

// Turns an outcome into a failed one. Its changed rowids and the linesChanged mark are dropped
// because the action is given up and the lines stand as before; messages and the line are kept. An
// empty table means there is none to name, for instance because the goods fill has told its
// failure itself.
DraftOutcome DraftLines::failed(DraftOutcome out, const QString& table) const {
    out.result = DraftOutcome::Result::Failed;
    out.failedTable = table;
    out.changed.clear();
    out.linesChanged = false;
    return out;
}

// A field without a label is shown by its own name, so a message built from it is not left without
// a subject.
QString DraftLines::labelOf(const QString& field) const {
    for (const auto& [name, label] : kind_.labels)
        if (name.compare(field, Qt::CaseInsensitive) == 0) return label;
    return field;
}

// Empty for a line without goods, but equally when there is no such row or the query fails.
// Callers treat these alike: scan then adds a line or writes on the current one by this answer,
// and setLineFigures does nothing.
QString DraftLines::goodsOf(qint64 rowid) const {
    if (!scratch_) return {};
    db::Query q(*scratch_, u"select %1 from %2 where rowid=:id1"_s.arg(db::quotedName(kind_.goodsField),
                                                                       db::quotedName(kind_.scratchTable)));
    q.bind(u"id1"_s, rowid);
    return q.exec() && !q.eof() ? q.value(0).asString() : QString();
}

// Marks the lines as a whole instead of listing rowids, for statements that run over the table
// without telling which rows they touched.
void DraftLines::changedAll(DraftOutcome& out) const { out.linesChanged = true; }

// ---------------------------------------------------------------------------------------------------------
// The one fill and the one recomputation

bool DraftLines::fill(const db::RowidSet& rowids, DraftOutcome& out, bool noPartnerNotice) {
    // Brings lines whose goods were just set up to date. The order matters: goods data, defaults
    // for what is still null, the kind's own step, the member's discount, and the kept amounts at
    // the end. On false the caller must give up its action, as earlier steps have already written;
    // out.failedTable then names the table, if there is one to name.
    if (rowids.empty()) return true;
    if (kind_.fillGoods && !kind_.fillGoods(kind_.scratchTable, kind_.goodsField, rowids)) {
        out.failedTable.clear();  // the goods fill told it
        return false;
    }
    // After the goods fill, so a default goes just where that fill left null. A zero or an empty
    // text counts as a value and stays.
    for (const auto& [field, value] : kind_.filledWhenEmpty) {
        db::Query q(*scratch_, u"update %1 set %2=:id1 where %3 and %2 is null"_s.arg(
                                   db::quotedName(kind_.scratchTable), db::quotedName(field),
                                   db::RowidSet::rowidIn(u"lines"_s)));
        q.bind(u"id1"_s, scratch_->storedForm(kind_.scratchTable, field, value)).bind(u"lines"_s, rowids.json());
        if (!q.exec()) {
            out.failedTable = tableFile();
            return false;
        }
    }
    // Runs after the defaults and before the discount and the recomputation, so values this step
    // sets are still counted in the kept amounts.
    if (kind_.afterFill && !kind_.afterFill(*scratch_, rowids)) {
        out.failedTable = tableFile();
        return false;
    }
    // A kind without a master table has no member's discount, and the lines' discounts stay as the
    // steps above left them.
    const DraftKind::Member& member = kind_.member;
    if (!member.masterTable.isEmpty()) {
        // The member's discount of each line's own discount, whatever put the goods on the line.
        std::optional<double> card;
        // Without a partner, card stays empty and applyMemberDiscount below is still called with
        // it. With one, the rate is read from the firm's database, not from the scratch one.
        if (!partner_.isEmpty()) {
            db::Database* firm = TgrobalsForm::vaxol();
            if (!firm) return false;
            if (!memberCardRate(*firm, member.masterTable, member.nameField, member.cardField, partner_, card)) {
                out.failedTable = member.masterTable;
                return false;
            }
        } else if (noPartnerNotice && !member.noPartner.isEmpty()) {
            // One notice for each line filled: three codes picked at once without a partner give
            // the text three times.
            for (qsizetype i = 0; i < rowids.size(); ++i) out.messages << member.noPartner;
        }
        if (!kind_.rules.applyMemberDiscount(*scratch_, rowids, card)) {
            out.failedTable = tableFile();
            return false;
        }
    }
    // Recorded here and not left to recompute, which returns before recording anything when the
    // kind keeps no amounts.
    addChanged(out, rowids);
    // Last: every value the fill gave the lines is in their kept amounts.
    return recompute(&rowids, out);
}

// Recomputes the kept amounts of the given lines. A null pointer means the whole table, while an
// empty set means no line at all, so the two must not be confused. Fields in keptAsWritten hold
// values the caller has just written and are left as they are.
bool DraftLines::recompute(const db::RowidSet* rowids, DraftOutcome& out, const QStringList& keptAsWritten) {
    if (rowids && rowids->empty()) return true;
    // A copy, because amounts are struck from the list for this one run; kind_.rules must keep
    // them for the next.
    LineRules rules = kind_.rules;
    std::erase_if(rules.kept, [&](const LineRules::KeptAmount& k) { return keptAsWritten.contains(k.field, Qt::CaseInsensitive); });
    if (rules.kept.empty()) return true;
    const bool ok = rowids ? rules.recomputeLines(*scratch_, *rowids) : rules.recompute(*scratch_);
    if (!ok) {
        out.failedTable = tableFile();
        return false;
    }
    // With given rowids the lines are listed one by one; over the whole table there is no list,
    // and the set is marked instead.
    if (rowids) addChanged(out, *rowids);
    else changedAll(out);
    return true;
}

// Follows a write to the fields in written. The lines count as changed in any case, but amounts
// are recomputed just when one of the fields is an operand of the rules. A kept amount that is
// itself among the written fields is not overwritten by its own formula.
bool DraftLines::recomputeWritten(const db::RowidSet& rowids, const QStringList& written, DraftOutcome& out) {
    addChanged(out, rowids);
    const bool operandWritten =
        std::any_of(written.begin(), written.end(), [this](const QString& f) { return isOperand(f); });
    if (!operandWritten) return true;
    QStringList keptAsWritten;
    for (const LineRules::KeptAmount& k : kind_.rules.kept)
        if (written.contains(k.field, Qt::CaseInsensitive)) keptAsWritten << k.field;
    return recompute(&rowids, out, keptAsWritten);
}

// ---------------------------------------------------------------------------------------------------------
// Lines added

bool DraftLines::appendLines(const QStringList& codes, db::RowidSet& added) {
    // Adds one line for each code with a single insert over json_each and collects the new rowids.
    // Ordering by key, the position in the array, keeps the codes in the order given and repeated
    // codes apart.
    if (codes.isEmpty()) return true;
    db::Database& database = *scratch_;
    const QString& table = kind_.scratchTable;
    // Each value as its column stores it, the codes cut to the goods column's width.
    QStringList fields{db::quotedName(kind_.numberField)};
    QStringList values{u":id1"_s};
    QList<QVariant> binds{database.storedForm(table, kind_.numberField, number_)};
    for (const auto& [field, value] : kind_.blankLine) {
        fields << db::quotedName(field);
        binds << database.storedForm(table, field, value);
        // The parameter's number is the count of binds after its value was added: the document
        // number is :id1, so the first blank-line value is :id2 and the second :id3. The bind loop
        // below relies on the same order.
        values << u":id%1"_s.arg(binds.size());
    }
    fields << db::quotedName(kind_.goodsField);
    values << u"stored_text(value,%1)"_s.arg(database.columnWidth(table, kind_.goodsField));
    db::Query q(database, u"insert into %1(%2) select %3 from json_each(:codes) order by key returning rowid"_s.arg(
                              db::quotedName(table), fields.join(u','), values.join(u',')));
    for (qsizetype i = 0; i < binds.size(); ++i) q.bind(u"id%1"_s.arg(i + 1), binds[i]);
    // All codes travel in one parameter, so neither the statement's text nor its number of
    // parameters grows with the pick.
    q.bind(u"codes"_s, jsonStrings(codes));
    if (!q.exec()) return false;
    // The loop ends at the last row and equally on an error, so failed() is asked afterwards;
    // otherwise a broken read would pass for a complete list.
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) added.add(q.value(0).asInteger());
    return !q.failed();
}

// Writes the document's number and the kind's blank-line values and no goods, so addLine can later
// find this line as one still waiting for goods.
bool DraftLines::insertBlank(qint64* rowid) {
    ColumnValues row{{kind_.numberField, number_}};
    for (const auto& v : kind_.blankLine) row << v;
    return insertValues(*scratch_, kind_.scratchTable, row, rowid);
}

// The return value tells whether the look-up worked, any what it found. Null, empty and all-blank
// codes count alike as no goods.
bool DraftLines::anyLineWithoutGoods(bool& any) const {
    db::Query q(*scratch_, u"select 1 from %1 where trim(coalesce(%2,''))='' limit 1"_s.arg(
                               db::quotedName(kind_.scratchTable), db::quotedName(kind_.goodsField)));
    if (!q.exec()) return false;
    any = !q.eof();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Goods onto lines

DraftOutcome DraftLines::pick(const QStringList& codes, qint64 rowid, bool fromGrid) {
    // Puts picked goods on lines: writes them, fills them all in one go, and then runs the kind's
    // grid step. No codes, or no scratch database, is not a failure here: the outcome comes back
    // untouched.
    DraftOutcome out;
    if (codes.isEmpty() || !scratch_) return out;
    OneAction action(scratch_);
    // The first code goes on the line, the others (each a line of its own, a code twice or one the goods
    // table does not hold as well) into new lines in the order picked.
    db::RowidSet lines;
    QStringList appended = codes;
    if (rowid != 0) {
        db::Query q(*scratch_, u"update %1 set %2=:id1,%3=:id2 where rowid=:id3"_s.arg(
                                   db::quotedName(kind_.scratchTable), db::quotedName(kind_.goodsField),
                                   db::quotedName(kind_.numberField)));
        q.bind(u"id1"_s, scratch_->storedForm(kind_.scratchTable, kind_.goodsField, appended.takeFirst()));
        q.bind(u"id2"_s, number_).bind(u"id3"_s, rowid);
        if (!q.exec()) return failed(out, tableFile());
        lines.add(rowid);
    }
    db::RowidSet added;
    if (!appendLines(appended, added)) return failed(out, tableFile());
    for (const qint64 id : added.rowids()) lines.add(id);
    if (!added.empty()) out.linesChanged = true;
    if (!fill(lines, out, true)) return failed(out, out.failedTable);
    // After the fill, so this step sees the lines with their goods data and amounts in place. It
    // runs for picks from the grid alone, and its failure names no table.
    if (fromGrid && kind_.afterGridPick && !kind_.afterGridPick(*scratch_, lines)) return failed(out);
    // codes was not empty, so at least one line was written or added and front() has something to
    // return.
    out.line = lines.rowids().front();
    // When the action reports that a part of it failed, no table is named; any other commit
    // failure is put down to the scratch table. The commits below follow the same rule.
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

// Goes through the general cell path, where the goods field gets its own treatment: typeCell fills
// the line if the kind asks for it and the code is known.
DraftOutcome DraftLines::typeGoods(qint64 rowid, const QString& code) { return typeCell(rowid, kind_.goodsField, code); }

// Finds the goods of a scanned code in the firm's database, then puts them on the current line if
// it is free or on a new one. An unknown code is refused before the scratch table is touched, so
// no half-made line is left behind.
DraftOutcome DraftLines::scan(const QString& barcode, qint64 current) {
    DraftOutcome out;
    out.result = DraftOutcome::Result::Refused;  // until goods of that code are found
    db::Database* firm = TgrobalsForm::vaxol();
    if (!firm || !scratch_) return failed(out);
    QString code;
    // The goods' own code is tried before txm_code, and the first hit ends the search: a text that
    // is one article's code and another's txm_code gives the first article.
    for (const char* field : {"code", "txm_code"}) {
        // Looked up whole: a code wider than its column is no stored one.
        if (!firm->fitsColumn(u"wzdm"_s, QLatin1String(field), barcode)) continue;
        db::Query q(*firm, u"select code from wzdm where %1=:id1 order by rowid limit 1"_s.arg(QLatin1String(field)));
        q.bind(u"id1"_s, barcode);
        if (!q.exec()) return failed(out, u"wzdm"_s);
        if (!q.eof()) {
            code = q.value(0).asString();
            break;
        }
    }
    if (code.isEmpty()) return out;  // no goods of that code yet: it stays to be corrected
    out.result = DraftOutcome::Result::Done;
    OneAction action(scratch_);
    qint64 line = current;
    // A line that already names goods is not overwritten. Scanning the same article twice
    // therefore gives two lines, not one with a larger quantity.
    if (line == 0 || !goodsOf(line).isEmpty()) {
        db::RowidSet added;
        if (!appendLines({code}, added) || added.empty()) return failed(out, tableFile());
        line = added.rowids().front();
        out.linesChanged = true;
    } else {
        db::Query q(*scratch_, u"update %1 set %2=:id1 where rowid=:id2"_s.arg(db::quotedName(kind_.scratchTable),
                                                                               db::quotedName(kind_.goodsField)));
        q.bind(u"id1"_s, code).bind(u"id2"_s, line);
        if (!q.exec()) return failed(out, tableFile());
    }
    // The scanned line alone: the goods' other lines keep what they hold, a typed quantity too.
    if (kind_.scanQuantityOne) {
        // Before the fill, so that the amounts it recomputes are those of quantity 1.
        db::Query q(*scratch_, u"update %1 set %2=1 where rowid=:id1"_s.arg(db::quotedName(kind_.scratchTable),
                                                                           db::quotedName(kind_.quantityField)));
        if (!q.bind(u"id1"_s, line).exec()) return failed(out, tableFile());
    }
    if (!fill({line}, out)) return failed(out, out.failedTable);
    out.line = line;
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Figures

DraftOutcome DraftLines::typeCell(qint64 rowid, const QString& field, const QVariant& value) {
    // Writes one typed value. It is converted, compared with what the cell holds, and tried on a
    // copy of the line for range before the table is touched; then the write, the amounts that
    // depend on it and the kind's own step run as one action. Bad input gives Refused, with a
    // message where there is one, and failed statements give Failed.
    DraftOutcome out;
    out.line = rowid;
    if (!scratch_) return failed(out);
    const db::TableDef* table = scratch_->tableDef(kind_.scratchTable);
    const db::FieldDef* def = table ? table->field(field) : nullptr;
    if (!def) return failed(out, tableFile());
    const auto refused = [&out](const QString& message = {}) {
        out.result = DraftOutcome::Result::Refused;
        if (!message.isEmpty()) out.messages << message;
        return out;
    };
    QVariant stored = value;
    // An emptied number cell becomes null, not 0. Quantities are rounded at once, so the
    // comparison and the range check below see the value that would be stored.
    if (isNumberField(def)) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            stored = QVariant();
        } else {
            // A text that is no number, or a number no double holds, is refused by the field's name.
            if (!TgrobalsForm::isfloat(text)) return refused(labelOf(field) + u"必须是数字"_s);
            stored = text.toDouble();
            if (field.compare(kind_.quantityField, Qt::CaseInsensitive) == 0) stored = quantity::rounded(stored.toDouble());
        }
    }
    // The whole row is read, since the amounts checked below depend on the line's other fields
    // too.
    db::Query read(*scratch_, u"select * from %1 where rowid=:id1"_s.arg(db::quotedName(kind_.scratchTable)));
    if (!read.bind(u"id1"_s, rowid).exec()) return failed(out, tableFile());
    if (read.eof()) return refused();  // no such line
    LineValues line = LineValues::ofRow(read, LineValues::namesOf(read));
    read.close();
    // What the cell already holds, written again, changes nothing and runs no rule.
    const QString& name = kind_.scratchTable;
    // Both sides are compared in their stored form, so typing 12.50 over a stored 12.5 counts as
    // no change and the outcome lists no changed line.
    if (scratch_->storedForm(name, field, stored) == scratch_->storedForm(name, field, line.value(field).variant()))
        return out;
    // Set on the copy in memory alone; the row itself is still unchanged if the value is refused.
    line.set(field, db::Value(stored, def->type));
    // Each amount the new value would give is checked, not just the value itself. Where an amount
    // is quantity times price, 1,000,000 at 1,000,000,000 makes 10^15, beyond the limit of about
    // 9.22 x 10^14, and is refused although both factors fit. An amount that has no value is
    // passed over.
    bool inRange = true;
    for (const LineAmount& amount : kind_.amounts)
        if (const std::optional<double> v = amount(line)) inRange = inRange && moneyInRange(*v);
    if (def->type == db::FieldType::Money && !stored.isNull()) inRange = inRange && moneyInRange(stored.toDouble());
    if (!inRange) return refused(kind_.outOfRange);
    const bool goods = field.compare(kind_.goodsField, Qt::CaseInsensitive) == 0;
    // Kept only on a line that names its goods: on another the value is not written.
    if (!goods && kind_.keptWithGoodsOnly.contains(field, Qt::CaseInsensitive) && line.text(kind_.goodsField).isEmpty())
        return refused();

    // The typed value and what follows from it are one action: a rule that fails takes the value back too.
    OneAction action(scratch_);
    db::Query write(*scratch_, u"update %1 set %2=:id1 where rowid=:id2"_s.arg(db::quotedName(name), db::quotedName(field)));
    write.bind(u"id1"_s, scratch_->storedForm(name, field, stored)).bind(u"id2"_s, rowid);
    if (!write.exec()) return failed(out, tableFile());
    addChanged(out, {rowid});
    bool ok = true;
    // The code is read back from the row, so the look-up uses it as the column keeps it. Known
    // goods get the full fill; an unknown or emptied code stays on the line as typed, and just
    // amounts that depend on the goods field are recomputed.
    if (goods && kind_.typedGoodsFilled) {
        const QString code = goodsOf(rowid);
        bool known = false;
        if (!code.isEmpty()) {
            known = grobalsForm->seek11(u"wzdm"_s, u"code"_s, code);
            grobalsForm->Query1().close();
        }
        // The line filled as a pick fills it, the member's discount too.
        ok = known ? fill({rowid}, out, true) : recomputeWritten({rowid}, {field}, out);
    } else {
        ok = recomputeWritten({rowid}, {field}, out);
    }
    // Runs once the amounts are up to date and still inside the action, so its failure takes back
    // the typed value as well.
    if (ok && kind_.afterCellChange && !kind_.afterCellChange(*scratch_, rowid, field)) {
        out.failedTable = tableFile();
        ok = false;
    }
    if (!ok) return failed(out, out.failedTable);
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

// Sets three figures of a line in one statement, so the amounts are recomputed once from the final
// values instead of after each figure. A line without goods, or rowid 0, is left alone and is not
// reported as a failure.
DraftOutcome DraftLines::setLineFigures(qint64 rowid, double quantityValue, double price, double rate) {
    DraftOutcome out;
    out.line = rowid;
    if (!scratch_ || rowid == 0 || goodsOf(rowid).isEmpty()) return out;
    OneAction action(scratch_);
    // Quantity, price and discount are this line's; the goods' other lines keep theirs.
    db::Query q(*scratch_, u"update %1 set %2=:id1,%3=:id2,%4=:id3 where rowid=:id4"_s.arg(
                               db::quotedName(kind_.scratchTable), db::quotedName(kind_.quantityField),
                               db::quotedName(kind_.priceField), db::quotedName(kind_.rules.rateField)));
    q.bind(u"id1"_s, quantity::rounded(quantityValue));
    q.bind(u"id2"_s, scratch_->storedForm(kind_.scratchTable, kind_.priceField, price));
    q.bind(u"id3"_s, rate).bind(u"id4"_s, rowid);
    if (!q.exec()) return failed(out, tableFile());
    // All three fields are named as written, so one of them being an operand is enough to
    // recompute the amounts.
    if (!recomputeWritten({rowid}, {kind_.quantityField, kind_.priceField, kind_.rules.rateField}, out))
        return failed(out, out.failedTable);
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

// Works the discount back from an amount typed or imported per line, for the whole table at once.
// A single line with no quantity or no price refuses the lot, so the lines never end up partly
// converted.
DraftOutcome DraftLines::discountFromAmounts(const QString& amountField, const QString& refusedText) {
    DraftOutcome out;
    if (!scratch_) return failed(out);
    const QString table = db::quotedName(kind_.scratchTable);
    // A line without quantity or price has no discount to give; nothing changes then.
    db::Query zero(*scratch_, u"select count(*) from %1 where coalesce(%2,0)=0 or coalesce(%3,0)=0"_s.arg(
                                  table, db::quotedName(kind_.quantityField), db::quotedName(kind_.priceField)));
    if (!zero.exec()) return failed(out, tableFile());
    // count(*) gives a row even for an empty table, so the value can be read without asking for
    // eof first.
    if (zero.value(0).asInteger() > 0) {
        out.result = DraftOutcome::Result::Refused;
        out.messages << refusedText;
        return out;
    }
    zero.close();
    OneAction action(scratch_);
    // The discount is a percentage: an amount of 90 for quantity 2 at price 50 gives 100*90/(2*50)
    // = 90.
    db::Query rate(*scratch_, u"update %1 set %2=(100*%3)/(%4*%5)"_s.arg(
                                  table, db::quotedName(kind_.rules.rateField), db::quotedName(amountField),
                                  db::quotedName(kind_.quantityField), db::quotedName(kind_.priceField)));
    if (!rate.exec()) return failed(out, tableFile());
    // The amounts the discount came from stay as they are.
    if (!recompute(nullptr, out, {amountField})) return failed(out, out.failedTable);
    // Marked here as well, because recompute returns without marking anything when no kept amount
    // is left to work out, although the discounts have changed.
    changedAll(out);
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

// Gives new prices by goods code to the lines that carry those goods, however many lines a code
// has. The prices become a small table inside the statement: two of them make the rows
// (:c0,:p0),(:c1,:p1).
DraftOutcome DraftLines::reprice(const QList<QPair<QString, double>>& prices) {
    DraftOutcome out;
    if (prices.isEmpty()) return out;
    if (!scratch_) return failed(out);
    QStringList rows;
    for (qsizetype i = 0; i < prices.size(); ++i) rows << u"(:c%1,:p%1)"_s.arg(i);
    OneAction action(scratch_);
    // The where clause matters: without it, lines whose goods are not in the list would get the
    // subquery's null as their price.
    db::Query q(*scratch_, u"with p(code, price) as (values %1) update %2 set %3=(select p.price from p where "
                           u"p.code=%2.%4) where %4 in (select code from p) returning rowid"_s.arg(
                               rows.join(u','), db::quotedName(kind_.scratchTable), db::quotedName(kind_.priceField),
                               db::quotedName(kind_.goodsField)));
    for (qsizetype i = 0; i < prices.size(); ++i) {
        q.bind(u"c%1"_s.arg(i), prices[i].first);
        q.bind(u"p%1"_s.arg(i), db::Currency::fromDouble(prices[i].second).toDouble());
    }
    if (!q.exec()) return failed(out, tableFile());
    // Just the lines the update returned are recomputed. If no line has the goods, the set is
    // empty and nothing follows.
    db::RowidSet lines;
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) lines.add(q.value(0).asInteger());
    if (q.failed()) return failed(out, tableFile());
    q.close();
    if (!recomputeWritten(lines, {kind_.priceField}, out)) return failed(out, out.failedTable);
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// The set of lines

DraftOutcome DraftLines::addLine(bool always) {
    // Adds a blank line. Where the kind wants each line to name its goods first, a line still
    // without them refuses the new one, with no message; always skips that check.
    DraftOutcome out;
    if (!scratch_) return failed(out);
    if (kind_.addOnlyWhenEveryLineHasGoods && !always) {
        bool any = false;
        if (!anyLineWithoutGoods(any)) return failed(out, tableFile());
        if (any) {
            out.result = DraftOutcome::Result::Refused;
            return out;
        }
    }
    OneAction action(scratch_);
    qint64 rowid = 0;
    if (!insertBlank(&rowid)) return failed(out, tableFile());
    out.linesChanged = true;
    out.changed = {rowid};
    out.line = rowid;
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

DraftOutcome DraftLines::deleteLine(qint64 rowid) {
    DraftOutcome out;
    if (!scratch_) return failed(out);
    // The line alone: another line of the same goods and quantity is a line of its own.
    OneAction action(scratch_);
    db::Query q(*scratch_, u"delete from %1 where rowid=:id1"_s.arg(db::quotedName(kind_.scratchTable)));
    if (!q.bind(u"id1"_s, rowid).exec()) return failed(out, tableFile());
    // Set without asking whether a row went, so a rowid that is already gone also ends as a change
    // of the lines.
    out.linesChanged = true;
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

// Empties the lines and, with blank, leaves one fresh line to type on.
DraftOutcome DraftLines::clear(bool blank) {
    DraftOutcome out;
    if (!scratch_) return failed(out);
    const QString empty = u"delete from %1"_s.arg(db::quotedName(kind_.scratchTable));
    if (!blank) {
        // One statement, whole or not at all by itself: its failure takes nothing back of the action around
        // it, so the lines of a document just stored or deleted are emptied beside that work, not as part of it.
        db::Query q(*scratch_, empty);
        if (!q.exec()) return failed(out, tableFile());
        out.linesChanged = true;
        return out;
    }
    // Emptying and adding the blank line belong together: if the insert fails, the old lines come
    // back.
    OneAction action(scratch_);
    db::Query q(*scratch_, empty);
    if (!q.exec()) return failed(out, tableFile());
    out.linesChanged = true;
    qint64 rowid = 0;
    if (!insertBlank(&rowid)) return failed(out, tableFile());
    out.changed = {rowid};
    out.line = rowid;
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

// Swaps the lines for the given rows; with no rows it just empties the table, which is how
// takeOver uses it. It deletes first and can fail halfway, so the caller must hold an open action.
// The rows are taken as they come: no goods fill, no blank-line values and no member's discount.
bool DraftLines::replaceLines(const std::vector<DraftRow>& rows, DraftOutcome& out) {
    db::Query empty(*scratch_, u"delete from %1"_s.arg(db::quotedName(kind_.scratchTable)));
    if (!empty.exec()) {
        out.failedTable = tableFile();
        return false;
    }
    QStringList written;
    for (const DraftRow& row : rows) {
        ColumnValues line{{kind_.numberField, number_}};
        for (const auto& [field, value] : row) {
            // The number a row brings is dropped in favour of this document's own, which already
            // stands first in the line.
            if (field.compare(kind_.numberField, Qt::CaseInsensitive) == 0) continue;
            line << qMakePair(field, value);
            // Collected over all rows together: a kept amount that even one row brings counts as
            // written and is then left alone on each of them.
            if (!written.contains(field, Qt::CaseInsensitive)) written << field;
        }
        if (!insertValues(*scratch_, kind_.scratchTable, line)) {
            out.failedTable = tableFile();
            return false;
        }
    }
    out.linesChanged = true;
    // The amounts the rows bring themselves stay as they came.
    QStringList keptAsWritten;
    for (const LineRules::KeptAmount& k : kind_.rules.kept)
        if (written.contains(k.field, Qt::CaseInsensitive)) keptAsWritten << k.field;
    const bool operandWritten = std::any_of(written.begin(), written.end(), [this](const QString& f) { return isOperand(f); });
    // Rows that bring no operand give the rules nothing new to work with, so they are not run.
    return !operandWritten || recompute(nullptr, out, keptAsWritten);
}

DraftOutcome DraftLines::importLines(const std::vector<DraftRow>& rows) {
    DraftOutcome out;
    if (!scratch_) return failed(out);
    // An import that fails midway leaves the lines as they were before it.
    OneAction action(scratch_);
    if (!replaceLines(rows, out)) return failed(out, out.failedTable);
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

// Replaces the lines by those of a stored source document, under this document's number. Emptying,
// copying and recomputing share one action, so a failed copy leaves the earlier lines in place.
DraftOutcome DraftLines::takeOver(const LineSource& source, db::Database& stored, const QString& sourceNumber) {
    DraftOutcome out;
    if (!scratch_) return failed(out);
    OneAction action(scratch_);
    if (!replaceLines({}, out)) return failed(out, out.failedTable);
    // A negative count is a failure, while 0 is a source without lines and passes. The failure is
    // reported against the source's table, which is the header table for a kind that has no lines
    // table.
    if (copySourceLines(stored, *scratch_, kind_.scratchTable, kind_.quantityField, source, sourceNumber, number_) < 0)
        return failed(out, (source.kind->linesTable.isEmpty() ? source.kind->headerTable : source.kind->linesTable) +
                               u".db"_s);
    // The source's column list tells what was written, for all lines alike, so operands and
    // brought amounts are known without reading the copied rows.
    QStringList written;
    for (const LineSource::Column& c : source.columns) written << c.field;
    const bool operandWritten = std::any_of(written.begin(), written.end(), [this](const QString& f) { return isOperand(f); });
    QStringList keptAsWritten;
    for (const LineRules::KeptAmount& k : kind_.rules.kept)
        if (written.contains(k.field, Qt::CaseInsensitive)) keptAsWritten << k.field;
    if (operandWritten && !recompute(nullptr, out, keptAsWritten)) return failed(out, out.failedTable);
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// A stored document loaded

void DraftLines::storedLinesCopy(QStringList& into, db::Selection& stored) const {
    // The stored lines with their goods' shown names, in one statement.
    const StoredLines& s = kind_.stored;
    // into and stored.columns run in parallel: the field at one position takes the expression at
    // the same position, so both must grow together.
    for (const StoredLines::Column& c : s.columns) {
        // Taken before the field is added, the size is the index the field is about to get: 2 for
        // the third column.
        if (c.moneyAsStored) stored.moneyAsStored << int(into.size());
        into << c.scratchField;
        stored.columns << c.expression;
    }
    QString goods;
    if (!s.goodsColumn.isEmpty()) {
        // The line's first goods row, looked up once for all its shown fields; as columns of wzdm they are cut
        // only where the scratch field is narrower.
        for (const TgrobalsForm::ShownGoodsField& f : TgrobalsForm::shownGoodsFields()) {
            into << f.lineField;
            stored.columns << u"w."_s + f.goodsField;
        }
        // Joining on a single rowid gives at most one goods row, so a code held twice in wzdm does
        // not double the line. The left join keeps lines whose goods are unknown, with their shown
        // fields null.
        goods = u" left join wzdm w on w.rowid=(select g.rowid from wzdm g where g.code=%1 order by g.rowid limit 1)"_s
                    .arg(s.goodsColumn);
    }
    // The number stays a parameter, :id1, which lets loadStored run the same statement for one
    // document after another.
    stored.rest = u"from %1 l%2 where l.code=:id1 order by l.rowid"_s.arg(s.linesTable, goods);
}

// Copies a stored document's lines into the scratch table, with their amounts as stored: neither
// fill nor the rules run. The copy is added to the lines already there, as nothing here empties
// the table.
DraftOutcome DraftLines::loadStored(db::Database& stored, const QString& number) {
    DraftOutcome out;
    if (!scratch_ || kind_.stored.linesTable.isEmpty()) return failed(out);
    const QString readTable = kind_.stored.linesTable + u".db"_s;
    OneAction action(scratch_);
    const QList<QPair<QString, QVariant>> bound{{u"id1"_s, number}};
    QStringList into;
    db::Selection selection;
    int copied = -1;
    if (&stored == scratch_) {
        // On one connection the copy's statement is composed once and run for each document loaded.
        if (!storedCopy_ || storedCopyEpoch_ != scratch_->epoch()) {
            // Composed when there is no statement yet or the connection's epoch has moved on since
            // the last one was made.
            storedLinesCopy(into, selection);
            storedCopy_.emplace(*scratch_, kind_.scratchTable, into, selection);
            storedCopyEpoch_ = scratch_->epoch();
        }
        copied = storedCopy_->run(bound);
        if (copied < 0) storedCopy_.reset();  // composed again next time
    } else {
        // Reading from another connection, the selection is built for this call and carries the
        // number itself, where the kept statement gets it with each run.
        storedLinesCopy(into, selection);
        selection.bound = bound;
        copied = db::insertSelected(*scratch_, kind_.scratchTable, into, stored, selection);
    }
    if (copied < 0) return failed(out, readTable);
    // A document without lines is no failure: the outcome then lists no line and leaves
    // linesChanged unset.
    if (copied > 0) {
        out.linesChanged = true;
        // One statement numbers the rows it adds one after another, up from the last one there was.
        const qint64 lastAdded = scratch_->lastInsertRowid();
        // With 3 rows copied and 12 as the last rowid, this lists 12-3+1 = 10, then 11 and 12.
        for (qint64 id = lastAdded - copied + 1; id <= lastAdded; ++id) out.changed.push_back(id);
        out.line = out.changed.front();
    }
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Lists made from stored documents

DraftOutcome DraftLines::listRows(db::Database& source, const QStringList& fields, const db::Selection& selection,
                                  const QString& readTable) {
    // Replaces the list by a selection from another database. Unlike the other edits, a failed
    // read does not bring the old rows back: the emptied list is committed, so rows of an earlier
    // selection are not taken for the new one.
    DraftOutcome out;
    if (!scratch_) return failed(out);
    const QString empty = u"delete from %1"_s.arg(db::quotedName(kind_.scratchTable));
    OneAction action(scratch_);
    db::Query emptied(*scratch_, empty);
    if (!emptied.exec()) return failed(out, tableFile());
    emptied.close();
    out.linesChanged = true;
    if (db::insertSelected(*scratch_, kind_.scratchTable, fields, source, selection) < 0) {
        // What was copied before the failure goes again, in the same action: the list stays empty.
        db::Query again(*scratch_, empty);
        if (!again.exec()) return failed(out, tableFile());
        again.close();
        if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
        // Set by hand because failed() would clear linesChanged, and the earlier rows are really
        // gone.
        out.result = DraftOutcome::Result::Failed;
        out.failedTable = readTable.isEmpty() ? tableFile() : readTable;
        return out;
    }
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

// Shows each row with its payment already counted. With amount 100 and paid 30, paid so far
// becomes 30 and open 70; with paid null, paid so far is null and open the full 100.
DraftOutcome DraftLines::showPaidAsSettled(const PaidColumns& c, const QString& documentKind) {
    DraftOutcome out;
    if (!scratch_) return failed(out);
    OneAction action(scratch_);
    // SQL works out the right-hand sides from the row as it was before the update, so the order of
    // the assignments does not matter. There is no where clause, so the returned rowids are those
    // of the whole table.
    db::Query q(*scratch_, u"update %1 set %2=%3, %4=%5-coalesce(%3,0), %6=:id1 returning rowid"_s.arg(
                               db::quotedName(kind_.scratchTable), db::quotedName(c.paidSoFar), db::quotedName(c.paid),
                               db::quotedName(c.open), db::quotedName(c.amount), db::quotedName(c.kind)));
    q.bind(u"id1"_s, documentKind);
    if (!q.exec()) return failed(out, tableFile());
    db::RowidSet lines;
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) lines.add(q.value(0).asInteger());
    if (q.failed()) return failed(out, tableFile());
    q.close();
    addChanged(out, lines);
    if (!action.commit()) return failed(out, action.partFailed() ? QString() : tableFile());
    return out;
}

}  // namespace kinds
