#include "document_entry.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/pick_box.h"
#include "core/tremarksform.h"
#include "kinds/numbering.h"
#include "kinds/stock_posting.h"
#include "platform/db/engine.h"
#include "platform/db/gbk.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enter_moves_on.h"
#include "platform/ui/input_methods.h"
#include "platform/ui/table_model.h"
#include "platform/ui/width_limit.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace frames {

// ---------------------------------------------------------------------------------------------------------
// Print routines

namespace {
QHash<QString, PrintRoutine>& printRoutines() {
    static QHash<QString, PrintRoutine> routines;
    return routines;
}
}  // namespace

void registerPrintRoutine(const QString& printForm, PrintRoutine routine) {
    printRoutines().insert(printForm, std::move(routine));
}
void unregisterPrintRoutine(const QString& printForm) { printRoutines().remove(printForm); }
bool hasPrintRoutine(const QString& printForm) {
    const auto it = printRoutines().constFind(printForm);
    return it != printRoutines().constEnd() && *it;
}

// ---------------------------------------------------------------------------------------------------------
// The grid: the scratch lines with the kind's calculated columns. Typed text is checked against the field's
// type (a number field takes numbers only) before the table object writes it; every accepted edit is
// handed to the form, which applies the kind's rules for that field.

class LinesModel : public ui::TableModel {
public:
    using Edited = std::function<void(int row, const QString& field, const QVariant& before)>;

    LinesModel(db::Table& table, std::vector<LineColumn> columns, QObject* parent)
        : ui::TableModel(table, parent), table_(table), lineColumns_(std::move(columns)) {
        applyColumns();
    }

    using Accepts = std::function<bool(const LineValues& line)>;

    void setEdited(Edited edited) { edited_ = std::move(edited); }
    // Asked before a typed value is written, with the line as it would become.
    void setAccepts(Accepts accepts) { accepts_ = std::move(accepts); }
    void setDirect(bool direct) { direct_ = direct; }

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

    void refresh() {
        lineCache_.clear();
        std::vector<qint64> rowids;
        linesRead_ = readLines(rowids);
        if (linesRead_) showRows(std::move(rowids));
        else reload();
    }
    // The last refresh read every line, so the grid's rows are lineAt() without a further read.
    bool linesRead() const { return linesRead_; }

    LineValues lineAt(int row) const { return line(row); }

    // The line of `row` as the grid keeps it, valid until the lines change; read by itself only when the
    // last refresh could not read them all.
    const LineValues& line(int row) const {
        static const LineValues none;
        const qint64 id = rowidAt(row);
        if (id == 0) return none;
        if (size_t(row) < lineCache_.size() && lineCache_[size_t(row)].rowid == id) return lineCache_[size_t(row)].line;
        LineValues line;
        if (table_.database() && table_.definition()) {
            db::Query q(*table_.database(), u"select * from %1 where rowid=:id1"_s.arg(table_.definition()->name));
            if (q.bind(u"id1"_s, id).exec() && !q.eof())
                line = LineValues::ofRow(q, LineValues::namesOf(q));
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
        const db::FieldDef* def = table_.definition() ? table_.definition()->field(c.field) : nullptr;
        if (c.calculated || !def) return false;
        QVariant stored = value;
        if (def->type == db::FieldType::Float || def->type == db::FieldType::Money) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty()) {
                stored = QVariant();
            } else {
                if (!TgrobalsForm::isfloat(text)) return false;
                stored = text.toDouble();
            }
        }
        LineValues line = lineAt(index.row());
        const QVariant before = line.value(c.field).variant();
        line.set(c.field, db::Value(stored, def->type));
        if (accepts_ && !accepts_(line)) return false;
        forget(index.row());
        if (!ui::TableModel::setData(index, stored, role)) return false;
        forget(index.row());
        if (edited_) {
            const int row = index.row();
            const QString field = c.field;
            if (direct_) {
                edited_(row, field, before);
            } else {
                // An edit committed from the grid's own editor: the rules run once the editor is closed,
                // since they re-read the grid.
                QPointer<QObject> alive(parent());
                Edited edited = edited_;
                QMetaObject::invokeMethod(
                    parent(), [alive, edited, row, field, before] { if (alive) edited(row, field, before); },
                    Qt::QueuedConnection);
            }
        }
        return true;
    }

