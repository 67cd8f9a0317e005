/*
 * Shows the records of one table in a modal dialog and hands the codes the operator picks back to
 * the caller; the first listed column is the code. Opening, typing in the find box and choosing a
 * filter entry each end in setList(), which reads the matching rows into list_ and lets showPage()
 * draw them. The descriptor chooses between a paged grid, where rows are ticked in column 0, and a
 * scrolling grid, where the current row counts. The OK step reads the codes back from the grid
 * cells, writes them to the code file and keeps them in picked_ before it accepts, and done()
 * empties the list again.
 */
#include "select_dialog.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/pick_box.h"
#include "platform/db/query.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/input_methods.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace frames {

namespace {
// Used both for the row height and for the fixed height of a paged grid; the two must agree, or a
// page would be cut off or leave a gap.
constexpr int kRowHeight = 22;

void tell(const QString& text) { ui::Dialogs::current().inform(text); }
}  // namespace

// Builds the controls from the descriptor and reads no records; those come with FormActivate().
// The mode is settled here for good, since the grid's rows, the page labels and the page buttons
// depend on it.
SelectDialog::SelectDialog(SelectDialogDescriptor descriptor, QWidget* parent)
    : ui::Form(parent), desc_(std::move(descriptor)) {
    // The first column is read as the code throughout, so a descriptor without columns could
    // neither show nor pick anything.
    Q_ASSERT(!desc_.columns.empty());
    setObjectName(desc_.objectName);
    setWindowTitle(desc_.caption);

    findEdit_ = new QLineEdit(this);
    findEdit_->setObjectName(kFind);
    if (desc_.findInputMethod == SelectDialogDescriptor::FindInputMethod::SwitchedOn)
        ui::InputMethods::switchOn(findEdit_);
    filterBox_ = new QComboBox(this);
    filterBox_->setObjectName(desc_.filter.control);
    filterBox_->setEditable(true);
    filterBox_->setInsertPolicy(QComboBox::NoInsert);
    filterBox_->setMinimumWidth(160);
    if (desc_.filter.inputMethodOff) ui::InputMethods::switchOff(filterBox_);
    pickbox::onEntered(filterBox_, [this] { filterBoxEnter(); });

    QStringList titles;
    std::vector<int> widths;
    // The tick column comes before the listed ones, so each of those sits one place further right
    // in a paged grid; firstListColumn() gives that offset wherever cells are read or written.
    if (paged()) {
        titles << QString();
        widths.push_back(30);
    }
    for (const SelectColumn& c : desc_.columns) {
        titles << c.title;
        widths.push_back(c.width);
    }
    if (!desc_.extraTitle.isEmpty()) {
        titles << desc_.extraTitle;
        widths.push_back(desc_.extraWidth);
    }
    // A paged grid gets its rows here and keeps that number, short pages leaving blank rows; the
    // other grid is sized by showPage() for each list.
    grid_ = new QTableWidget(paged() ? desc_.pageRows : 0, int(titles.size()), this);
    grid_->setObjectName(desc_.gridControl);
    grid_->setHorizontalHeaderLabels(titles);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setVisible(false);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->horizontalHeader()->setStretchLastSection(true);
    int gridWidth = 2 * grid_->frameWidth();
    for (int c = 0; c < int(widths.size()); ++c) {
        // A width of 0 keeps the grid's default. The sum takes the column's real width afterwards,
        // so such columns still count towards the minimum width of a paged grid.
        if (widths[size_t(c)] > 0) grid_->setColumnWidth(c, widths[size_t(c)]);
        gridWidth += grid_->columnWidth(c);
    }
    if (paged()) {
        // One page, always whole: no scrolling.
        grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid_->setMinimumWidth(gridWidth);
        // Room for the header, the rows and the frame exactly: with 10 rows a page the rows take
        // 10 * 22 = 220 pixels. With the scroll bars off, a lower grid would hide rows.
        grid_->setFixedHeight(grid_->horizontalHeader()->sizeHint().height() + desc_.pageRows * kRowHeight +
                              2 * grid_->frameWidth());
        connect(grid_, &QTableWidget::cellClicked, this, &SelectDialog::gridClick);
    } else {
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid_->setMinimumSize(440, 300);
    }

    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::makeCaption(this, u"查找"_s, findEdit_));
    filters->addWidget(findEdit_, 1);
    filters->addSpacing(12);
    filters->addWidget(ui::makeCaption(this, desc_.filter.label, filterBox_));
    filters->addWidget(filterBox_, 1);

    auto* buttons = new QHBoxLayout;
    QList<QPushButton*> order;
    if (paged()) {
        pageCount_ = new QLabel(this);
        pageCount_->setObjectName(kPageCount);
        pageShown_ = new QLabel(this);
        pageShown_->setObjectName(kPageShown);
        for (QLabel* label : {pageCount_, pageShown_}) {
            label->setMinimumWidth(60);
            buttons->addWidget(label);
        }
        QPushButton* prior = ui::makeButton(this, kPrior, u"上一页"_s);
        QPushButton* next = ui::makeButton(this, kNext, u"下一页"_s);
        connect(prior, &QPushButton::clicked, this, &SelectDialog::priorSpeedButtonClick);
        connect(next, &QPushButton::clicked, this, &SelectDialog::nextBitBtnClick);
        order << prior << next;
    }
    addButton_ = ui::makeButton(this, kAdd, u"增加"_s);
    okButton_ = ui::makeButton(this, kOk, u"确定"_s);
    QPushButton* cancel = ui::makeButton(this, kCancel, u"取消"_s);
    setCancelButton(cancel);
    order << addButton_ << okButton_ << cancel;
    buttons->addStretch();
    // Each button is chained to the one before it, starting at the grid, so Tab runs from find box
    // to filter, grid and then the buttons from left to right.
    QWidget* previous = grid_;
    setTabOrder(findEdit_, filterBox_);
    setTabOrder(filterBox_, grid_);
    for (QPushButton* b : order) {
        buttons->addWidget(b);
        setTabOrder(previous, b);
        previous = b;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(filters);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    connect(findEdit_, &QLineEdit::textChanged, this, &SelectDialog::findEditChange);
    connect(filterBox_, &QComboBox::activated, this, &SelectDialog::filterBoxClick);
    connect(okButton_, &QPushButton::clicked, this, &SelectDialog::okBitBtnClick);
    connect(cancel, &QPushButton::clicked, this, &SelectDialog::cancelBitBtnClick);
    connect(addButton_, &QPushButton::clicked, this, &SelectDialog::addBitBtnClick);
    // Lets eventFilter() see the grid's keys before the grid handles them.
    grid_->installEventFilter(this);

    // Creates the cells of the page, so gridClick() and codesToPick() can read them without a null
    // check.
    if (paged()) clearRows();
}

