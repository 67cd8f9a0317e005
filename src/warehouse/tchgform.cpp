#include "warehouse/tchgform.h"

#include "warehouse/warehouse_moves.h"

#include <QLineEdit>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;
using frames::EntryDescriptor;
using frames::HeaderField;
using frames::SavedLineColumn;

namespace {
const QString kInboundNumber = u"In_codeEdit"_s;
}

frames::EntryDescriptor Tchgform::entryDescriptor() {
    namespace wm = warehouse_moves;
    EntryDescriptor d = wm::moveDescriptor(
        {u"chgform"_s, u"转仓单"_s, DocumentKindId::Chg, u"chg1"_s, u"chg_cx"_s, kPrintForm});

    using R = HeaderField::Role;
    // The out-warehouse comes first: it is the document's warehouse, the in-warehouse a second one.
    d.headerFields = {
        {u"date1"_s, u"DateTimePicker1"_s, u"转仓日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"code"_s, u"CodeEdit"_s, u"转仓单号"_s, R::Number},
        {u"department"_s, u"departmentBox"_s, u"转仓部门"_s, R::Department},
        {u"name1"_s, u"name1Box"_s, u"经手人"_s, R::Person},
        {u"out_store"_s, u"out_storeBox"_s, u"转出仓库"_s, R::Warehouse},
        {u"in_store"_s, u"in_storeBox"_s, u"转入仓库"_s, R::Warehouse},
        {u"explain"_s, u"ExplainEdit"_s, u"说明"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
    };

    d.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14}, {u"Wz_name"_s, u"商品名称"_s, 16}, {u"Wz_type"_s, u"物资规格"_s, 14},
        {u"Wz_unit"_s, u"计量单位"_s, 8},  {u"Wz_num"_s, u"数量"_s, 8},       {u"Remark"_s, u"备注"_s, 16},
    };
    // Kept only on a line that names its goods; a scanned line waits for its quantity to be typed.
    d.keptWithGoodsOnly = {u"Wz_num"_s};
    d.scanQuantity = EntryDescriptor::ScanQuantity::None;

    // An inbound note's lines of positive quantity, by its exact number. The lines entered so far are replaced
    // only once the text typed is a saved inbound number, not at every keystroke on the way to it.
    kinds::LineSource inbound;
    inbound.box = kinds::LineSource::Box::Edit;
    inbound.control = kInboundNumber;
    inbound.label = u"由进仓单号导入"_s;
    inbound.kind = &documentKind(DocumentKindId::In);
    inbound.lineFilter = u"l.wz_num>0"_s;
    inbound.columns = {{u"Code"_s, u":number"_s}, {u"Wz_code"_s, u"l.wz_code"_s}, {u"Wz_num"_s, u"l.wz_num"_s},
                       {u"Remark"_s, u"l.remark"_s}};
    inbound.names = kinds::LineSource::Names::None;
    inbound.onlySavedNumber = true;
    d.lineSources = {inbound};

    using L = SavedLineColumn::Source;
    d.savedLineColumns = {
        {u"code"_s, L::Number},
        {u"date1"_s, L::Date},
        {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
        {u"wz_num"_s, L::Scratch, u"Wz_num"_s, wm::quantityOrZero},
        {u"remark"_s, L::Scratch, u"Remark"_s},
        {u"in_store"_s, L::Header, u"in_storeBox"_s},
        {u"out_store"_s, L::Store},
    };
    d.totals = {{u"All_numEdit"_s, u"合计数量"_s, wm::quantityOf, false}};

    // There is no upper bound on the number's length.
    namespace checks = kinds::checks;
    d.headerChecks = {
        checks::numberSaved(checks::NumberMatch::ContainsIgnoringCase, u"此转仓单号已经存在，不能存盘"_s),
        checks::numberEmpty(u"转仓单号不能为空"_s),
        checks::departmentEmpty(u"转仓部门不能为空"_s),
        checks::personEmpty(u"经手人不能为空"_s),
        checks::notEmpty(u"in_storeBox"_s, u"转入仓库不能为空"_s),
        checks::warehouseEmpty(u"转出仓库不能为空"_s),
        checks::noLines(u"没有数据，不能存盘"_s),
    };
    d.furtherChecks = {
        checks::numberLength(5, 0, u"转仓单号长度必须大于4位"_s),
        checks::numberLastFourDigits(u"转仓单号最后4位必须为数字"_s),
    };
    d.buttons = wm::buttonsWithoutHelp(d);
    d.footer = false;  // no signer, operator or date under a transfer

    d.texts.noDocuments = u"没有转仓单"_s;
    d.texts.emptyNumber = u"转仓单号不能为空"_s;
    d.texts.notFound = u"没有你要查找的转仓单"_s;
    return d;
}

Tchgform::Tchgform(QWidget* parent) : frames::DocumentEntryForm(entryDescriptor(), parent) {}

Tchgform::~Tchgform() = default;

void Tchgform::headerCleared() {
    // The inbound number goes with the header; emptying it takes nothing over.
    if (auto* inbound = lineEdit(kInboundNumber)) {
        const QSignalBlocker quiet(inbound);
        inbound->clear();
    }
}
