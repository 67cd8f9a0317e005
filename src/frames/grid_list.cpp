/*
 * Edits the rows of one table directly in a grid. Typed values reach the table through the model's
 * setData, while deleting and importing run their own SQL in a transaction and afterwards read the
 * rows again to bring the grid in line. The model adds at most one unwritten row below the stored
 * ones. An open cell editor holds text the table does not have yet, so commitTyping must run
 * before a store or a delete. Entitlement is settled in FormActivate and then governs cell
 * editing, the changing buttons and their handlers.
 */
#include "grid_list.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/tremarksform.h"
#include "platform/db/gbk.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets.h"
#include "platform/ui/width_limit.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace frames {

namespace {

// A cell's editor takes no more than its column holds, so what is stored is what was seen.
class ColumnWidthDelegate : public QStyledItemDelegate {
public:
    ColumnWidthDelegate(const GridListDescriptor& desc, QObject* parent) : QStyledItemDelegate(parent), desc_(desc) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The base class picks the editor; only a line edit is limited, and any other kind is
        // returned unchanged.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        db::Database* database = desc_.tableObject ? desc_.tableObject->database() : nullptr;
        // The grid column number serves as an index into desc_.columns, which holds because the
        // model was given that same list in the same order.
        if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && database && index.column() >= 0 &&
                                                             index.column() < int(desc_.columns.size()))
            ui::limitToColumn(edit, *database, desc_.table, desc_.columns[size_t(index.column())].field);
        return editor;
    }

private:
    // A reference to the form's own descriptor, not a copy, so the delegate may create editors
    // only while that form lives.
    const GridListDescriptor& desc_;
};

}  // namespace

// The stored rows, and after "增加" one blank row at the end that only the first typed value writes.
class GridListModel : public ui::TableModel {
public:
    // Fills fields_ and numberMessages_ side by side, one entry per grid column, so a column
    // number indexes both.
    GridListModel(db::Table& table, std::vector<ui::GridColumn> columns,
                  const std::vector<std::pair<QString, QString>>& numberColumns)
        : ui::TableModel(table), table_(table) {
        fields_.reserve(columns.size());
        for (const ui::GridColumn& c : columns) {
            fields_.push_back(c.field);
            QString message;
            // Names are matched without regard to letter case. A column not listed keeps an empty
            // message, which setData reads as "any text is accepted".
            for (const auto& [field, refusal] : numberColumns)
                if (field.compare(c.field, Qt::CaseInsensitive) == 0) message = refusal;
            numberMessages_.push_back(message);
        }
        // The list is moved away here, so the loop that reads it has to come first.
        setColumns(std::move(columns));
    }

    // The flag is kept here besides the base class's read-only state because the blank row answers
    // flags() and setData() without the base class.
    void setEditable(bool editable) {
        editable_ = editable;
        setReadOnly(!editable);
    }
    bool hasNewRow() const { return newRow_; }
    // The blank row sits just past the stored ones: with 5 stored rows, 0 to 4 are stored and 5 is
    // the blank one.
    bool isNewRow(int row) const { return newRow_ && row == storedRows(); }
    int storedRows() const { return ui::TableModel::rowCount(); }

