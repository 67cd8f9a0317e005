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

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The grid, blank lines and totals

int DocumentEntryForm::lineCount() {
    db::Database* database = scratch_.database();
    if (!database) return 0;
    db::Query q(*database, u"select count(*) from %1"_s.arg(db::quotedName(desc_.scratchTable)));
    return q.exec() && !q.eof() ? int(q.value(0).asInteger()) : 0;
}

// The lines as they stand, a figure still in a cell's editor included: whoever reads the whole draft (the
// till's receipt, a settlement's sums) reads what the clerk typed.
std::optional<std::vector<kinds::LineValues>> DocumentEntryForm::lines(const QStringList& fields) {
    DBGrid1->commitEditing();
    return readLines({}, fields);
}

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

std::optional<std::vector<kinds::LineValues>> DocumentEntryForm::readLines(std::optional<qint64> rowid,
                                                                          const QStringList& fields) {
    std::vector<kinds::LineValues> out;
    db::Database* database = scratch_.database();
    if (!database) return out;
    QStringList columns;
    for (const QString& f : fields) columns << db::quotedName(f);
    db::Query q(*database, u"select rowid,%1 from %2 %3 order by rowid"_s.arg(
                               columns.isEmpty() ? u"*"_s : columns.join(u','), db::quotedName(desc_.scratchTable),
                               rowid ? u"where rowid=:id1"_s : QString()));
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
    return model_->setData(index, value, Qt::EditRole);
}

bool DocumentEntryForm::insertBlankLine() {
    // Shown by the caller, with the rest of what it puts in place.
    const kinds::DraftOutcome added = draftLines().addLine(true);
    if (!added.done() && !added.failedTable.isEmpty()) grobalsForm->error_db(added.failedTable);
    return added.done();
}

void DocumentEntryForm::refreshLines() {
    const int row = currentLine();
    if (!scratch_.isActive()) openTold(scratch_);
    model_->refresh();
    if (model_->rowCount() > 0) setCurrentLine(std::clamp(row, 0, model_->rowCount() - 1));
}

const DocumentEntryForm::TotalsText& DocumentEntryForm::totalsText() {
    if (totalsText_.sums.isEmpty()) {
        // From the amounts' own SQL, composed once: the descriptor does not change.
        QStringList sums, amounts{u"rowid"_s};
        for (const EntryTotal& t : desc_.totals) {
            sums << (t.amount ? u"total(%1)"_s.arg(t.amount.over({})) : u"0"_s);
            amounts << (t.amount ? t.amount.over({}) : u"null"_s);
        }
        const QString table = db::quotedName(desc_.scratchTable);
        totalsText_.sums = u"select %1 from %2"_s.arg(sums.join(u','), table);
        totalsText_.linesAndAmounts = u"select %1 from %2 order by rowid"_s.arg(amounts.join(u','), table);
    }
    return totalsText_;
}

bool DocumentEntryForm::All_money11() {
    // Summed by the statement from the amounts' own SQL: no line's values are decoded for the totals.
    db::Database* database = scratch_.database();
    std::vector<double> totals(desc_.totals.size(), 0.0);
    if (!totals.empty()) {
        db::Query q(*database, totalsText().sums);
        if (!q.exec() || q.eof()) {
            grobalsForm->error_db(tableFile(desc_.scratchTable));
            return false;
        }
        for (size_t t = 0; t < totals.size(); ++t) totals[t] = q.value(int(t)).asFloat();
    }
    showTotals(totals);
    return true;
}

