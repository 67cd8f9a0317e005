/*
 * Sets up the purchase order form as data: tables, header fields, grid columns, checks and
 * messages go into one descriptor, on which the shared entry frame runs. One amount rule,
 * lineAmount, serves the grid, the stored line, the total and the recalculation of stored orders,
 * so that their figures agree. The order, its query, its journal and its print routine are
 * registered here under keys, and the descriptor's query and print keys must match them.
 */
#include "purchasing/cbuy1_store.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "kinds/order_money.h"
#include "masters/twzdmselform3.h"
#include "purchasing/cbuy1_cx.h"
#include "purchasing/cbuy1_lsz.h"
#include "purchasing/cbuy1print.h"
#include "purchasing/purchase_kinds.h"
#include "masters/suppliers.h"

using namespace Qt::StringLiterals;
using frames::EntryDescriptor;
using frames::HeaderField;
using kinds::LineValues;
using frames::SavedLineColumn;

namespace {

// Serves both as the form's working table and in the list emptied on closing, so the two cannot
// drift apart.
const QString kScratch = u"buy1"_s;

}  // namespace

EntryDescriptor Tbuy1Form::entryDescriptor() {
    EntryDescriptor d;
    d.instanceName = u"buy1Form"_s;
    d.caption = u"进货采购单"_s;
    d.kind = &documentKind(DocumentKindId::Buy1);  // an order moves no stock
    d.scratchTable = kScratch;
    // Without the data module both pointers keep their defaults. With it they point into dm1,
    // which must then outlive their use by the form.
    if (dm1) {
        d.headerTableObject = &dm1->buy1_nameTable;
        d.linesTableObject = &dm1->buy1_allTable;
    }
    d.sharedTables = purchaseDayTables();

    d.partner = supplierPartner();
    using R = HeaderField::Role;
    d.headerFields = purchaseHeaderOpening(u"采购单号"_s, u"采购日期"_s, u"采购部门"_s, u"采购人"_s);
    d.headerFields.insert(d.headerFields.end(), {
        {u"gfdm"_s, d.partner.control, d.partner.label, R::Partner},
        {u"explain"_s, u"ExplainEdit"_s, u"说明"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
    });

    // The three money columns carry the rule that computes them. Quantity 10 at price 5 with 13
    // percent tax gives an all_money of 10 x 5 x 1.13 = 56.5.
    d.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14},
        {u"Wz_name"_s, u"商品名称"_s, 16},
        {u"Wz_type"_s, u"商品规格"_s, 12},
        {u"Wz_unit"_s, u"计量单位"_s, 8},
        {u"Wz_num"_s, u"数量"_s, 8},
        {u"Wz_price"_s, u"单价"_s, 9},
        {u"wz_money"_s, u"金额"_s, 10, kinds::amounts::orderBeforeTax},
        {u"Tax_rate"_s, u"税率(%)"_s, 7},
        {u"tax_money"_s, u"税款"_s, 9, kinds::amounts::orderTax},
        {u"all_money"_s, u"小计"_s, 10, lineAmount},
        {u"Remark"_s, u"备注"_s, 16},
    };
    d.blankLine = {{u"Tax_rate"_s, 0.0}};
    d.keptWithGoodsOnly = {u"Wz_num"_s, u"Wz_price"_s, u"Tax_rate"_s};
    d.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::OrderPrice);
    };
    d.typedGoodsFilled = false;
    // Reads the global at each call, so a dialog created after this descriptor is still found.
    d.goodsDialog = [] { return static_cast<QDialog*>(wzdmselForm3); };
    d.addLine = EntryDescriptor::AddLine::Always;

    d.savedLineColumns = purchaseStoredGoodsColumns();
    d.savedLineColumns.push_back({u"all_money"_s, SavedLineColumn::Source::Amount, {}, lineAmount});
    d.totals = {{u"All_MoneyEdit"_s, u"合计金额"_s, lineAmount}};
    namespace checks = kinds::checks;
    // The unknown supplier is the last header check here, so the header checks stop there too.
    d.headerChecks = {
        checks::numberSaved(checks::NumberMatch::EqualIgnoringCase, u"此采购单号已经存在，不能存盘"_s),
        checks::departmentEmpty(u"采购部门空，不能存盘"_s),
        checks::personEmpty(u"采购人空，不能存盘"_s),
        checks::entryPersonEmpty(u"录单人空，不能存盘"_s),
        checks::partnerEmpty(u"供货单位空，不能存盘"_s),
        checks::numberEmpty(u"采购单号空，不能存盘"_s),
        frames::partnerUnknown(d.partner, u"不能存盘，请先在供应商资料里面输入该供应商资料"_s),
    };
    // At least five characters leave one or more before the four digits: A0001 passes, 0001 is too
    // short.
    d.furtherChecks = {
        checks::numberLength(5, 10, u"采购单号长度必须大于4位,小于11位"_s),
        checks::numberLastFourDigits(u"采购单号最后4位必须为数字"_s),
    };
    d.blankHeaderAfterSave = true;

    d.deleteMode = EntryDescriptor::DeleteMode::DiscardOnly;
    d.emptiedOnClose = {kScratch, u"buy1_alltemp"_s};
    d.queryFormKey = u"buy1_cx"_s;
    // kPrintForm is also the key under which registerBuy1PrintRoutine registers, which is how the
    // button finds its routine.
    d.printButtons = {{u"printBitBtn"_s, u"打印"_s, kPrintForm, 0}};
    d.csvColumns = frames::goodsCsvColumns({frames::taxRateCsvColumn()});
    d.csvKeyTitle = u"商品代码"_s;
    d.csvGoodsOnce = true;
    // Receives the descriptor as filled so far, so whatever the buttons depend on has to be set
    // above.
    d.buttons = frames::standardEntryButtons(d);

    d.texts.noDocuments = u"没有采购订货单"_s;
    d.texts.noDocumentsLast = u"没有采购单"_s;
    d.texts.emptyNumber = u"采购单号不能为空"_s;
    d.texts.notFound = u"没有你要查找的进货单"_s;
    return d;
}

Tbuy1Form::Tbuy1Form(QWidget* parent) : frames::DocumentEntryForm(entryDescriptor(), parent) {}

// The statement has no condition, so it replaces all_money on every stored line, whatever stood
// there. A failed statement is reported through error_db, while a missing database just returns
// false. closing() ignores the result, so neither keeps the form from closing.
bool Tbuy1Form::update_all_money() {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return false;
    // One statement over every order by the order's rule, rounded as a money column stores it.
    db::Query q(*database, u"update buy1_all SET all_money=stored_money(%1)"_s.arg(lineAmount.over({})));
    if (!q.exec()) {
        grobalsForm->error_db(u"buy1_all.db"_s);
        return false;
    }
    return true;
}

void registerPurchaseOrderLaunchers() {
    launchers::registerFormClass<Tbuy1Form>(documentKind(DocumentKindId::Buy1).key);
    launchers::registerFormClass<Tbuy1_cxForm>(u"buy1_cx"_s);
    launchers::registerFormClass<Tbuy1_lszForm>(u"buy1_lsz"_s);
    registerBuy1PrintRoutine();
}
