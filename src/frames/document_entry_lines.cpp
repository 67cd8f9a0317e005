#include "frames/document_entry.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry_grid.h"
#include "frames/document_entry_shared.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"

#include <QLineEdit>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace frames {

using namespace entry_shared;

namespace {

// A total as the boxes show it: a plain decimal number without trailing zeros.
QString plainNumber(double v, int places) {
    QString s = QString::number(v, 'f', places);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
    if (s == u"-0"_s) s = u"0"_s;
    return s;
}

// `texts` as a JSON array of strings, for json_each().
QString jsonStrings(const QStringList& texts) {
    QString out(u'[');
    for (const QString& text : texts) {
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

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The grid, blank lines and totals

int DocumentEntryForm::lineCount() {
    db::Database* database = scratch_.database();
    if (!database) return 0;
    db::Query q(*database, u"select count(*) from %1"_s.arg(db::quotedName(desc_.scratchTable)));
    return q.exec() && !q.eof() ? int(q.value(0).asInteger()) : 0;
}

std::optional<std::vector<kinds::LineValues>> DocumentEntryForm::lines() { return readLines({}); }

std::optional<kinds::LineValues> DocumentEntryForm::lineAt(int row) {
    const qint64 rowid = row >= 0 && row < model_->rowCount() ? model_->rowidAt(row) : 0;
    if (rowid == 0) return std::nullopt;
    if (model_->linesRead()) {
        // As the grid keeps it: from the last whole read, or read alone since its cell was written.
        kinds::LineValues line = model_->line(row);
        line.set(u"rowid"_s, db::Value::integer(rowid, db::FieldType::Integer));
        return line;
    }
    std::optional<std::vector<kinds::LineValues>> read = readLines(rowid);
    if (!read || read->empty()) return std::nullopt;
    return std::move(read->front());
}

std::optional<std::vector<kinds::LineValues>> DocumentEntryForm::readLines(std::optional<qint64> rowid) {
    std::vector<kinds::LineValues> out;
    db::Database* database = scratch_.database();
    if (!database) return out;
    db::Query q(*database, u"select rowid,* from %1 %2 order by rowid"_s.arg(
                               db::quotedName(desc_.scratchTable), rowid ? u"where rowid=:id1"_s : QString()));
    if (rowid) q.bind(u"id1"_s, *rowid);
    bool onRow = q.exec() && !q.eof();
    if (onRow) {
        const kinds::LineValues::Names names = kinds::LineValues::namesOf(q);  // shared by every line read
        for (; onRow; onRow = q.next()) out.push_back(kinds::LineValues::ofRow(q, names));
    }
    if (q.failed()) {
        // Some lines unread are no lines: nothing is saved, checked or exported from part of them.
        grobalsForm->error_db(tableFile(desc_.scratchTable));
        return std::nullopt;
    }
    return out;
}

int DocumentEntryForm::currentLine() const {
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DocumentEntryForm::setCurrentLine(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const int column = std::max(0, DBGrid1->currentIndex().column());
    DBGrid1->setCurrentIndex(model_->index(row, column));
    if (!model_->moveCursorTo(row)) model_->refresh();
}

void DocumentEntryForm::setColumnEditable(const QString& field, bool editable) {
    model_->setColumnEditable(field, editable);  // the current line stays where it is
}

bool DocumentEntryForm::columnEditable(const QString& field) const { return model_->columnEditable(field); }

bool DocumentEntryForm::typeIntoLine(int row, const QString& field, const QVariant& value) {
    const int column = model_->columnOf(field);
    if (column < 0 || row < 0 || row >= model_->rowCount()) return false;
    const QModelIndex index = model_->index(row, column);
    if (!(model_->flags(index) & Qt::ItemIsEditable)) return false;
    setCurrentLine(row);
    model_->setDirect(true);
    const bool ok = model_->setData(index, value, Qt::EditRole);
    model_->setDirect(false);
    return ok;
}

bool DocumentEntryForm::fillGoodsNames() {
    // Reopened first: the lines were written by statement since the table object was opened.
    scratch_.close();
    if (!openTold(scratch_)) return false;
    const bool ok = grobalsForm->towzdm(grobalsForm->Query1(), scratch_, desc_.scratchTable, desc_.goodsField);
    grobalsForm->Query1().close();
    return ok;
}

bool DocumentEntryForm::insertBlankLine() {
    QList<QPair<QString, QVariant>> row{{desc_.numberField, number()}};
    for (const auto& v : desc_.blankLine) row << v;
    if (!insertRow(*scratch_.database(), desc_.scratchTable, row)) {
        grobalsForm->error_db(tableFile(desc_.scratchTable));
        return false;
    }
    return true;
}

void DocumentEntryForm::refreshLines() {
    const int row = currentLine();
    if (!scratch_.isActive()) openTold(scratch_);
    model_->refresh();
    if (model_->rowCount() > 0) setCurrentLine(std::clamp(row, 0, model_->rowCount() - 1));
}

bool DocumentEntryForm::All_money11() {
    db::Database* database = scratch_.database();
    db::Query q(*database, u"select * from %1 order by rowid"_s.arg(db::quotedName(desc_.scratchTable)));
    if (!q.exec()) {
        grobalsForm->error_db(tableFile(desc_.scratchTable));
        return false;
    }
    std::vector<double> sums(desc_.totals.size(), 0.0);
    const kinds::LineValues::Names names = kinds::LineValues::namesOf(q);  // made once, not once per line
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) addToTotals(kinds::LineValues::ofRow(q, names), sums);
    if (q.failed()) {
        grobalsForm->error_db(tableFile(desc_.scratchTable));
        return false;
    }
    showTotals(sums);
    return true;
}

bool DocumentEntryForm::refreshLinesAndTotals() {
    refreshLines();
    if (!scratch_.isActive() || !model_->linesRead())
        return All_money11();  // which tells why the lines cannot be read
    showGridTotals();
    return true;
}

bool DocumentEntryForm::refreshLineAndTotals(qint64 rowid) {
    if (!scratch_.isActive() || !model_->refreshLine(rowid)) return refreshLinesAndTotals();
    showGridTotals();
    return true;
}

void DocumentEntryForm::showGridTotals() {
    std::vector<double> sums(desc_.totals.size(), 0.0);
    for (int row = 0; row < model_->rowCount(); ++row) addToTotals(model_->line(row), sums);
    showTotals(sums);
}

void DocumentEntryForm::addToTotals(const kinds::LineValues& line, std::vector<double>& sums) const {
    for (size_t t = 0; t < sums.size(); ++t)
        if (desc_.totals[t].amount)
            if (const std::optional<double> v = desc_.totals[t].amount(line)) sums[t] += *v;
}

void DocumentEntryForm::showTotals(const std::vector<double>& sums) {
    for (size_t t = 0; t < sums.size(); ++t) {
        const bool documentTotal = desc_.totals[t].documentTotal;
        totals_[t] = documentTotal ? kinds::documentTotal(sums[t]) : sums[t];
        showText(totalEdits_[t], documentTotal ? plainNumber(totals_[t], kinds::kDocumentTotalPlaces)
                                               : QString::number(totals_[t], 'g', 15));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Lines

bool DocumentEntryForm::anyLineWithoutGoods() {
    const std::optional<std::vector<kinds::LineValues>> shown = lines();
    if (!shown) return true;  // told; unread lines give no room for another
    for (const kinds::LineValues& line : *shown)
        if (line.text(desc_.goodsField).trimmed().isEmpty()) return true;
    return false;
}

bool DocumentEntryForm::fillLines(LineRules::Event event, const db::RowidSet& lines,
                                  const std::function<bool(const db::RowidSet& lines)>& own) {
    bool ok = !desc_.fillGoods || desc_.fillGoods(desc_.scratchTable, desc_.goodsField, lines);
    if (ok && desc_.afterGoodsFill) ok = desc_.afterGoodsFill(*this, lines);
    if (ok && own) ok = own(lines);
    // Last: every value the fill gave the lines is in their kept amounts.
    return ok && recomputeKeptAmounts(event, &lines);
}

bool DocumentEntryForm::lineInRange(const kinds::LineValues& line) {
    bool inRange = true;
    for (const LineColumn& c : desc_.columns) {
        if (c.calculated) {
            if (const std::optional<double> v = c.calculated(line)) inRange = inRange && kinds::moneyInRange(*v);
        } else if (line.value(c.field).type() == db::FieldType::Money) {
            if (const std::optional<double> v = line.number(c.field)) inRange = inRange && kinds::moneyInRange(*v);
        }
    }
    for (const SavedLineColumn& c : desc_.savedLineColumns)
        if (c.amount)
            if (const std::optional<double> v = c.amount(line)) inRange = inRange && kinds::moneyInRange(*v);
    for (const EntryTotal& t : desc_.totals)
        if (t.amount)
            if (const std::optional<double> v = t.amount(line)) inRange = inRange && kinds::moneyInRange(*v);
    if (!inRange) ui::Dialogs::current().inform(desc_.texts.lineOutOfRange);
    return inRange;
}

QString DocumentEntryForm::goodsOfLine(qint64 rowid) {
    db::Query q(*scratch_.database(), u"select %1 from %2 where rowid=:id1"_s.arg(db::quotedName(desc_.goodsField),
                                                                                 db::quotedName(desc_.scratchTable)));
    q.bind(u"id1"_s, rowid);
    return q.exec() && !q.eof() ? q.value(0).asString() : QString();
}

bool DocumentEntryForm::appendLines(const QStringList& codes, db::RowidSet& added) {
    if (codes.isEmpty()) return true;
    db::Database& database = *scratch_.database();
    const QString& table = desc_.scratchTable;
    // Each value as its column stores it, the codes cut to the goods column's width.
    QStringList fields{db::quotedName(desc_.numberField)};
    QStringList values{u":id1"_s};
    QList<QVariant> binds{database.storedForm(table, desc_.numberField, number())};
    for (const auto& [field, value] : desc_.blankLine) {
        fields << db::quotedName(field);
        binds << database.storedForm(table, field, value);
        values << u":id%1"_s.arg(binds.size());
    }
    fields << db::quotedName(desc_.goodsField);
    values << u"stored_text(value,%1)"_s.arg(database.columnWidth(table, desc_.goodsField));
    db::Query q(database, u"insert into %1(%2) select %3 from json_each(:codes) order by key returning rowid"_s.arg(
                              db::quotedName(table), fields.join(u','), values.join(u',')));
    for (qsizetype i = 0; i < binds.size(); ++i) q.bind(u"id%1"_s.arg(i + 1), binds[i]);
    q.bind(u"codes"_s, jsonStrings(codes));
    if (!q.exec()) return false;
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) added.add(q.value(0).asInteger());
    return !q.failed();
}

void DocumentEntryForm::addBitBtnClick() {
    auto report = reportAction(ActionOutcome::Action::AddLine);
    OneAction action(scratch_.database());
    if (desc_.addLine == EntryDescriptor::AddLine::WhenEveryLineHasGoods && anyLineWithoutGoods()) {
        report.set(ActionOutcome::Result::Refused);
        return;
    }
    txm_codeEdit->clear();
    if (!endAction(action, insertBlankLine())) report.set(ActionOutcome::Result::Refused);
    refreshLines();
    setCurrentLine(model_->rowCount() - 1);
    All_money11();
}

void DocumentEntryForm::deleteBitBtnClick() {
    auto report = reportAction(ActionOutcome::Action::DeleteLine);
    DBGrid1->commitEditing();
    if (lineCount() == 0) {
        report.set(ActionOutcome::Result::Refused);
        return;
    }
    if (!deleteCurrentLine()) report.set(ActionOutcome::Result::Refused);
    txm_codeEdit->clear();
    All_money11();
    refreshLines();
}

bool DocumentEntryForm::deleteCurrentLine() {
    // The current line alone: another line of the same goods and quantity is a line of its own.
    const qint64 rowid = model_->rowidAt(std::max(0, currentLine()));
    OneAction action(scratch_.database());
    db::Query q(*scratch_.database(), u"delete from %1 where rowid=:id1"_s.arg(db::quotedName(desc_.scratchTable)));
    const bool deleted = q.bind(u"id1"_s, rowid).exec();
    if (!deleted) grobalsForm->error_db(tableFile(desc_.scratchTable));
    return endAction(action, deleted);
}

void DocumentEntryForm::DBGrid1DblClick() {
    if (!desc_.goodsPick) return;
    pickFromGoodsDialog(true);
}

void DocumentEntryForm::pickFromGoodsDialog(bool gridPick) {
    if (!linesEditable()) return;
    if (gridPick) beforeGoodsPick();
    QDialog* dialog = desc_.goodsDialog ? desc_.goodsDialog() : nullptr;
    const int result = dialog ? ui::Dialogs::current().execModal(*dialog) : int(QDialog::Rejected);
    QStringList codes;
    if (result == QDialog::Accepted) {
        const os::SideFileLines file = os::readSideFileLines(QLatin1String(os::kCodeFile));
        if (file.ok())
            for (const QString& line : file.lines)
                if (!line.isEmpty()) codes << line;
    }
    if (codes.isEmpty()) {
        ui::Dialogs::current().inform(desc_.texts.noGoodsPicked);
        return;
    }
    OneAction action(scratch_.database());
    // A pick that fails is told and leaves the lines as they were.
    endAction(action, pickGoods(codes, gridPick));
    refreshLinesAndTotals();
}

bool DocumentEntryForm::pickGoods(const QStringList& codes, bool gridPick) {
    Q_ASSERT(linesEditable());  // a stored or blank document's lines never change
    // The first code goes on the current line, the others (each a line of its own, a code twice or one
    // the goods table does not hold as well) into new lines in the order picked.
    const int row = currentLine();
    const qint64 current = row >= 0 ? model_->rowidAt(row) : 0;
    db::RowidSet lines;
    QStringList appended = codes;
    bool stored = true;
    if (current != 0 && !appended.isEmpty()) {
        db::Query q(*scratch_.database(), u"update %1 SET %2=:id1,%3=:id2 where rowid=:id3"_s.arg(
                                              db::quotedName(desc_.scratchTable), db::quotedName(desc_.goodsField),
                                              db::quotedName(desc_.numberField)));
        q.bind(u"id1"_s, appended.takeFirst()).bind(u"id2"_s, number()).bind(u"id3"_s, current);
        stored = q.exec();
        if (stored) lines.add(current);
    }
    stored = stored && appendLines(appended, lines);
    if (!stored) {
        grobalsForm->error_db(tableFile(desc_.scratchTable));
        return false;
    }
    return fillLines(LineRules::Event::Pick, lines, [&](const db::RowidSet& filled) {
        return goodsPicked(filled) && (!gridPick || !desc_.afterGridPick || desc_.afterGridPick(*this, filled));
    });
}

void DocumentEntryForm::txm_codeEditChange() {
    if (scanning_) return;
    const QString text = txm_codeEdit->text();
    if (text.isEmpty() || !linesEditable()) return;
    scanning_ = true;
    OneAction action(scratch_.database());
    bool found = false;
    const bool ok = scanGoods(text, found);
    endAction(action, ok);
    if (!ok) refreshLinesAndTotals();  // the lines as they were before the scan
    found = found && ok;
    scanning_ = false;
    if (found) txm_codeEdit->clear();  // ready for the next code; one not found stays to be corrected
}

bool DocumentEntryForm::scanGoods(const QString& text, bool& found) {
    Q_ASSERT(linesEditable());
    found = false;
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return false;
    QString code;
    for (const char* field : {"code", "txm_code"}) {
        // Looked up whole: a code wider than its column is no stored one.
        if (!database->fitsColumn(u"wzdm"_s, QLatin1String(field), text)) continue;
        db::Query q(*database, u"select code from wzdm where %1=:id1 order by rowid limit 1"_s.arg(QLatin1String(field)));
        q.bind(u"id1"_s, text);
        if (!q.exec()) {
            grobalsForm->error_db(u"wzdm"_s);
            return false;
        }
        if (!q.eof()) {
            code = q.value(0).asString();
            break;
        }
    }
    if (code.isEmpty()) return true;  // no goods of that code yet: it stays to be corrected
    found = true;

    const int row = currentLine();
    qint64 line = row >= 0 ? model_->rowidAt(row) : 0;
    bool ok;
    if (line == 0 || !goodsOfLine(line).isEmpty()) {
        db::RowidSet added;
        ok = appendLines({code}, added) && !added.empty();
        if (ok) line = added.rowids().front();
    } else {
        db::Query q(*scratch_.database(), u"update %1 SET %2=:id1 where rowid=:id2"_s.arg(
                                              db::quotedName(desc_.scratchTable), db::quotedName(desc_.goodsField)));
        q.bind(u"id1"_s, code).bind(u"id2"_s, line);
        ok = q.exec();
    }
    if (!ok) grobalsForm->error_db(tableFile(desc_.scratchTable));
    // The scanned line alone: the goods' other lines keep what they hold, a typed quantity too.
    ok = ok && fillLines(LineRules::Event::Scan, {line}, [&](const db::RowidSet& filled) {
        if (desc_.scanQuantity != EntryDescriptor::ScanQuantity::None) {
            db::Query q(*scratch_.database(), u"update %1 SET %2=1 where %3"_s.arg(db::quotedName(desc_.scratchTable),
                                                                                  db::quotedName(desc_.quantityField),
                                                                                  db::RowidSet::rowidIn(u"lines"_s)));
            q.bind(u"lines"_s, filled.json());
            if (!q.exec()) {
                grobalsForm->error_db(tableFile(desc_.scratchTable));
                return false;
            }
        }
        return lineScanned(line);
    });
    if (!ok) return false;
    // The scanned line alone changed: read again with the totals from the lines the grid holds.
    refreshLineAndTotals(line);
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->rowidAt(r) == line) setCurrentLine(r);
    return true;
}

bool DocumentEntryForm::lineEdited(int row, const QString& field, const QVariant& value) {
    // The typed value and what follows from it are one action: a rule that fails takes the value back too.
    OneAction action(scratch_.database());
    const qint64 rowid = model_->rowidAt(row);
    db::Database& database = *scratch_.database();
    const bool goods = field.compare(desc_.goodsField, Qt::CaseInsensitive) == 0;
    // Kept only on a line that names its goods: on another the value is not written.
    bool ok = goods || !desc_.keptWithGoodsOnly.contains(field, Qt::CaseInsensitive) || !goodsOfLine(rowid).isEmpty();
    if (ok && !model_->writeCell(row, field, value)) {
        grobalsForm->error_db(tableFile(desc_.scratchTable));
        ok = false;
    }
    if (ok && goods) {
        const QString code = goodsOfLine(rowid);
        const bool known = !code.isEmpty() && grobalsForm->seek11(u"wzdm"_s, u"code"_s, code);
        grobalsForm->Query1().close();
        // The line filled as a pick fills it, the kind's own step too (a member's discount).
        if (known && desc_.typedGoodsFilled)
            ok = fillLines(LineRules::Event::TypedGoods, {rowid},
                           [this](const db::RowidSet& filled) { return goodsPicked(filled); });
    }
    if (ok && !desc_.lineRules->cellChanged(database, rowid, field)) {
        grobalsForm->error_db(tableFile(desc_.scratchTable));
        ok = false;
    }
    if (ok && desc_.afterCellChange) desc_.afterCellChange(*this, rowid, field);
    ok = endAction(action, ok);
    refreshLines();
    setCurrentLine(row);
    All_money11();
    return ok;
}

bool DocumentEntryForm::recomputeKeptAmounts(LineRules::Event event, const db::RowidSet* lines) {
    const LineRules& rules = *desc_.lineRules;
    if (!rules.recomputes(event) || (lines && lines->empty())) return true;
    if (lines ? rules.recomputeLines(*scratch_.database(), *lines) : rules.recompute(*scratch_.database())) return true;
    grobalsForm->error_db(tableFile(desc_.scratchTable));
    return false;
}

bool DocumentEntryForm::endAction(OneAction& action, bool succeeded) {
    if (action.finish(succeeded)) return true;
    // A failure was told where it happened, a part's too; a refused commit is told here.
    if (succeeded && !action.partFailed()) grobalsForm->error_db(tableFile(desc_.scratchTable));
    return false;
}

}  // namespace frames
