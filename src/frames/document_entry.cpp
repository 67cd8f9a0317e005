/*
 * Builds an entry form for one kind of document from its EntryDescriptor and ties the controls to
 * the document's lines in a scratch table. The constructor sets up the table objects first,
 * because buildForm hands scratch_ to the grid's model; the widgets are registered by name in
 * controls_, where later steps look them up. setState then decides which buttons and edits are
 * open. A close passes through CloseQuestion before FormClose empties the scratch tables. Header
 * fields share one running slot counter, so fields added later continue the same grid.
 */
#include "frames/document_entry.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/pick_box.h"
#include "core/tremarksform.h"
#include "frames/document_entry_grid.h"
#include "frames/document_entry_shared.h"
#include "platform/ui/date_box.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enter_moves_on.h"
#include "platform/ui/input_methods.h"
#include "platform/ui/widgets.h"
#include "platform/ui/width_limit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace frames {

using namespace entry_shared;

// ---------------------------------------------------------------------------------------------------------

namespace {

// Puts a label and its field into the next free pair of grid columns and advances `slot`, which
// belongs to the caller. With 3 pairs per row, slot 4 gives row 1 and column 2: the label goes to
// column 2, the field to column 3, and slot becomes 5.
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

// Three label and field pairs make a grid six columns wide. buildForm and addHeaderField both
// place by this number, so they have to keep using the same one.
constexpr int kPairsPerRow = 3;

// Asks `mayClose` before the form it watches closes (by close(), or its window frame): a close it refuses is
// ignored, and the form stays as it was.
class CloseQuestion : public QObject {
public:
    // The form is the parent, so the filter is deleted together with it and needs no owner of its
    // own. eventFilter also relies on parent() being the watched form.
    CloseQuestion(QWidget* form, std::function<bool()> mayClose) : QObject(form), mayClose_(std::move(mayClose)) {
        form->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The order of the tests matters: mayClose_ may put a question to the operator, so it is
        // reached only for a close event of the form itself. Returning false lets the event go on
        // to the form.
        if (event->type() != QEvent::Close || watched != parent() || mayClose_()) return false;
        // Returning true alone would keep the event from the form but leave it accepted, and
        // close() would then count as granted. ignore() is what tells Qt that the close was
        // refused.
        event->ignore();
        return true;
    }

private:
    std::function<bool()> mayClose_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction

DocumentEntryForm::DocumentEntryForm(EntryDescriptor descriptor, QWidget* parent)
    : ui::Form(parent), desc_(std::move(descriptor)) {
    Q_ASSERT(!desc_.buttons.empty());  // a kind gives at least the frame's own (standardEntryButtons)
    Q_ASSERT(desc_.kind);
    Q_ASSERT(std::ranges::all_of(desc_.kindChoices, [](const KindChoice& k) { return k.kind != nullptr; }));
    if (!desc_.lineRules) {
        // A kind that keeps no amounts: rules that recompute nothing.
        desc_.lineRules.emplace();
        desc_.lineRules->scratchTable = desc_.scratchTable;
    }
    // The line rules and the form must work on the same scratch table. Letter case is left out of
    // the comparison, as it is in FormClose.
    Q_ASSERT(desc_.lineRules->scratchTable.compare(desc_.scratchTable, Qt::CaseInsensitive) == 0);
    // Agrees with the radio button buildForm checks first. It has to be set before that, since the
    // toggled handler compares against kindChoice_ to see whether the kind really changes.
    if (!desc_.kindChoices.empty()) kindChoice_ = 0;
    // Runs parallel to desc_.totals, and so to totalEdits_: index i means the same total in all
    // three.
    totals_.assign(desc_.totals.size(), 0.0);
    db::Database* vaxol = TgrobalsForm::vaxol();
    scratch_.setDatabase(desc_.scratchDatabase(nullptr));
    scratch_.setTableName(desc_.scratchTable);
    // Comes after scratch_ has been given its database, because the lines engine is built on that
    // same connection.
    lines_ = std::make_unique<kinds::DraftLines>(draftKind(), scratch_.database());
    // A kind may lend its own table object, which stays the kind's property. Otherwise the form
    // makes one and owns it through ownHeader_; header_ is a plain pointer in both cases and must
    // not be deleted.
    header_ = desc_.headerTableObject;
    if (!header_) {
        ownHeader_ = std::make_unique<db::Table>();
        ownHeader_->setDatabase(vaxol);
        ownHeader_->setTableName(desc_.headerTable());
        header_ = ownHeader_.get();
    }
    // The same arrangement as for the header: a lent object is used as it is, and ownLines_ is
    // filled only when none was given.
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
    // FormClose hangs on finished, not on the close event. A close that CloseQuestion turns down
    // does not reach the dialog, so the scratch tables keep their lines.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    // 退出 and the window frame: a new document the clerk typed into is given up only when the clerk says so.
    new CloseQuestion(this, [this] {
        // The tests run from left to right and stop at the first that settles it: a form that is
        // not visible, or one without unsaved entries, closes without a question.
        return !isVisible() || !unsavedEntryShown() ||
               ui::Dialogs::current().confirm(u"本单尚未存盘，退出将放弃本单，确定吗?"_s);
    });
}

DocumentEntryForm::~DocumentEntryForm() = default;

// Registers a control under its name, with the last one registered winning. A kind may thus
// replace a standard control: the old widget's entry leaves fields_, so that list does not go on
// serving a control the name no longer leads to.
void DocumentEntryForm::keepControl(const QString& name, QWidget* control) {
    if (QWidget* before = controls_.value(name); before && before != control)
        std::erase_if(fields_, [before](const FieldControl& f) { return f.widget == before; });
    controls_.insert(name, control);
    // Widgets FieldControl::of does not recognise are kept by name only. The search by widget
    // keeps a control registered twice from standing twice in fields_.
    if (const std::optional<FieldControl> f = FieldControl::of(control);
        f && std::none_of(fields_.begin(), fields_.end(), [control](const FieldControl& k) { return k.widget == control; }))
        fields_.push_back(*f);
}

QPushButton* DocumentEntryForm::makeButton(QHBoxLayout* row, const QString& name, const QString& caption,
                                           std::function<void(DocumentEntryForm&)> handler) {
    QPushButton* b = ui::makeButton(this, name, caption);
    // In a dialog, Enter would otherwise press an auto-default button, while here Enter moves
    // through the header fields and completes a bar code.
    b->setAutoDefault(false);
    row->addWidget(b);
    keepControl(name, b);
    if (handler) connect(b, &QPushButton::clicked, this, [this, handler] { handler(*this); });
    return b;
}

// Gives the default button table for a descriptor, which a kind can change before the form is
// built. The order of the entries is the order on screen within each row, because buildForm
// appends them one after another.
std::vector<EntryButton> standardEntryButtons(const EntryDescriptor& d) {
    using F = DocumentEntryForm;
    using R = EntryButton::Row;
    // Turns a member function without arguments into a handler that takes the form. The table can
    // therefore be made before there is a form; makeButton supplies the form at the click.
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
    // The index is captured by value, so each handler keeps its own number: with two print buttons
    // the first calls printButtonClick(0) and the second printButtonClick(1).
    for (size_t i = 0; i < d.printButtons.size(); ++i)
        buttons.push_back({d.printButtons[i].control, d.printButtons[i].caption,
                           [i](F& form) { form.printButtonClick(int(i)); }, R::Actions});
    // A kind that lists no CSV columns gets neither button. applyState allows for that by testing
    // the looked-up button for null.
    if (!d.csvColumns.empty()) {
        buttons.push_back({u"out_dataBitBtn"_s, u"导出数据"_s, call(&F::out_dataBitBtnClick), R::Actions});
        buttons.push_back({u"in_dataBitBtn"_s, u"导入数据"_s, call(&F::in_dataBitBtnClick), R::Actions});
    }
    buttons.push_back({u"helpBitBtn"_s, u"帮助"_s, call(&F::helpBitBtnClick), R::Actions});
    buttons.push_back({u"quitBitBtn"_s, u"退出"_s, call(&F::quitBitBtnClick), R::Actions});
    return buttons;
}

// The result points into the vector, so it holds only until the vector grows or is reordered. An
// unknown name gives nullptr.
EntryButton* findButton(std::vector<EntryButton>& buttons, const QString& name) {
    for (EntryButton& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

// Makes the widget for one header field and registers it. The return value is what goes into the
// grid, which for the partner is a whole row and not the edit itself; nullptr means the role has
// no control, and buildForm then uses up no slot.
QWidget* DocumentEntryForm::makeHeaderControl(const HeaderField& field) {
    using R = HeaderField::Role;
    auto remember = [this](QWidget* w, const QString& name) {
        w->setObjectName(name);
        keepControl(name, w);
        return w;
    };
    // A pick box reads its list afresh on entering and again whenever its list opens, so a value picked and
    // deleted since, or one added meanwhile, is what the list offers.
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
        auto* d = new ui::DateBox(this, field.control, field.label);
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
            pickbox::onListed(box, [this] { departmentBoxEnter(); });
        }
        return box;
    }
    case R::Person: {
        QComboBox* box = pickBox(true);
        if (!name1Box) {
            name1Box = box;
            pickbox::onListed(box, [this] { name1BoxEnter(); });
        }
        return box;
    }
    case R::Warehouse: {
        QComboBox* box = pickBox(true);
        // The first warehouse field becomes storeBox and is listed through storeBoxEnter. Later
        // ones leave that member alone and refill themselves, so a transfer with two warehouses
        // keeps the first as storeBox.
        if (!storeBox) {
            storeBox = box;
            pickbox::onListed(box, [this] { storeBoxEnter(); });
        } else {
            // A further warehouse (a transfer's in-warehouse) lists the warehouses too.
            pickbox::onListed(box, [this, box] { pickbox::refill(box, ckTable_, u"storename"_s); });
        }
        return box;
    }
    case R::Choice: {
        QComboBox* box = pickBox(false);
        box->addItems(field.choices);
        // Adding items to an empty box selects the first one. Clearing the index leaves the field
        // blank until a choice is made.
        box->setCurrentIndex(-1);
        return box;
    }
    case R::ListPick: {
        QComboBox* box = pickBox(true);
        auto table = std::make_unique<db::Table>();
        table->setDatabase(TgrobalsForm::vaxol());
        table->setTableName(field.list.first);
        // The lambda below keeps this plain pointer. It stays good while listTables_ grows,
        // because moving a unique_ptr does not move the table it owns.
        db::Table* source = table.get();
        listTables_.push_back(std::move(table));
        pickbox::onListed(box, [box, source, listField = field.list.second] { pickbox::refill(box, *source, listField); });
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
        // The partner edit is registered under the name in desc_.partner, not under field.control.
        // A look-up by the field's own control name finds it only where the two agree.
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
        keepControl(name, w);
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
            // Set before toggled is connected, so checking the first button while building does
            // not call chooseKind on a half-built form.
            radio->setChecked(i == 0);
            row->addWidget(radio);
            kindRadios_ << radio;
            connect(radio, &QRadioButton::toggled, this, [this, i](bool on) {
                // A change of choice fires toggled twice, once for the button going off and once
                // for the one going on. Only the second counts, and choosing the current kind
                // again does nothing.
                if (on && kindChoice_ != int(i)) chooseKind(int(i));
            });
        }
        row->addStretch(1);
        // The header box is already in the layout, so index 0 is needed to put the choices above
        // it.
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
        // Counted only for fields that were really placed, so skipped roles leave no gap. A bar
        // code box in the header and fields from addHeaderField go on from this count.
        ++headerSlot_;
        if (field.role == HeaderField::Role::Number) numberLabel_ = l;
        if (field.role == HeaderField::Role::Date) dateLabel_ = l;
        // For the partner, `w` is the row holding the edit and its button. Enter has to be watched
        // on the edit, which has the focus.
        enterMovesOn << (field.role == HeaderField::Role::Partner ? partnerEdit_ : w);
    }
    Q_ASSERT(CodeEdit && DateTimePicker1 && inputDateTimePicker);  // every kind has number and dates
    // What the operator types fits the column it is stored in (the partner box: the partner's name field).
    // The number is left whole: its length has its own message.
    if (db::Database* database = TgrobalsForm::vaxol()) {
        // Runs after all header controls exist, since it finds them by name. The partner is tested
        // first because its text is measured against the master table's name field, while the
        // others are measured against the header table's column.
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

    // Made for every kind, even one without bar code entry, because applyState uses it without a
    // null test. Such a kind merely has it hidden.
    txm_codeEdit = new QLineEdit(this);
    remember(txm_codeEdit, u"txm_codeEdit"_s);
    txm_codeEdit->setToolTip(u"可以按关键字查找"_s);
    if (desc_.barcodeEntry) {
        txm_codeEdit->installEventFilter(this);  // a kind's own filter sees the field's events
        // A code is complete at Enter (a scanner's terminator) and only then looked up: typed or scanned key by
        // key, a short code that begins a longer one is never taken for it.
        connect(txm_codeEdit, &QLineEdit::returnPressed, this, [this] { txm_codeEditChange(); });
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
    // An edit in the grid is handed to lineEdited with the row's id and field name, so the form,
    // not the model, decides what becomes of the value.
    model_->setEdited(
        [this](qint64 rowid, const QString& field, const QVariant& value) { return lineEdited(rowid, field, value); });
    DBGrid1->setModel(model_.get());
    const int charWidth = DBGrid1->fontMetrics().averageCharWidth();
    for (size_t i = 0; i < desc_.columns.size(); ++i) {
        // A width of zero or less counts as 10 characters. With an average character of 7 pixels
        // that gives 10 * 7 + 12 = 82 pixels.
        int chars = desc_.columns[i].displayWidth;
        if (chars <= 0) chars = 10;
        DBGrid1->setColumnWidth(int(i), chars * charWidth + 12);
    }
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // DBGrid1DblClick takes no row and works on the current line, so the clicked row has to be
        // made current first.
        setCurrentLine(index.row());
        DBGrid1DblClick();
    });
    // Has to follow setModel, which gives the view a new selection model; a connection made
    // earlier would be to the old one.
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
    // Remembered for addButton, which relies on the stretch added next being the last item of this
    // row.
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
    // The footer is built even when it is not shown, so signer, operatorLabel_ and now_date are
    // valid pointers for every kind.
    if (!desc_.footer) footerBox->hide();