private:
    // Every line in stored order in one read, so that neither the totals nor a paint reads a line by itself.
    bool readLines(std::vector<qint64>& rowids) {
        if (!table_.isActive() || !table_.database() || !table_.definition()) return false;
        db::Query q(*table_.database(), u"select rowid,* from %1 order by rowid"_s.arg(table_.definition()->name));
        if (!q.exec()) return false;
        const LineValues::Names names = LineValues::namesOf(q, 1);  // made once, not once per line
        for (bool onRow = !q.eof(); onRow; onRow = q.next()) {
            rowids.push_back(q.value(0).asInteger());
            lineCache_.push_back({rowids.back(), LineValues::ofRow(q, names, 1)});
        }
        if (!q.failed()) return true;
        lineCache_.clear();  // read one by one as the grid asks
        return false;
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
    Accepts accepts_;
    bool direct_ = false;
    bool linesRead_ = false;
    // By column: right-aligned, as the table's definition `numericOf_` says.
    mutable std::vector<bool> numeric_;
    mutable const db::TableDef* numericOf_ = nullptr;
    // The lines as last read, by row; an entry stands for its row while the row's rowid is its own.
    struct CachedLine {
        qint64 rowid = 0;
        LineValues line;
    };
    mutable std::vector<CachedLine> lineCache_;
    void forget(int row) const {
        if (row >= 0 && size_t(row) < lineCache_.size()) lineCache_[size_t(row)].rowid = 0;
    }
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

class LinesView : public QTableView {
public:
    explicit LinesView(QWidget* parent) : QTableView(parent) { setVerticalHeader(new LineNumbers(this)); }
    bool editing() const { return state() == QAbstractItemView::EditingState; }
    // Writes what is being typed into a cell, as leaving the cell would.
    void commitEditing() {
        if (state() != QAbstractItemView::EditingState) return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

// ---------------------------------------------------------------------------------------------------------

OneAction::OneAction(db::Database* database) {
    // An action run inside another (the day opened as the form opens) is part of it.
    if (database) transaction_.emplace(*database, db::Transaction::Nesting::Join);
}

OneAction::~OneAction() {
    if (transaction_ && transaction_->isActive() && !transaction_->commit())
        qWarning("an action's writes could not be committed");
}

void OneAction::rollback() {
    if (transaction_) transaction_->rollback();
}

bool OneAction::commit() { return !transaction_ || !transaction_->isActive() || transaction_->commit(); }

// ---------------------------------------------------------------------------------------------------------

namespace {

const QString kVaxol = u"vaxol"_s;
const QString kVaxolTemp = u"vaxol_temp"_s;

db::Database* aliasDatabase(const QString& alias) { return db::Engine::instance().database(alias); }

// A total as the boxes show it: a plain decimal number without trailing zeros.
QString plainNumber(double v, int places) {
    QString s = QString::number(v, 'f', places);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
    if (s == u"-0"_s) s = u"0"_s;
    return s;
}

// A field given the text it shows already is left alone: setting it again lays its text out again and
// changes nothing, and walking a day's notes shows mostly the same warehouse, department and day.
void showText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}
void showText(QComboBox* box, const QString& text) {
    if (box->isEditable()) {
        if (box->currentText() != text) box->setEditText(text);
    } else if (const int at = box->findText(text); at != box->currentIndex()) {
        box->setCurrentIndex(at);
    }
}
void showDate(QDateEdit* edit, const QDate& day) {
    if (edit->date() != day) edit->setDate(day);
}

bool insertRow(db::Database& database, const QString& table, const ColumnValues& row, qint64* rowid = nullptr) {
    return insertValues(database, table, row, rowid);
}

QWidget* labelled(QGridLayout* grid, int& slot, int pairsPerRow, const QString& label, QWidget* field) {
    const int row = slot / pairsPerRow;
    const int col = (slot % pairsPerRow) * 2;
    auto* l = new QLabel(label, grid->parentWidget());
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(l, row, col);
    grid->addWidget(field, row, col + 1);
    ++slot;
    return field;
}

constexpr int kPairsPerRow = 3;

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
// Construction

DocumentEntryForm::DocumentEntryForm(EntryDescriptor descriptor, QWidget* parent)
    : ui::Form(parent), desc_(std::move(descriptor)) {
    Q_ASSERT(!desc_.buttons.empty());  // a kind gives at least the frame's own (standardEntryButtons)
    Q_ASSERT(desc_.kind);
    Q_ASSERT(std::ranges::all_of(desc_.kindChoices, [](const KindChoice& k) { return k.kind != nullptr; }));
    if (!desc_.kindChoices.empty()) kindChoice_ = 0;
    totals_.assign(desc_.totals.size(), 0.0);
    db::Database* vaxol = aliasDatabase(kVaxol);
    scratch_.setDatabase(aliasDatabase(desc_.scratchAlias));
    scratch_.setTableName(desc_.scratchTable);
    header_ = desc_.headerTableObject;
    if (!header_) {
        ownHeader_ = std::make_unique<db::Table>();
        ownHeader_->setDatabase(vaxol);
        ownHeader_->setTableName(desc_.headerTable());
        header_ = ownHeader_.get();
    }
    linesObject_ = desc_.linesTableObject;
    if (!linesObject_) {
        ownLines_ = std::make_unique<db::Table>();
        ownLines_->setDatabase(vaxol);
        ownLines_->setTableName(desc_.linesTable());
        linesObject_ = ownLines_.get();
    }
    departmentTable_.setDatabase(vaxol);
    departmentTable_.setTableName(u"department"_s);
    ckTable_.setDatabase(vaxol);
    ckTable_.setTableName(u"ck"_s);

    setObjectName(desc_.instanceName);
    setWindowTitle(desc_.caption);
    buildForm();
    buildLineSources();
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

DocumentEntryForm::~DocumentEntryForm() = default;

QPushButton* DocumentEntryForm::makeButton(QHBoxLayout* row, const QString& name, const QString& caption,
                                           std::function<void(DocumentEntryForm&)> handler) {
    QPushButton* b = ui::makeButton(this, name, caption);
    b->setAutoDefault(false);
    row->addWidget(b);
    controls_.insert(name, b);
    if (handler) connect(b, &QPushButton::clicked, this, [this, handler] { handler(*this); });
    return b;
}

std::vector<LineCsvColumn> goodsCsvColumns(std::vector<LineCsvColumn> own) {
    std::vector<LineCsvColumn> columns{
        {u"商品代码"_s, u"Wz_code"_s},
        {u"商品名称"_s, u"Wz_name"_s},
        {u"商品规格"_s, u"Wz_type"_s},
        {u"计量单位"_s, u"Wz_unit"_s},
        {u"单价"_s, u"Wz_price"_s, true, 0.0},
        {u"数量"_s, u"Wz_num"_s, true, 0.0},
    };
    columns.insert(columns.end(), own.begin(), own.end());
    columns.push_back({u"备注"_s, u"Remark"_s});
    return columns;
}

LineCsvColumn taxRateCsvColumn() { return {u"税率(％)"_s, u"Tax_rate"_s, true, 0.0}; }

LineCsvColumn discountCsvColumn(const QString& title) { return {title, u"Rate"_s, true, 100.0}; }

std::vector<EntryButton> standardEntryButtons(const EntryDescriptor& d) {
    using F = DocumentEntryForm;
    using R = EntryButton::Row;
    auto call = [](void (F::*handler)()) { return [handler](F& form) { (form.*handler)(); }; };
    std::vector<EntryButton> buttons{
        {u"firstBitBtn"_s, u"第一张单"_s, call(&F::firstBitBtnClick), R::Documents},
        {u"priorSpeedButton"_s, u"上一张单"_s, call(&F::priorSpeedButtonClick), R::Documents},
        {u"nextBitBtn"_s, u"下一张单"_s, call(&F::nextBitBtnClick), R::Documents},
        {u"lastBitBtn"_s, u"最后一张单"_s, call(&F::lastBitBtnClick), R::Documents},
        {u"appendBitBtn"_s, u"增加一张单"_s, call(&F::appendBitBtnClick), R::Documents},
        {u"deleteBitBtn1"_s, u"删除本单"_s, call(&F::deleteBitBtn1Click), R::Documents},
        {u"findBitBtn"_s, u"查找单号"_s, call(&F::findBitBtnClick), R::Documents},
        {u"seek_cxBitBtn"_s, u"查找单据"_s, call(&F::seek_cxBitBtnClick), R::Documents},
        {u"okBitBtn"_s, u"存盘"_s, call(&F::okBitBtnClick), R::Actions},
        {u"addBitBtn"_s, u"增加商品"_s, call(&F::addBitBtnClick), R::Actions},
        {u"deleteBitBtn"_s, u"删除商品"_s, call(&F::deleteBitBtnClick), R::Actions},
    };
    for (size_t i = 0; i < d.printButtons.size(); ++i)
        buttons.push_back({d.printButtons[i].control, d.printButtons[i].caption,
                           [i](F& form) { form.printButtonClick(int(i)); }, R::Actions});
    if (!d.csvColumns.empty()) {
        buttons.push_back({u"out_dataBitBtn"_s, u"导出数据"_s, call(&F::out_dataBitBtnClick), R::Actions});
        buttons.push_back({u"in_dataBitBtn"_s, u"导入数据"_s, call(&F::in_dataBitBtnClick), R::Actions});
    }
    buttons.push_back({u"helpBitBtn"_s, u"帮助"_s, call(&F::helpBitBtnClick), R::Actions});
    buttons.push_back({u"quitBitBtn"_s, u"退出"_s, call(&F::quitBitBtnClick), R::Actions});
    return buttons;
}

EntryButton* findButton(std::vector<EntryButton>& buttons, const QString& name) {
    for (EntryButton& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

QWidget* DocumentEntryForm::makeHeaderControl(const HeaderField& field) {
    using R = HeaderField::Role;
    auto remember = [this](QWidget* w, const QString& name) {
        w->setObjectName(name);
        controls_.insert(name, w);
        return w;
    };
    auto pickBox = [&](bool editable) {
        auto* box = new QComboBox(this);
        box->setEditable(editable);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumContentsLength(10);
        remember(box, field.control);
        box->installEventFilter(this);
        return box;
    };
    auto datePicker = [&] {
        auto* d = new QDateEdit(this);
        d->setCalendarPopup(true);
        d->setDisplayFormat(u"yyyy-MM-dd"_s);
        remember(d, field.control);
        return d;
    };
    auto edit = [&] {
        auto* e = new QLineEdit(this);
        remember(e, field.control);
        return e;
    };
    switch (field.role) {
    case R::Number:
        CodeEdit = edit();
        ui::InputMethods::switchOff(CodeEdit);
        return CodeEdit;
    case R::Date:
        DateTimePicker1 = datePicker();
        connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { DateTimePicker1Change(); });
        return DateTimePicker1;
    case R::InputDate:
        inputDateTimePicker = datePicker();
        return inputDateTimePicker;
    case R::Department: {
        QComboBox* box = pickBox(true);
        if (!departmentBox) {
            departmentBox = box;
            pickbox::onEntered(box, [this] { departmentBoxEnter(); });
        }
        return box;
    }
    case R::Person: {
        QComboBox* box = pickBox(true);
        if (!name1Box) {
            name1Box = box;
            pickbox::onEntered(box, [this] { name1BoxEnter(); });
        }
        return box;
    }
    case R::Warehouse: {
        QComboBox* box = pickBox(true);
        if (!storeBox) {
            storeBox = box;
            pickbox::onEntered(box, [this] { storeBoxEnter(); });
        } else {
            // A further warehouse (a transfer's in-warehouse) lists the warehouses too.
            pickbox::onEntered(box, [this, box] { pickbox::refill(box, ckTable_, u"storename"_s); });
        }
        return box;
    }
    case R::Choice: {
        QComboBox* box = pickBox(false);
        box->addItems(field.choices);
        box->setCurrentIndex(-1);
        return box;
    }
    case R::ListPick: {
        QComboBox* box = pickBox(true);
        auto table = std::make_unique<db::Table>();
        table->setDatabase(aliasDatabase(kVaxol));
        table->setTableName(field.list.first);
        db::Table* source = table.get();
        listTables_.push_back(std::move(table));
        pickbox::onEntered(box, [box, source, listField = field.list.second] { pickbox::refill(box, *source, listField); });
        return box;
    }
    case R::Day: return datePicker();
    case R::Text: {
        QLineEdit* e = edit();
        if (field.control == u"ExplainEdit"_s) ExplainEdit = e;
        return e;
    }
    case R::Partner: {
        // The partner box with its select button.
        auto* partnerRow = new QWidget(this);
        auto* partnerLayout = new QHBoxLayout(partnerRow);
        partnerLayout->setContentsMargins(0, 0, 0, 0);
        partnerEdit_ = new QLineEdit(partnerRow);
        remember(partnerEdit_, desc_.partner.control);
        partnerEdit_->setToolTip(desc_.partner.hint);
        partnerEdit_->setMinimumWidth(200);
        partnerLayout->addWidget(partnerEdit_, 1);
        auto* select = new QPushButton(u"选择"_s, partnerRow);
        remember(select, desc_.partner.selectButton);
        select->setAutoDefault(false);
        connect(select, &QPushButton::clicked, this, &DocumentEntryForm::selePartnerClick);
        partnerLayout->addWidget(select);
        return partnerRow;
    }
    case R::EntryPerson:
    case R::Total:
    case R::TypeWord: return nullptr;
    }
    return nullptr;
}

void DocumentEntryForm::buildForm() {
    auto* outer = new QVBoxLayout(this);

    auto* headerBox = new QWidget(this);
    headerGrid_ = new QGridLayout(headerBox);
    headerGrid_->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(headerBox);

    auto remember = [this](QWidget* w, const QString& name) {
        w->setObjectName(name);
        controls_.insert(name, w);
        return w;
    };

    if (!desc_.kindChoices.empty()) {
        // The kind of the document, chosen by its radio button; the first is chosen at opening.
        auto* choices = new QWidget(this);
        auto* row = new QHBoxLayout(choices);
        row->setContentsMargins(0, 0, 0, 0);
        for (size_t i = 0; i < desc_.kindChoices.size(); ++i) {
            auto* radio = new QRadioButton(desc_.kindChoices[i].caption, choices);
            remember(radio, desc_.kindChoices[i].control);
            radio->setChecked(i == 0);
            row->addWidget(radio);
            kindRadios_ << radio;
            connect(radio, &QRadioButton::toggled, this, [this, i](bool on) {
                if (on && kindChoice_ != int(i)) chooseKind(int(i));
            });
        }
        row->addStretch(1);
        outer->insertWidget(0, choices);
    }

    // Enter moves on through the header fields as through an editor's.
    QList<QWidget*> enterMovesOn;
    for (const HeaderField& field : desc_.headerFields) {
        if (field.control.isEmpty()) continue;
        QWidget* w = makeHeaderControl(field);
        if (!w) continue;
        const int row = headerSlot_ / kPairsPerRow;
        const int col = (headerSlot_ % kPairsPerRow) * 2;
        auto* l = new QLabel(field.label, headerBox);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        headerGrid_->addWidget(l, row, col);
        headerGrid_->addWidget(w, row, col + 1);
        ++headerSlot_;
        if (field.role == HeaderField::Role::Number) numberLabel_ = l;
        if (field.role == HeaderField::Role::Date) dateLabel_ = l;
        enterMovesOn << (field.role == HeaderField::Role::Partner ? partnerEdit_ : w);
    }
    Q_ASSERT(CodeEdit && DateTimePicker1 && inputDateTimePicker);  // every kind has number and dates
    // What the operator types fits the column it is stored in (the partner box: the partner's name field).
    // The number is left whole: its length has its own message.
    if (db::Database* database = aliasDatabase(kVaxol)) {
        for (const HeaderField& field : desc_.headerFields) {
            if (field.role == HeaderField::Role::Partner && partnerEdit_)
                ui::limitToColumn(partnerEdit_, *database, desc_.partner.masterTable, desc_.partner.nameField);
            else if (field.column.isEmpty() || field.role == HeaderField::Role::Number)
                continue;  // a number too long is told by the kind's own length check
            else if (auto* edit = qobject_cast<QLineEdit*>(control(field.control)))
                ui::limitToColumn(edit, *database, desc_.headerTable(), field.column);
            else if (auto* box = qobject_cast<QComboBox*>(control(field.control)); box && box->isEditable())
                ui::limitToColumn(box, *database, desc_.headerTable(), field.column);
        }
    }
    for (QWidget* w : enterMovesOn) {
        [[maybe_unused]] const bool oneLine = ui::EnterMovesOn::enable(w);
        Q_ASSERT(oneLine);  // only line edits and editable boxes are listed
    }
    if (partnerEdit_) partnerEdit_->installEventFilter(this);  // after Enter-moves-on: the look-up runs first

    txm_codeEdit = new QLineEdit(this);
    remember(txm_codeEdit, u"txm_codeEdit"_s);
    txm_codeEdit->setToolTip(u"可以按关键字查找"_s);
    if (desc_.barcodeEntry) {
        txm_codeEdit->installEventFilter(this);
        if (desc_.barcodeOnEachChange)
            connect(txm_codeEdit, &QLineEdit::textChanged, this, [this] { txm_codeEditChange(); });
        if (desc_.barcodeInHeader) labelled(headerGrid_, headerSlot_, kPairsPerRow, desc_.barcodeLabel, txm_codeEdit);
    } else {
        txm_codeEdit->hide();
    }
    if (partnerEdit_) connect(partnerEdit_, &QLineEdit::textChanged, this, [this] { partnerChanged(); });

    // The lines.
    DBGrid1 = new LinesView(this);
    remember(DBGrid1, u"DBGrid1"_s);
    DBGrid1->setToolTip(desc_.gridHint);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::SelectedClicked);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    model_ = std::make_unique<LinesModel>(scratch_, desc_.columns, this);
    model_->setEdited([this](int row, const QString& field, const QVariant& before) { lineEdited(row, field, before); });
    model_->setAccepts([this](const LineValues& line) { return lineInRange(line); });
    DBGrid1->setModel(model_.get());
    const int charWidth = DBGrid1->fontMetrics().averageCharWidth();
    for (size_t i = 0; i < desc_.columns.size(); ++i) {
        int chars = desc_.columns[i].displayWidth;
        if (chars <= 0) chars = 10;
        DBGrid1->setColumnWidth(int(i), chars * charWidth + 12);
    }
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        setCurrentLine(index.row());
        DBGrid1DblClick();
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // A line the table no longer holds: the grid is read again.
                if (current.isValid() && !model_->moveCursorTo(current.row())) model_->refresh();
            });
    DBGrid1->installEventFilter(this);
    linesRow_ = new QHBoxLayout;
    linesRow_->addWidget(DBGrid1, 1);
    outer->addLayout(linesRow_, 1);

    // Totals.
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    for (const EntryTotal& t : desc_.totals) {
        auto* edit = new QLineEdit(u"0"_s, this);
        remember(edit, t.control);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(140);
        totals->addWidget(new QLabel(t.label, this));
        totals->addWidget(edit);
        totalEdits_.push_back(edit);
    }
    outer->addLayout(totals);

    // Buttons: walking and documents, then lines, printing and files, as the kind's table lists them.
    auto* documents = new QHBoxLayout;
    auto* actions = new QHBoxLayout;
    for (const EntryButton& b : desc_.buttons)
        makeButton(b.row == EntryButton::Row::Documents ? documents : actions, b.name, b.caption, b.handler);
    kindButtons_ = documents;
    documents->addStretch(1);
    actions->addStretch(1);
    outer->addLayout(documents);
    outer->addLayout(actions);

    // Footer.
    auto* footerBox = new QWidget(this);
    auto* footer = new QHBoxLayout(footerBox);
    footer->setContentsMargins(0, 0, 0, 0);
    auto footerLabel = [&](const QString& title, const QString& name) {
        footer->addWidget(new QLabel(title, this));
        auto* l = new QLabel(this);
        remember(l, name);
        footer->addWidget(l);
        footer->addSpacing(24);
        return l;
    };
    signer = footerLabel(u"软件设计："_s, u"signer"_s);
    operatorLabel_ = footerLabel(u"操作员："_s, u"operator"_s);
    now_date = footerLabel(u"日期："_s, u"now_date"_s);
    footer->addStretch(1);
    outer->addWidget(footerBox);
    if (!desc_.footer) footerBox->hide();

    resize(1024, 640);
}

void DocumentEntryForm::addHeaderField(const QString& label, QWidget* field) {
    if (!field->objectName().isEmpty()) controls_.insert(field->objectName(), field);
    labelled(headerGrid_, headerSlot_, kPairsPerRow, label, field);
}

QComboBox* DocumentEntryForm::addHeaderPickBox(const QString& name, const QString& label) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(10);
    box->installEventFilter(this);
    addHeaderField(label, box);
    return box;
}

void DocumentEntryForm::placeBesideLines(QWidget* panel) { linesRow_->addWidget(panel); }

QPushButton* DocumentEntryForm::addButton(const QString& name, const QString& caption) {
    QPushButton* b = ui::makeButton(this, name, caption);
    b->setAutoDefault(false);
    controls_.insert(name, b);
    kindButtons_->insertWidget(kindButtons_->count() - 1, b);
    return b;
}

// ---------------------------------------------------------------------------------------------------------
// Accessors

QWidget* DocumentEntryForm::control(const QString& name) const { return controls_.value(name); }
QPushButton* DocumentEntryForm::button(const QString& name) const { return qobject_cast<QPushButton*>(control(name)); }
QLineEdit* DocumentEntryForm::lineEdit(const QString& name) const { return qobject_cast<QLineEdit*>(control(name)); }
QComboBox* DocumentEntryForm::comboBox(const QString& name) const { return qobject_cast<QComboBox*>(control(name)); }
QTableView* DocumentEntryForm::gridView() const { return DBGrid1; }

namespace {
QString boxText(const QComboBox* box) { return box ? box->currentText() : QString(); }
QString editText(const QLineEdit* edit) { return edit ? edit->text() : QString(); }
}  // namespace

QString DocumentEntryForm::number() const { return CodeEdit->text(); }
void DocumentEntryForm::setNumber(const QString& number) {
    shownSaved_.clear();  // a number set is a new document's until a saved one is shown under it
    showText(CodeEdit, number);
}
QDate DocumentEntryForm::documentDate() const { return DateTimePicker1->date(); }
QDate DocumentEntryForm::inputDate() const { return inputDateTimePicker->date(); }
QString DocumentEntryForm::department() const { return boxText(departmentBox); }
QString DocumentEntryForm::person() const { return boxText(name1Box); }
QString DocumentEntryForm::store() const { return boxText(storeBox); }
QString DocumentEntryForm::partnerName() const { return editText(partnerEdit_); }
QString DocumentEntryForm::explain() const { return editText(ExplainEdit); }

QString DocumentEntryForm::fieldText(const QString& name) const {
    QWidget* w = control(name);
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* date = qobject_cast<QDateEdit*>(w)) return date->date().toString(u"yyyy-MM-dd"_s);
    return {};
}