bool DocumentEntryForm::refreshLinesAndTotals() {
    // The grid's rows and each line's amounts in one read of the lines; their values are read when a paint
    // asks. Each total adds its lines' amounts in stored order, as the sum over them in SQL does.
    const int row = currentLine();
    if (!scratch_.isActive()) openTold(scratch_);
    db::Database* database = scratch_.database();
    std::vector<qint64> rowids;
    std::vector<double> sums(desc_.totals.size(), 0.0);
    bool read = false;
    if (scratch_.isActive() && database) {
        db::Query q(*database, totalsText().linesAndAmounts);
        read = q.exec();
        for (bool onRow = read && !q.eof(); onRow; onRow = q.next()) {
            rowids.push_back(q.integer(0).value_or(0));
            for (size_t t = 0; t < sums.size(); ++t)
                if (const std::optional<double> v = q.number(int(t) + 1)) sums[t] += *v;
        }
        read = read && !q.failed();
    }
    if (!read) {
        refreshLines();
        return All_money11();  // which tells why the lines cannot be read
    }
    model_->showLines(std::move(rowids));
    if (model_->rowCount() > 0) setCurrentLine(std::clamp(row, 0, model_->rowCount() - 1));
    showTotals(sums);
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
// Lines: every change goes through the draft's lines (kinds/draft_lines.h); the form tells what it hands back
// and shows the lines it names.

kinds::DraftKind DocumentEntryForm::draftKind() {
    kinds::DraftKind k;
    k.scratchTable = desc_.scratchTable;
    k.numberField = desc_.numberField;
    k.goodsField = desc_.goodsField;
    k.quantityField = desc_.quantityField;
    k.priceField = desc_.priceField;
    for (const LineColumn& c : desc_.columns)
        if (!c.calculated) k.labels.push_back({c.field, c.title});
    k.blankLine = desc_.blankLine;
    k.keptWithGoodsOnly = desc_.keptWithGoodsOnly;
    k.fillGoods = desc_.fillGoods;
    k.filledWhenEmpty = desc_.filledWhenEmpty;
    if (desc_.afterGoodsFill)
        k.afterFill = [this](db::Database&, const db::RowidSet& lines) { return desc_.afterGoodsFill(*this, lines); };
    if (desc_.afterGridPick)
        k.afterGridPick = [this](db::Database&, const db::RowidSet& lines) { return desc_.afterGridPick(*this, lines); };
    if (desc_.afterCellChange)
        k.afterCellChange = [this](db::Database&, qint64 rowid, const QString& field) {
            desc_.afterCellChange(*this, rowid, field);
            return true;
        };
    k.typedGoodsFilled = desc_.typedGoodsFilled;
    k.scanQuantityOne = desc_.scanQuantity != EntryDescriptor::ScanQuantity::None;
    k.addOnlyWhenEveryLineHasGoods = desc_.addLine == EntryDescriptor::AddLine::WhenEveryLineHasGoods;
    k.rules = *desc_.lineRules;
    for (const LineColumn& c : desc_.columns)
        if (c.calculated) k.amounts.push_back(c.calculated);
    for (const SavedLineColumn& c : desc_.savedLineColumns)
        if (c.amount) k.amounts.push_back(c.amount);
    for (const EntryTotal& t : desc_.totals)
        if (t.amount) k.amounts.push_back(t.amount);
    k.outOfRange = desc_.texts.lineOutOfRange;
    k.stored = storedLines();
    if (desc_.memberDiscount) {
        k.member.masterTable = desc_.partner.masterTable;
        k.member.nameField = desc_.partner.nameField;
        k.member.noPartner = desc_.memberNoPartner;
    }
    return k;
}

kinds::DraftLines& DocumentEntryForm::draftLines() {
    lines_->setHeader(number(), partnerName());
    return *lines_;
}

qint64 DocumentEntryForm::currentRowid() const {
    const int row = currentLine();
    return row >= 0 ? model_->rowidAt(row) : 0;
}

bool DocumentEntryForm::tell(const kinds::DraftOutcome& outcome) {
    if (outcome.result == kinds::DraftOutcome::Result::Failed && !outcome.failedTable.isEmpty())
        grobalsForm->error_db(outcome.failedTable);
    for (const QString& message : outcome.messages) ui::Dialogs::current().inform(message);
    const bool failed = outcome.result == kinds::DraftOutcome::Result::Failed;
    if (failed && outcome.line != 0 && !outcome.linesChanged && scratch_.isActive() && model_->refreshLine(outcome.line)) {
        // The rollback put the line it worked on back as it was: that line read again.
        showGridTotals();
    } else if (failed || outcome.linesChanged) {
        // Lines came or went (or a rollback put them back): every line read again.
        refreshLinesAndTotals();
    } else if (!outcome.changed.empty()) {
        bool shown = scratch_.isActive();
        for (const qint64 rowid : outcome.changed) shown = shown && model_->refreshLine(rowid);
        if (shown) showGridTotals();
        else refreshLinesAndTotals();
    }
    if (outcome.line != 0 && outcome.result != kinds::DraftOutcome::Result::Failed)
        for (int r = 0; r < model_->rowCount(); ++r)
            if (model_->rowidAt(r) == outcome.line) {
                if (r != currentLine()) setCurrentLine(r);
                break;
            }
    return outcome.done();
}

void DocumentEntryForm::addBitBtnClick() {
    auto report = reportAction(ActionOutcome::Action::AddLine);
    DBGrid1->commitEditing();
    txm_codeEdit->clear();
    if (tell(draftLines().addLine())) return;
    report.set(ActionOutcome::Result::Refused);
    setCurrentLine(model_->rowCount() - 1);  // on the last line, as a line added would stand
}

void DocumentEntryForm::deleteBitBtnClick() {
    auto report = reportAction(ActionOutcome::Action::DeleteLine);
    // A figure being typed is the line's before the line goes: written by rowid, so it never lands elsewhere.
    DBGrid1->commitEditing();
    if (lineCount() == 0) {
        report.set(ActionOutcome::Result::Refused);
        return;
    }
    if (!deleteCurrentLine()) report.set(ActionOutcome::Result::Refused);
    txm_codeEdit->clear();
}

bool DocumentEntryForm::deleteCurrentLine() {
    // The current line alone: another line of the same goods and quantity is a line of its own.
    const qint64 rowid = model_->rowidAt(std::max(0, currentLine()));
    return tell(draftLines().deleteLine(rowid));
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
    Q_ASSERT(linesEditable());  // a stored or blank document's lines never change
    // A pick that fails is told and leaves the lines as they were.
    tell(draftLines().pick(codes, currentRowid(), gridPick));
}

bool DocumentEntryForm::txm_codeEditChange() {
    if (scanning_) return false;
    const QString text = txm_codeEdit->text();
    if (text.isEmpty() || !linesEditable()) return false;
    scanning_ = true;
    const kinds::DraftOutcome outcome = draftLines().scan(text, currentRowid());
    const bool found = tell(outcome);
    scanning_ = false;
    if (found) txm_codeEdit->clear();  // ready for the next code; one not found stays to be corrected
    return found;
}

bool DocumentEntryForm::lineEdited(qint64 rowid, const QString& field, const QVariant& value) {
    // A refusal's box may make the editor commit once more: that second commit is no edit of the clerk's.
    if (editing_) return false;
    editing_ = true;
    const bool ok = tell(draftLines().typeCell(rowid, field, value));
    editing_ = false;
    return ok;
}

bool DocumentEntryForm::endAction(kinds::OneAction& action, bool succeeded) {
    if (action.finish(succeeded)) return true;
    // A failure was told where it happened, a part's too; a refused commit is told here.
    if (succeeded && !action.partFailed()) grobalsForm->error_db(tableFile(desc_.scratchTable));
    return false;
}

}  // namespace frames
