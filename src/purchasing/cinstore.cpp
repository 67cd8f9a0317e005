/*
 * Sets up the shared document entry form for inbound notes and adds a hand-off to supplier
 * payment. Nearly all behaviour is data: `entryDescriptor` fills one descriptor, the constructor
 * passes it to the base form, and the base form works from it. The same money functions serve the
 * grid columns, the saved columns and the totals, so what is shown, stored and summed agrees. The
 * payment button writes the note's partner, department and person to a side file and then opens
 * the payment form.
 */
#include "cinstore.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "frames/hand_offs.h"
#include "kinds/inbound_money.h"
#include "purchasing/purchase_kinds.h"
#include "masters/suppliers.h"
#include "masters/twzdmselform3.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using frames::EntryDescriptor;
using frames::HeaderField;
using kinds::LineValues;
using frames::SavedLineColumn;

namespace {

// `InboundPrintValues::linesTable` has the same name as its default, so the two should change
// together.
const QString kScratch = u"in1"_s;
// Has to match the price column's name in the grid, because `newDocumentBegun` reopens the column
// by this name.
const QString kPrice = u"Wz_price"_s;

}  // namespace

EntryDescriptor TinForm::entryDescriptor() {
    EntryDescriptor s;
    s.instanceName = u"inForm"_s;
    s.caption = u"进仓单"_s;
    s.kind = &documentKind(DocumentKindId::In);
    s.scratchTable = kScratch;
    // The descriptor can also be built before the data module exists; the two table objects then
    // keep their defaults.
    if (dm1) {
        s.headerTableObject = &dm1->in_nameTable;
        s.linesTableObject = &dm1->in_allTable;
    }
    s.sharedTables = purchaseDayTables();

    s.partner = supplierPartner();
    using R = HeaderField::Role;
    // The `gfdm` entry copies its control and label from `s.partner`, so the partner has to be set
    // first.
    s.headerFields = {
        {u"code"_s, u"CodeEdit"_s, u"进仓单号"_s, R::Number},
        {u"date1"_s, u"DateTimePicker1"_s, u"进仓日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"department"_s, u"departmentBox"_s, u"采购部门"_s, R::Department},
        {u"name1"_s, u"name1Box"_s, u"采购人"_s, R::Person},
        {u"store"_s, u"storeBox"_s, u"进仓仓库"_s, R::Warehouse},
        {u"gfdm"_s, s.partner.control, s.partner.label, R::Partner},
        {u"explain"_s, u"ExplainEdit"_s, u"说明"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
        {u"all_money"_s, {}, {}, R::Total, {}, 1},
    };

    s.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14},  {u"Wz_name"_s, u"商品名称"_s, 16},
        {u"Wz_type"_s, u"商品规格"_s, 12},  {u"Wz_unit"_s, u"计量单位"_s, 8},
        {u"Wz_num"_s, u"数量"_s, 8},        {u"Wz_price"_s, u"单价"_s, 9},
        {u"wz_money"_s, u"折扣前金额"_s, 11, kinds::amounts::inboundBeforeDiscount},
        {u"Tax_rate"_s, u"税率(%)"_s, 7},   {u"Rate"_s, u"折扣(%)"_s, 7},
        {u"all_money"_s, u"折扣后金额"_s, 11, kinds::amounts::inboundAfterDiscount},
        {u"Remark"_s, u"备注"_s, 16},
    };
    s.blankLine = {{u"Tax_rate"_s, 0.0}, {u"Rate"_s, 100.0}};
    s.keptWithGoodsOnly = {kPrice, u"Tax_rate"_s, u"Rate"_s};
    // Picks the purchase prices as the proposal for filled lines. `grobalsForm` is read when the
    // function runs, so it has to exist by then but not while the descriptor is being built.
    s.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::PurchasePrices);
    };
    // The dialog pointer is also read at each call, so a dialog created after this descriptor is
    // still found.
    s.goodsDialog = [] { return static_cast<QDialog*>(wzdmselForm3); };

    using L = SavedLineColumn::Source;
    s.savedLineColumns = purchaseStoredGoodsColumns();
    s.savedLineColumns.insert(s.savedLineColumns.end(), {
        // A stored discount of 0 reads back as 100 (no discount), as a new line starts.
        {u"rate"_s, L::Scratch, u"Rate"_s, {}, kinds::inboundRateShown(u"%1"_s)},
        {u"store"_s, L::Store},
        {u"wz_money"_s, L::Amount, {}, kinds::amounts::inboundBeforeDiscount},
        {u"all_money"_s, L::Amount, {}, kinds::amounts::inboundAfterDiscount},
    });

    // The order counts: `inboundPrintValues` reads total 0 as the amount before discount and total
    // 1 as the amount after it.
    s.totals = {{u"All_MoneyEdit"_s, u"折扣前金额合计"_s, kinds::amounts::inboundBeforeDiscount},
                {u"all_money1Edit"_s, u"折扣后金额合计"_s, kinds::amounts::inboundAfterDiscount}};
    namespace checks = kinds::checks;
    s.headerChecks = {
        checks::numberSaved(checks::NumberMatch::EqualIgnoringCase, u"此进仓单号已经存在，不能存盘"_s),
        checks::departmentEmpty(u"采购部门空，不能存盘"_s),
        checks::personEmpty(u"采购人空，不能存盘"_s),
        checks::entryPersonEmpty(u"录单人空，不能存盘"_s),
        checks::warehouseEmpty(u"进仓仓库空，不能存盘"_s),
        checks::partnerEmpty(u"供货单位空，不能存盘"_s),
        checks::numberEmpty(u"进仓单号空，不能存盘"_s),
        checks::noLines(u"没有数据，不能存盘"_s),
    };
    // The number has to pass both length and ending. "A1234" has 5 characters and ends in four
    // digits, so it passes; "1234" is too short, an 11-character number is too long, and "A123B"
    // fails on its ending.
    s.furtherChecks = {
        checks::numberLength(5, 10, u"进仓单号长度必须大于4位,小于11位"_s),
        checks::numberLastFourDigits(u"进仓单号最后4位必须为数字"_s),
        frames::partnerUnknown(s.partner, u"不能存盘，请先在供应商资料里面输入该供应商资料"_s),
    };
    s.blankHeaderAfterSave = true;
    s.newDocumentBlanksPartner = false;

    s.deleteMode = EntryDescriptor::DeleteMode::DiscardOnly;
    s.emptiedOnClose = {kScratch, u"in_alltemp"_s};
    // This is the key under which `Tin_cxForm` registers itself; the two have to stay the same.
    s.queryFormKey = u"in_cx"_s;
    // The form names are the keys used by `registerInboundPrintRoutines`, and the 140 matches the
    // paper height `printInboundNote` sets for the same two layouts.
    s.printButtons = {
        {u"printBitBtn"_s, u"打印"_s, kPrintForm, 0},
        {u"print2BitBtn"_s, u"打印(22X14)"_s, kPrint22x14Form, 140},
        {u"print3BitBtn"_s, u"打印3"_s, kPrint3Form, 140},
    };
    s.csvColumns = frames::goodsCsvColumns({frames::taxRateCsvColumn(), frames::discountCsvColumn(u"折扣(%)"_s)});

    // A supplier's open purchase order: every line of a goods item at the price of its last order line and
    // without discount, named from the goods item's first row in the goods master (a line without goods
    // keeps its own price and shows no names); the order's prices stand.
    kinds::LineSource order;
    order.control = u"buy1_codeBox"_s;
    order.label = u"进货订单号导入"_s;
    order.kind = &documentKind(DocumentKindId::Buy1);
    order.partnerColumn = u"gfdm"_s;
    // A null status has to be asked for by itself: in SQL the comparison `status<>'已发货'` is not
    // true for null, so orders without a status would drop out of the list.
    order.openFilter = u"(status is null) or (status<>'已发货')"_s;
    // The window has to reach to the last row, since with an ordering the default one ends at the
    // current row. If a goods item stands on two lines at 10 and then 12, both come over at 12;
    // with the default window the first would stay at 10. Lines without a goods code are kept out
    // of this because SQL puts all nulls into one partition, which would give them one shared
    // price.
    order.columns = {
        {u"Code"_s, u"l.code"_s},
        {u"Wz_code"_s, u"l.wz_code"_s},
        {u"Wz_num"_s, u"l.wz_num"_s},
        {u"Wz_price"_s, u"case when l.wz_code is null then l.wz_price else last_value(l.wz_price) over (partition by "
                        u"l.wz_code order by l.rowid rows between unbounded preceding and unbounded following) end"_s},
        {u"Tax_rate"_s, u"l.tax_rate"_s},
        {u"Remark"_s, u"l.remark"_s},
        {u"Rate"_s, u"case when l.wz_code is null then null else 100 end"_s},
    };
    order.names = kinds::LineSource::Names::Copied;
    // Closes the price column after a takeover, so the order's prices cannot be typed over.
    // `newDocumentBegun` opens it again.
    order.priceStaysOpen = false;
    s.lineSources = {order};

    // Takes the descriptor as filled so far, so it comes after the print buttons, query key and
    // line sources.
    s.buttons = frames::standardEntryButtons(s);

    s.texts.noDocuments = u"没有进仓单"_s;
    s.texts.emptyNumber = u"进仓单号不能为空"_s;
    s.texts.notFound = u"没有你要查找的进货单"_s;
    s.texts.saveQuestion = u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s;
    return s;
}

