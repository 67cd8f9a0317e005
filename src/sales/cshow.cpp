/*
 * Sets up the sales slip entry form, in the form a SalesSlipVariant asks for. variantDescriptor
 * turns the variant into the descriptor that the base entry form runs on: header fields, lines
 * kept in show1, amounts, save checks, order import and printing. The constructor then adds the
 * slip's own buttons, which work out discounts, hand the slip over to the receipt form and open
 * the stock query. The receipt hand-off goes through a side file that has to be written before
 * that form is launched.
 */
#include "sales/cshow.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "frames/hand_offs.h"
#include "masters/twzdmselform3.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"
#include "masters/customers.h"
#include "kinds/sales_money.h"
#include "sales/sales_lines.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using frames::EntryDescriptor;
using frames::HeaderField;
using kinds::LineValues;
using frames::SavedLineColumn;

namespace {

const QString kScratch = u"show1"_s;
const QString kPrice = u"Wz_price"_s;

}  // namespace

EntryDescriptor TshowForm::variantDescriptor(const SalesSlipVariant& variant) {
    // The word is built into the caption, the checks and the texts, so one descriptor serves
    // differently named slips. The word 销售, for example, gives the caption 销售单 and the message
    // 销售单号不能为空.
    const QString& word = variant.word;
    EntryDescriptor s;
    s.instanceName = variant.instanceName;
    s.caption = word + u"单"_s;
    s.kind = &documentKind(variant.kind);
    s.scratchTable = kScratch;
    // The day's numbers are shared with the counter till and the cash sales slip; a till's "ls001-..."
    // numbers are of another shape and never continue a slip's.
    s.numbering.ownShapeOnly = true;
    // Without the data module the table pointers stay unset, but the rest of the descriptor can
    // still be built.
    if (dm1) {
        s.headerTableObject = &dm1->show_nameTable;
        s.linesTableObject = &dm1->show_allTable;
        s.sharedTables = {&dm1->nameTable, &dm1->baseTable, &dm1->xfdmTable, &dm1->sfkTable,
                          &dm1->userunitTable, &dm1->temp1Table};
    }

    s.partner = customerPartner();
    // A customer is known by its name as typed: a name with lower-case Latin letters can be sold to.
    s.partner.unknownMatch = frames::PartnerDescriptor::Match::Exact;
    using R = HeaderField::Role;
    // The customer row copies its control and label from s.partner, so the partner has to be set
    // before this list. The last three rows have no control: they are saved with the header but
    // not typed in a box of their own.
    s.headerFields = {
        {u"code"_s, u"CodeEdit"_s, u"销售单号"_s, R::Number},
        {u"date1"_s, u"DateTimePicker1"_s, u"销售日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"department"_s, u"departmentBox"_s, u"销售部门"_s, R::Department},
        {u"name1"_s, u"name1Box"_s, u"业务员"_s, R::Person},
        {u"store"_s, u"storeBox"_s, u"出仓仓库"_s, R::Warehouse},
        {u"xfdm"_s, s.partner.control, s.partner.label, R::Partner},
        {u"sfk"_s, u"sfkBox"_s, u"收款方式"_s, R::ListPick, {}, 0, {u"sfk"_s, u"sfk_name"_s}},
        {u"check_code"_s, u"checkcodeEdit"_s, u"支票号"_s, R::Text},
        {u"sk_name"_s, u"sk_nameBox"_s, u"收款人"_s, R::ListPick, {}, 0, {u"name"_s, u"name"_s}},
        {u"explain"_s, u"ExplainEdit"_s, u"备注"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
        {u"wz_money"_s, {}, {}, R::Total, {}, 0},
        {u"type1"_s, {}, {}, R::TypeWord},
    };

    s.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14},  {u"Wz_name"_s, u"商品名称"_s, 16},
        {u"Wz_type"_s, u"商品规格"_s, 12},  {u"Wz_unit"_s, u"单位"_s, 6},
        {u"Wz_num"_s, u"数量"_s, 8},        {u"Wz_price"_s, u"单价"_s, 9},
        {u"Rate"_s, u"折扣（%）"_s, 8},
        // Typed over, it stays until "算折扣" or a recomputation.
        {u"Wz_money"_s, u"折扣后金额"_s, 11},
        {u"All_money"_s, u"折扣前金额"_s, 11, kinds::amounts::salesBeforeDiscount},
        {u"Remark"_s, u"备注"_s, 16},
    };
    // The discount is the percentage still to be paid, so 100 is the full price.
    s.blankLine = {{u"Rate"_s, 100.0}};
    s.keptWithGoodsOnly = {kPrice, u"Rate"_s};
    s.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::SalesPrices);
    };
    s.lineRules = salesSlipLineRules(kScratch);
    s.memberDiscount = true;
    s.memberNoPartner = u"请输入客户"_s;
    // The pointer is read when the dialog is asked for, not when the descriptor is built, so the
    // dialog may be created later than this form.
    s.goodsDialog = [] { return static_cast<QDialog*>(wzdmselForm3); };

    using L = SavedLineColumn::Source;
    // The row without a column name has nothing to be saved under. Its amount before discount
    // comes from salesBeforeDiscount, the rule that the grid column and the second total use as
    // well, so the three agree.
    s.savedLineColumns = {
        {u"code"_s, L::Number},
        {u"date1"_s, L::Date},
        {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
        {u"wz_num"_s, L::Scratch, u"Wz_num"_s},
        {u"wz_price"_s, L::Scratch, u"Wz_price"_s},
        // Never stored as 0: a discount of 0 means none.
        {u"rate"_s, L::Scratch, u"Rate"_s, kinds::amounts::salesRate},
        // Saved as computed, so a stored slip's amount reads back as the line's rule gives it.
        {u"wz_money"_s, L::Scratch, u"Wz_money"_s, kinds::amounts::salesLineMoney},
        {QString(), L::Loaded, u"All_money"_s, kinds::amounts::salesBeforeDiscount},
        {u"remark"_s, L::Scratch, u"Remark"_s},
        {u"store"_s, L::Store},
        {u"type1"_s, L::TypeWord},
    };

    s.totals = {{u"All_MoneyEdit"_s, u"折扣后金额合计"_s, kinds::amounts::salesAfterDiscount},
                {u"all_money1Edit"_s, u"折扣前金额合计"_s, kinds::amounts::salesBeforeDiscount}};
    namespace checks = kinds::checks;
    // The test for a number already saved means that this form does not replace a stored slip,
    // unlike the sales order, where saving again does.
    s.headerChecks = {
        checks::numberEmpty(word + u"单号不能为空"_s),
        checks::numberSaved(checks::NumberMatch::EqualIgnoringCase, u"此%1单号已经存在，不能存盘"_s.arg(word)),
        checks::departmentEmpty(word + u"部门不能为空"_s),
        checks::personEmpty(u"业务员不能为空"_s),
        checks::warehouseEmpty(u"出仓仓库不能为空"_s),
        checks::partnerEmpty(u"客户不能为空"_s),
        checks::noLines(u"没有数据，不能存盘"_s),
    };
    // The lower limit of 5 is what the message calls longer than 4. A0001 passes both checks, 0001
    // is too short, and A00B1 fails on its last four characters.
    s.furtherChecks = {
        checks::numberLength(5, 0, word + u"单号长度必须大于4位"_s),
        checks::numberLastFourDigits(word + u"单号最后4位必须为数字"_s),
    };
    // Must come after the assignment above, which would otherwise wipe it out. With
    // customerCheckFirst the order is customer, length, digits; without it, length, digits,
    // customer.
    s.furtherChecks.insert(variant.customerCheckFirst ? s.furtherChecks.begin() : s.furtherChecks.end(),
                           frames::partnerUnknown(s.partner, u"不能存盘，请先在客户资料里面输入该客户的资料"_s));
    s.blankHeaderAfterSave = false;
    s.newDocumentBlanksPartner = variant.newSlipBlanksCustomer;
    s.entryRightKey = variant.entryRightKey;
    // For a variant without this flag, closing the form does not list show1 for emptying.
    if (variant.emptiedOnClose) s.emptiedOnClose = {kScratch};

    if (variant.orderImport) {
        // The customer's open sales orders; the order's prices stand for the slips of this form from now on.
        kinds::LineSource order;
        order.control = u"reshow_codeBox"_s;
        order.label = u"由销售订单号导入"_s;
        order.kind = &documentKind(DocumentKindId::Reshow);
        order.partnerColumn = u"xfdm"_s;
        // The null test is needed because in SQL a null status compared with <> is not true;
        // orders that never got a status would otherwise be missing from the list.
        order.openFilter = u"(status is null) or (status<>'已完成')"_s;
        // Quantity, price, discount and remark are taken from the order line; its kept amount is
        // not among the imported fields.
        order.columns = {{u"Code"_s, u":number"_s},      {u"Wz_code"_s, u"l.wz_code"_s}, {u"Wz_num"_s, u"l.wz_num"_s},
                         {u"Wz_price"_s, u"l.wz_price"_s}, {u"Rate"_s, u"l.rate"_s},       {u"Remark"_s, u"l.remark"_s}};
        order.priceStaysOpen = false;
        s.lineSources = {order};
    }

    s.keyboardLineDelete = true;
    s.deleteMode = EntryDescriptor::DeleteMode::DeleteSaved;
    s.queryFormKey = u"show_cx"_s;
    s.printButtons = {
        {u"printBitBtn"_s, u"打印"_s, variant.printForm, 0},
        // Laid out for 210 x 140 mm; the printer's paper is left as it is.
        {u"print3BitBtn"_s, variant.print3Caption, kPrint3Form, 0},
        {u"print_eBitBtn"_s, u"打印(英文)"_s, kPrintEForm, 0, true, u"not data，Can not Print"_s},
    };
    s.csvColumns = frames::goodsCsvColumns({frames::discountCsvColumn(u"折扣(％)"_s)});

    // Receives the descriptor as it stands at this point, so settings that bear on the buttons
    // belong above this call.
    s.buttons = frames::standardEntryButtons(s);

    s.texts.noDocuments = u"没有%1单"_s.arg(word);
    s.texts.emptyNumber = word + u"单号不能为空"_s;
    s.texts.notFound = u"没有你要查找的%1单"_s.arg(word);
    return s;
}

