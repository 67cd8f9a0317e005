/*
 * Describes the loan form as data and runs it on the shared document entry form. The descriptor
 * starts from one record for each of the two kinds, then receives the grid, total, save checks,
 * buttons and messages common to both.
 */
#include "warehouse/tloanform.h"

#include "warehouse/warehouse_moves.h"

using namespace Qt::StringLiterals;
using frames::EntryDescriptor;

frames::EntryDescriptor TloanForm::entryDescriptor() {
    namespace wm = warehouse_moves;
    // Each record ties a radio button to its document kind and to the number label, not-found
    // message and date label that go with it.
    EntryDescriptor d = wm::chosenKindDescriptor(
        {u"loanForm"_s, u"借出/借入"_s, DocumentKindId::LoanOut, u"loan1"_s, u"loan_cx"_s, kPrintRoutine},
        {{u"loan_outButton"_s, u"借出"_s, &documentKind(DocumentKindId::LoanOut), u"借出单号"_s, {},
          u"没有你要查找的借出单号"_s, u"借出日期"_s},
         {u"loan_inButton"_s, u"借入"_s, &documentKind(DocumentKindId::LoanIn), u"借入单号"_s, {},
          u"没有你要查找的借入单号"_s, u"借入日期"_s}},
        {u"借出单号"_s, u"借出日期"_s, u"经手部门"_s, u"存储仓库"_s, u"codeedit"_s}, false);

    d.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14}, {u"Wz_name"_s, u"商品名称"_s, 16}, {u"Wz_type"_s, u"商品规格"_s, 14},
        {u"Wz_unit"_s, u"单位"_s, 8},      {u"Wz_num"_s, u"数量"_s, 8},       {u"Remark"_s, u"备注"_s, 16},
        {u"Code"_s, u"单号"_s, 12},
    };
    // Kept only on a line that names its goods.
    d.keptWithGoodsOnly = {u"Wz_num"_s};
    d.totals = {{u"All_numEdit"_s, u"合计数量"_s, wm::quantityOf, false}};
    namespace checks = kinds::checks;
    // Held in a variable first because kindWordFirst has to be set before the check is copied into
    // the list.
    kinds::Check numberEmpty = checks::numberEmpty(u"单号不能为空"_s);
    numberEmpty.kindWordFirst = true;  // "借出单号不能为空"
    d.headerChecks = {
        checks::numberSaved(checks::NumberMatch::ContainsIgnoringCase, u"此单号已经存在，不能存盘"_s),
        checks::warehouseEmpty(u"存储仓库空，不能存盘"_s),
        numberEmpty,
        checks::personEmpty(u"经手人空，不能存盘"_s),
        checks::departmentEmpty(u"经手部门空，不能存盘"_s),
        checks::noLines(u"没有数据，不能存盘"_s),
    };
    // Both bounds are inclusive: a number of 4 characters is refused, 5 to 10 pass, and 11 is
    // refused.
    d.furtherChecks = {
        checks::numberLength(5, 10, u"单号长度必须大于4位,小于11位"_s),
        checks::numberLastFourDigits(u"单号最后4位必须为数字"_s),
    };
    // Made from the descriptor as filled so far, so settings the buttons depend on belong above
    // this line.
    d.buttons = wm::buttonsWithoutHelp(d);
    d.texts.noDocuments = u"没有借出/归还单"_s;
    d.texts.emptyNumber = u"单号不能为空"_s;
    return d;
}

TloanForm::TloanForm(QWidget* parent) : frames::DocumentEntryForm(entryDescriptor(), parent) {}

TloanForm::~TloanForm() = default;
