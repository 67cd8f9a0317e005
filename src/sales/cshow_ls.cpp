/*
 * Runs a counter sale on the shared document entry form: a descriptor supplies the fields, checks,
 * numbering and hooks, and the form adds editors for the current line, the change, a checkout
 * panel and the receipt. A scan or a typed figure goes to a draft line, and the grid's signals
 * bring that line back into the editors. Two flags keep this from running in a circle:
 * showingLine_ marks text the form writes itself, typingLine_ a figure on its way to the line.
 * Hooks before and after an action hide the checkout and reset or restore the editors.
 */
#include "sales/cshow_ls.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/quantity.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "kinds/numbering.h"
#include "kinds/sales_money.h"
#include "masters/twzdmselform3.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/input_methods.h"
#include "platform/ui/width_limit.h"
#include "sales/cshow.h"
#include "masters/customers.h"
#include "sales/sales_lines.h"

#include <QFrame>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;
using frames::DocumentEntryForm;
using frames::EntryDescriptor;
using frames::HeaderField;
using kinds::LineValues;

namespace {

const QString kScratch = u"show1"_s;
const QString kSubtotal = u"all_moneyEdit"_s;


// Gives null for a form of another class, and also while the base constructor runs, because the
// object is not yet a Tshow_lsForm then. The descriptor's hooks test the result for that reason.
Tshow_lsForm* till(DocumentEntryForm& form) { return qobject_cast<Tshow_lsForm*>(&form); }

// A number typed into a line control; nothing for an empty text or one that is no number.
std::optional<double> typedNumber(const QLineEdit* edit) {
    const QString text = edit ? edit->text().trimmed() : QString();
    if (!TgrobalsForm::isfloat(text)) return std::nullopt;
    return text.toDouble();
}

QString numberText(const std::optional<double>& value) { return generalNumber(value.value_or(0)); }

}  // namespace

