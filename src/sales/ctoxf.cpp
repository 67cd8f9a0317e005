#include "sales/ctoxf.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "kinds/sales_money.h"
#include "sales/ctoxf_cx.h"
#include "masters/customers.h"
#include "sales/toxfprint.h"


using namespace Qt::StringLiterals;
using frames::EntryDescriptor;
using frames::HeaderField;
using kinds::LineValues;
using frames::SavedLineColumn;

namespace {
const QString kScratch = u"toxf1"_s;
const QString kSlipBox = u"show_codeBox"_s;
}  // namespace

EntryDescriptor TtoxfForm::entryDescriptor() {
    EntryDescriptor d;
    d.instanceName = u"toxfForm"_s;
    d.caption = u"销售退货退款单"_s;
    d.kind = &documentKind(DocumentKindId::Toxf);
    d.scratchTable = kScratch;
    d.numbering.prefix = [](frames::DocumentEntryForm&) { return u"toxf"_s; };
    // Only numbers of the return's own shape continue the day, whatever else a typed number left there.
    d.numbering.ownShapeOnly = true;

    d.partner = customerPartner();
    d.partner.selectButton = u"selxfdmBitBtn"_s;
    d.partner.hint = u"请在编辑框输入要查找的字词，再按回车键选择"_s;
    // A customer is known by its name as typed: a name with lower-case Latin letters can return goods too.
    d.partner.unknownMatch = frames::PartnerDescriptor::Match::Exact;
    d.partnerPickOnDoubleClick = true;
    using R = HeaderField::Role;
    d.headerFields = {
        {u"code"_s, u"CodeEdit"_s, u"退货单号"_s, R::Number},
        {u"date1"_s, u"DateTimePicker1"_s, u"退货日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"department"_s, u"departmentBox"_s, u"部门"_s, R::Department},
        {u"name1"_s, u"name1Box"_s, u"经手人"_s, R::Person},
        {u"store"_s, u"storeBox"_s, u"储存仓库"_s, R::Warehouse},
        {u"xfdm"_s, d.partner.control, d.partner.label, R::Partner},
        {u"show_code"_s, kSlipBox, u"由销售单号导入"_s, R::Choice},
        {u"explain"_s, u"ExplainEdit"_s, u"说明"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
        {u"all_money"_s, {}, {}, R::Total, {}, 0},
    };

    d.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14}, {u"Wz_name"_s, u"商品名称"_s, 16}, {u"Wz_type"_s, u"商品规格"_s, 12},
        {u"Wz_unit"_s, u"单位"_s, 6},      {u"Wz_num"_s, u"数量"_s, 8},       {u"Wz_price"_s, u"价格"_s, 9},
        {u"Rate"_s, u"折扣(%)"_s, 7},      {u"Wz_Money"_s, u"金额"_s, 11, refund},
        {u"Remark"_s, u"备注"_s, 16},
    };
    d.gridHint = QString();
    // Kept only on a line that names its goods.
    d.keptWithGoodsOnly = {u"Wz_price"_s, u"Rate"_s};
    // A scanned line gets its goods' names only; price and discount wait to be typed or taken over.
    d.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::None);
    };
    d.goodsDialog = {};
    d.goodsPick = false;

    using L = SavedLineColumn::Source;
    d.savedLineColumns = {
        {u"code"_s, L::Number},
        {u"date1"_s, L::Date},
        {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
        {u"wz_num"_s, L::Scratch, u"Wz_num"_s},
        {u"wz_price"_s, L::Scratch, u"Wz_price"_s},
        // Saved as the money rule counts it: an empty discount or one of 0 is none.
        {u"rate"_s, L::Scratch, u"Rate"_s, kinds::amounts::salesRate},
        {u"remark"_s, L::Scratch, u"Remark"_s},
        {u"store"_s, L::Store},
        {u"wz_money"_s, L::Amount, {}, savedRefund},
        {u"all_money"_s, L::Amount, {}, savedRefund},
    };
    d.totals = {{u"All_MoneyEdit"_s, u"合计金额"_s, kinds::amounts::salesAfterDiscount}};

    // Whole numbers, letter case aside: an empty number is never taken for a saved one.
    namespace checks = kinds::checks;
    d.headerChecks = {
        checks::numberSaved(checks::NumberMatch::EqualIgnoringCase, u"此退货单号已经存在，不能存盘"_s),
        checks::departmentEmpty(u"部门不能为空"_s),
        checks::personEmpty(u"经手人不能为空"_s),
        checks::partnerEmpty(u"客户不能为空"_s),
        checks::numberEmpty(u"退货单号不能为空"_s),
        checks::warehouseEmpty(u"储存仓库不能为空"_s),
        checks::noLines(u"没有数据，不能存盘"_s),
    };
    d.furtherChecks = {
        checks::numberLength(5, 0, u"退货单号长度必须大于4位"_s),
        checks::numberLastFourDigits(u"退货单号最后4位必须为数字"_s),
        frames::partnerUnknown(d.partner, u"不能存盘，请先在客户资料里面输入该客户的资料"_s),
    };
    d.blankHeaderAfterSave = true;

    // One of the customer's slips (sales, counter and cash alike), kept in show_code: its lines of positive
    // quantity, whole, at their prices and discounts, under the return's number.
    kinds::LineSource slip;
    slip.control = kSlipBox;
    slip.label = u"由销售单号导入"_s;
    slip.headerColumn = u"show_code"_s;
    slip.kind = &documentKind(DocumentKindId::Show);
    slip.partnerColumn = u"xfdm"_s;
    slip.lineFilter = u"l.wz_num>0"_s;
    // A slip of another customer typed in is refused: its goods were never this customer's to return.
    slip.otherPartnerRefused = u"该销售单不是此客户的单据"_s;
    slip.columns = {
        {u"Code"_s, u":number"_s},           {u"Wz_code"_s, u"l.wz_code"_s}, {u"Wz_num"_s, u"l.wz_num"_s},
        {u"Wz_price"_s, u"l.wz_price"_s}, {u"Rate"_s, u"l.rate"_s},       {u"Remark"_s, u"l.remark"_s},
    };
    d.lineSources = {slip};

    // A saved return is read-only: "删除本单" only drops a return being entered, never one whose number is
    // typed over it.
    d.deleteMode = EntryDescriptor::DeleteMode::DeleteShownSaved;
    d.emptiedOnClose = {kScratch};
    d.queryFormKey = u"toxf_cx"_s;
    d.printButtons = {
        {u"printBitBtn"_s, u"打印"_s, kPrintForm, 0},
        // Laid out for 208 x 140 mm; the printer's paper is left as it is.
        {u"print3BitBtn"_s, u"打印(22X14)"_s, kPrint3Form, 0},
    };
    d.buttons = frames::standardEntryButtons(d);
    std::erase_if(d.buttons, [](const frames::EntryButton& b) { return b.name == u"helpBitBtn"_s; });  // no help here

    d.texts.noDocuments = u"这一天没有销售退货单"_s;
    d.texts.emptyNumber = u"退货退款退款单号不能为空"_s;
    d.texts.notFound = u"没有你要查找的退货单"_s;
    return d;
}

TtoxfForm::TtoxfForm(QWidget* parent) : frames::DocumentEntryForm(entryDescriptor(), parent) {}

void registerSalesReturnLaunchers() {
    launchers::registerFormClass<TtoxfForm>(documentKind(DocumentKindId::Toxf).key);
    launchers::registerFormClass<Ttoxf_cxForm>(u"toxf_cx"_s);
    registerToxfPrintRoutines();
}