SelectDialog::~SelectDialog() = default;

// Blocks until the dialog closes. An empty answer means that nothing was picked: the dialog was
// cancelled or left by way of adding a record.
QStringList SelectDialog::pick() { return showModal() == QDialog::Accepted ? picked_ : QStringList(); }

// Rounds up, so a part page counts: 25 records at 10 a page give (25 + 9) / 10 = 3. An empty list
// still has one page, which keeps page 1 valid.
int SelectDialog::pageCount() const {
    if (!paged()) return 1;
    const int n = int((list_.size() + size_t(desc_.pageRows) - 1) / size_t(desc_.pageRows));
    return n < 1 ? 1 : n;
}

// A dialog with an extra title overrides this and answers one text for each code, in the order of
// `codes`; showPage() asserts that the counts match and sets the texts by row.
QStringList SelectDialog::extraCells(const QStringList& /*codes*/) { return {}; }

// Resets what the previous use left, prepares the filter's table and lists all records. The choice
// of input method comes before the list is read, and the find box gets the focus last.
void SelectDialog::FormActivate() {
    picked_.clear();
    imeGiven_ = false;
    if (desc_.captionWithSoftwareName) setWindowTitle(TgrobalsForm::withSoftwareName(windowTitle()));
    // A list with empty entries is read by statement; the table object serves the others.
    if (db::Database* database = TgrobalsForm::vaxol();
        database && !desc_.filter.emptyEntries && listTable_.database() != database) {
        listTable_.setDatabase(database);
        listTable_.setTableName(desc_.filter.listTable);
    }
    // Opened once and then left open for later uses. A failure is told, and the records are listed
    // all the same.
    if (listTable_.database() && !listTable_.isActive() && !listTable_.open()) tell(listTable_.errorText());
    if (paged()) {
        pageCount_->clear();
        pageShown_->clear();
    }
    if (desc_.filter.clearedAtOpening) {
        const QSignalBlocker quiet(filterBox_);
        filterBox_->clear();
        filterBox_->clearEditText();
    }
    // Adding is entry on the master, which needs its own right.
    addButton_->setEnabled(desc_.addDialog &&
                           launchers::holdsEntryRight(launchers::currentOperator(), desc_.addRightsKey));
    if (desc_.findInputMethod == SelectDialogDescriptor::FindInputMethod::ChosenAtOpening) {
        imeGiven_ = true;
        imefirst();
    }
    // The find text of the previous use stays, not applied until it changes.
    sqlsel1();
    findEdit_->setFocus();
}