void DocumentEntryForm::setFieldText(const QString& name, const QString& text) {
    QWidget* w = control(name);
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        showText(box, text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        showText(edit, text);
    } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
        showDate(date, QDate::fromString(text, u"yyyy-MM-dd"_s));
    }
}

const DocumentKind& DocumentEntryForm::kind() const {
    return kindChoice_ >= 0 ? *desc_.kindChoices[size_t(kindChoice_)].kind : *desc_.kind;
}

QString DocumentEntryForm::typeWord() const { return kind().typeWord; }

const DocumentKind* DocumentEntryForm::posting() const {
    return kind().posting == StockPosting::None ? nullptr : &kind();
}

int DocumentEntryForm::kindChoice() const { return kindChoice_; }

QString DocumentEntryForm::chosenText(QString KindChoice::*text, const QString& otherwise) const {
    if (kindChoice_ < 0) return otherwise;
    const QString& own = desc_.kindChoices[size_t(kindChoice_)].*text;
    return own.isEmpty() ? otherwise : own;
}

void DocumentEntryForm::chooseKind(int choice) {
    if (choice < 0 || choice >= int(desc_.kindChoices.size())) return;
    kindChoice_ = choice;
    {
        const QSignalBlocker block(kindRadios_[choice]);
        kindRadios_[choice]->setChecked(true);
    }
    const KindChoice& k = desc_.kindChoices[size_t(choice)];
    if (numberLabel_ && !k.numberLabel.isEmpty()) numberLabel_->setText(k.numberLabel);
    if (dateLabel_ && !k.dateLabel.isEmpty()) dateLabel_->setText(k.dateLabel);
    // The day list, the numbers and the loaded lines are the chosen kind's.
    daytoalldbfirst(documentDate());
}

const HeaderField* DocumentEntryForm::fieldOf(HeaderField::Role role) const {
    for (const HeaderField& f : desc_.headerFields)
        if (f.role == role) return &f;
    return nullptr;
}

QString DocumentEntryForm::partnerCode() {
    db::Database* database = aliasDatabase(kVaxol);
    if (!database || desc_.partner.masterTable.isEmpty()) return {};
    db::Query q(*database, u"select %1 from %2 where %3=:id1 order by rowid limit 1"_s.arg(
                               desc_.partner.codeField, desc_.partner.masterTable, desc_.partner.nameField));
    q.bind(u"id1"_s, asStored(desc_.partner.masterTable, desc_.partner.nameField, partnerName()));
    if (!q.exec()) {
        grobalsForm->error_db(desc_.partner.masterTable);
        return {};
    }
    return q.eof() ? QString() : q.value(0).asString();
}

QString DocumentEntryForm::entryPerson() {
    db::Database* database = aliasDatabase(kVaxol);
    if (!database) return {};
    db::Query q(*database, u"select username from userunit order by rowid limit 1"_s);
    if (!q.exec()) {
        grobalsForm->error_db(u"userunit"_s);
        return {};
    }
    return q.eof() ? QString() : q.value(0).asString();
}

int DocumentEntryForm::lineCount() {
    db::Database* database = scratch_.database();
    if (!database) return 0;
    db::Query q(*database, u"select count(*) from %1"_s.arg(desc_.scratchTable));
    return q.exec() && !q.eof() ? int(q.value(0).asInteger()) : 0;
}

