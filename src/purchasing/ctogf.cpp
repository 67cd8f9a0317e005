#include "purchasing/ctogf.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/db/gbk.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/input_methods.h"
#include "purchasing/ctogf_cx.h"
#include "purchasing/ctogfprint.h"
#include "kinds/inbound_money.h"
#include "purchasing/purchase_kinds.h"
#include "masters/suppliers.h"

#include <QEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using frames::EntryDescriptor;
using frames::HeaderField;
using kinds::LineValues;
using frames::SavedLineColumn;

namespace {

const QString kScratch = u"togf1"_s;
const QString kNoteBox = u"in_codeBox"_s;


// The widest number every table that carries it holds (togf_name, togf_all, togf1, in_tk); a longer one
// would be cut on its way into the lines, which the posting and a reload would then not find.
int numberWidth() {
    db::Database* database = TgrobalsForm::vaxol();
    int width = 0;
    if (database) {
        for (const auto& [table, field] : {std::pair{u"togf_name"_s, u"code"_s}, std::pair{u"togf_all"_s, u"CODE"_s},
                                           std::pair{u"togf1"_s, u"Code"_s}, std::pair{u"in_tk"_s, u"code"_s}}) {
            const db::TableDef* def = database->tableDef(table);
            const db::FieldDef* f = def ? def->field(field) : nullptr;
            if (f && f->width > 0 && (width == 0 || f->width < width)) width = f->width;
        }
    }
    return width;
}

}  // namespace

