#pragma once
// The entry form's lines grid: the scratch lines' model with the kind's calculated columns, the line numbers
// beside it and the view. Not for the kinds' forms.
#include "frames/document_entry.h"
#include "platform/ui/table_model.h"

#include <QApplication>
#include <QBasicTimer>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QSet>
#include <QTableView>
#include <QTimerEvent>
#include <functional>

using namespace Qt::StringLiterals;

namespace frames {

// The grid: the scratch lines with the kind's calculated columns. Every edit is handed at once to the form,
// by the line's rowid, which has the draft's lines (kinds/draft_lines.h) check it, write it and apply the
// kind's rules in one action before the edit returns: a button pressed while a cell's editor is open finds the
// typed figure on its own line, and a figure refused keeps the cell as it was.

class LinesModel : public ui::TableModel {
public:
    // The edit of `field` on the line `rowid` to `value` (as typed); true when it stays.
    using Edited = std::function<bool(qint64 rowid, const QString& field, const QVariant& value)>;

    LinesModel(db::Table& table, std::vector<LineColumn> columns, QObject* parent)
        : ui::TableModel(table, parent), table_(table), lineColumns_(std::move(columns)) {
        applyColumns();
    }

    void setEdited(Edited edited) { edited_ = std::move(edited); }

    // Only the column's typing changes: the rows, the lines read and the views' layout stay.
    void setColumnEditable(const QString& field, bool editable) {
        const QString key = field.toLower();
        if (closed_.contains(key) != editable) return;
        if (editable) closed_.remove(key);
        else closed_.insert(key);
        const int column = columnOf(field);
        if (column >= 0) setColumnReadOnly(column, bool(lineColumns_[size_t(column)].calculated) || !editable);
    }
    bool columnEditable(const QString& field) const { return !closed_.contains(field.toLower()); }
    int columnOf(const QString& field) const {
        for (size_t i = 0; i < lineColumns_.size(); ++i)
            if (lineColumns_[i].field.compare(field, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    }

    // The rows by their rowids alone: the lines' values are read, all in one read, only when something first
    // asks for one (a paint, a line's rule), so that a form opened and summed in SQL decodes none of them.
    void refresh() {
        std::vector<qint64> rowids;
        if (readRowids(rowids)) {
            showLines(std::move(rowids));
            return;
        }
        lineCache_.clear();
        linesPending_ = false;
        linesRead_ = false;
        reload();
    }
    // The same with every line's rowid, in stored order, read by the caller (with the totals, in one read).
    void showLines(std::vector<qint64> rowids) {
        lineCache_.clear();
        linesRead_ = true;
        linesPending_ = !rowids.empty();
        showRows(std::move(rowids));
    }
    // The last refresh found every line, so the grid's rows are lineAt() without a read of each by itself.
    bool linesRead() const { return linesRead_; }
    // After an event that changed the line `rowid` alone, written in place or added after every other: that
    // line read again by itself, the others kept as last read. False, with nothing changed, when the lines
    // were not all read, the line cannot be read or is neither shown nor newer than every line shown, or
    // another line was added since the last read: the caller reads them all then.
    bool refreshLine(qint64 rowid) {
        if (!linesRead_ || !table_.isActive() || !table_.database() || !table_.definition()) return false;
        if (!readPendingLines()) return false;
        const int rows = rowCount();
        if (lineCache_.size() != size_t(rows)) return false;
        int row = rows;
        if (rows > 0 && rowid <= rowidAt(rows - 1)) {
            row = 0;
            while (row < rows && rowidAt(row) != rowid) ++row;
            if (row == rows) return false;
        }
        db::Query q(*table_.database(), u"select rowid,* from %1 where rowid=:id1 or rowid>:id2 order by rowid"_s.arg(
                                            table_.definition()->name));
        q.bind(u"id1"_s, rowid).bind(u"id2"_s, rows > 0 ? rowidAt(rows - 1) : 0);
        if (!q.exec() || q.eof() || q.value(0).asInteger() != rowid) return false;
        CachedLine read{rowid, kinds::LineValues::ofRow(q, kinds::LineValues::namesOf(q, 1), 1)};
        if (q.next() || q.failed()) return false;  // lines the grid has not read
        if (row == rows) {
            lineCache_.push_back(std::move(read));
            appendRow(rowid);
        } else {
            lineCache_[size_t(row)] = std::move(read);
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        }
        return true;
    }

    kinds::LineValues lineAt(int row) const { return line(row); }

    // The line of `row` as the grid keeps it, valid until the lines change; read by itself only when the
    // last refresh could not read them all.
    const kinds::LineValues& line(int row) const {
        static const kinds::LineValues none;
        const qint64 id = rowidAt(row);
        if (id == 0) return none;
        (void)readPendingLines();  // one by one below when that fails
        if (size_t(row) < lineCache_.size() && lineCache_[size_t(row)].rowid == id) return lineCache_[size_t(row)].line;
        kinds::LineValues line;
        if (table_.database() && table_.definition()) {
            db::Query q(*table_.database(), u"select * from %1 where rowid=:id1"_s.arg(table_.definition()->name));
            if (q.bind(u"id1"_s, id).exec() && !q.eof())
                line = kinds::LineValues::ofRow(q, kinds::LineValues::namesOf(q));
        }
        if (size_t(row) >= lineCache_.size()) lineCache_.resize(size_t(row) + 1);
        lineCache_[size_t(row)] = {id, std::move(line)};
        return lineCache_[size_t(row)].line;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.column() >= int(lineColumns_.size())) return {};
        const LineColumn& c = lineColumns_[size_t(index.column())];
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(isNumeric(c) ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        if (c.calculated) {
            const std::optional<double> v = c.calculated(line(index.row()));
            return v ? csv::valueText(db::Value(QVariant::fromValue(db::Currency::fromDouble(*v)), db::FieldType::Money))
                     : QString();
        }
        // Texts in both roles, so the grid edits every cell in a plain line edit.
        return csv::valueText(line(index.row()).value(c.field));
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !index.isValid() || index.column() >= int(lineColumns_.size())) return false;
        const LineColumn& c = lineColumns_[size_t(index.column())];
        const qint64 rowid = rowidAt(index.row());
        if (c.calculated || rowid == 0 || !edited_) return false;
        return edited_(rowid, c.field, value);
    }

private:
    bool readRowids(std::vector<qint64>& rowids) const {
        if (!table_.isActive() || !table_.database() || !table_.definition()) return false;
        db::Query q(*table_.database(), u"select rowid from %1 order by rowid"_s.arg(table_.definition()->name));
        if (!q.exec()) return false;
        for (bool onRow = !q.eof(); onRow; onRow = q.next()) rowids.push_back(q.value(0).asInteger());
        return !q.failed();
    }
    // Every line in stored order in one read, once after a refresh, so that neither the totals of the lines
    // nor a paint reads a line by itself. A line no longer where the refresh found it is read by itself; false
    // when the read failed (the lines are then read one by one as the grid asks).
    bool readPendingLines() const {
        if (!linesPending_) return true;
        linesPending_ = false;
        if (!table_.isActive() || !table_.database() || !table_.definition()) return false;
        db::Query q(*table_.database(), u"select rowid,* from %1 order by rowid"_s.arg(table_.definition()->name));
        if (!q.exec()) return false;
        std::vector<CachedLine> read;
        read.reserve(size_t(rowCount()));
        const kinds::LineValues::Names names = kinds::LineValues::namesOf(q, 1);  // made once, not once per line
        for (bool onRow = !q.eof(); onRow; onRow = q.next())
            read.push_back({q.value(0).asInteger(), kinds::LineValues::ofRow(q, names, 1)});
        if (q.failed()) return false;
        lineCache_ = std::move(read);
        return true;
    }
    bool isNumeric(const LineColumn& c) const {
        if (numericOf_ != table_.definition() || numeric_.size() != lineColumns_.size()) {
            numericOf_ = table_.definition();
            numeric_.clear();
            for (const LineColumn& each : lineColumns_) numeric_.push_back(numericColumn(each));
        }
        return numeric_[size_t(&c - lineColumns_.data())];
    }
    bool numericColumn(const LineColumn& c) const {
        if (c.calculated) return true;
        const db::FieldDef* def = table_.definition() ? table_.definition()->field(c.field) : nullptr;
        return def && (def->type == db::FieldType::Float || def->type == db::FieldType::Money);
    }
    void applyColumns() {
        std::vector<ui::GridColumn> grid;
        for (const LineColumn& c : lineColumns_)
            grid.push_back({c.field, c.title, c.displayWidth, bool(c.calculated) || closed_.contains(c.field.toLower())});
        setColumns(std::move(grid));
        lineCache_.clear();
    }

    db::Table& table_;
    std::vector<LineColumn> lineColumns_;
    QSet<QString> closed_;
    Edited edited_;
    bool linesRead_ = false;
    mutable bool linesPending_ = false;  // refreshed, the lines' values not yet read
    // By column: right-aligned, as the table's definition `numericOf_` says.
    mutable std::vector<bool> numeric_;
    mutable const db::TableDef* numericOf_ = nullptr;
    // The lines as last read, by row; an entry stands for its row while the row's rowid is its own.
    struct CachedLine {
        qint64 rowid = 0;
        kinds::LineValues line;
    };
    mutable std::vector<CachedLine> lineCache_;
};

// The line numbers beside the grid, each number's size measured once: every refresh that adds or removes
// lines asks the header for its size, which would otherwise measure up to 200 numbers with the font anew.
// A number's size depends only on its text, the header's font and its style (the model gives the header
// nothing else).
class LineNumbers : public QHeaderView {
public:
    explicit LineNumbers(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
        // As the table view makes its own vertical header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int section) const override {
        if (!model()) return QHeaderView::sectionSizeFromContents(section);
        const QString text = model()->headerData(section, orientation()).toString();
        if (const auto it = sizes_.constFind(text); it != sizes_.constEnd()) return *it;
        const QSize size = QHeaderView::sectionSizeFromContents(section);
        sizes_.insert(text, size);
        return size;
    }
    // The widest of the numbers 1 to n, measured again only when n changes: a refresh of the lines would
    // otherwise measure up to 200 sections to learn that the header is as wide as before.
    QSize sizeHint() const override {
        if (hintRows_ != count() || !hint_.isValid()) {
            hint_ = QHeaderView::sizeHint();
            hintRows_ = count();
        }
        return hint_;
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
            sizes_.clear();
            hint_ = QSize();
        }
        return QHeaderView::event(e);
    }

private:
    mutable QHash<QString, QSize> sizes_;
    mutable QSize hint_;
    mutable int hintRows_ = -1;
};

// A click on the current cell opens its editor once the double-click interval has passed without a second
// click, as the view's own delayed edit does; a double click calls it off, so that a dialog the double click
// opens (the goods pick) leaves no editor behind, neither while it is open nor after.
class LinesView : public QTableView {
public:
    explicit LinesView(QWidget* parent) : QTableView(parent) { setVerticalHeader(new LineNumbers(this)); }
    using QTableView::edit;
    bool editing() const { return state() == QAbstractItemView::EditingState; }
    // Writes what is being typed into a cell, as leaving the cell would.
    void commitEditing() {
        if (state() != QAbstractItemView::EditingState) return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (trigger != SelectedClicked || !(editTriggers() & SelectedClicked))
            return QTableView::edit(index, trigger, event);
        if (!(model()->flags(index) & Qt::ItemIsEditable)) return false;
        delayedEdit_.start(QApplication::doubleClickInterval(), this);
        delayedIndex_ = index;
        return true;
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        delayedEdit_.stop();
        QTableView::mouseDoubleClickEvent(event);
    }
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != delayedEdit_.timerId()) {
            QTableView::timerEvent(event);
            return;
        }
        delayedEdit_.stop();
        if (delayedIndex_.isValid() && delayedIndex_ == currentIndex()) QTableView::edit(delayedIndex_);
    }

private:
    QBasicTimer delayedEdit_;
    QPersistentModelIndex delayedIndex_;
};

}  // namespace frames