std::optional<std::vector<LineValues>> DocumentEntryForm::lines() {
    std::vector<LineValues> out;
    db::Database* database = scratch_.database();
    if (!database) return out;
    db::Query q(*database, u"select rowid,* from %1 order by rowid"_s.arg(desc_.scratchTable));
    bool onRow = q.exec() && !q.eof();
    if (onRow) {
        const LineValues::Names names = LineValues::namesOf(q);  // shared by every line read
        for (; onRow; onRow = q.next()) out.push_back(LineValues::ofRow(q, names));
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

// ---------------------------------------------------------------------------------------------------------
// Opening, days and documents

void DocumentEntryForm::FormActivate() {
    // The opening reads the settings, the rights and the day in one read of the database.
    const OneAction oneRead(scratch_.database());
    setWindowTitle(TgrobalsForm::withSoftwareName(desc_.caption));
    signer->setText(TgrobalsForm::get_print_label1());
    now_date->setText(os::Clock::today().toString(u"yyyy-MM-dd"_s));
    operatorLabel_->setText(grobalsForm->get_Operator());
    entryRight_ = grobalsForm->seek3(entryPerson(), desc_.rightsKey(), u"录入"_s);
    // Without the input method's name (told) the remark keeps the default one.
    if (ExplainEdit) (void)grobalsForm->imefirst(ExplainEdit);
    daytoalldbfirst(os::Clock::today());
}

void DocumentEntryForm::editfirst() { clearHeader(false); }

namespace {
// The header fields a stored document's header row fills (fillHeaderFromSaved).
bool filledFromStored(const HeaderField& f) {
    using R = HeaderField::Role;
    return !f.column.isEmpty() && f.role != R::EntryPerson && f.role != R::Total && f.role != R::TypeWord;
}
}  // namespace

void DocumentEntryForm::clearHeader(bool savedFollows) {
    using R = HeaderField::Role;
    for (const HeaderField& f : desc_.headerFields) {
        if (f.keptWhenCleared) continue;
        if (savedFollows && filledFromStored(f)) continue;  // given its stored value right after
        QWidget* w = f.role == R::Partner ? partnerEdit_ : control(f.control);
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            if (box->isEditable()) showText(box, QString());
            else if (box->currentIndex() != -1) box->setCurrentIndex(-1);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            showText(edit, QString());
        }
    }
    showText(txm_codeEdit, QString());
    if (!savedFollows)
        for (QLineEdit* e : totalEdits_) showText(e, u"0"_s);
    headerCleared();
}

bool DocumentEntryForm::openTold(db::Table& table) {
    if (table.open()) return true;
    grobalsForm->error_db(tableFile(table.tableName()));
    return false;
}

void DocumentEntryForm::reopenShared(db::Table* table) {
    if (!table) return;
    table->close();
    openTold(*table);
}

void DocumentEntryForm::Forminit(bool showLines) {
    for (db::Table* t : desc_.sharedTables)
        if (t && !t->isActive()) openTold(*t);
    // Reopened so that they hold the latest rows and stand on their first.
    reopenShared(linesObject_);
    reopenShared(header_);
    showDate(inputDateTimePicker, os::Clock::today());
    emptyLines(showLines);
}

bool DocumentEntryForm::emptyLines(bool show) {
    bool ok = grobalsForm->db_clear(scratch_, desc_.scratchTable);
    ok = openTold(scratch_) && ok;  // opened again whether or not the clearing failed
    if (show) model_->refresh();
    return ok;
}

QString DocumentEntryForm::numberPrefix() { return desc_.numbering.prefix ? desc_.numbering.prefix(*this) : QString(); }

namespace {

kinds::DayNumbering dayNumbering(const EntryDescriptor& d, const QString& prefix, const QString& typeWord) {
    const NumberRule& rule = d.numbering;
    kinds::DayNumbering numbering{d.headerTable(), d.dateColumn, prefix, rule.width};
    numbering.ownKindOnly = rule.ownKindOnly;
    numbering.typeWord = typeWord;
    numbering.ownShapeOnly = rule.ownShapeOnly;
    return numbering;
}

}  // namespace

QString DocumentEntryForm::cac_codefirst(const QDate& day) {
    if (desc_.numbering.first) return desc_.numbering.first(*this, day);
    return kinds::firstNumberOfDay(dayNumbering(desc_, numberPrefix(), typeWord()), day);
}

QString DocumentEntryForm::nextNumberOfDay() {
    if (desc_.numbering.next) return desc_.numbering.next(*this);
    db::Database* database = aliasDatabase(kVaxol);
    if (!database) return {};
    return kinds::nextNumberOfDay(*database, dayNumbering(desc_, numberPrefix(), typeWord()), documentDate());
}

void DocumentEntryForm::setDocumentDate(const QDate& day) {
    settingDate_ = true;
    showDate(DateTimePicker1, day);
    settingDate_ = false;
}

void DocumentEntryForm::daytoalldbfirst(const QDate& day) {
    // The scratch lines are written by many small statements: one commit for them all, not one disk sync each.
    // Every path commits, so what ran stays done.
    const OneAction scratchWrites(scratch_.database());
    Forminit(false);  // every way on below shows the lines
    setDocumentDate(day);
    find_date(day);
    if (dayList_.isEmpty()) {
        if (desc_.dayClearsHeader) editfirst();
        setNumber(cac_codefirst(day));
        if (desc_.blankLineWhenEmpty) insertBlankLine();
        setState(State::Entry);
        newDocumentBegun();
    } else if (dayList_.first().isEmpty()) {
        editfirst();
        refreshLines();  // the emptied lines shown before the box
        ui::Dialogs::current().inform(chosenText(&KindChoice::emptyNumber, desc_.texts.emptyNumber));
    } else {
        showSaved(dayList_.first(), true);  // into the lines emptied above, with its header and totals
        return;
    }
    refreshLinesAndTotals();
}

void DocumentEntryForm::find_date(const QDate& day) {
    dayList_.clear();
    dayPosition_ = -1;
    db::Database* database = aliasDatabase(kVaxol);
    if (!database) return;
    QString sql = u"select code from %1 where (%2=:id1)"_s.arg(desc_.headerTable(), desc_.dateColumn);
    const QString word = typeWord();
    if (!word.isEmpty()) sql += u" and (type1=:id2)"_s;
    db::Query q(*database, sql + u" order by rowid"_s);
    q.bind(u"id1"_s, day);
    if (!word.isEmpty()) q.bind(u"id2"_s, word);
    if (!q.exec()) {
        grobalsForm->error_db(tableFile(desc_.headerTable()));
        return;
    }
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) dayList_ << q.value(0).asString();
    if (q.failed()) {
        // Part of a day is no day list: walking it would skip notes.
        dayList_.clear();
        grobalsForm->error_db(tableFile(desc_.headerTable()));
        return;
    }
    if (!dayList_.isEmpty()) dayPosition_ = 0;
}

bool DocumentEntryForm::locateHeader(const QString& number) {
    if (!header_->isActive() && !header_->open()) return false;
    return !number.isEmpty() && header_->locate(u"code"_s, asStored(desc_.headerTable(), u"code"_s, number));
}

QString DocumentEntryForm::asStored(const QString& table, const QString& column, const QString& text) const {
    db::Database* database = aliasDatabase(kVaxol);
    return database ? database->storedText(table, column, text) : text;
}

QString DocumentEntryForm::savedNumber() const { return asStored(desc_.headerTable(), u"code"_s, number()); }

void DocumentEntryForm::savedLinesCopy(QStringList& into, db::Selection& stored) const {
    // The stored lines with their goods' shown names, in one statement.
    // A scratch table without a number field (a payment's notes) takes the stored columns alone.
    if (!desc_.numberField.isEmpty()) {
        // The number as the stored line holds it: the line was chosen by it.
        into << desc_.numberField;
        stored.columns << u"l.code"_s;
    }
    QString goodsColumn;
    for (const SavedLineColumn& c : desc_.savedLineColumns) {
        if (c.source == SavedLineColumn::Source::Loaded) {
            into << c.scratchField;
            stored.columns << c.loadedAs;
            continue;
        }
        if (c.source != SavedLineColumn::Source::Scratch) continue;
        const QString column = u"l."_s + c.column;
        into << c.scratchField;
        stored.columns << (c.loadedAs.isEmpty() ? column : c.loadedAs.arg(column));
        if (c.scratchField.compare(desc_.goodsField, Qt::CaseInsensitive) == 0) goodsColumn = column;
    }
    QString goods;
    if (!goodsColumn.isEmpty()) {
        // The line's first goods row, looked up once for all its shown fields; as columns of wzdm they are cut
        // only where the scratch field is narrower.
        for (const TgrobalsForm::ShownGoodsField& f : TgrobalsForm::shownGoodsFields()) {
            into << f.lineField;
            stored.columns << u"w."_s + f.goodsField;
        }
        goods = u" left join wzdm w on w.rowid=(select g.rowid from wzdm g where g.code=%1 order by g.rowid limit 1)"_s
                    .arg(goodsColumn);
    }
    stored.rest = u"from %1 l%2 where l.code=:id1 order by l.rowid"_s.arg(desc_.linesTable(), goods);
}

bool DocumentEntryForm::copySavedLines(const QString& number) {
    db::Database* database = aliasDatabase(kVaxol);
    if (!database) return false;
    db::Database& target = *scratch_.database();
    const QList<QPair<QString, QVariant>> bound{{u"id1"_s, number}};
    QStringList into;
    db::Selection stored;
    int copied = -1;
    if (&target == database) {
        // On one connection the copy's statement is composed once for the form and run for each note shown.
        if (!savedLinesCopy_ || &savedLinesCopy_->database() != &target || savedLinesCopyEpoch_ != target.epoch()) {
            savedLinesCopy(into, stored);
            savedLinesCopy_.emplace(target, desc_.scratchTable, into, stored);
            savedLinesCopyEpoch_ = target.epoch();
        }
        copied = savedLinesCopy_->run(bound);
        if (copied < 0) savedLinesCopy_.reset();  // composed again next time
    } else {
        savedLinesCopy(into, stored);
        stored.bound = bound;
        copied = db::insertSelected(target, desc_.scratchTable, into, *database, stored);
    }
    if (copied >= 0) return true;
    grobalsForm->error_db(tableFile(desc_.linesTable()));
    return false;
}

void DocumentEntryForm::fillHeaderFromSaved(db::Table& header) {
    using R = HeaderField::Role;
    for (const HeaderField& f : desc_.headerFields) {
        if (f.column.isEmpty()) continue;
        const db::Value v = header.value(f.column);
        switch (f.role) {
        case R::Number: setNumber(v.asString()); break;
        case R::Date: setDocumentDate(v.asDate()); break;
        case R::InputDate: showDate(inputDateTimePicker, v.asDate()); break;
        case R::Day:
            if (auto* d = qobject_cast<QDateEdit*>(control(f.control))) showDate(d, v.asDate());
            break;
        case R::Department:
        case R::Person:
        case R::Warehouse:
        case R::Text:
        case R::ListPick:
        case R::Choice: {
            // A stored value shown is no change of the operator's: the control's own handlers stay quiet.
            const QSignalBlocker quiet(control(f.control));
            setFieldText(f.control, v.asString());
            break;
        }
        case R::Partner: {
            QString name;
            if (db::Database* database = aliasDatabase(kVaxol); database && !desc_.partner.masterTable.isEmpty()) {
                db::Query q(*database, u"select %1 from %2 where %3=:id1 order by rowid limit 1"_s.arg(
                                           desc_.partner.nameField, desc_.partner.masterTable, desc_.partner.codeField));
                q.bind(u"id1"_s, v.asString());
                if (q.exec() && !q.eof()) name = q.value(0).asString();
            }
            const QSignalBlocker quiet(partnerEdit_);
            showText(partnerEdit_, name);
            break;
        }
        case R::EntryPerson:
        case R::Total:
        case R::TypeWord: break;
        }
    }
    headerLoaded(header);
}