    void startNewRow() {
        // A second request while a blank row is waiting changes nothing, so there is never more
        // than one.
        if (newRow_) return;
        // The flag changes between the begin and end calls because rowCount() depends on it, and
        // Qt expects the count to change exactly there. With 5 stored rows the announced range is
        // 5 to 5.
        beginInsertRows({}, storedRows(), storedRows());
        newRow_ = true;
        endInsertRows();
    }
    void dropNewRow() {
        if (!newRow_) return;
        beginRemoveRows({}, storedRows(), storedRows());
        newRow_ = false;
        endRemoveRows();
    }
    void reloadStored() {
        // Cleared before reload(), so the row count no longer includes the blank row while the
        // stored rows are read.
        newRow_ = false;
        reload();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // Qt asks for the children of cells too; a flat table answers 0 for any valid parent.
        return parent.isValid() ? 0 : storedRows() + (newRow_ ? 1 : 0);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Every cell is typed into as text, numbers too, so a number is taken whole and the check speaks.
        if (!isNewRow(index.row())) return ui::TableModel::data(index, role == Qt::EditRole ? Qt::DisplayRole : role);
        // The blank row gives empty text to show and to edit, and nothing for roles such as colour
        // or alignment. The base class is not asked, since it has no stored row for this index.
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(QString()) : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!isNewRow(index.row())) return ui::TableModel::flags(index);
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable_) f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // The number test comes before the split between stored and blank rows, so both obey it.
        // Empty text passes, which lets a number be cleared.
        if (role == Qt::EditRole && index.column() >= 0 && index.column() < int(numberMessages_.size())) {
            const QString& refusal = numberMessages_[size_t(index.column())];
            const QString text = value.toString();
            if (!refusal.isEmpty() && !text.isEmpty() && !TgrobalsForm::isfloat(text)) {
                ui::Dialogs::current().inform(refusal);
                return false;
            }
        }
        // From here on only the blank row is handled; a stored row is written by the base class.
        if (!isNewRow(index.row())) return ui::TableModel::setData(index, value, role);
        if (role != Qt::EditRole || !editable_ || index.column() < 0 || index.column() >= int(fields_.size()))
            return false;
        // Nothing typed yet: the row stays unwritten.
        if (value.toString().isEmpty()) return true;
        if (!table_.isActive() && !table_.open()) return refused();
        // The first typed value creates the record with that one column set. The steps run in
        // order and stop at the first failure, where refused() drops the half-made record.
        if (!table_.append() || !table_.setValue(fields_[size_t(index.column())], value) || !table_.post())
            return refused();
        // The typed row is now a stored one; without the reload the blank row would still be shown
        // in addition to it.
        reloadStored();
        return true;
    }

private:
    // Tells the table's error before cancel() runs on that table, then returns false so that
    // setData can hand the result straight to the view.
    bool refused() {
        ui::Dialogs::current().inform(table_.errorText());
        table_.cancel();
        return false;
    }

    db::Table& table_;
    std::vector<QString> fields_;
    std::vector<QString> numberMessages_;  // by column; empty: the column takes any text
    bool editable_ = false;
    bool newRow_ = false;
};

GridListForm::GridListForm(GridListDescriptor descriptor, QWidget* parent)
    : ui::Form(parent), desc_(std::move(descriptor)) {
    if (!desc_.instanceName.isEmpty()) setObjectName(desc_.instanceName);
    setWindowTitle(desc_.caption);

    auto* page = new QVBoxLayout(this);
    memberRow_ = new QHBoxLayout;
    page->addLayout(memberRow_);

    grid_ = new QTableView(this);
    grid_->setObjectName(kGrid);
    // The model keeps a reference to the table, so listTable() must already return a lasting
    // object here. The form owns the model, since setModel() does not take ownership.
    model_ = std::make_unique<GridListModel>(listTable(), desc_.columns, desc_.numberColumns);
    grid_->setModel(model_.get());
    // A view does not own its delegate either; the grid is made its parent so that it is freed
    // with the grid.
    grid_->setItemDelegate(new ColumnWidthDelegate(desc_, grid_));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->setDefaultSectionSize(22);
    page->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    if (desc_.navigator) {
        const struct {
            QString name, hint;
            void (GridListForm::*handler)();
            QString arrow;
        } moves[] = {{kFirst, u"第一条记录"_s, &GridListForm::firstBitBtnClick, u"|<"_s},
                     {kPrior, u"上一条记录"_s, &GridListForm::priorBitBtnClick, u"<"_s},
                     {kNext, u"下一条记录"_s, &GridListForm::nextBitBtnClick, u">"_s},
                     {kLast, u"最后一条记录"_s, &GridListForm::lastBitBtnClick, u">|"_s}};
        for (const auto& m : moves) {
            QPushButton* b = makeButton(m.name, m.arrow, m.handler);
            // The button face carries only an arrow, so the words go into the tooltip.
            b->setToolTip(m.hint);
            buttons->addWidget(b);
        }
        buttons->addSpacing(12);
    }
    buttons->addWidget(makeButton(kStore, desc_.storeCaption, &GridListForm::okBitBtnClick));
    buttons->addWidget(makeButton(kAdd, u"增加"_s, &GridListForm::addBitBtnClick));
    buttons->addWidget(makeButton(kDelete, u"删除"_s, &GridListForm::deleteBitBtnClick));
    // Both buttons exist only when the descriptor describes a file, and their handlers test for it
    // again.
    if (desc_.file) {
        buttons->addWidget(makeButton(kExport, u"导出数据"_s, &GridListForm::out_dataBitBtnClick));
        buttons->addWidget(makeButton(kImport, u"导入数据"_s, &GridListForm::in_dataBitBtnClick));
    }
    if (desc_.helpButton) buttons->addWidget(makeButton(kHelp, u"帮助"_s, &GridListForm::helpBitBtnClick));
    QPushButton* exit = makeButton(kExit, u"退出"_s, nullptr);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(exit);
    buttons->addStretch(1);
    page->addLayout(buttons);
    resize(560, 420);
}