// The constructor hands this descriptor to the base class before the form's own members exist. The
// hooks therefore capture nothing and reach the till through the form they are given.
EntryDescriptor Tshow_lsForm::entryDescriptor() {
    EntryDescriptor d;
    d.instanceName = u"show_lsForm"_s;
    d.caption = u"前台零售"_s;
    d.kind = &documentKind(DocumentKindId::ShowLs);
    d.scratchTable = kScratch;
    d.numbering.prefix = [](DocumentEntryForm& f) { return till(f) ? till(f)->tillPrefix() : QString(); };
    d.numbering.first = [](DocumentEntryForm& f, const QDate& day) {
        return till(f) ? till(f)->proposedNumber(day) : QString();
    };
    d.numbering.next = [](DocumentEntryForm& f) { return till(f) ? till(f)->proposedNumber(f.documentDate()) : QString(); };
    // Without the data module the table objects keep their defaults and the rest of the descriptor
    // is still built.
    if (dm1) {
        d.headerTableObject = &dm1->show_nameTable;
        d.linesTableObject = &dm1->show_allTable;
        d.sharedTables = {&dm1->nameTable, &dm1->baseTable, &dm1->xfdmTable, &dm1->sfkTable, &dm1->userunitTable};
    }

    d.partner = customerPartner();
    using R = HeaderField::Role;
    constexpr bool kept = true;  // the till's set-up, left by clearing the header
    // A field marked as kept outlives the clearing of the header. The card is marked too, yet
    // newDocumentBegun() empties it by hand, so for a new slip the mark alone does not decide.
    d.headerFields = {
        {u"date1"_s, u"DateTimePicker1"_s, u"销售日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"table1"_s, u"tableEdit"_s, u"收款台编号"_s, R::Text, {}, 0, {}, kept},
        {u"code"_s, u"codeEdit"_s, u"单号"_s, R::Number},
        {u"sk_lx"_s, u"sfk_lxBox"_s, u"收款类型"_s, R::ListPick, {}, 0, {u"base"_s, u"sk_type"_s}},
        {u"sfk"_s, u"sfkBox"_s, u"收款方式"_s, R::ListPick, {}, 0, {u"sfk"_s, u"sfk_name"_s}},
        {u"sk_source"_s, u"sfk_sourceBox"_s, u"收款来源"_s, R::ListPick, {}, 0, {u"sfk"_s, u"bank_name"_s}},
        {u"department"_s, u"departmentBox"_s, u"销售部门"_s, R::Department},
        {u"store"_s, u"storeBox"_s, u"出仓仓库"_s, R::Warehouse},
        {u"name1"_s, u"name1Box"_s, u"业务员"_s, R::Person, {}, 0, {}, kept},
        {u"xfdm"_s, d.partner.control, u"客户"_s, R::Partner},
        {{}, u"cardEdit"_s, u"卡号"_s, R::Text, {}, 0, {}, kept},
        {u"explain"_s, u"ExplainEdit"_s, u"备注"_s, R::Text, {}, 0, {}, kept},
        {u"input_name"_s, {}, {}, R::EntryPerson},
        {u"sk_name"_s, {}, {}, R::EntryPerson},
        {u"wz_money"_s, {}, {}, R::Total, {}, 0},
        {u"type1"_s, {}, {}, R::TypeWord},
    };
    d.barcodeInHeader = false;

    d.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14}, {u"Wz_name"_s, u"商品名称"_s, 16}, {u"Wz_num"_s, u"数量"_s, 8},
        {u"Wz_price"_s, u"价格"_s, 9},     {u"Rate"_s, u"折扣(%)"_s, 8},      {u"Wz_money"_s, u"折扣后金额"_s, 11},
    };
    d.blankLine = {{u"Rate"_s, 100.0}};
    d.keptWithGoodsOnly = {u"Wz_price"_s, u"Rate"_s};
    d.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::SalesPrices);
    };
    d.lineRules = salesSlipLineRules(kScratch);
    d.memberDiscount = true;
    d.goodsDialog = [] { return static_cast<QDialog*>(wzdmselForm3); };
    d.addLine = EntryDescriptor::AddLine::Always;

    // Its lines are stored as the sales slip's, in the tables they share.
    d.savedLineColumns = TshowForm::entryDescriptor().savedLineColumns;
    d.totals = {{kSubtotal, u"小计"_s, kinds::amounts::salesAfterDiscount}};
    namespace checks = kinds::checks;
    d.headerChecks = {
        checks::numberEmpty(u"销售单号不能为空"_s),
        checks::numberSaved(checks::NumberMatch::EqualIgnoringCase, u"此销售单号已经存在，不能存盘"_s),
        checks::departmentEmpty(u"销售部门不能为空"_s),
        checks::warehouseEmpty(u"出仓仓库不能为空"_s),
        checks::partnerEmpty(u"客户不能为空"_s),
        checks::notEmpty(u"sfk_lxBox"_s, u"收款类型空，不能存盘"_s),
        checks::notEmpty(u"sfkBox"_s, u"收款方式空，不能存盘"_s),
        checks::notEmpty(u"sfk_sourceBox"_s, u"收款来源空，不能存盘"_s),
        checks::notEmpty(u"tableEdit"_s, u"收款台编号空，不能存盘"_s),
    };
    // A number of till 7 such as "ls007-0001" meets both rules: it has ten characters and ends in
    // four digits. A number typed by hand has to meet them as well.
    d.furtherChecks = {
        checks::numberLength(5, 0, u"销售单号长度必须大于4位"_s),
        checks::numberLastFourDigits(u"销售单号最后4位必须为数字"_s),
    };
    d.dayClearsHeader = false;
    // The receipt takes its lines from the save itself, but receipt() reads subtotal, received and
    // change from the controls. Those must still show this sale when the hook runs, so nothing may
    // reset them earlier.
    d.afterSave = [](DocumentEntryForm& f, const kinds::SavedDocument&, const std::vector<LineValues>& lines) {
        if (Tshow_lsForm* t = till(f)) t->p_show(lines);
    };
    // What the receipt prints of a line: its name, its quantity and its amount by the slip's money rule.
    d.afterSaveFields = {u"Wz_name"_s, u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s};
    d.deleteMode = EntryDescriptor::DeleteMode::DeleteSaved;
    d.emptiedOnClose = {kScratch};

    // The standard set is built from the descriptor as filled so far, then two buttons are taken
    // out and "打印" is put in.
    d.buttons = frames::standardEntryButtons(d);
    std::erase_if(d.buttons, [](const frames::EntryButton& b) {
        return b.name == u"seek_cxBitBtn"_s || b.name == u"helpBitBtn"_s;
    });
    // Looked up after the erasure, which would have invalidated an iterator taken before it.
    // Should there be no quit button, the print button goes to the end.
    const auto quit = std::ranges::find_if(d.buttons, [](const frames::EntryButton& b) { return b.name == u"quitBitBtn"_s; });
    d.buttons.insert(quit, {u"printBitBtn"_s, u"打印"_s, [](DocumentEntryForm& f) {
                                if (Tshow_lsForm* t = till(f)) t->printBitBtnClick();
                            }});
    // The checkout hidden as an action begins; the line controls follow what it did.
    d.beforeAction = [](DocumentEntryForm& f, frames::ActionOutcome::Action action) {
        if (Tshow_lsForm* t = till(f)) t->actionBegun(action);
    };
    d.afterAction = [](DocumentEntryForm& f, const frames::ActionOutcome& outcome) {
        if (Tshow_lsForm* t = till(f)) t->actionEnded(outcome);
    };

    d.texts.noDocuments = u"没有零售单"_s;
    d.texts.emptyNumber = u"销售单号不能为空"_s;
    d.texts.notFound = u"没有你要查找的销售单"_s;
    return d;
}