void DocumentEntryForm::loadDocument(const QString& number) {
    const OneAction scratchWrites(scratch_.database());  // one commit for the copied lines
    emptyLines(false);  // shown once, with the copied lines
    showSaved(number, true);
}

bool DocumentEntryForm::showSaved(const QString& number, bool clearing) {
    const bool found = locateHeader(number);
    const bool stored = found && ofThisKind(*header_);
    // A number saved under the other kind chosen per document is a new document of this kind: none of its
    // lines come over, and the save refuses the number as saved.
    const bool otherChoice = found && !stored && !desc_.kindChoices.empty();
    if (!otherChoice) copySavedLines(number);
    // What a stored header fills is not emptied first: each field is set once.
    if (clearing) clearHeader(stored);
    setNumber(number);
    if (stored) {
        const bool editable = desc_.savedEditable && desc_.savedEditable(*header_);
        fillHeaderFromSaved(*header_);
        shownSaved_ = this->number();
        setState(editable ? State::Entry : State::Saved);
    } else {
        // Another kind's document is shown, never saved over nor deleted from here.
        setState(found && !otherChoice ? State::OtherKind : State::Entry);
    }
    if (desc_.blankLineWhenEmpty && lineCount() == 0) insertBlankLine();
    // Shown and summed before the commit, in the same read of the database.
    if (refreshLinesAndTotals()) return true;
    // The totals were left for the stored note's: lines that could not be read sum to nothing shown.
    if (clearing && stored)
        for (QLineEdit* e : totalEdits_) showText(e, u"0"_s);
    return false;
}

bool DocumentEntryForm::ofThisKind(db::Table& header) const {
    return typeWord().isEmpty() || header.value(u"type1"_s).asString() == typeWord();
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
    db::Query q(*database, u"select * from %1 order by rowid"_s.arg(desc_.scratchTable));
    if (!q.exec()) {
        grobalsForm->error_db(tableFile(desc_.scratchTable));
        return false;
    }
    std::vector<double> sums(desc_.totals.size(), 0.0);
    const LineValues::Names names = LineValues::namesOf(q);  // made once, not once per line
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) addToTotals(LineValues::ofRow(q, names), sums);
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
    std::vector<double> sums(desc_.totals.size(), 0.0);
    for (int row = 0; row < model_->rowCount(); ++row) addToTotals(model_->line(row), sums);
    showTotals(sums);
    return true;
}

void DocumentEntryForm::addToTotals(const LineValues& line, std::vector<double>& sums) const {
    for (size_t t = 0; t < sums.size(); ++t)
        if (desc_.totals[t].amount)
            if (const std::optional<double> v = desc_.totals[t].amount(line)) sums[t] += *v;
}

void DocumentEntryForm::showTotals(const std::vector<double>& sums) {
    for (size_t t = 0; t < sums.size(); ++t) {
        const std::optional<int> places = desc_.totals[t].places;
        totals_[t] = places ? db::roundHalfEven(sums[t], *places) : sums[t];
        showText(totalEdits_[t], places ? plainNumber(totals_[t], *places) : QString::number(totals_[t], 'g', 15));
    }
}

// ---------------------------------------------------------------------------------------------------------
// State

void DocumentEntryForm::setState(State state) {
    state_ = state;
    applyState();
    stateChanged();
}

void DocumentEntryForm::applyState() {
    const bool entry = state_ == State::Entry;
    const bool discardOnly = desc_.deleteMode == EntryDescriptor::DeleteMode::DiscardOnly;
    for (const char* name : {"okBitBtn", "addBitBtn", "deleteBitBtn"})
        if (QPushButton* b = button(QLatin1String(name))) b->setEnabled(entry && entryRight_);
    if (QPushButton* b = button(u"deleteBitBtn1"_s))
        b->setEnabled(state_ == State::Saved || state_ == State::OtherKind ? false
                                                                             : (discardOnly || (entry && entryRight_)));
    // Nothing changes the lines of a stored document, nor of the blank form of a number not found.
    model_->setReadOnly(!entry);
    txm_codeEdit->setEnabled(entry);
    if (QPushButton* b = button(u"in_dataBitBtn"_s)) b->setEnabled(entry);
    sourceBoxesFollowState();
}

// ---------------------------------------------------------------------------------------------------------
// Walking the day

void DocumentEntryForm::DateTimePicker1Change() {
    if (settingDate_) return;
    daytoalldbfirst(documentDate());
}

void DocumentEntryForm::firstBitBtnClick() {
    daytoalldbfirst(documentDate());
}

void DocumentEntryForm::priorSpeedButtonClick() {
    if (dayList_.isEmpty()) {
        ui::Dialogs::current().inform(desc_.texts.firstDocument);
        return;
    }
    if (dayPosition_ <= 0) {
        dayPosition_ = 0;
        ui::Dialogs::current().inform(desc_.texts.firstDocument);
    } else {
        --dayPosition_;
    }
    loadDocument(dayList_[dayPosition_]);
}

void DocumentEntryForm::nextBitBtnClick() {
    if (dayList_.isEmpty()) {
        ui::Dialogs::current().inform(desc_.texts.noDocuments);
        return;
    }
    if (dayPosition_ >= dayList_.size() - 1) {
        ui::Dialogs::current().inform(desc_.texts.lastDocument);
        return;
    }
    ++dayPosition_;
    loadDocument(dayList_[dayPosition_]);
}

void DocumentEntryForm::lastBitBtnClick() {
    if (dayList_.isEmpty()) {
        ui::Dialogs::current().inform(desc_.texts.noDocumentsLast.isEmpty() ? desc_.texts.noDocuments
                                                                            : desc_.texts.noDocumentsLast);
        return;
    }
    dayPosition_ = int(dayList_.size()) - 1;
    loadDocument(dayList_[dayPosition_]);
}

void DocumentEntryForm::appendBitBtnClick() {
    const OneAction action(scratch_.database());
    setState(State::Entry);
    emptyLines();
    refreshLines();
    dayPosition_ = int(dayList_.size()) - 1;
    setNumber(nextNumberOfDay());
    if (desc_.newDocumentBlanksPartner) partnerEdit_->clear();
    All_money11();
    newDocumentBegun();
}

void DocumentEntryForm::findBitBtnClick() {
    const OneAction action(scratch_.database());
    const QString n = savedNumber();
    if (locateHeader(n)) {
        loadDocument(n);
        return;
    }
    if (const QString notFound = chosenText(&KindChoice::notFound, desc_.texts.notFound); !notFound.isEmpty())
        ui::Dialogs::current().inform(notFound);
    editfirst();
    emptyLines();
    refreshLines();
    setState(State::Blank);
}

void DocumentEntryForm::deleteBitBtn1Click() {
    if (!ui::Dialogs::current().confirm(desc_.texts.deleteQuestion)) return;
    const Shown before = shown();
    OneAction action(scratch_.database());
    deleteOrDiscard();
    if (action.commit()) return;
    // Nothing of it stays, on the scratch lines' connection: told, and the document shown as it was, so that
    // a second press deletes it.
    reportSaveFailure({SaveStatus::Step::Commit, desc_.headerTable()});
    if (scratch_.database() == aliasDatabase(kVaxol)) showAgain(before);
}

DocumentEntryForm::Shown DocumentEntryForm::shown() const {
    Shown s{{}, shownSaved_, state_, dayList_, dayPosition_};
    for (auto it = controls_.constBegin(); it != controls_.constEnd(); ++it) s.texts.insert(it.key(), fieldText(it.key()));
    return s;
}

void DocumentEntryForm::showAgain(const Shown& shown) {
    for (auto it = shown.texts.constBegin(); it != shown.texts.constEnd(); ++it) {
        // Put back, not typed: the controls' own handlers stay quiet.
        const QSignalBlocker quiet(control(it.key()));
        setFieldText(it.key(), it.value());
    }
    shownSaved_ = shown.saved;
    dayList_ = shown.days;
    dayPosition_ = shown.position;
    reopenShared(linesObject_);
    reopenShared(header_);
    setState(shown.state);
    refreshLinesAndTotals();  // the lines are back with the rollback
}

void DocumentEntryForm::deleteOrDiscard() {
    if (desc_.deleteMode != EntryDescriptor::DeleteMode::DiscardOnly) {
        const QString n = number();
        // A kind that deletes only the saved document shown leaves a number typed over a new one alone.
        const bool reachable = desc_.deleteMode == EntryDescriptor::DeleteMode::DeleteSaved ||
                               (!shownSaved_.isEmpty() && shownSaved_ == n);
        const bool stored = reachable && locateHeader(n);
        if (stored && !ofThisKind(*header_) && !desc_.deleteWhateverTypeWord) {
            // Another kind's document under this number: its rows and posting are not this form's to remove.
            editfirst();
            daytoalldbfirst(documentDate());
            return;
        }
        const qint64 at = stored ? header_->rowid() : 0;
        // The stock is given back where the stored document posted it.
        const HeaderField* warehouse = fieldOf(HeaderField::Role::Warehouse);
        const QString storeColumn = warehouse ? warehouse->column : QString();
        const QString postedAt = stored && !storeColumn.isEmpty() ? header_->value(storeColumn).asString() : store();
        if (reachable && !deleteSavedDocument(n, postedAt)) return;
        emptyLines();
        refreshLines();
        editfirst();
        reopenShared(linesObject_);
        reopenShared(header_);
        if (header_->isActive() && !header_->isEmpty()) {
            if ((at == 0 || !header_->moveToRowid(at)) && !header_->last() && header_->failed())
                grobalsForm->error_db(tableFile(desc_.headerTable()));
            loadDocument(header_->value(u"code"_s).asString());
        } else {
            daytoalldbfirst(documentDate());
        }
        return;
    }
    // Only what is being entered goes; the form shows the stored document the shared header table stands on.
    editfirst();
    if (!header_->isActive()) openTold(*header_);
    if (!header_->isActive() || header_->isEmpty()) daytoalldbfirst(documentDate());
    else loadDocument(header_->value(u"code"_s).asString());
}

// ---------------------------------------------------------------------------------------------------------
// Saving

std::vector<kinds::CheckGroup> EntryDescriptor::checkGroups() const {
    using Run = kinds::CheckGroup::Run;
    return {{Run::Always, true, firstChecks, true},
            {Run::Always, true, headerChecks},
            {Run::Always, false, furtherChecks},
            {Run::WhenPassed, false, lastChecks}};
}