EntryDescriptor TtogfForm::entryDescriptor() {
    EntryDescriptor d;
    d.instanceName = u"togfForm"_s;
    d.caption = u"进货退货退款单"_s;
    d.kind = &documentKind(DocumentKindId::Togf);
    d.scratchTable = kScratch;
    d.numbering.prefix = [](frames::DocumentEntryForm&) { return u"togf"_s; };
    // The form keeps its own header and lines tables; the data module's shared tables as every document.
    d.sharedTables = purchaseDayTables();

    d.partner = supplierPartner();
    d.partner.hint = u"请在编辑框输入要查找的字词，再按回车键选择"_s;
    using R = HeaderField::Role;
    d.headerFields = purchaseHeaderOpening(u"退货单号"_s, u"退货日期"_s, u"部门"_s, u"经手人"_s);
    d.headerFields.insert(d.headerFields.end(), {
        {u"store"_s, u"storeBox"_s, u"储存仓库"_s, R::Warehouse},
        {u"gfdm"_s, d.partner.control, d.partner.label, R::Partner},
        {u"in_code"_s, kNoteBox, u"由进仓单号导入"_s, R::Choice},
        {u"explain"_s, u"ExplainEdit"_s, u"说明"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
        {u"all_money"_s, {}, {}, R::Total, {}, 1},
    });

    d.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14},
        {u"Wz_name"_s, u"商品名称"_s, 16},
        {u"Wz_type"_s, u"商品规格"_s, 12},
        {u"Wz_unit"_s, u"单位"_s, 6},
        {u"Wz_num"_s, u"数量"_s, 8},
        {u"Wz_price"_s, u"价格"_s, 9},
        {u"Tax_rate"_s, u"税率（%）"_s, 8},
        {u"wz_money"_s, u"折扣前金额"_s, 11, beforeDiscount},
        {u"Rate"_s, u"折扣(%)"_s, 7},
        {u"all_money"_s, u"折扣后金额"_s, 11, afterDiscount},
        {u"Remark"_s, u"备注"_s, 16},
        {u"Code"_s, u"进仓单号"_s, 14},
    };
    d.gridHint = QString();
    d.keptWithGoodsOnly = {u"Wz_price"_s, u"Tax_rate"_s};
    // A scanned line gets its goods' names only; price and tax wait to be typed.
    d.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::None);
    };
    // No discount until one is typed, so the line is refunded at its full amount.
    d.filledWhenEmpty = {{u"Rate"_s, 100}};
    d.typedGoodsFilled = false;
    d.goodsDialog = {};
    d.goodsPick = false;

    using L = SavedLineColumn::Source;
    d.savedLineColumns = purchaseStoredGoodsColumns();
    d.savedLineColumns.insert(d.savedLineColumns.end(), {
        // A stored discount of 0 reads back as 100 (no discount), as the money rule counts it.
        {u"rate"_s, L::Scratch, u"Rate"_s, {}, kinds::inboundRateShown(u"%1"_s)},
        {u"store"_s, L::Store},
        {u"wz_money"_s, L::Amount, {}, beforeDiscount},
        {u"all_money"_s, L::Amount, {}, afterDiscount},
    });
    d.totals = {{u"All_MoneyEdit"_s, u"折扣前金额合计"_s, beforeDiscount},
                {u"all_money1Edit"_s, u"折扣后金额合计"_s, afterDiscount}};
    namespace checks = kinds::checks;
    d.headerChecks = {
        checks::numberSaved(checks::NumberMatch::EqualIgnoringCase, u"此退货单号已经存在，不能存盘"_s),
        checks::departmentEmpty(u"部门不能为空"_s),
        checks::personEmpty(u"经手人不能为空"_s),
        checks::partnerEmpty(u"供货单位不能为空"_s),
        checks::numberEmpty(u"退货单号不能为空"_s),
        checks::warehouseEmpty(u"储存仓库不能为空"_s),
        checks::noLines(u"没有数据，不能存盘"_s),
    };
    const int width = numberWidth();
    d.furtherChecks = {
        checks::numberLength(5, 0, u"退货单号长度必须大于4位"_s),
        checks::numberLength(0, width, u"退货单号长度不能超过%1位"_s.arg(width)),
        checks::numberLastFourDigits(u"退货单号最后4位必须为数字"_s),
        frames::partnerUnknown(d.partner, u"不能存盘，请先在供应商资料里面输入该供应商资料"_s),
    };
    d.blankHeaderAfterSave = true;
    // The number's in_tk rows go with the save, in its transaction: the kind's further rows.

    // One of the supplier's inbound notes, kept in in_code: its lines of positive quantity under the return's
    // number. A note line stored without a discount (0) comes over as 100, as the money rule values it.
    kinds::LineSource note;
    note.control = kNoteBox;
    note.label = u"由进仓单号导入"_s;
    note.headerColumn = u"in_code"_s;
    note.keepTypedText = true;
    note.listFailureText = QString();
    note.kind = &documentKind(DocumentKindId::In);
    note.partnerColumn = u"gfdm"_s;
    note.lineFilter = u"l.wz_num>0"_s;
    note.columns = {
        {u"Code"_s, u":number"_s},
        {u"Wz_code"_s, u"l.wz_code"_s},
        {u"Wz_num"_s, u"l.wz_num"_s},
        {u"Wz_price"_s, u"l.wz_price"_s},
        {u"Tax_rate"_s, u"l.tax_rate"_s},
        {u"Rate"_s, kinds::inboundRateShown(u"l.rate"_s)},
        {u"Remark"_s, u"l.remark"_s},
    };
    d.lineSources = {note};

    d.deleteMode = EntryDescriptor::DeleteMode::DiscardOnly;
    d.emptiedOnClose = {kScratch};
    d.queryFormKey = u"togf_cx"_s;
    d.printButtons = {
        {u"printBitBtn"_s, u"打印"_s, kPrintForm, 0},
        // Prints what the form shows; it stores nothing.
        {u"print2BitBtn"_s, u"打印(22X14)"_s, kPrint3Form, 0, false},
    };
    d.buttons = frames::standardEntryButtons(d);

    d.texts.noDocuments = u"没有进货退货退款单"_s;
    d.texts.emptyNumber = u"退货退款退款单号不能为空"_s;
    d.texts.notFound = u"没有你要查找的退货单"_s;
    return d;
}

TtogfForm::TtogfForm(QWidget* parent) : frames::DocumentEntryForm(entryDescriptor(), parent) {
    // The supplier comes from the select dialog ("选择" or a double click), or from a code and Enter.
    QLineEdit* supplier = lineEdit(descriptor().partner.control);
    supplier->setReadOnly(true);
    supplier->installEventFilter(this);
    if (QLineEdit* remark = lineEdit(u"ExplainEdit"_s)) ui::InputMethods::switchOff(remark);
}

bool TtogfForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit(descriptor().partner.control) && event->type() == QEvent::MouseButtonDblClick)
        selePartnerClick();
    return frames::DocumentEntryForm::eventFilter(watched, event);
}

void registerPurchaseReturnLaunchers() {
    launchers::registerFormClass<TtogfForm>(documentKind(DocumentKindId::Togf).key);
    launchers::registerFormClass<Ttogf_cxForm>(u"togf_cx"_s);
    registerTogfPrintRoutines();
}