void Tshow_lsForm::registerLauncher() {
    launchers::registerFormClass<Tshow_lsForm>(documentKind(DocumentKindId::ShowLs).key);
}

Tshow_lsForm::Tshow_lsForm(QWidget* parent) : DocumentEntryForm(entryDescriptor(), parent) {
    tableEdit = lineEdit(u"tableEdit"_s);
    cardEdit = lineEdit(u"cardEdit"_s);
    txm_codeEdit = lineEdit(u"txm_codeEdit"_s);
    Q_ASSERT(tableEdit && cardEdit && txm_codeEdit);
    // Too long a till number is told, not cut while typed.
    ui::limitToGbkWidth(tableEdit, 0);
    ui::InputMethods::switchOff(tableEdit);
    ui::InputMethods::switchOff(cardEdit);
    connect(tableEdit, &QLineEdit::textChanged, this, &Tshow_lsForm::tableEditChange);
    connect(cardEdit, &QLineEdit::textChanged, this, &Tshow_lsForm::cardEditChange);
    // Has to come before the signals are connected and before editfirst1(): recomputeChange() uses
    // the received and change fields without a null check, and both are created in here.
    buildLineControls();
    // The line controls follow the line the cashier stands on: a click on a cell shows it with received and
    // change "0"; whatever else moves the current line or changes the lines (a pick, a figure typed into the
    // grid, a deletion) shows it as it is now.
    QTableView* grid = gridView();
    connect(grid, &QAbstractItemView::clicked, this, &Tshow_lsForm::dbgridtoedit);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &Tshow_lsForm::followCurrentLine);
    QAbstractItemModel* lines = grid->model();
    connect(lines, &QAbstractItemModel::dataChanged, this, &Tshow_lsForm::followCurrentLine);
    connect(lines, &QAbstractItemModel::rowsRemoved, this, &Tshow_lsForm::followCurrentLine);
    connect(lines, &QAbstractItemModel::modelReset, this, &Tshow_lsForm::followCurrentLine);
    for (QWidget* w : std::initializer_list<QWidget*>{cardEdit, txm_codeEdit, button(u"okBitBtn"_s)}) w->installEventFilter(this);
    setCancelButton(button(u"deleteBitBtn"_s));  // Esc deletes the current line
    editfirst1();
}

Tshow_lsForm::~Tshow_lsForm() = default;

