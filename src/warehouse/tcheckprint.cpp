/*
 * Prints a stock-taking document as a gain or a loss sheet. Both classes hand MovePrintout their
 * kind, the header columns to read and their static layout, and both layouts end in checkLayout,
 * which differs only by the word passed in. printCheck picks the class from the kind shown on the
 * form. A change to the sheet's design thus belongs in checkLayout and reaches both.
 */
#include "warehouse/tcheckprint.h"

#include "platform/os/clock.h"

using namespace Qt::StringLiterals;
using warehouse_moves::MovePrintValues;

namespace {

// Only input_name is printed from the stored header; the number in the heading is the form's own.
const QStringList kHeaderColumns{u"code"_s, u"input_name"_s};

// Both layouts but for their words: "盘赢" or "盘亏".
frames::PrintLayout checkLayout(const QString& word, const frames::PrintedDocument& check,
                                const MovePrintValues& values) {
    frames::PrintLayout layout;
    // "盘赢" gives "盘点盘赢单"; the title on the next line reuses this caption, so it must be set first.
    layout.caption = u"盘点%1单"_s.arg(word);
    layout.title = frames::printTitle(layout.caption);
    layout.header = {{{word + u"单号："_s, values.number, 55},
                      {u"盘点日期："_s, values.date1.toString(u"yyyy-MM-dd"_s), 45},
                      {u"盘点仓库:"_s, values.store, 45},
                      {u"打印日期："_s, os::Clock::today().toString(u"yyyy-MM-dd"_s)}}};
    // The shared goods columns come first, and cost price, money and remark are appended after
    // them.
    layout.columns = warehouse_moves::goodsColumns(false, u"规格/型号"_s);
    layout.columns.insert(layout.columns.end(), {{u"成本价"_s, u"Wz_price"_s, 22, Qt::AlignRight},
                                                 {u"金额"_s, u"Wz_money"_s, 26, Qt::AlignRight},
                                                 {u"备注"_s, u"Remark"_s, 34}});
    // The money total is the sum as it stands, not rounded.
    layout.totals = {
        {{u"开单人："_s, check.field(u"input_name"_s), 60}, {u"仓管："_s, QString(), 60}, {u"证明人："_s, values.person}},
        {{u"数量合计："_s, frames::printText(values.quantityTotal), 60},
         {u"合计金额："_s, u"￥"_s + frames::printText(values.moneyTotal.value_or(0.0)) + u"元"_s}},
    };
    return layout;
}

}  // namespace

// layout is passed as a function, since the header it needs has not been read when these arguments
// are formed.
Tcheck_winprintForm::Tcheck_winprintForm(const MovePrintValues& values)
    : MovePrintout(u"check_winprintForm"_s, documentKind(DocumentKindId::CheckIn), kHeaderColumns, true, values,
                   layout) {}

frames::PrintLayout Tcheck_winprintForm::layout(const frames::PrintedDocument& check, const MovePrintValues& values) {
    return checkLayout(u"盘赢"_s, check, values);
}

// The kind passed here is CheckOut, so the loss sheet uses that kind's description, not the
// gain's.
Tcheck_lossprintForm::Tcheck_lossprintForm(const MovePrintValues& values)
    : MovePrintout(u"check_lossprintForm"_s, documentKind(DocumentKindId::CheckOut), kHeaderColumns, true, values,
                   layout) {}

frames::PrintLayout Tcheck_lossprintForm::layout(const frames::PrintedDocument& check, const MovePrintValues& values) {
    return checkLayout(u"盘亏"_s, check, values);
}

void printCheck(frames::DocumentEntryForm& form) {
    // The second class belongs to the kind named in the call, CheckOut; swapping the two would
    // print losses on the gain sheet.
    warehouse_moves::printChosenKind<Tcheck_winprintForm, Tcheck_lossprintForm>(form, DocumentKindId::CheckOut);
}