void TshowForm::registerLauncher() {
    launchers::registerFormClass<TshowForm>(documentKind(DocumentKindId::Show).key);
}

TshowForm::TshowForm(QWidget* parent) : TshowForm(SalesSlipVariant(), parent) {}

TshowForm::TshowForm(const SalesSlipVariant& variant, QWidget* parent)
    : frames::DocumentEntryForm(variantDescriptor(variant), parent) {
    struct OwnButton {
        const char* name;
        const char* caption;
        void (TshowForm::*handler)();
        bool shown;
    };
    // Each row pairs a button with its handler. A row whose flag is false creates no button, so a
    // variant without the receipt hand-off has none to press.
    const OwnButton buttons[] = {
        {"cacu_rateBitBtn", "算折扣", &TshowForm::cacu_rateBitBtnClick, true},
        {"show_skBitBtn", "销售收款", &TshowForm::show_skBitBtnClick, variant.receiptHandOff},
        {"kc_numBitBtn", "库存数量", &TshowForm::kc_numBitBtnClick, true},
    };
    for (const OwnButton& own : buttons) {
        if (!own.shown) continue;
        // The captions are narrow literals with Chinese text, so they have to be decoded as UTF-8.
        QPushButton* b = addButton(QString::fromUtf8(own.name), QString::fromUtf8(own.caption));
        connect(b, &QPushButton::clicked, this, own.handler);
    }
}