void SelectDialog::sqlsel1() { setList(QString()); }

void SelectDialog::imefirst() {
    // Without the input method's name (told) the find box keeps the default one.
    if (grobalsForm) (void)grobalsForm->imefirst(findEdit_);
}

// Lists the records that hold the text in at least one find field. The condition replaces a chosen
// filter entry; the two are not combined.
void SelectDialog::findEditChange(const QString& text) {
    // Once a show: a missing choice is told once, not at every key.
    if (desc_.findInputMethod == SelectDialogDescriptor::FindInputMethod::ChosenAtFirstChange && !imeGiven_) {
        imeGiven_ = true;
        imefirst();
    }
    // Emptying the box leaves the last list standing; it does not bring the full list back.
    if (text.isEmpty()) return;
    QStringList tests;
    // The fields share the one parameter :id1, so a single bound value serves them all. Typing
    // "ab" looks for %AB% in the upper-cased field, and letter case a to z makes no difference.
    for (const QString& field : desc_.findFields) tests << u"(upper(%1) like :id1 escape '\\')"_s.arg(field);
    setList(u" where "_s + tests.join(u" or "_s),
            {{u"id1"_s, u"%"_s + TgrobalsForm::likeLiteral(TgrobalsForm::toUpperAscii(text)) + u"%"_s}});
}

// Fills the drop-down list on entering the box: through the table object for an ordinary list, by
// the statement below for one that keeps its empty entries.
void SelectDialog::filterBoxEnter() {
    if (!desc_.filter.emptyEntries) {
        if (listTable_.database()) pickbox::refill(filterBox_, listTable_, desc_.filter.listColumn);
        return;
    }
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return;
    // One entry a row, repeats and empty values included.
    db::Query q(*database, u"select %1 from %2 order by rowid"_s.arg(desc_.filter.listColumn, desc_.filter.listTable));
    QStringList items;
    // Text already in the box narrows the entries to those containing it, letter case included:
    // "ab" keeps "cabin" and drops "AB".
    const QString text = filterBox_->currentText();
    if (q.exec())
        for (bool onRow = !q.eof(); onRow; onRow = q.next()) {
            const QString value = q.value(0).asString();
            if (text.isEmpty() || value.contains(text)) items << value;
        }
    // After a failure the box keeps the entries it had, even when some rows were read before it.
    if (!q.errorText().isEmpty()) {
        grobalsForm->error_db(desc_.filter.listTable);
        return;
    }
    pickbox::setItems(filterBox_, items);
}

// Runs when the operator chooses an entry, not when the list is refilled by the program. The
// column must equal the entry exactly, and the find text no longer counts.
void SelectDialog::filterBoxClick(int index) {
    if (index < 0) return;
    setList(u" where %1=:id1"_s.arg(desc_.filter.column), {{u"id1"_s, filterBox_->itemText(index)}});
}

