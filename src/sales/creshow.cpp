#include "sales/creshow.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "masters/twzdmselform3.h"
#include "platform/os/clock.h"
#include "sales/creshow_cx.h"
#include "masters/customers.h"
#include "sales/reshowprint.h"
#include "sales/sales_lines.h"
#include "kinds/sales_money.h"

#include <QDateEdit>

using namespace Qt::StringLiterals;
using frames::EntryDescriptor;
using frames::HeaderField;
using kinds::LineValues;
using frames::SavedLineColumn;

namespace {

const QString kScratch = u"reshow1"_s;
const QString kDeliveryDate = u"jhDateTimePicker"_s;

}  // namespace

EntryDescriptor TreshowForm::entryDescriptor() {
    EntryDescriptor d;
    d.instanceName = u"reshowForm"_s;
    d.caption = u"销售订单"_s;
    d.kind = &documentKind(DocumentKindId::Reshow);  // an order moves no stock
    d.scratchTable = kScratch;
    if (dm1) {
        d.headerTableObject = &dm1->reshow_nameTable;
        d.linesTableObject = &dm1->reshow_allTable;
        d.sharedTables = {&dm1->nameTable, &dm1->baseTable, &dm1->xfdmTable, &dm1->userunitTable};
    }

    d.partner = customerPartner();
    d.partner.hint = u"输入某个字双击鼠标左键选择客户名称，可以输入关键字模糊查找"_s;
    // A customer is known by its name as typed: a name with lower-case Latin letters can order too.
    d.partner.unknownMatch = frames::PartnerDescriptor::Match::Exact;
    using R = HeaderField::Role;
    d.headerFields = {
        {u"code"_s, u"CodeEdit"_s, u"销售单号"_s, R::Number},
        {u"date1"_s, u"DateTimePicker1"_s, u"销售日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"department"_s, u"departmentBox"_s, u"销售部门"_s, R::Department},
        {u"name1"_s, u"name1Box"_s, u"业务员"_s, R::Person},
        {u"xfdm"_s, d.partner.control, d.partner.label, R::Partner},
        {u"status"_s, u"statusBox"_s, u"订单状况"_s, R::ListPick, {}, 0, {u"base"_s, u"jh_status"_s}},
        {u"jh_date"_s, kDeliveryDate, u"交货日期"_s, R::Day},
        {u"explain"_s, u"ExplainEdit"_s, u"备注"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
        {u"wz_money"_s, {}, {}, R::Total, {}, 0},
    };

    d.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14}, {u"Wz_name"_s, u"商品名称"_s, 16},  {u"Wz_type"_s, u"规格/型号"_s, 12},
        {u"Wz_unit"_s, u"计量单位"_s, 8},  {u"Wz_num"_s, u"数量"_s, 8},        {u"Wz_price"_s, u"单价"_s, 9},
        {u"Rate"_s, u"折扣(%)"_s, 7},      {u"Wz_money"_s, u"折扣后金额"_s, 11}, {u"Remark"_s, u"备注"_s, 16},
        {u"Code"_s, u"单号"_s, 12},
    };
    d.blankLine = {{u"Rate"_s, 0.0}};
    d.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::SalesPrices);
    };
    d.lineRules = salesOrderLineRules(kScratch);
    d.goodsDialog = [] { return static_cast<QDialog*>(wzdmselForm3); };
    // A scanned line gets its goods and their price proposal only: no quantity, no amount.
    d.scanQuantity = EntryDescriptor::ScanQuantity::None;
    d.addLine = EntryDescriptor::AddLine::Always;

    using L = SavedLineColumn::Source;
    d.savedLineColumns = {
        {u"code"_s, L::Number},
        {u"date1"_s, L::Date},
        {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
        {u"wz_num"_s, L::Scratch, u"Wz_num"_s},
        {u"wz_price"_s, L::Scratch, u"Wz_price"_s},
        // Never saved as 0: a discount of 0 means none, and the kept amount counts it so.
        {u"rate"_s, L::Scratch, u"Rate"_s, kinds::amounts::salesRate},
        {u"remark"_s, L::Scratch, u"Remark"_s},
        {u"wz_money"_s, L::Scratch, u"Wz_money"_s},
    };
    d.totals = {{u"All_MoneyEdit"_s, u"合计金额"_s, keptMoney}};
    namespace checks = kinds::checks;
    // No test that the number is saved already: saving a saved number replaces that order.
    d.headerChecks = {
        checks::numberEmpty(u"销售订单号不能为空"_s),
        checks::departmentEmpty(u"销售部门不能为空"_s),
        checks::personEmpty(u"业务员不能为空"_s),
        checks::partnerEmpty(u"客户不能为空"_s),
    };
    d.furtherChecks = {
        checks::numberLength(5, 0, u"销售订单号长度必须大于4位"_s),
        checks::numberLastFourDigits(u"销售订单号最后4位必须为数字"_s),
        frames::partnerUnknown(d.partner, u"不能存盘，请先在客户资料里面输入该客户的资料"_s),
    };
    d.blankHeaderAfterSave = true;
    d.savedEditable = [](db::Table& header) { return header.value(u"status"_s).asString() != kCompleted; };

    // "删除本单" removes the saved order shown, never one whose number is typed over a new order.
    d.deleteMode = EntryDescriptor::DeleteMode::DeleteShownSaved;
    d.emptiedOnClose = {kScratch};
    d.queryFormKey = u"reshow_cx"_s;
    d.printButtons = {{u"printBitBtn"_s, u"打印"_s, kPrintForm, 0}};
    // An empty discount comes in as 0, which the amount counts as none; the amount comes in as it stands.
    d.csvColumns = frames::goodsCsvColumns({{u"折扣(％)"_s, u"Rate"_s, true, 0.0}, {u"金额"_s, u"Wz_money"_s, true}});
    d.csvKeyTitle = u"商品代码"_s;
    d.buttons = frames::standardEntryButtons(d);

    d.texts.noDocuments = u"没有销售订单"_s;
    d.texts.emptyNumber = u"销售订单号不能为空"_s;
    d.texts.notFound = u"没有你要查找的销售订单"_s;
    d.texts.exportDone = u"数据导出完毕"_s;
    d.texts.importDone = u"数据导入完毕"_s;
    return d;
}

TreshowForm::TreshowForm(QWidget* parent) : frames::DocumentEntryForm(entryDescriptor(), parent) {}

void TreshowForm::activation() {
    // Before the day is opened: a saved order shown sets its own delivery date.
    if (auto* delivery = qobject_cast<QDateEdit*>(control(kDeliveryDate))) delivery->setDate(os::Clock::today());
    frames::DocumentEntryForm::activation();
}

void registerSalesOrderLaunchers() {
    launchers::registerFormClass<TreshowForm>(documentKind(DocumentKindId::Reshow).key);
    launchers::registerFormClass<Treshow_cxForm>(u"reshow_cx"_s);
    registerReshowPrintRoutine();
}