void TinForm::registerLauncher() {
    launchers::registerFormClass<TinForm>(documentKind(DocumentKindId::In).key);
}

TinForm::TinForm(QWidget* parent) : frames::DocumentEntryForm(entryDescriptor(), parent) {
    // Added by hand after the base form is built, as this button is not among the descriptor's
    // standard ones.
    QPushButton* payment = addButton(u"in_fkBitBtn"_s, u"进仓付款"_s);
    connect(payment, &QPushButton::clicked, this, &TinForm::in_fkBitBtnClick);
}

TinForm::~TinForm() = default;

void TinForm::newDocumentBegun() {
    // A takeover closes the price column for the note it filled, not for the notes after it.
    setColumnEditable(kPrice, true);
}

// Writes the values the form shows at this moment, saved or not. The lines are told apart by
// position, so their order is part of the agreement with the reader of the file.
bool TinForm::intoin_fk() {
    const os::Status written = os::writeSideFile(QLatin1String(os::kCodeFile),
                                                 {frames::kInboundToPaymentTitle, partnerName(), department(), person()});
    // The failure is reported here, so the caller only has to stop.
    if (!written) ui::Dialogs::current().inform(written.error);
    return bool(written);
}

// The file is written first, and a failed write ends the step, so the payment form does not open
// without this note's values.
void TinForm::in_fkBitBtnClick() {
    if (!intoin_fk()) return;
    launchers::Command payment;
    payment.rule = launchers::Rule::Open;
    payment.formKey = documentKind(DocumentKindId::InFk).key;
    launchers::run(payment, this);
}