// Replaces the list with the rows `where` selects and shows its first page. `where` is empty or a
// whole clause with its leading blank; operator text belongs in `binds`, never in the clause.
void SelectDialog::setList(const QString& where, const Binds& binds) {
    const int columns = int(desc_.columns.size());
    list_ = Listed(columns);
    // The full list is about as large as at its last reading, so its room is taken at once.
    // Searches give no such hint and are neither reserved for nor remembered.
    if (where.isEmpty()) list_.reserve(lastValues_, lastBytes_);
    if (db::Database* database = TgrobalsForm::vaxol()) {
        QStringList fields;
        for (const SelectColumn& c : desc_.columns) fields << c.field;
        db::Query q(*database,
                    u"select %1 from %2%3 order by %4"_s.arg(fields.join(u','), desc_.table, where, desc_.order));
        for (const auto& [name, value] : binds) q.bind(name, value);
        QByteArray other;
        if (q.exec())
            for (bool onRow = !q.eof(); onRow; onRow = q.next())
                for (int i = 0; i < columns; ++i) list_.append(q.textUtf8(i, other));
        // Asked after the loop, so it catches a failed start as well as a failure between rows.
        // Rows already read are dropped, so part of a list never passes for the whole.
        if (!q.errorText().isEmpty()) {
            list_ = Listed(columns);
            tell(desc_.listError);
            grobalsForm->error_db(desc_.table);
        }
    }
    if (where.isEmpty()) {
        lastValues_ = list_.values();
        lastBytes_ = list_.bytes();
    }
    showPage(1);
}

// Draws one page, or the whole list when unpaged. With 25 records at 10 a page, page 3 starts at
// record 20 and shows min(25 - 20, 10) = 5 rows.
void SelectDialog::showPage(int page) {
    page_ = page;
    const size_t first = paged() ? size_t(page - 1) * size_t(desc_.pageRows) : 0;
    const size_t count = first >= list_.size() ? 0
                         : paged()             ? std::min(list_.size() - first, size_t(desc_.pageRows))
                                               : list_.size();
    QStringList codes;
    for (size_t i = 0; i < count; ++i) codes << list_.value(first + i, 0);
    // The extra column is asked for once a page with all its codes together, and not at all when
    // the page has none.
    const QStringList extra = desc_.extraTitle.isEmpty() || codes.isEmpty() ? QStringList() : extraCells(codes);
    Q_ASSERT(desc_.extraTitle.isEmpty() || extra.size() == codes.size());

    if (!paged()) {
        // Going through 0 rows drops the old cells and the old current row. It stands outside the
        // quiet block because the view must hear of the new row count.
        grid_->setRowCount(0);
        grid_->setRowCount(int(count));
    }
    {
        // The cells are filled with the grid's model quiet and the grid then drawn once, not a cell at a time.
        const QSignalBlocker quiet(grid_->model());
        if (paged()) clearRows();
        const int offset = firstListColumn();
        auto cell = [&](int row, int column) {
            QTableWidgetItem* item = grid_->item(row, column);
            if (!item) grid_->setItem(row, column, item = new QTableWidgetItem);
            return item;
        };
        const int columns = int(desc_.columns.size());
        for (int row = 0; row < int(count); ++row) {
            // The code's string is made once, for the extra column's look-up and its cell.
            cell(row, offset)->setText(codes[row]);
            for (int c = 1; c < columns; ++c) cell(row, offset + c)->setText(list_.value(first + size_t(row), c));
            if (!extra.isEmpty()) cell(row, offset + columns)->setText(extra.value(row));
        }
    }
    // The view heard nothing of the new texts while the model was quiet, so it must be told to
    // redraw.
    grid_->viewport()->update();
    if (paged()) {
        pageCount_->setText(u"共%1页"_s.arg(pageCount()));
        pageShown_->setText(u"第%1页"_s.arg(page_));
    } else {
        // The first row becomes current, so Enter picks it at once.
        if (count > 0) grid_->setCurrentCell(0, 0);
        // An empty list holds nothing to pick.
        okButton_->setEnabled(count > 0);
    }
}

// Blanks a page, ticks included, so ticks do not outlive a page turn or a new list. Cells are
// created and aligned the first time and merely emptied afterwards.
void SelectDialog::clearRows() {
    Q_ASSERT(grid_->rowCount() == desc_.pageRows);
    const int last = grid_->columnCount() - 1;
    for (int row = 0; row < desc_.pageRows; ++row)
        for (int column = 0; column <= last; ++column) {
            QTableWidgetItem* item = grid_->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                if (column == 0) item->setTextAlignment(Qt::AlignCenter);
                if (column == last && !desc_.extraTitle.isEmpty())
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid_->setItem(row, column, item);
            }
            item->setText(QString());
        }
}