std::optional<kinds::Draft> DocumentEntryForm::draft(bool withLines) {
    kinds::Draft d;
    d.database = aliasDatabase(kVaxol);
    d.table = desc_.headerTable();
    d.adding = shownSaved_.isEmpty();
    d.savedKey = shownSaved_;
    d.number = number();
    d.date = documentDate();
    for (auto it = controls_.constBegin(); it != controls_.constEnd(); ++it) d.fields.insert(it.key(), fieldText(it.key()));
    d.department = department();
    d.person = person();
    d.warehouse = store();
    d.partner = partnerName();
    d.entryPerson = entryPerson();
    d.lineCount = lineCount();
    if (withLines) {
        std::optional<std::vector<LineValues>> shown = lines();
        if (!shown) return std::nullopt;
        d.lines = std::move(*shown);
    }
    return d;
}

QString DocumentEntryForm::checkMessage(const kinds::Check& check) const {
    return check.kindWordFirst ? chosenText(&KindChoice::caption, QString()) + check.message : check.message;
}

bool DocumentEntryForm::cansave1() {
    const std::vector<kinds::CheckGroup> groups = desc_.checkGroups();
    // The lines are read only for a kind whose own checks look at them.
    const std::optional<kinds::Draft> document = draft(kinds::readLines(groups));
    if (!document) return false;  // told as the lines were read
    return kinds::runChecks(groups, *document,
                            [this](const kinds::Check& c) { ui::Dialogs::current().inform(checkMessage(c)); });
}

bool DocumentEntryForm::execOrFail(db::Query& q, const QString& file, bool ownMessage) {
    if (q.exec()) return true;
    if (ownMessage) ui::Dialogs::current().inform(desc_.texts.lineDbError);
    grobalsForm->error_db(file);
    return false;
}

bool DocumentEntryForm::ok1() {
    DBGrid1->commitEditing();
    if (!scratch_.isActive()) openTold(scratch_);
    // The lines read once: the totals shown and stored and the stored lines come from the same read. The
    // grid reads them again only where they stay on screen: a saved document's are emptied and read then.
    const std::optional<std::vector<LineValues>> shown = lines();
    if (!shown) {
        refreshLines();
        return false;  // told as the lines were read
    }
    std::vector<double> sums(desc_.totals.size(), 0.0);
    for (const LineValues& line : *shown) addToTotals(line, sums);
    showTotals(sums);
    if (saveDocument(*shown)) return true;
    refreshLines();
    return false;
}

QVariant DocumentEntryForm::headerValue(const HeaderField& f) {
    using R = HeaderField::Role;
    switch (f.role) {
    case R::Number: return number();
    case R::Date: return documentDate();
    case R::InputDate: return inputDate();
    case R::Day:
        if (auto* d = qobject_cast<QDateEdit*>(control(f.control))) return d->date();
        return {};
    case R::Department:
    case R::Person:
    case R::Warehouse:
    case R::Text:
    case R::ListPick:
    case R::Choice: return fieldText(f.control);
    case R::Partner: return partnerCode();
    case R::EntryPerson: return entryPerson();
    // The store writes it as money, or refuses it when out of range.
    case R::Total: return totals_.at(size_t(f.total));
    case R::TypeWord: return typeWord();
    }
    return {};
}

std::optional<SavedDocument> DocumentEntryForm::savedDocument() {
    const std::optional<std::vector<LineValues>> shown = lines();
    if (!shown) return std::nullopt;
    return savedDocument(*shown);
}

SavedDocument DocumentEntryForm::savedDocument(const std::vector<LineValues>& shown) {
    SavedDocument doc;
    doc.number = number();
    doc.store = store();
    doc.posting = posting();
    for (const HeaderField& f : desc_.headerFields)
        if (!f.column.isEmpty()) doc.header << qMakePair(f.column, headerValue(f));

    using L = SavedLineColumn::Source;
    const QDate day = documentDate();
    const QString word = typeWord();
    // The header's texts a line column copies, read once for every line.
    QHash<QString, QString> headerTexts;
    for (const SavedLineColumn& c : desc_.savedLineColumns)
        if (c.source == L::Header) headerTexts.insert(c.scratchField, fieldText(c.scratchField));
    doc.lines.reserve(shown.size());
    for (const LineValues& line : shown) {
        if (desc_.lineSaved ? !desc_.lineSaved(line) : line.text(desc_.goodsField).isEmpty())
            continue;  // by default a line without goods is not stored
        ColumnValues row;
        row.reserve(qsizetype(desc_.savedLineColumns.size()));
        for (const SavedLineColumn& c : desc_.savedLineColumns) {
            if (c.source == L::Loaded) continue;
            QVariant v;
            switch (c.source) {
            case L::Number: v = doc.number; break;
            case L::Date: v = day; break;
            case L::Store: v = doc.store; break;
            case L::Header: v = headerTexts.value(c.scratchField); break;
            case L::TypeWord: v = word; break;
            case L::Scratch:
                if (!c.amount) v = line.value(c.scratchField).variant();
                else if (const std::optional<double> a = c.amount(line)) v = *a;
                break;
            case L::Amount:
                if (c.amount)
                    if (const std::optional<double> a = c.amount(line)) v = *a;
                break;
            case L::Loaded: break;
            }
            row << qMakePair(c.column, v);
        }
        doc.lines.push_back(std::move(row));
    }
    return doc;
}

DocumentSaver DocumentEntryForm::documentSaver(db::Database& database, bool everyTypeWord) {
    // The chosen kind's tables and further rows, as the deletion tool finds them.
    DocumentSaver::Tables tables = kindTables(kind());
    tables.headerOnEveryLine = desc_.headerOnEveryLine;
    if (everyTypeWord) tables.typeWord.clear();
    tables.partOfCallersTransaction = true;  // each save runs in its action, which a failed save rolls back
    return DocumentSaver(database, std::move(tables), everyTypeWord ? postingOfEveryTypeWord(database) : stockPosting(database));
}

DocumentSaver::Posting DocumentEntryForm::postingOfEveryTypeWord(db::Database& database) const {
    // Each type word's lines by its own kind's sign, whatever the kind shown and its own posting rule (a
    // stock-taking kind posts every line of its number).
    std::vector<const DocumentKind*> kinds;
    for (const KindChoice& k : desc_.kindChoices)
        if (std::ranges::none_of(kinds, [&k](const DocumentKind* seen) { return seen->typeWord == k.kind->typeWord; }))
            kinds.push_back(k.kind);
    if (kinds.empty()) kinds.push_back(desc_.kind);
    return [&database, kinds](const DocumentKind&, const QString& number, const QString& store, bool reverse) {
        for (const DocumentKind* k : kinds) {
            if (k->posting == StockPosting::None) continue;
            if (!postTypeWordLines(database, *k, number, store, reverse)) return false;
        }
        return true;
    };
}

void DocumentEntryForm::reportSaveFailure(const SaveStatus& status) {
    using Step = SaveStatus::Step;
    switch (status.step) {
    case Step::Done:
    case Step::Posting: return;  // the posting has shown its error step
    case Step::MoneyRange: ui::Dialogs::current().inform(moneyOutOfRangeMessage()); return;
    case Step::Line: ui::Dialogs::current().inform(desc_.texts.lineDbError); break;
    case Step::NoTransaction:
    case Step::RemoveOld:
    case Step::Header:
    case Step::ExtraRows:
    case Step::Remove: break;
    case Step::Commit:
        if (db::Database* database = aliasDatabase(kVaxol))
            ui::Dialogs::current().inform(u"数据库出错,未能提交:\n"_s + database->lastError());
        break;
    }
    grobalsForm->error_db(tableFile(status.table));
}

bool DocumentEntryForm::saveDocument(const std::vector<LineValues>& shown) {
    db::Database* database = aliasDatabase(kVaxol);
    if (!database) {
        grobalsForm->error_db(tableFile(desc_.headerTable()));
        return false;
    }
    SavedDocument document = savedDocument(shown);
    // A number deleted whatever its type word is saved over the same way: the rows it replaces go with their
    // posting reversed each by its own kind.
    const SaveStatus status = documentSaver(*database, desc_.deleteWhateverTypeWord).save(document);
    reportSaveFailure(status);
    if (status && desc_.afterSave) lastSaved_ = Saved{std::move(document), shown};
    return bool(status);
}

DocumentEntryForm::SaveOutcome DocumentEntryForm::saveAsOneAction(bool thenEmpty) {
    OneAction action(scratch_.database());
    if (!ok1()) {
        action.rollback();
        return SaveOutcome::NotSaved;
    }
    // Emptied quietly: whether the document was stored is known only after the commit.
    bool emptied = true;
    if (thenEmpty) {
        scratch_.close();
        db::Query empty(*scratch_.database(), u"delete from %1"_s.arg(desc_.scratchTable));
        emptied = empty.exec();
    }
    const bool committed = action.commit();
    if (thenEmpty) openTold(scratch_);
    // Scratch lines kept in the firm's database share its connection, so the action's commit is the save's.
    if (!committed && scratch_.database() == aliasDatabase(kVaxol)) {
        reportSaveFailure({SaveStatus::Step::Commit, desc_.headerTable()});
        refreshLinesAndTotals();  // the lines are back with the rollback
        return SaveOutcome::NotSaved;
    }
    if (thenEmpty && (!emptied || !committed)) {
        ui::Dialogs::current().inform(u"单据已存盘，但录入行未能清空"_s);
        return SaveOutcome::SavedLinesKept;
    }
    return SaveOutcome::Saved;
}

void DocumentEntryForm::beginNextDocument() {
    reopenShared(linesObject_);
    reopenShared(header_);
    if (number().isEmpty()) return;
    if (desc_.blankHeaderAfterSave) editfirst();
    setNumber(nextNumberOfDay());
    refreshLines();
    setState(State::Entry);
    All_money11();
    newDocumentBegun();
}

void DocumentEntryForm::okBitBtnClick() {
    DBGrid1->commitEditing();
    if (!cansave1()) return;
    if (!desc_.texts.saveQuestion.isEmpty() && !ui::Dialogs::current().confirm(desc_.texts.saveQuestion)) return;
    // The save and the emptying of its lines after it: one commit.
    lastSaved_.reset();
    switch (saveAsOneAction(!number().isEmpty())) {
    case SaveOutcome::NotSaved: return;
    case SaveOutcome::SavedLinesKept:
        runAfterSave();
        // Its lines cannot be cleared for the next document: it stays on the form as stored.
        reopenShared(linesObject_);
        reopenShared(header_);
        setState(State::Saved);
        refreshLinesAndTotals();
        return;
    case SaveOutcome::Saved:
        runAfterSave();
        beginNextDocument();
        return;
    }
}

