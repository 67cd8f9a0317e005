#include "warehouse/tcheckform.h"

#include "warehouse/warehouse_moves.h"

using namespace Qt::StringLiterals;
using frames::EntryDescriptor;

frames::EntryDescriptor TcheckForm::entryDescriptor() {
    namespace wm = warehouse_moves;
    EntryDescriptor d = wm::chosenKindDescriptor(
        {u"checkForm"_s, u"仓库盘点单"_s, DocumentKindId::CheckIn, u"check1"_s, u"check_cx"_s, kPrintRoutine},
        {{u"check_winButton"_s, u"盘赢"_s, &documentKind(DocumentKindId::CheckIn), u"盘赢单号"_s,
          u"盘赢单号不能为空"_s, u"没有你要查找的盘赢单号"_s},
         {u"check_lossButton"_s, u"盘亏"_s, &documentKind(DocumentKindId::CheckOut), u"盘亏单号"_s,
          u"盘亏单号不能为空"_s, u"没有你要查找的盘亏单号"_s}},
        {u"盘赢单号"_s, u"盘点日期"_s, u"盘点部门"_s, u"盘点仓库"_s}, true);
    d.scratchDatabase = &TgrobalsForm::vaxol;
    // A save or a deletion of a number takes its rows whatever kind they were saved under; "删除本单" still
    // refuses a number shown as the kind it was not saved as.
    d.deleteWhateverTypeWord = true;

    d.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14}, {u"Wz_name"_s, u"商品名称"_s, 16}, {u"Wz_type"_s, u"物资规格"_s, 14},
        {u"Wz_unit"_s, u"单位"_s, 8},      {u"Wz_price"_s, u"成本价"_s, 9},   {u"Wz_num"_s, u"数量"_s, 8},
        {u"Wz_money"_s, u"金额"_s, 11, wm::costMoney},
        {u"Remark"_s, u"备注"_s, 16},      {u"Code"_s, u"单号"_s, 12},
    };
    // Kept only on a line that names its goods.
    d.keptWithGoodsOnly = {u"Wz_num"_s, u"Wz_price"_s};
    // Both shown as their sums stand, unrounded.
    d.totals = {{u"All_numEdit"_s, u"合计数量"_s, wm::quantityOf, false},
                {u"all_moneyEdit"_s, u"合计金额"_s, wm::costMoney, false}};

    namespace checks = kinds::checks;
    d.headerChecks = {
        checks::departmentEmpty(u"盘点部门空，不能存盘"_s),
        checks::warehouseEmpty(u"盘点仓库空，不能存盘"_s),
        checks::numberEmpty(u"盘点单号空，不能存盘"_s),
        checks::numberSaved(checks::NumberMatch::ContainsIgnoringCase, u"此盘点单号已经存在，不能存盘"_s),
        checks::personEmpty(u"经手人空，不能存盘"_s),
        checks::noLines(u"没有数据，不能存盘"_s),
    };
    d.furtherChecks = {
        checks::numberLength(5, 0, u"盘点单号长度必须大于4位"_s),
        checks::numberLastFourDigits(u"盘点单号最后4位必须为数字"_s),
    };
    d.buttons = wm::buttonsWithoutHelp(d);
    d.texts.noDocuments = u"没有盘点单"_s;
    d.texts.emptyNumber = u"单号不能为空"_s;
    return d;
}

TcheckForm::TcheckForm(QWidget* parent) : frames::DocumentEntryForm(entryDescriptor(), parent) {}

TcheckForm::~TcheckForm() = default;
