/*
 * Sets the stock-taking words on the query family shared with loans.
 */
#include "warehouse/tcheck_cx.h"

using namespace Qt::StringLiterals;

frames::QueryDescriptor check_cxDescriptor() {
    // Radio names and kind words pair up by position: check_winRadioButton goes with "盘赢",
    // check_lossRadioButton with "盘亏".
    return kindQueryDescriptor({u"check_cxForm"_s, u"盘点单据查询"_s, DocumentKindId::CheckIn, u"check_cx"_s,
                                {u"check_winRadioButton"_s, u"check_lossRadioButton"_s}, {u"盘赢"_s, u"盘亏"_s},
                                {u"盘赢"_s, u"盘亏"_s}, true, frames::listPrintRoutine<Tcheck_cxprintForm>()});
}

Tcheck_cxForm::Tcheck_cxForm(QWidget* parent) : frames::DocumentQueryForm(check_cxDescriptor(), parent) {}

Tcheck_cxprintForm::Tcheck_cxprintForm(const Labels& labels)
    : KindListPrintout(u"check_cxprintForm"_s, u"check_cx"_s, u"盘点单据查询列表"_s, u"盘点单据查询列表"_s, labels) {}