// Defined here, where GridListModel is a complete type, because deleting the object held by model_
// needs its full definition.
GridListForm::~GridListForm() = default;

ui::TableModel* GridListForm::gridModel() const { return model_.get(); }

QPushButton* GridListForm::makeButton(const QString& name, const QString& caption, void (GridListForm::*handler)()) {
    QPushButton* b = ui::makeButton(this, name, caption);
    // Otherwise the dialog could press one of these buttons when Enter is typed elsewhere on the
    // form.
    b->setAutoDefault(false);
    if (handler) connect(b, &QPushButton::clicked, this, handler);
    buttons_.push_back(b);
    return b;
}

// Returns null for a button this descriptor did not ask for, so callers test the result before
// use.
QPushButton* GridListForm::button(const QString& name) const {
    for (QPushButton* b : buttons_)
        if (b->objectName() == name) return b;
    return nullptr;
}

int GridListForm::currentRow() const {
    const QModelIndex at = grid_->currentIndex();
    return at.isValid() ? at.row() : -1;
}

void GridListForm::setCurrentRow(int row) {
    // Rows out of range are ignored, so callers may pass 0 or rowCount() - 1 on an empty grid
    // without a test of their own.
    if (row < 0 || row >= model_->rowCount()) return;
    // Stays in the column the operator was in. With no current cell the column is -1, and 0 is
    // used.
    const int column = std::max(0, grid_->currentIndex().column());
    grid_->setCurrentIndex(model_->index(row, column));
    // The table's cursor follows the selection. The blank row has no record behind it, so the
    // cursor stays where it was.
    if (!model_->isNewRow(row) && !model_->moveCursorTo(row)) ui::Dialogs::current().inform(listTable().errorText());
}

// ---- Opening ----

void GridListForm::FormActivate() {
    setWindowTitle(desc_.captionWithSoftwareName ? TgrobalsForm::withSoftwareName(desc_.caption) : desc_.caption);
    entitled_ = launchers::holdsEntryRight(launchers::currentOperator(), desc_.rightsKey);
    // Set before the rows are read, so the grid is not filled while it still carries the rights of
    // an earlier activation.
    applyEntitlement();
    reread();
}

void GridListForm::applyEntitlement() {
    model_->setEditable(entitled_);
    // Without the right no click or key opens a cell editor, while selecting and moving still
    // work.
    grid_->setEditTriggers(entitled_ ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                     : QAbstractItemView::NoEditTriggers);
    // Export, navigation, help and exit are left out because they change no data. Buttons that
    // were not built are skipped.
    for (const QString& name : {kStore, kAdd, kDelete, kImport})
        if (QPushButton* b = button(name)) b->setEnabled(entitled_);
}

void GridListForm::reread() {
    db::Table& t = listTable();
    t.close();
    if (!t.open()) ui::Dialogs::current().inform(t.errorText());
    // Runs even when the table did not open, so the grid does not go on showing rows read before.
    // A waiting blank row is dropped here as well.
    model_->reloadStored();
    setCurrentRow(0);
}