void DocumentEntryForm::runAfterSave() {
    // What the kind does after a save reaches beyond the database (a printed receipt): only for a document
    // committed, which the save's action has done by now, with the emptying of its lines.
    if (!desc_.afterSave || !lastSaved_) return;
    const Saved saved = std::move(*lastSaved_);
    lastSaved_.reset();
    desc_.afterSave(*this, saved.document, saved.lines);
}

bool DocumentEntryForm::deleteSavedDocument(const QString& number, const QString& store) {
    db::Database* database = aliasDatabase(kVaxol);
    if (!database) return false;
    const SaveStatus status =
        documentSaver(*database, desc_.deleteWhateverTypeWord).remove(number, store, posting());
    reportSaveFailure(status);
    return bool(status);
}

// ---------------------------------------------------------------------------------------------------------
// Lines

bool DocumentEntryForm::anyLineWithoutGoods() {
    const std::optional<std::vector<LineValues>> shown = lines();
    if (!shown) return true;  // told; unread lines give no room for another
    for (const LineValues& line : *shown)
        if (line.text(desc_.goodsField).trimmed().isEmpty()) return true;
    return false;
}

bool DocumentEntryForm::goodsFilled(const db::RowidSet& lines) {
    bool ok = !desc_.fillGoods || desc_.fillGoods(desc_.scratchTable, desc_.goodsField, lines);
    if (ok && desc_.afterGoodsFill) ok = desc_.afterGoodsFill(*this, lines);
    return ok;
}

bool DocumentEntryForm::lineInRange(const LineValues& line) {
    bool inRange = true;
    for (const LineColumn& c : desc_.columns) {
        if (c.calculated) {
            if (const std::optional<double> v = c.calculated(line)) inRange = inRange && moneyInRange(*v);
        } else if (line.value(c.field).type() == db::FieldType::Money) {
            if (const std::optional<double> v = line.number(c.field)) inRange = inRange && moneyInRange(*v);
        }
    }
    for (const SavedLineColumn& c : desc_.savedLineColumns)
        if (c.amount)
            if (const std::optional<double> v = c.amount(line)) inRange = inRange && moneyInRange(*v);
    for (const EntryTotal& t : desc_.totals)
        if (t.amount)
            if (const std::optional<double> v = t.amount(line)) inRange = inRange && moneyInRange(*v);
    if (!inRange) ui::Dialogs::current().inform(desc_.texts.lineOutOfRange);
    return inRange;
}

QString DocumentEntryForm::goodsOfLine(qint64 rowid) {
    db::Query q(*scratch_.database(), u"select %1 from %2 where rowid=:id1"_s.arg(desc_.goodsField, desc_.scratchTable));
    q.bind(u"id1"_s, rowid);
    return q.exec() && !q.eof() ? q.value(0).asString() : QString();
}

bool DocumentEntryForm::appendLines(const QStringList& codes, db::RowidSet& added) {
    if (codes.isEmpty()) return true;
    db::Database& database = *scratch_.database();
    const QString& table = desc_.scratchTable;
    // Each value as its column stores it, the codes cut to the goods column's width.
    QStringList fields{u"\"%1\""_s.arg(desc_.numberField)};
    QStringList values{u":id1"_s};
    QList<QVariant> binds{database.storedForm(table, desc_.numberField, number())};
    for (const auto& [field, value] : desc_.blankLine) {
        fields << u"\"%1\""_s.arg(field);
        binds << database.storedForm(table, field, value);
        values << u":id%1"_s.arg(binds.size());
    }
    fields << u"\"%1\""_s.arg(desc_.goodsField);
    values << u"stored_text(value,%1)"_s.arg(database.columnWidth(table, desc_.goodsField));
    db::Query q(database, u"insert into %1(%2) select %3 from json_each(:codes) order by key returning rowid"_s.arg(
                              table, fields.join(u','), values.join(u',')));
    for (qsizetype i = 0; i < binds.size(); ++i) q.bind(u"id%1"_s.arg(i + 1), binds[i]);
    q.bind(u"codes"_s, jsonStrings(codes));
    if (!q.exec()) return false;
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) added.add(q.value(0).asInteger());
    return !q.failed();
}

void DocumentEntryForm::addBitBtnClick() {
    const OneAction action(scratch_.database());
    if (desc_.addLine == EntryDescriptor::AddLine::WhenEveryLineHasGoods && anyLineWithoutGoods()) return;
    txm_codeEdit->clear();
    insertBlankLine();
    refreshLines();
    setCurrentLine(model_->rowCount() - 1);
    All_money11();
}

void DocumentEntryForm::deleteBitBtnClick() {
    const OneAction action(scratch_.database());
    DBGrid1->commitEditing();
    if (lineCount() == 0) return;
    const int row = std::max(0, currentLine());
    const LineValues line = model_->lineAt(row);
    bool deleted;
    if (desc_.lineDelete == EntryDescriptor::LineDelete::CurrentLine) {
        db::Query q(*scratch_.database(), u"delete from %1 where rowid=:id1"_s.arg(desc_.scratchTable));
        q.bind(u"id1"_s, model_->rowidAt(row));
        deleted = q.exec();
    } else {
        // Null-safe comparison, so a blank line can be removed too.
        db::Query q(*scratch_.database(), u"delete from %1 where (%2 is :id1) and (%3 is :id2)"_s.arg(
                                              desc_.scratchTable, desc_.goodsField, desc_.quantityField));
        q.bind(u"id1"_s, line.value(desc_.goodsField).variant());
        q.bind(u"id2"_s, line.value(desc_.quantityField).variant());
        deleted = q.exec();
    }
    if (!deleted) grobalsForm->error_db(tableFile(desc_.scratchTable));
    txm_codeEdit->clear();
    All_money11();
    refreshLines();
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
    const OneAction action(scratch_.database());
    (void)pickGoods(codes, gridPick);  // a pick that cannot be stored is told and leaves the lines as they were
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
                                              desc_.scratchTable, desc_.goodsField, desc_.numberField));
        q.bind(u"id1"_s, appended.takeFirst()).bind(u"id2"_s, number()).bind(u"id3"_s, current);
        stored = q.exec();
        if (stored) lines.add(current);
    }
    stored = appendLines(appended, lines) && stored;
    if (!stored) grobalsForm->error_db(tableFile(desc_.scratchTable));
    if (lines.empty()) return false;
    const bool filled = goodsFilled(lines) && goodsPicked(lines) &&
                        recomputeKeptAmounts(LineRules::Event::Pick, lines) &&
                        (!gridPick || !desc_.afterGridPick || desc_.afterGridPick(*this, lines));
    return filled && stored;
}

void DocumentEntryForm::txm_codeEditChange() {
    if (scanning_) return;
    const QString text = txm_codeEdit->text();
    if (text.isEmpty() || !linesEditable()) return;
    scanning_ = true;
    const OneAction action(scratch_.database());
    scanGoods(text);
    scanning_ = false;
}

bool DocumentEntryForm::scanGoods(const QString& text) {
    Q_ASSERT(linesEditable());
    db::Database* database = aliasDatabase(kVaxol);
    if (!database) return false;
    QString code;
    for (const char* field : {"code", "txm_code"}) {
        db::Query q(*database, u"select code from wzdm where %1=:id1 order by rowid limit 1"_s.arg(QLatin1String(field)));
        q.bind(u"id1"_s, asStored(u"wzdm"_s, QLatin1String(field), text));
        if (!q.exec()) {
            grobalsForm->error_db(u"wzdm"_s);
            return false;
        }
        if (!q.eof()) {
            code = q.value(0).asString();
            break;
        }
    }
    if (code.isEmpty()) return false;

    const int row = currentLine();
    qint64 line = row >= 0 ? model_->rowidAt(row) : 0;
    bool ok;
    if (line == 0 || !goodsOfLine(line).isEmpty()) {
        db::RowidSet added;
        ok = appendLines({code}, added) && !added.empty();
        if (ok) line = added.rowids().front();
    } else {
        db::Query q(*scratch_.database(),
                    u"update %1 SET %2=:id1 where rowid=:id2"_s.arg(desc_.scratchTable, desc_.goodsField));
        q.bind(u"id1"_s, code).bind(u"id2"_s, line);
        ok = q.exec();
    }
    if (ok) ok = goodsFilled({line});
    if (ok && desc_.scanQuantity != EntryDescriptor::ScanQuantity::None) {
        const bool every = desc_.scanQuantity == EntryDescriptor::ScanQuantity::EveryLineOfGoods;
        db::Query q(*scratch_.database(), u"update %1 SET %2=1 where %3"_s.arg(
                                              desc_.scratchTable, desc_.quantityField,
                                              every ? u"%1=:id1"_s.arg(desc_.goodsField) : u"rowid=:id1"_s));
        if (every) q.bind(u"id1"_s, code);
        else q.bind(u"id1"_s, line);
        ok = q.exec();
        if (!ok) grobalsForm->error_db(tableFile(desc_.scratchTable));
    }
    if (ok) ok = recomputeKeptAmounts(LineRules::Event::Scan, {line});
    if (ok) lineScanned(line);
    refreshLinesAndTotals();  // the totals from the lines the grid reads, not from a second read
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->rowidAt(r) == line) setCurrentLine(r);
    return ok;
}

void DocumentEntryForm::lineEdited(int row, const QString& field, const QVariant& before) {
    const OneAction action(scratch_.database());
    const qint64 rowid = model_->rowidAt(row);
    db::Database& database = *scratch_.database();
    if (field.compare(desc_.goodsField, Qt::CaseInsensitive) == 0) {
        const QString code = goodsOfLine(rowid);
        const bool known = !code.isEmpty() && grobalsForm->seek11(u"wzdm"_s, u"code"_s, code);
        grobalsForm->Query1().close();
        if (known && desc_.typedGoodsFilled) goodsFilled({rowid});
    } else if (desc_.perGoodsFields.contains(field, Qt::CaseInsensitive)) {
        const QString code = goodsOfLine(rowid);
        if (code.isEmpty()) {
            // Kept only on a line that names its goods.
            db::Query q(database, u"update %1 SET %2=:id1 where rowid=:id2"_s.arg(desc_.scratchTable, field));
            q.bind(u"id1"_s, before).bind(u"id2"_s, rowid);
            if (!q.exec()) grobalsForm->error_db(tableFile(desc_.scratchTable));
        } else {
            db::Query q(database, u"update %1 SET %2=(select %2 from %1 where rowid=:id1) where %3=:id2"_s.arg(
                                      desc_.scratchTable, field, desc_.goodsField));
            q.bind(u"id1"_s, rowid).bind(u"id2"_s, code);
            if (!q.exec()) grobalsForm->error_db(tableFile(desc_.scratchTable));
        }
    }
    if (desc_.lineRules && !desc_.lineRules->cellChanged(database, rowid, field))
        grobalsForm->error_db(tableFile(desc_.scratchTable));
    if (desc_.afterCellChange) desc_.afterCellChange(*this, rowid, field);
    refreshLines();
    setCurrentLine(row);
    All_money11();
}