    resize(1024, 640);
}

// A field without an object name is placed but not registered: all nameless fields would share the
// one empty key and push each other out.
void DocumentEntryForm::addHeaderField(const QString& label, QWidget* field) {
    if (!field->objectName().isEmpty()) keepControl(field->objectName(), field);
    labelled(headerGrid_, headerSlot_, kPairsPerRow, label, field);
}

// The name is set before addHeaderField is called, because that is where the box is registered
// under it. Filling the list is left to the caller.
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
    keepControl(name, b);
    // The last item is the stretch, so the button goes just before it and stays beside the others.
    // With 8 buttons and the stretch, count() is 9 and the new button takes index 8.
    kindButtons_->insertWidget(kindButtons_->count() - 1, b);
    return b;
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
    // A kind may have left any of these buttons out of its table, hence the null test. Besides the
    // Entry state they need the operator's entry right.
    for (const char* name : {"okBitBtn", "addBitBtn", "deleteBitBtn"})
        if (QPushButton* b = button(QLatin1String(name))) b->setEnabled(entry && entryRight_);
    // Off for a stored document or one of another kind, whatever the rights. In other states a
    // DiscardOnly kind has it on, and the remaining kinds need both the Entry state and the entry
    // right.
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
// Query form, help, closing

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

void DocumentEntryForm::helpBitBtnClick() { TremarksForm::openModal(); }

// Goes through close() so that the unsaved-entry question is asked here just as for the window
// frame.
void DocumentEntryForm::quitBitBtnClick() { close(); }

void DocumentEntryForm::FormClose() {
    kinds::OneAction action(scratch_.database());
    // Runs before the tables are emptied, so a kind's own closing work still finds the lines
    // there.
    closing();
    // A table that cannot be emptied is told; the form closes all the same.
    bool ok = true;
    for (const QString& table : desc_.emptiedOnClose) {
        if (table.compare(desc_.scratchTable, Qt::CaseInsensitive) == 0) {
            // The call stands to the left of `&& ok` on purpose: the other way round, one failure
            // would short-circuit the emptying of the tables after it.
            ok = emptyLines() && ok;
        } else {
            // Another table of the form's lines (a settlement's view of one document), by an engine of its own.
            kinds::DraftKind other;
            other.scratchTable = table;
            // A temporary engine does the work and is gone after the statement; just its outcome
            // is kept. A failure that names a table is shown at once, and any failure clears `ok`
            // for endAction.
            const kinds::DraftOutcome emptied = kinds::DraftLines(std::move(other), TgrobalsForm::vaxolTemp()).clear();
            if (!emptied.done() && !emptied.failedTable.isEmpty()) grobalsForm->error_db(emptied.failedTable);
            ok = emptied.done() && ok;
        }
    }
    endAction(action, ok);
}

// ---------------------------------------------------------------------------------------------------------

bool DocumentEntryForm::eventFilter(QObject* watched, QEvent* event) {
    // The double click is not consumed: after the partner choice it still goes on to the base
    // filter, as does Enter below.
    if (event->type() == QEvent::MouseButtonDblClick && watched == partnerEdit_ && desc_.partnerPickOnDoubleClick) {
        selePartnerClick();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == partnerEdit_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Since the event is passed on afterwards, the look-up has run by the time the
            // Enter-moves-on filter can shift the focus.
            partnerEditKeyPress();
        } else if (watched == DBGrid1 && key->key() == Qt::Key_Delete && desc_.keyboardLineDelete &&
                   linesEditable() && !DBGrid1->editing()) {
            if (currentLine() >= 0 && ui::Dialogs::current().confirm(desc_.texts.deleteQuestion)) {
                (void)deleteCurrentLine();  // a failure is told
            }
            // The key is used up even when there is no current line or the operator says no, so
            // the grid does not act on it as well.
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

}  // namespace frames