// ---- Editing ----

void GridListForm::addBitBtnClick() {
    if (!entitled_) return;
    // If a blank row is already waiting this does nothing, and the lines below simply return to
    // it. In either case it is the last row.
    model_->startNewRow();
    const int row = model_->rowCount() - 1;
    grid_->setCurrentIndex(model_->index(row, 0));
    grid_->setFocus(Qt::OtherFocusReason);
}

// Does nothing here. okBitBtnClick calls it after the open editor has been written and before the
// rows are read again.
void GridListForm::storing() {}

void GridListForm::commitTyping() {
    // The cell editors of the grid live on its viewport; what one holds is written before it closes.
    for (QWidget* editor : grid_->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A closed editor can linger hidden until Qt deletes it; its value has been dealt with and
        // must not be written again.
        if (!editor->isVisible()) continue;
        // commitData and closeEditor are protected slots of the view, so they are called by name.
        // The commit comes first, because closing an editor does not write its text.
        QMetaObject::invokeMethod(grid_, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(grid_, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

void GridListForm::okBitBtnClick() {
    if (!entitled_) return;
    // Cells are written as they are left, so at this point only a cell still being edited can hold
    // unstored text.
    commitTyping();
    storing();
    reread();
}

void GridListForm::deleteBitBtnClick() { removeCurrent(desc_.confirmDelete); }

void GridListForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape presses "删除", and never deletes unasked.
        if (QPushButton* del = button(kDelete); del && del->isEnabled()) removeCurrent(true);
        // Accepted even when nothing was deleted: passed on, Escape would make the dialog close.
        // With a modifier key held it takes the usual path below.
        event->accept();
        return;
    }
    ui::Form::keyPressEvent(event);
}

void GridListForm::removeCurrent(bool ask) {
    if (!entitled_) return;
    // The row is looked up only after this, since committing text in the blank row turns it into a
    // stored one and reloads the model.
    commitTyping();
    const int row = currentRow();
    // The blank row exists only in the model, so it goes without a question and without SQL. The
    // last stored row is selected next; if there is none, the resulting -1 is ignored.
    if (model_->isNewRow(row)) {
        model_->dropNewRow();
        setCurrentRow(model_->rowCount() - 1);
        return;
    }
    if (row < 0 || model_->storedRows() == 0) return;
    // The row id is taken before the question and names the record in the SQL, so the deletion
    // does not depend on the grid position.
    const qint64 rowid = model_->rowidAt(row);
    if (rowid == 0) return;
    if (ask && !ui::Dialogs::current().confirm(kDeleteQuestion)) return;

    db::Database* database = listTable().database();
    if (!database) return;
    const QString table = db::quotedName(desc_.table);
    bool done = false;
    {
        // The block ends the transaction before the error report and before reread() closes and
        // opens the table.
        db::Transaction removal(*database);
        // Here a delete empties only the columns the grid shows, and the record goes only if
        // nothing else is left in it. With columns code, name and note, of which code and name are
        // shown, both are set to null; the row is then removed if note is null too, and otherwise
        // stays with its note.
        if (desc_.deleteClearsShownColumns) {
            QStringList cleared, left;
            for (const ui::GridColumn& c : desc_.columns) cleared << db::quotedName(c.field) + u" = null"_s;
            if (const db::TableDef* def = database->tableDef(desc_.table))
                for (const db::FieldDef& f : def->fields) left << db::quotedName(f.name) + u" is null"_s;
            db::Query clear(*database, u"update %1 set %2 where rowid = :r"_s.arg(table, cleared.join(u", ")));
            clear.bind(u"r"_s, rowid);
            db::Query empty(*database,
                            u"delete from %1 where rowid = :r and %2"_s.arg(table, left.join(u" and ")));
            empty.bind(u"r"_s, rowid);
            // Without a table definition there are no null tests, and the delete statement would
            // end in a bare "and", so it is not run and the clearing alone decides.
            done = clear.exec() && (left.isEmpty() || empty.exec());
        } else {
            db::Query remove(*database, u"delete from %1 where rowid = :r"_s.arg(table));
            remove.bind(u"r"_s, rowid);
            done = remove.exec();
        }
        // The commit is tried only if every statement succeeded, and its own failure counts as a
        // failed delete.
        done = done && removal.commit();
    }
    if (!done) grobalsForm->error_db(desc_.table);
    reread();
    // Replaces the jump to row 0 made by reread(). After deleting row 4 of 5, rows 0 to 3 remain
    // and 3 is selected; after deleting row 2, the record that followed it is selected.
    setCurrentRow(std::min(row, model_->rowCount() - 1));
}

// ---- Navigator ----

void GridListForm::firstBitBtnClick() { setCurrentRow(0); }
// With no current row, currentRow() is -1: this then goes to max(0, -2) = 0, and the next button
// to -1 + 1 = 0, so both start at the first row.
void GridListForm::priorBitBtnClick() { setCurrentRow(std::max(0, currentRow() - 1)); }
void GridListForm::nextBitBtnClick() { setCurrentRow(std::min(model_->rowCount() - 1, currentRow() + 1)); }
// rowCount() includes a waiting blank row, so the last move goes to it.
void GridListForm::lastBitBtnClick() { setCurrentRow(model_->rowCount() - 1); }

// ---- Other buttons ----

void GridListForm::helpBitBtnClick() { TremarksForm::openModal(); }

void GridListForm::out_dataBitBtnClick() {
    db::Database* database = listTable().database();
    // Only stored rows count, so a grid holding just the blank row exports nothing. The entry
    // right is not needed, as the table is only read.
    if (!desc_.file || !database || model_->storedRows() == 0) return;
    csv::exportTable(*database, desc_.table, *desc_.file);
}

void GridListForm::in_dataBitBtnClick() {
    if (!entitled_ || !desc_.file) return;
    db::Database* database = listTable().database();
    if (!database) return;
    {
        // One transaction spans the whole file. The block closes it before FormActivate reads the
        // rows again.
        db::Transaction import(*database);
        const csv::ImportResult result =
            csv::importFile(*desc_.file, [this](const QStringList& values) { return importValue(values.value(0)); });
        // With nothing stored there is nothing to commit, and the report is shown directly. A
        // failed commit shows the database error in place of the report, whose counts would no
        // longer hold.
        if (result.stored > 0 && !import.commit()) ui::Dialogs::current().inform(database->sqliteError());
        else if (result.completed()) ui::Dialogs::current().inform(csv::importReport(result));
    }
    FormActivate();
}

// Stores one line of the file as a new row with a single column. It needs desc_.file with at least
// one column, which in_dataBitBtnClick and the descriptor provide.
csv::RowVerdict GridListForm::importValue(const QString& value) {
    db::Database* database = listTable().database();
    const QString column = desc_.file->columns.front().field;
    const db::TableDef* def = database ? database->tableDef(desc_.table) : nullptr;
    const db::FieldDef* field = def ? def->field(column) : nullptr;
    // Also covers a missing database or table definition, so the code below may use both freely.
    if (!field) return csv::RowOutcome::Failed;
    // Cut to the column, the name would be stored under another name and added again by the next import.
    if (field->width > 0 && db::gbkWidth(value) > field->width)
        return {csv::RowOutcome::Failed, 0, u"长于%1个字节"_s.arg(field->width)};
    // A value already in the table is counted as passed over, not as failed, so the same file can
    // be imported again without doubling rows.
    if (grobalsForm->seek11(desc_.table, column, value)) return {csv::RowOutcome::PassedOver, 0, u"已经存在"_s};
    // Names cannot be bound as parameters, so they are quoted into the text, while the value is
    // bound. Columns not named here take the table's defaults.
    db::Query insert(*database, u"insert into %1(%2) values(:v)"_s.arg(db::quotedName(desc_.table), db::quotedName(column)));
    insert.bind(u"v"_s, value);
    if (insert.exec()) return csv::RowOutcome::Saved;
    grobalsForm->error_db(desc_.table);
    return {csv::RowOutcome::Failed, -1, u"未能存入数据库：%1"_s.arg(insert.errorText())};
}

}  // namespace frames