bool DocumentEntryForm::recomputeKeptAmounts(LineRules::Event event, const db::RowidSet& lines) {
    if (!desc_.lineRules || !desc_.lineRules->recomputes(event)) return true;
    const LineRules& rules = *desc_.lineRules;
    db::Database& database = *scratch_.database();
    bool ok;
    switch (event) {
    case LineRules::Event::Pick: ok = rules.recomputeGoodsOf(database, lines); break;
    case LineRules::Event::Scan: ok = rules.recomputeLines(database, lines); break;
    default: ok = rules.recompute(database); break;
    }
    if (!ok) grobalsForm->error_db(tableFile(desc_.scratchTable));
    return ok;
}

// ---------------------------------------------------------------------------------------------------------
// Partner and pick boxes

void DocumentEntryForm::partnerEditKeyPress() {
    db::Database* database = aliasDatabase(kVaxol);
    if (!database || desc_.partner.masterTable.isEmpty()) return;
    db::Query q(*database, u"select %1 from %2 where %3=:id1 order by rowid limit 1"_s.arg(
                               desc_.partner.nameField, desc_.partner.masterTable, desc_.partner.codeField));
    q.bind(u"id1"_s, TgrobalsForm::toUpperAscii(partnerName()));
    if (!q.exec()) {
        grobalsForm->error_db(desc_.partner.masterTable);
        return;
    }
    if (!q.eof()) partnerEdit_->setText(q.value(0).asString());
}

void DocumentEntryForm::selePartnerClick() {
    if (!desc_.partner.pick || !desc_.partner.pick(this)) return;
    const os::SideFileLine first = os::readSideFileFirstLine(QLatin1String(os::kCodeFile));
    if (!first.ok() || first.line.isEmpty()) return;
    db::Database* database = aliasDatabase(kVaxol);
    if (!database) return;
    db::Query q(*database, u"select %1 from %2 where substr(%3,1,length(:id1))=:id1 order by rowid limit 1"_s.arg(
                               desc_.partner.nameField, desc_.partner.masterTable, desc_.partner.codeField));
    q.bind(u"id1"_s, first.line);
    if (!q.exec()) {
        grobalsForm->error_db(desc_.partner.masterTable);
        return;
    }
    if (!q.eof()) partnerEdit_->setText(q.value(0).asString());
}

void DocumentEntryForm::departmentBoxEnter() { pickbox::refill(departmentBox, departmentTable_, u"department"_s); }

void DocumentEntryForm::storeBoxEnter() { pickbox::refill(storeBox, ckTable_, u"storename"_s); }

void DocumentEntryForm::name1BoxEnter() {
    if (department().isEmpty()) return;
    db::Database* database = aliasDatabase(kVaxol);
    if (!database) return;
    db::Query q(*database, u"select name from name where department=:id1 order by rowid"_s);
    q.bind(u"id1"_s, department());
    if (!q.exec()) {
        grobalsForm->error_db(u"name"_s);
        return;
    }
    QStringList items;
    const QString text = person();
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) {
        const QString n = q.value(0).asString();
        if (text.isEmpty() || n.contains(text)) items << n;
    }
    if (q.failed()) {
        grobalsForm->error_db(u"name"_s);
        return;
    }
    pickbox::setItems(name1Box, items);
}

// ---------------------------------------------------------------------------------------------------------
// Query form, printing, files, help, closing

void DocumentEntryForm::seek_cxBitBtnClick() {
    if (desc_.queryFormKey.isEmpty()) return;
    // The operator's rights on the query, as its launcher tests them.
    launchers::Command query;
    query.rule = launchers::Rule::Key;
    query.key = desc_.queryFormKey;
    query.formKey = desc_.queryFormKey;
    query.refusal = u"对不起,你无权使用"_s;
    launchers::run(query, this);
}

void DocumentEntryForm::printButtonClick(int which) {
    if (which < 0 || which >= int(desc_.printButtons.size())) return;
    DBGrid1->commitEditing();
    const PrintButton& b = desc_.printButtons[size_t(which)];
    if (lineCount() == 0) {
        ui::Dialogs::current().inform(b.nothingToPrint.isEmpty() ? desc_.texts.nothingToPrint : b.nothingToPrint);
        return;
    }
    if (!hasPrintRoutine(b.printForm)) return;
    QPushButton* save = button(u"okBitBtn"_s);
    // A saved document that stays editable (an open order) is saved again, so that the paper shows what is saved.
    const auto editable = [this] { return desc_.savedEditable && desc_.savedEditable(*header_); };
    if (b.savesFirst && state_ == State::Entry && save && save->isEnabled()) {
        // Printed means stored: only a document the save accepts, a number stored already refused as the
        // save refuses it.
        if (!cansave1()) return;
        if (saveAsOneAction(false) != SaveOutcome::Saved) return;
        reopenShared(linesObject_);
        reopenShared(header_);
        const bool located = locateHeader(number());
        if (!located) grobalsForm->error_db(tableFile(desc_.headerTable()));
        else shownSaved_ = number();
        setState(located && editable() ? State::Entry : State::Saved);
    }
    if (b.paperHeightMm > 0) TgrobalsForm::SetPaperHeight(b.paperHeightMm);
    const PrintRoutine routine = printRoutines().value(b.printForm);
    routine(*this);
}

void DocumentEntryForm::out_dataBitBtnClick() {
    DBGrid1->commitEditing();
    const std::optional<std::vector<LineValues>> shown = lines();
    if (!shown) return;  // told
    if (std::ranges::all_of(*shown, [this](const LineValues& line) { return line.text(desc_.goodsField).isEmpty(); })) {
        ui::Dialogs::current().inform(desc_.texts.nothingToExport);
        return;
    }
    csv::Format format;
    format.keyTitle = desc_.csvKeyTitle;
    for (const LineCsvColumn& c : desc_.csvColumns) format.columns.push_back({c.title, c.field});
    QList<QStringList> rows;
    for (const LineValues& line : *shown) {
        QStringList values;
        for (const LineCsvColumn& c : desc_.csvColumns) values << csv::valueText(line.value(c.field));
        rows << values;
    }
    // A cancelled dialog says nothing, a file not written says why: done only once the file is written.
    if (csv::exportRows(format, rows).written() && !desc_.texts.exportDone.isEmpty())
        ui::Dialogs::current().inform(desc_.texts.exportDone);
}

void DocumentEntryForm::in_dataBitBtnClick() {
    if (!linesEditable()) return;
    const auto done = qScopeGuard([this] {
        if (!desc_.texts.importDone.isEmpty()) ui::Dialogs::current().inform(desc_.texts.importDone);
    });
    csv::Format format;
    format.keyTitle = desc_.csvKeyTitle;
    for (const LineCsvColumn& c : desc_.csvColumns) format.columns.push_back({c.title, c.field});
    std::vector<QList<QPair<QString, QVariant>>> imported;
    QSet<QString> goodsCame;
    const csv::ImportResult result = csv::importFile(format, [&](const QStringList& values) {
        QList<QPair<QString, QVariant>> row{{desc_.numberField, number()}};
        for (size_t i = 0; i < desc_.csvColumns.size(); ++i) {
            const LineCsvColumn& c = desc_.csvColumns[i];
            const QString text = values.value(int(i));
            if (c.field.compare(desc_.goodsField, Qt::CaseInsensitive) == 0) {
                if (text.isEmpty() || (desc_.csvGoodsOnce && goodsCame.contains(text))) return csv::RowOutcome::PassedOver;
                goodsCame.insert(text);
            }
            QVariant v = text;
            if (c.number) {
                if (text.trimmed().isEmpty()) v = c.whenEmpty;
                else if (TgrobalsForm::isfloat(text)) v = text.trimmed().toDouble();
                else return csv::RowOutcome::Failed;
            }
            row << qMakePair(c.field, v);
        }
        imported.push_back(std::move(row));
        return csv::RowOutcome::Saved;
    });
    // A cancelled dialog, a refused or unreadable file: the lines shown stay.
    if (!result.completed()) return;
    const OneAction action(scratch_.database());
    emptyLines();
    for (const auto& row : imported) {
        if (!insertRow(*scratch_.database(), desc_.scratchTable, row)) {
            grobalsForm->error_db(tableFile(desc_.scratchTable));
            break;
        }
    }
    (void)recomputeKeptAmounts(LineRules::Event::Import, {});
    linesImported();
    refreshLinesAndTotals();
}

void DocumentEntryForm::helpBitBtnClick() { TremarksForm::openModal(); }

void DocumentEntryForm::quitBitBtnClick() { close(); }

void DocumentEntryForm::FormClose() {
    const OneAction action(scratch_.database());
    closing();
    for (const QString& table : desc_.emptiedOnClose) {
        if (table.compare(desc_.scratchTable, Qt::CaseInsensitive) == 0) {
            // A table that cannot be emptied is told by db_clear; the form closes all the same.
            (void)grobalsForm->db_clear(scratch_, desc_.scratchTable);
            model_->refresh();
        } else {
            db::Table other;
            other.setDatabase(aliasDatabase(kVaxolTemp));
            (void)grobalsForm->db_clear(other, table);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------

bool DocumentEntryForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == txm_codeEdit && desc_.barcodeOnEachChange) txm_codeEditChange();
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == partnerEdit_ &&
               desc_.partnerPickOnDoubleClick) {
        selePartnerClick();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == partnerEdit_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            partnerEditKeyPress();
        } else if (watched == DBGrid1 && key->key() == Qt::Key_Delete && desc_.keyboardLineDelete &&
                   linesEditable() && !DBGrid1->editing()) {
            const int row = currentLine();
            if (row >= 0 && ui::Dialogs::current().confirm(desc_.texts.deleteQuestion)) {
                const OneAction action(scratch_.database());
                db::Query q(*scratch_.database(), u"delete from %1 where rowid=:id1"_s.arg(desc_.scratchTable));
                q.bind(u"id1"_s, model_->rowidAt(row));
                if (!q.exec()) grobalsForm->error_db(tableFile(desc_.scratchTable));
                refreshLinesAndTotals();
            }
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

}  // namespace frames