TshowForm::~TshowForm() = default;

void TshowForm::stateChanged() {
    // Only the discount button depends on editable lines, because it changes them; the receipt and
    // stock buttons keep their state on a read-only slip.
    if (QPushButton* b = button(u"cacu_rateBitBtn"_s)) b->setEnabled(linesEditable());
}

// ---------------------------------------------------------------------------------------------------------
// Member discount

void TshowForm::cacu_rateBitBtnClick() {
    // Tested here as well, so the lines stay untouched even if the handler is reached while the
    // button's state is out of date.
    if (!linesEditable()) return;
    // A line without quantity or price has no discount to give; nothing changes then.
    tell(draftLines().discountFromAmounts(u"Wz_money"_s, kRateRefused));
}

// ---------------------------------------------------------------------------------------------------------
// Hand-off and stock

bool TshowForm::showtoshow_sk() {
    // The title comes first, then customer, department, payee, payment method and cheque number.
    // The values carry no names of their own in this list, so their order is part of the hand-off.
    const os::Status written = os::writeSideFile(
        QLatin1String(os::kCodeFile), {frames::kSalesToReceiptTitle, partnerName(), department(), fieldText(u"sk_nameBox"_s),
                                       fieldText(u"sfkBox"_s), fieldText(u"checkcodeEdit"_s)});
    if (!written) ui::Dialogs::current().inform(written.error);
    return bool(written);
}

void TshowForm::show_skBitBtnClick() {
    // The receipt form is opened as its launcher opens it: for an operator with a right on it.
    launchers::Command receipt;
    receipt.rule = launchers::Rule::Key;
    receipt.key = documentKind(DocumentKindId::ShowSk).key;
    receipt.formKey = receipt.key;
    receipt.refusal = u"对不起,你无权使用"_s;
    // Asked before the file is written, so a refused operator leaves no hand-off behind.
    if (!launchers::holdsRight(launchers::currentOperator(), receipt.key)) {
        ui::Dialogs::current().inform(receipt.refusal);
        return;
    }
    // A failed write has already been told by showtoshow_sk; stopping here keeps the receipt form
    // from opening without this slip's data.
    if (!showtoshow_sk()) return;
    launchers::run(receipt, this);
}

void TshowForm::kc_numBitBtnClick() {
    // The right is looked up for the slip's entry person, while the receipt button asks about the
    // current operator.
    if (!grobalsForm->seek3(entryPerson(), u"kc_name"_s, u"查询"_s)) {
        ui::Dialogs::current().inform(u"对不起,你无权使用"_s);
        return;
    }
    launchers::Command stock;
    stock.rule = launchers::Rule::Open;
    stock.formKey = u"kc_name"_s;
    launchers::run(stock, this);
}
