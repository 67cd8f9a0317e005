#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"
#include "frames/document_entry.h"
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

// ---------------------------------------------------------------------------------------------------------
// The entry form's side: the boxes, their lists and the copy

void DocumentEntryForm::buildLineSources() {
    for (const kinds::LineSource& source : desc_.lineSources) {
        QWidget* box = nullptr;
        if (!source.headerColumn.isEmpty()) {
            box = control(source.control);
            Q_ASSERT(box);  // the header field of that column
        } else if (source.box == kinds::LineSource::Box::PickBox) {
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
    const kinds::LineSource& source = desc_.lineSources[which];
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
    const std::optional<QStringList> numbers = kinds::sourceNumbers(*database, source, partner);
    if (!numbers) {
        if (!source.listFailureText.isEmpty()) ui::Dialogs::current().inform(source.listFailureText);
        grobalsForm->error_db(tableFile(source.kind->headerTable));
        return;
    }
    show(*numbers);
    sourceTextsSeen_.at(which) = sourceText(which);
}

void DocumentEntryForm::takeOverLines(size_t which) {
    const kinds::LineSource& source = desc_.lineSources[which];
    const QString sourceNumber = sourceText(which);
    const QString before = std::exchange(sourceTextsSeen_.at(which), sourceNumber);
    if (sourceNumber.isEmpty() || !linesEditable()) return;
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return;
    if (source.onlySavedNumber) {
        const std::optional<bool> saved = kinds::sourceSaved(*database, source, sourceNumber);
        if (!saved) grobalsForm->error_db(tableFile(source.kind->headerTable));
        if (!saved || !*saved) return;
    }
    if (!source.otherPartnerRefused.isEmpty() && !source.partnerColumn.isEmpty()) {
        const std::optional<bool> other = kinds::sourceOfOtherPartner(*database, source, sourceNumber, partnerCode());
        if (!other) grobalsForm->error_db(tableFile(source.kind->headerTable));
        if (!other) return;
        if (*other) {
            // Nothing of that document is kept, not even its number; nor the lines of what the box held on the
            // way to it (a number its completion proposed), since every number typed replaces the lines.
            tell(draftLines().clear());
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
    const kinds::DraftOutcome outcome = draftLines().takeOver(source, *database, sourceNumber);
    scratch_.close();  // the lines were written by statement since the table object was opened
    if (outcome.done()) {
        if (!source.priceStaysOpen) setColumnEditable(desc_.priceField, false);
    } else {
        setColumnEditable(desc_.priceField, priceOpen);
        showSourceText(which, before);
    }
    tell(outcome);
}

void DocumentEntryForm::showSourceText(size_t which, const QString& text) {
    QWidget* box = sourceBoxes_.at(which);
    const QSignalBlocker quiet(box);
    if (auto* pick = qobject_cast<QComboBox*>(box)) pick->setEditText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->setText(text);
    sourceTextsSeen_.at(which) = text;
}

}  // namespace frames