// Creates the editors from a table and files them in lineControls_ under their object names. Those
// names are the keys used by setLineControl(), the arithmetic and the keyboard flow, so a renamed
// control has to be renamed in all of them.
void Tshow_lsForm::buildLineControls() {
    linePanel_ = new QWidget(this);
    linePanel_->setObjectName(u"linePanel"_s);
    auto* grid = new QGridLayout(linePanel_);
    grid->setContentsMargins(6, 0, 0, 0);
    struct LineControl {
        const char* name;
        const char* label;
        bool readOnly;
        void (Tshow_lsForm::*changed)();
    };
    const LineControl controls[] = {
        {"txm_codeEdit", "条形码扫描", false, nullptr},
        {"wz_nameEdit", "商品名称", true, nullptr},
        {"wz_numEdit", "数量", false, &Tshow_lsForm::wz_numEditChange},
        {"wz_priceEdit", "单价", false, &Tshow_lsForm::wz_priceEditChange},
        {"show_rateEdit", "折扣", false, &Tshow_lsForm::show_rateEditChange},
        {"moneyEdit", "金额", true, nullptr},
        {"sk_moneyEdit", "实收金额", false, &Tshow_lsForm::sk_moneyEditChange},
        {"rest_moneyEdit", "找零", true, nullptr},
    };
    int row = 0;
    for (const LineControl& c : controls) {
        const QString name = QString::fromLatin1(c.name);
        // The barcode field already exists on the base form; adding it to this grid moves it into
        // the panel, so a search of the panel's children finds it as well.
        QLineEdit* edit = name == u"txm_codeEdit"_s ? txm_codeEdit : new QLineEdit(linePanel_);
        edit->setObjectName(name);
        edit->setReadOnly(c.readOnly);
        edit->setMinimumWidth(160);
        if (c.changed) connect(edit, &QLineEdit::textChanged, this, c.changed);
        // The barcode field is left out because the constructor installs its filter. The read-only
        // fields get none, as the keyboard flow never stops at them.
        if (!c.readOnly && name != u"txm_codeEdit"_s) edit->installEventFilter(this);
        if (name != u"wz_nameEdit"_s) ui::InputMethods::switchOff(edit);
        lineControls_.insert(name, edit);
        if (name == u"sk_moneyEdit"_s) sk_moneyEdit = edit;
        if (name == u"rest_moneyEdit"_s) rest_moneyEdit = edit;
        grid->addWidget(new QLabel(QString::fromUtf8(c.label), linePanel_), row, 0, Qt::AlignRight);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    grid->setRowStretch(row, 1);
    placeBesideLines(linePanel_);

    // The checkout panel covers the lines and their controls with three large captions.
    skPanel = new QFrame(this);
    skPanel->setObjectName(u"skPanel"_s);
    skPanel->setFrameShape(QFrame::Box);
    skPanel->setAutoFillBackground(true);
    // Lets the panel take the focus by Tab or click; eventFilter() answers either by closing it.
    skPanel->setFocusPolicy(Qt::StrongFocus);
    auto* captions = new QVBoxLayout(skPanel);
    for (const char* caption : {"小计：", "实收：", "找零："}) {
        auto* label = new QLabel(QString::fromUtf8(caption), skPanel);
        QFont big = label->font();
        big.setPixelSize(48);
        big.setBold(true);
        label->setFont(big);
        captions->addWidget(label);
    }
    skPanel->installEventFilter(this);
    skPanel->hide();
}

// ---------------------------------------------------------------------------------------------------------
// Till number and slip number

QString Tshow_lsForm::tillPrefix() const {
    // Only one to three digits 0 to 9 make a prefix, padded to three places: "7" gives "ls007-"
    // and "12" gives "ls012-". Anything else gives an empty prefix, with which proposedNumber()
    // proposes nothing. The characters are compared one by one, so digits of other scripts are
    // refused.
    const QString till = tableEdit ? tableEdit->text() : QString();
    if (till.isEmpty() || till.size() > 3) return {};
    for (const QChar c : till)
        if (c < u'0' || c > u'9') return {};
    return u"ls"_s + till.rightJustified(3, u'0') + u"-"_s;
}

// Proposes the slip number for the till and the given day. The result is empty when the till
// number is unusable or no database is open, so callers must accept an empty text.
QString Tshow_lsForm::proposedNumber(const QDate& day) {
    const QString prefix = tillPrefix();
    db::Database* database = TgrobalsForm::vaxol();
    if (prefix.isEmpty() || !database) return {};
    // Every stored number of the till's prefix on that day counts, whatever kind stored it.
    kinds::DayNumbering numbering{documentKind(DocumentKindId::ShowLs).headerTable, u"date1"_s, prefix, 4};
    numbering.ownKindOnly = true;
    return kinds::proposedNumberOfDay(*database, numbering, day);
}

// Runs at every change of the text, so typing "12" proposes a number for till 1 and then for till
// 12. An empty field and a refused text both leave the slip number as it was.
void Tshow_lsForm::tableEditChange() {
    const QString text = tableEdit->text();
    if (text.isEmpty()) return;
    bool digits = true;
    for (const QChar c : text) digits = digits && c >= u'0' && c <= u'9';
    if (!digits) {
        ui::Dialogs::current().inform(kTypeMessage);
        return;
    }
    if (text.size() > 3) {
        ui::Dialogs::current().inform(kTillTooLong);
        return;
    }
    setNumber(proposedNumber(documentDate()));
}

// ---------------------------------------------------------------------------------------------------------
// Scanning

void Tshow_lsForm::txm_codeEditChange() {
    // Clearing the field after a scan changes its text again; the test for an empty text ends such
    // a call at once.
    if (txm_codeEdit->text().isEmpty() || !linesEditable()) return;
    // A sale is scanned only once its header is complete.
    if (!headerPasses()) return;
    bool scanned = false;
    {
        // The scan's own line is shown once it is filled, not at every change of the lines on the way.
        const bool showing = std::exchange(showingLine_, true);
        // The former value is put back, not simply false, so the flag stays correct should this
        // run while the form is already filling its controls.
        scanned = DocumentEntryForm::txm_codeEditChange();
        showingLine_ = showing;
    }
    if (!scanned) {
        followCurrentLine();
        return;  // no goods of that code: the text stays, nothing is said
    }
    // The line is shown first, with the received amount left alone. The change is then worked out
    // again because the scan has altered the subtotal.
    showScannedLine();
    txm_codeEdit->clear();
    recomputeChange();
    txm_codeEdit->setFocus();
}

// ---------------------------------------------------------------------------------------------------------
// The line controls

void Tshow_lsForm::setLineControl(const QString& name, const QString& text) {
    // Text that is already there is not set again, since setText() would move the cursor to the
    // end and drop the undo history. A name not in the map is ignored.
    if (QLineEdit* edit = lineControls_.value(name); edit && edit->text() != text) edit->setText(text);
}

// Returns the line the grid stands on and passes its row number out through rowid. With no current
// line the result is empty and rowid is 0.
std::optional<LineValues> Tshow_lsForm::currentLineValues(qint64& rowid) {
    rowid = 0;
    std::optional<LineValues> line = lineAt(currentLine());
    if (line) rowid = qint64(line->number(u"rowid"_s).value_or(0));
    return line;
}

// Common path of the quantity, price and discount editors. textChanged also fires for text set by
// the program, so without the flag test merely showing a line would write it back. An emptied
// field is left alone, so clearing a figure to retype it does not store a 0 on the way.
void Tshow_lsForm::lineFieldChanged(const QString& control) {
    if (showingLine_) return;
    QLineEdit* edit = lineControls_.value(control);
    if (!edit || edit->text().trimmed().isEmpty()) return;
    if (!typedNumber(edit)) {
        ui::Dialogs::current().inform(kTypeMessage);
        return;
    }
    cacu1();
}

void Tshow_lsForm::cacu1() {
    // Kept as the line keeps it, so the amount shown is the one stored.
    const double num = quantity::rounded(typedNumber(lineControls_.value(u"wz_numEdit"_s)).value_or(0));
    // All three figures are read whichever was typed, because the line takes them together; a
    // blank one counts as 0.
    const double price = typedNumber(lineControls_.value(u"wz_priceEdit"_s)).value_or(0);
    const double rate = typedNumber(lineControls_.value(u"show_rateEdit"_s)).value_or(0);
    const LineValues values({{u"Wz_num"_s, db::Value(num, db::FieldType::Float)},
                             {u"Wz_price"_s, db::Value(price, db::FieldType::Float)},
                             {u"Rate"_s, db::Value(rate, db::FieldType::Float)}});
    const std::optional<double> amount = kinds::salesLineMoney(values);
    // The undiscounted product is tested as well as the final amount, as a low discount rate could
    // bring an oversized product back into range. On refusal neither the amount shown nor the line
    // is touched.
    if (!kinds::moneyInRange(price) || !kinds::moneyInRange(num * price) || !amount || !kinds::moneyInRange(*amount)) {
        ui::Dialogs::current().inform(descriptor().texts.lineOutOfRange);
        return;
    }
    showingLine_ = true;
    setLineControl(u"moneyEdit"_s, numberText(amount));
    showingLine_ = false;
    qint64 rowid = 0;
    const std::optional<LineValues> line = currentLineValues(rowid);
    // A line without goods, or a slip that is locked, gets the amount shown but nothing stored.
    if (line && !line->text(u"Wz_code"_s).isEmpty() && linesEditable()) {
        // Storing the figures makes the grid report a change, which would call followCurrentLine()
        // and replace the half-typed text with the stored number. The flag holds that off until
        // the call returns.
        const bool typing = std::exchange(typingLine_, true);
        // Quantity, price and discount are the current line's; the goods' other lines keep theirs.
        tell(draftLines().setLineFigures(rowid, num, price, rate));
        typingLine_ = typing;
    }
    // Comes after the figures are stored, so that subtotal() can take them in.
    recomputeChange();
}

// Change is received minus subtotal, rounded to four places: 100 received on 87.5 gives 12.5, and
// 50 received gives -37.5. A blank or unreadable received amount counts as 0, so the change is
// then the negative subtotal.
void Tshow_lsForm::recomputeChange() {
    const double received = typedNumber(sk_moneyEdit).value_or(0);
    showingLine_ = true;
    rest_moneyEdit->setText(generalNumber(db::roundHalfEven(received - subtotal(), 4)));
    showingLine_ = false;
}

void Tshow_lsForm::sk_moneyEditChange() {
    if (showingLine_) return;
    const QString text = sk_moneyEdit->text().trimmed();
    // A lone "0" is what the form itself puts here on a reset; like an empty text it leaves the
    // change as it stands.
    if (text.isEmpty() || text == u"0"_s) return;
    if (!typedNumber(sk_moneyEdit)) {
        ui::Dialogs::current().inform(kTypeMessage);
        return;
    }
    recomputeChange();
}

// Looks the card up at every change of the text and fills in the customer who holds it. A card
// nobody holds, as a half-typed one usually is, leaves the customer field unchanged. If several
// customers share a card, the one with the lowest rowid is taken.
void Tshow_lsForm::cardEditChange() {
    const QString card = cardEdit->text();
    db::Database* database = TgrobalsForm::vaxol();
    if (card.isEmpty() || !database) return;
    db::Query q(*database, u"select unitname from xfdm where card=:id1 order by rowid limit 1"_s);
    if (!q.bind(u"id1"_s, database->storedText(u"xfdm"_s, u"card"_s, card)).exec()) {
        grobalsForm->error_db(u"xfdm"_s);
        return;
    }
    if (!q.eof()) lineEdit(descriptor().partner.control)->setText(q.value(0).asString());
}

// Shows the line's stored figures, or the defaults of 0 with a discount of 100 when there is no
// line. The amount comes from the line and is not recalculated. The flag is restored to its former
// value because callers may already have it set.
void Tshow_lsForm::showLineFigures(const std::optional<LineValues>& line) {
    const bool showing = std::exchange(showingLine_, true);
    setLineControl(u"wz_nameEdit"_s, line ? line->text(u"Wz_name"_s) : QString());
    setLineControl(u"wz_numEdit"_s, line ? numberText(line->number(u"Wz_num"_s)) : u"0"_s);
    setLineControl(u"wz_priceEdit"_s, line ? numberText(line->number(u"Wz_price"_s)) : u"0"_s);
    setLineControl(u"show_rateEdit"_s, line ? numberText(line->number(u"Rate"_s)) : u"100"_s);
    setLineControl(u"moneyEdit"_s, line ? numberText(line->number(u"Wz_money"_s)) : u"0"_s);
    showingLine_ = showing;
}

void Tshow_lsForm::followCurrentLine() {
    // Not while the form fills the controls itself, nor while a figure typed into them goes to the line: what
    // the cashier typed stays as typed.
    if (showingLine_ || typingLine_) return;
    qint64 rowid = 0;
    showLineFigures(currentLineValues(rowid));
}

// With no line every editor goes back to its default, the barcode and the received amount
// included, whatever resetMoney says. With a line, resetMoney decides whether received and change
// start again from 0.
std::optional<LineValues> Tshow_lsForm::showLine(bool resetMoney) {
    qint64 rowid = 0;
    std::optional<LineValues> line = currentLineValues(rowid);
    if (!line) {
        editfirst1();
        return line;
    }
    showLineFigures(line);
    showingLine_ = true;
    if (resetMoney) {
        setLineControl(u"sk_moneyEdit"_s, u"0"_s);
        setLineControl(u"rest_moneyEdit"_s, u"0"_s);
    }
    showingLine_ = false;
    return line;
}

// Keeps the received amount, unlike dbgridtoedit(), so that txm_codeEditChange() can work out the
// change from it after each scan.
void Tshow_lsForm::showScannedLine() {
    const std::optional<LineValues> line = showLine(false);
    if (!line) return;
    // A scan names the goods with their specification.
    showingLine_ = true;
    setLineControl(u"wz_nameEdit"_s, line->text(u"Wz_name"_s) + u" "_s + line->text(u"Wz_type"_s));
    showingLine_ = false;
}

void Tshow_lsForm::dbgridtoedit() { showLine(true); }

void Tshow_lsForm::lineAdded() {
    dbgridtoedit();
    txm_codeEdit->setFocus();
}

// Puts the editors at their defaults with the flag set, so the resulting text changes neither
// write to a line nor recalculate the change.
void Tshow_lsForm::editfirst1() {
    showingLine_ = true;
    const std::pair<const char*, const char*> defaults[] = {
        {"txm_codeEdit", ""}, {"wz_nameEdit", ""}, {"wz_numEdit", "0"},    {"wz_priceEdit", "0"},
        {"show_rateEdit", "100"}, {"moneyEdit", "0"}, {"sk_moneyEdit", "0"}, {"rest_moneyEdit", "0"},
    };
    for (const auto& [name, text] : defaults) setLineControl(QLatin1String(name), QLatin1String(text));
    showingLine_ = false;
}

void Tshow_lsForm::focusLineField(const QString& name) {
    if (QWidget* w = findChild<QWidget*>(name)) w->setFocus();
}

// ---------------------------------------------------------------------------------------------------------
// Opening, saving, printing

void Tshow_lsForm::activation() {
    // The slip is set up first and its current line shown last, since dbgridtoedit() reads
    // whatever line the earlier steps leave current.
    hideCheckout();
    editfirst();
    FormActivate();
    dbgridtoedit();
}

// Locks the three figures whenever the lines may not be edited. The received amount stays open, as
// it belongs to the payment and is not written to a line.
void Tshow_lsForm::stateChanged() {
    for (const char* name : {"wz_numEdit", "wz_priceEdit", "show_rateEdit"})
        if (QLineEdit* edit = lineControls_.value(QLatin1String(name))) edit->setReadOnly(!linesEditable());
}

void Tshow_lsForm::newDocumentBegun() {
    editfirst1();
    // A new slip is the next shopper's: the card (first, so it names no customer again), the customer and how
    // they pay go; the till number, the salesperson and the remark stay.
    for (const QString& field : {u"cardEdit"_s, descriptor().partner.control, u"sfk_lxBox"_s, u"sfkBox"_s, u"sfk_sourceBox"_s})
        setFieldText(field, QString());
}

// Hides the checkout before the action runs. Only a deletion needs the editors' texts saved, as
// actionEnded() puts them back when the slip was not deleted.
void Tshow_lsForm::actionBegun(frames::ActionOutcome::Action action) {
    hideCheckout();
    if (action != frames::ActionOutcome::Action::Delete) return;
    // Kept for a slip the deletion leaves: one refused at its commit has reset the line controls meanwhile.
    lineControlsBeforeDeletion_.clear();
    for (const QLineEdit* edit : linePanel_->findChildren<QLineEdit*>())
        lineControlsBeforeDeletion_.insert(edit->objectName(), edit->text());
}

void Tshow_lsForm::actionEnded(const frames::ActionOutcome& outcome) {
    using A = frames::ActionOutcome::Action;
    switch (outcome.action) {
    case A::Save:
        // The next shopper's card is the first thing typed.
        if (outcome.done()) cardEdit->setFocus();
        return;
    case A::Delete: {
        // Taking the map out empties it, so the texts of one deletion can't be put back after
        // another.
        const QHash<QString, QString> before = std::exchange(lineControlsBeforeDeletion_, {});
        // A slip deleted leaves the line controls at their defaults; one kept shows them as they were, beside
        // the same current line.
        if (outcome.done()) {
            editfirst1();
            return;
        }
        showingLine_ = true;  // put back, not typed
        for (auto it = before.constBegin(); it != before.constEnd(); ++it) setLineControl(it.key(), it.value());
        showingLine_ = false;
        return;
    }
    case A::Walk:
        // A change of the day called back leaves the slip as it was.
        if (outcome.result != frames::ActionOutcome::Result::Cancelled) dbgridtoedit();
        return;
    case A::New: return;  // newDocumentBegun has reset the line controls
    case A::AddLine:
        // The blank line added shown, the barcode field ready.
        if (outcome.done()) lineAdded();
        return;
    case A::DeleteLine: showCurrentLine(); return;
    }
}

// Prints the lines now in the form without saving them. If they can't be read, nothing is printed.
void Tshow_lsForm::printBitBtnClick() {
    hideCheckout();
    const std::optional<std::vector<LineValues>> shown = lines();
    if (shown) p_show(*shown);
}

TillReceipt Tshow_lsForm::receipt(const std::vector<LineValues>& shown) {
    TillReceipt r;
    // The company name stays blank when there is no database, the query fails or the table is
    // empty; the receipt is still printed.
    if (db::Database* database = TgrobalsForm::vaxol()) {
        db::Query company(*database, u"select userunit from userunit order by rowid limit 1"_s);
        if (company.exec() && !company.eof()) r.company = company.value(0).asString();
    }
    r.operatorName = entryPerson();
    r.till = tableEdit->text();
    r.number = number();
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = os::Clock::now();
    r.date = QLocale().toString(now.date(), QLocale::ShortFormat);
    r.time = QLocale().toString(now.time(), QLocale::ShortFormat);
    r.lines = shown;
    // Subtotal, received and change are copied as the texts on the form, so the paper shows
    // exactly what the cashier saw.
    r.subtotal = lineEdit(kSubtotal)->text();
    r.received = sk_moneyEdit->text();
    r.change = rest_moneyEdit->text();
    r.footer = TgrobalsForm::get_print_label1();
    return r;
}

void Tshow_lsForm::p_show(const std::vector<LineValues>& shown) {
    // A printer that fails is told; a slip saved before stays saved.
    const os::Status printed = printTillReceipt(receipt(shown));
    if (!printed) ui::Dialogs::current().inform(printed.error);
}

// ---------------------------------------------------------------------------------------------------------
// The checkout panel and the keyboard

void Tshow_lsForm::showCheckout() {
    // The panel belongs to no layout, so it is given the combined area of grid and editors and
    // raised above them. Focus goes to the OK button, where eventFilter() turns Enter into a
    // click; Enter on the received amount and Enter again therefore confirm the sale.
    skPanel->setGeometry(gridView()->geometry().united(linePanel_->geometry()));
    skPanel->raise();
    skPanel->show();
    button(u"okBitBtn"_s)->setFocus();
}

void Tshow_lsForm::hideCheckout() {
    if (skPanel) skPanel->hide();
}

// Asks whether the panel was hidden, not whether it can be seen, so it still counts as shown while
// the window itself is not visible.
bool Tshow_lsForm::checkoutShown() const { return skPanel && !skPanel->isHidden(); }

void Tshow_lsForm::skPanelClick() {
    hideCheckout();
    button(u"printBitBtn"_s)->setFocus();
}

void Tshow_lsForm::resizeEvent(QResizeEvent* event) {
    DocumentEntryForm::resizeEvent(event);
    // No layout moves the open panel, so it is fitted again after each resize; a closed one is
    // fitted by showCheckout().
    if (checkoutShown()) skPanel->setGeometry(gridView()->geometry().united(linePanel_->geometry()));
}

bool Tshow_lsForm::eventFilter(QObject* watched, QEvent* event) {
    // A click is consumed, while a focus event goes on to the panel so that Qt completes the focus
    // change.
    if (watched == skPanel && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)) {
        skPanelClick();
        return event->type() == QEvent::MouseButtonPress;
    }
    if (event->type() != QEvent::KeyPress) return DocumentEntryForm::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool forward = enter || key == Qt::Key_Down;
    const bool back = key == Qt::Key_Up;
    const QString name = watched->objectName();
    // Enter is consumed after the click so that no other handler acts on it; other keys are left
    // to the button.
    if (watched == button(u"okBitBtn"_s)) {
        if (!enter) return false;
        button(u"okBitBtn"_s)->click();
        return true;
    }
    // Each field's next (Enter, Down) and previous (Up) field.
    struct Step {
        const char* field;
        const char* next;
        const char* previous;
    };
    static const Step flow[] = {
        {"cardEdit", "txm_codeEdit", nullptr},       {"txm_codeEdit", "wz_numEdit", "cardEdit"},
        {"wz_numEdit", "wz_priceEdit", "txm_codeEdit"}, {"wz_priceEdit", "show_rateEdit", "wz_numEdit"},
        {"show_rateEdit", "sk_moneyEdit", "wz_priceEdit"}, {"sk_moneyEdit", nullptr, "show_rateEdit"},
    };
    // A field with no previous entry lets Up through to the base class: in the card field Up is
    // not handled here, while in the quantity field it returns to the barcode.
    for (const Step& s : flow) {
        if (name != QLatin1String(s.field)) continue;
        if (back && s.previous) {
            focusLineField(QLatin1String(s.previous));
            return true;
        }
        // Enter with a code present scans and stays in the barcode field, whereas Down moves on
        // even with text in it. The received amount has no next field, so Enter or Down there
        // opens the checkout.
        if (!forward) break;
        // Enter in the barcode field with a code is the code complete; an empty field moves on.
        if (enter && watched == txm_codeEdit && !txm_codeEdit->text().isEmpty()) txm_codeEditChange();
        else if (s.next) focusLineField(QLatin1String(s.next));
        else showCheckout();
        return true;
    }
    return DocumentEntryForm::eventFilter(watched, event);
}
