#include "frames/takeover.h"

#include "core/grobals/quantity.h"
#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"
#include "frames/document_entry.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>
#include <utility>

using namespace Qt::StringLiterals;

namespace frames {

namespace {

// A pick box's completion of the numbers it lists, as the box's own, except that an empty text completes to
// nothing: a box a refusal has emptied stays empty, though the box completes its text after every key.
class SourceNumberCompleter : public QCompleter {
public:
    explicit SourceNumberCompleter(QComboBox* box) : QCompleter(box->model(), box) {
        setCaseSensitivity(Qt::CaseInsensitive);
        setCompletionMode(QCompleter::InlineCompletion);
    }
    QStringList splitPath(const QString& path) const override {
        // No number begins with a noncharacter.
        return path.isEmpty() ? QStringList{QString(QChar(0xFFFF))} : QCompleter::splitPath(path);
    }
};

}  // namespace

std::optional<QStringList> sourceNumbers(db::Database& database, const LineSource& source, const QString& partnerCode,
                                         QString* error) {
    Q_ASSERT(source.kind);
    QStringList where;
    if (!source.partnerColumn.isEmpty()) {
        if (partnerCode.isEmpty()) return QStringList();
        where << u"(%1=:partner)"_s.arg(source.partnerColumn);
    }
    if (!source.openFilter.isEmpty()) where << u"(%1)"_s.arg(source.openFilter);
    db::Query q(database, u"select %1 from %2%3 order by rowid"_s.arg(
                              source.kind->numberColumn, source.kind->headerTable,
                              where.isEmpty() ? QString() : u" where "_s + where.join(u" and "_s)));
    q.bind(u"partner"_s, partnerCode);
    QStringList numbers;
    if (q.exec())
        for (bool onRow = !q.eof(); onRow; onRow = q.next()) numbers << q.value(0).asString();
    if (!q.errorText().isEmpty()) {
        if (error) *error = q.errorText();
        return std::nullopt;
    }
    return numbers;
}

namespace {

// Whether a header row of the source kind holds `sourceNumber` (looked up whole, as the copy looks it up),
// and, given a partner code, names another partner than it.
std::optional<bool> sourceHeaderExists(db::Database& database, const LineSource& source, const QString& sourceNumber,
                                       const std::optional<QString>& otherThanPartner, QString* error) {
    // A number wider than its column is no stored one.
    if (!database.fitsColumn(source.kind->headerTable, source.kind->numberColumn, sourceNumber)) return false;
    QString sql = u"select 1 from %1 where %2=:source"_s.arg(source.kind->headerTable, source.kind->numberColumn);
    if (otherThanPartner) sql += u" and coalesce(%1,'')<>:partner"_s.arg(source.partnerColumn);
    db::Query q(database, sql + u" limit 1"_s);
    q.bind(u"source"_s, sourceNumber);
    if (otherThanPartner) q.bind(u"partner"_s, *otherThanPartner);
    if (!q.exec()) {
        if (error) *error = q.errorText();
        return std::nullopt;
    }
    return !q.eof();
}

}  // namespace

std::optional<bool> sourceSaved(db::Database& database, const LineSource& source, const QString& sourceNumber,
                                QString* error) {
    Q_ASSERT(source.kind);
    return sourceHeaderExists(database, source, sourceNumber, std::nullopt, error);
}

std::optional<bool> sourceOfOtherPartner(db::Database& database, const LineSource& source,
                                         const QString& sourceNumber, const QString& partnerCode, QString* error) {
    Q_ASSERT(source.kind && !source.partnerColumn.isEmpty());
    return sourceHeaderExists(database, source, sourceNumber, partnerCode, error);
}

int copySourceLines(db::Database& database, db::Database& scratch, const QString& scratchTable,
                    const QString& quantityField, const LineSource& source, const QString& sourceNumber,
                    const QString& number) {
    Q_ASSERT(source.kind);
    const QString lines = source.kind->linesTable.isEmpty() ? source.kind->headerTable : source.kind->linesTable;
    if (!database.fitsColumn(lines, source.kind->numberColumn, sourceNumber)) return 0;  // no such document
    QStringList into;
    db::Selection selection;
    for (const LineSource::Column& c : source.columns) {
        into << c.field;
        selection.columns << (c.field.compare(quantityField, Qt::CaseInsensitive) == 0 ? quantity::roundedSql(c.value)
                                                                                       : c.value);
    }
    QString from = u"from %1 l"_s.arg(lines);
    if (source.names == LineSource::Names::Copied) {
        // The goods item's first row names the line; a line without goods shows no names.
        for (const TgrobalsForm::ShownGoodsField& f : TgrobalsForm::shownGoodsFields()) {
            into << f.lineField;
            selection.columns << u"w."_s + f.goodsField;
        }
        from += u" left join wzdm w on w.rowid=(select g.rowid from wzdm g where g.code=l.wz_code "
                u"and l.wz_code<>'' order by g.rowid limit 1)"_s;
    }
    QString where = u"l.%1=:source"_s.arg(source.kind->numberColumn);
    if (!source.lineFilter.isEmpty()) where += u" and (%1)"_s.arg(source.lineFilter);
    selection.rest = u"%1 where %2 order by l.rowid"_s.arg(from, where);
    selection.bound = {{u"source"_s, sourceNumber}, {u"number"_s, number}};
    return db::insertSelected(scratch, scratchTable, into, database, selection);
}

// ---------------------------------------------------------------------------------------------------------
// The entry form's side: the boxes, their lists and the copy

void DocumentEntryForm::buildLineSources() {
    for (const LineSource& source : desc_.lineSources) {
        QWidget* box = nullptr;
        if (!source.headerColumn.isEmpty()) {
            box = control(source.control);
            Q_ASSERT(box);  // the header field of that column
        } else if (source.box == LineSource::Box::PickBox) {
            box = addHeaderPickBox(source.control, source.label);
        } else {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(source.control);
            addHeaderField(source.label, edit);
            box = edit;
        }
        const size_t which = sourceBoxes_.size();
        sourceBoxes_.push_back(box);
        sourceTextsSeen_.push_back(QString());
        if (auto* pick = qobject_cast<QComboBox*>(box)) {
            pick->setEditable(true);
            pick->setInsertPolicy(QComboBox::NoInsert);
            pick->setCompleter(new SourceNumberCompleter(pick));
            pickbox::onEntered(pick, [this, which, pick] { listLineSource(which, pick); });
            connect(pick, &QComboBox::editTextChanged, this, [this, which] { takeOverLines(which); });
        } else if (auto* edit = qobject_cast<QLineEdit*>(box)) {
            connect(edit, &QLineEdit::textChanged, this, [this, which] { takeOverLines(which); });
        }
    }
}

QString DocumentEntryForm::sourceText(size_t which) const {
    QWidget* box = sourceBoxes_.at(which);
    if (auto* pick = qobject_cast<QComboBox*>(box)) return pick->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(box)) return edit->text();
    return QString();
}