void SelectDialog::nextBitBtnClick() {
    // Asked first, because an empty list also counts as one page and would otherwise be reported
    // as being on its last page.
    if (list_.empty()) return tell(u"没有记录"_s);
    if (page_ >= pageCount()) return tell(u"这是最后一页"_s);
    showPage(page_ + 1);
}

void SelectDialog::priorSpeedButtonClick() {
    if (list_.empty()) return tell(u"没有记录"_s);
    if (page_ <= 1) return tell(u"这是第一页"_s);
    showPage(page_ - 1);
}

// Turns the row's tick on or off, whichever column was clicked. The row check also covers the
// space key while no row is current (-1). A blank row can be ticked, but codesToPick() passes over
// it.
void SelectDialog::gridClick(int row, int /*column*/) {
    if (!paged() || row < 0 || row >= desc_.pageRows) return;
    QTableWidgetItem* tick = grid_->item(row, 0);
    tick->setText(tick->text() == kTick ? QString() : kTick);
}

// Reads the codes from the cells shown: the ticked rows of the current page from top to bottom, or
// the one current row when unpaged. Ticks set on another page are gone by then.
QStringList SelectDialog::codesToPick() const {
    const int code = firstListColumn();
    QStringList codes;
    if (paged()) {
        for (int row = 0; row < desc_.pageRows; ++row)
            if (grid_->item(row, 0)->text() == kTick && !grid_->item(row, code)->text().isEmpty())
                codes << grid_->item(row, code)->text();
        return codes;
    }
    // A row without a code names nothing a caller could look up.
    const int row = grid_->currentRow();
    if (row >= 0 && row < grid_->rowCount() && grid_->item(row, code) && !grid_->item(row, code)->text().isEmpty())
        codes << grid_->item(row, code)->text();
    return codes;
}

// The code file is written before the dialog accepts. If that fails, the error is told, the dialog
// stays open with its ticks and picked_ stays empty.
void SelectDialog::okBitBtnClick() {
    const QStringList codes = codesToPick();
    // Nothing found is no pick: "code.txt" keeps what it held.
    if (codes.isEmpty()) {
        if (!desc_.nothingTicked.isEmpty()) tell(desc_.nothingTicked);
        return;
    }
    if (const os::Status written = os::writeSideFile(QLatin1String(os::kCodeFile), codes); !written)
        return tell(written.error);
    // Must be set before accept(), which leads to done(), where an accepted result without codes
    // is asserted against.
    picked_ = codes;
    accept();
}

void SelectDialog::cancelBitBtnClick() { reject(); }

void SelectDialog::addBitBtnClick() {
    if (ui::Form* add = desc_.addDialog ? desc_.addDialog() : nullptr) add->showModal();
    // The new record is picked by opening the dialog again.
    reject();
}

bool SelectDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grid_ || event->type() != QEvent::KeyPress) return ui::Form::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries the keypad modifier; without dropping it here, that key
    // would count as a modified one and be left to the grid.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier) return false;
    switch (key->key()) {
    case Qt::Key_Space:
        if (!paged()) return false;
        gridClick(grid_->currentRow(), 0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is used up even while OK is disabled, so it never falls through to the grid or the
        // form.
        if (okButton_->isEnabled()) okButton_->click();
        return true;
    default:
        return false;  // the arrows move, Escape reaches the form's "取消"
    }
}

// Both ways out pass here. A result other than accepted drops the codes, so picked_ never holds a
// pick that was not confirmed.
void SelectDialog::done(int result) {
    if (result != QDialog::Accepted) picked_.clear();
    // Every show lists the records anew: a hidden dialog keeps none of them.
    list_ = Listed(int(desc_.columns.size()));
    Q_ASSERT(result != QDialog::Accepted || !picked_.isEmpty());
    ui::Form::done(result);
}

}  // namespace frames