void DocumentEntryForm::sourceBoxesFollowState() {
    for (size_t i = 0; i < sourceBoxes_.size(); ++i)
        if (desc_.lineSources[i].headerColumn.isEmpty()) sourceBoxes_[i]->setEnabled(linesEditable());
}

void DocumentEntryForm::listLineSource(size_t which, QComboBox* box) {
    const LineSource& source = desc_.lineSources[which];
    const QString typed = source.keepTypedText ? box->currentText() : QString();
    const auto show = [&](const QStringList& numbers) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(numbers);
        box->setCurrentIndex(-1);
        box->setEditText(typed);
    };
    show({});
    sourceTextsSeen_.at(which) = sourceText(which);
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return;
    const QString partner = source.partnerColumn.isEmpty() ? QString() : partnerCode();
    const std::optional<QStringList> numbers = sourceNumbers(*database, source, partner);
    if (!numbers) {
        if (!source.listFailureText.isEmpty()) ui::Dialogs::current().inform(source.listFailureText);
        grobalsForm->error_db(tableFile(source.kind->headerTable));
        return;
    }
    show(*numbers);
    sourceTextsSeen_.at(which) = sourceText(which);
}

void DocumentEntryForm::takeOverLines(size_t which) {
    const LineSource& source = desc_.lineSources[which];
    const QString sourceNumber = sourceText(which);
    const QString before = std::exchange(sourceTextsSeen_.at(which), sourceNumber);
    if (sourceNumber.isEmpty() || !linesEditable()) return;
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return;
    if (source.onlySavedNumber) {
        const std::optional<bool> saved = sourceSaved(*database, source, sourceNumber);
        if (!saved) grobalsForm->error_db(tableFile(source.kind->headerTable));
        if (!saved || !*saved) return;
    }
    if (!source.otherPartnerRefused.isEmpty() && !source.partnerColumn.isEmpty()) {
        const std::optional<bool> other = sourceOfOtherPartner(*database, source, sourceNumber, partnerCode());
        if (!other) grobalsForm->error_db(tableFile(source.kind->headerTable));
        if (!other) return;
        if (*other) {
            // Nothing of that document is kept, not even its number; nor the lines of what the box held on the
            // way to it (a number its completion proposed), since every number typed replaces the lines.
            {
                OneAction action(scratchDatabase());
                endAction(action, emptyLines(false));  // told
            }
            refreshLinesAndTotals();
            ui::Dialogs::current().inform(source.otherPartnerRefused);
            if (auto* pick = qobject_cast<QComboBox*>(sourceBoxes_.at(which))) pick->setEditText(QString());
            else if (auto* edit = qobject_cast<QLineEdit*>(sourceBoxes_.at(which))) edit->clear();
            return;
        }
    }
    // One action: a statement that fails takes the whole take-over back, told once where it failed, and the
    // draft stays as it was, its lines, the price column and the box's text.
    const bool priceOpen = columnEditable(desc_.priceField);
    if (!source.priceStaysOpen) setColumnEditable(desc_.priceField, true);
    OneAction action(scratchDatabase());
    bool ok = emptyLines(false);  // told
    if (ok && copySourceLines(*database, *scratchDatabase(), desc_.scratchTable, desc_.quantityField, source,
                              sourceNumber, number()) < 0) {
        grobalsForm->error_db(tableFile(source.kind->linesTable));
        ok = false;
    }
    ok = ok && recomputeKeptAmounts(LineRules::Event::TakeOver, nullptr);
    if (ok && source.names == LineSource::Names::Filled) ok = fillGoodsNames();  // told
    else scratch_.close();  // the lines were written by statement since the table object was opened
    if (endAction(action, ok)) {
        if (!source.priceStaysOpen) setColumnEditable(desc_.priceField, false);
    } else {
        scratch_.close();  // opened again on the lines as the rollback left them
        setColumnEditable(desc_.priceField, priceOpen);
        showSourceText(which, before);
    }
    refreshLinesAndTotals();
}

void DocumentEntryForm::showSourceText(size_t which, const QString& text) {
    QWidget* box = sourceBoxes_.at(which);
    const QSignalBlocker quiet(box);
    if (auto* pick = qobject_cast<QComboBox*>(box)) pick->setEditText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setText(text);
    sourceTextsSeen_.at(which) = text;
}

}  // namespace frames
