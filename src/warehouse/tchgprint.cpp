/*
 * Prints the transfer note. The constructor hands the shared printout the header columns to read
 * and the static layout function, which then sets out the heading, goods grid and summary from
 * that header and the form's values.
 */
#include "warehouse/tchgprint.h"

#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

// layout() asks for these header columns by name through note.field(), so a field added there has
// to be listed here too.
TchgprintForm::TchgprintForm(const warehouse_moves::MovePrintValues& values)
    : MovePrintout(u"chgprintForm"_s, documentKind(DocumentKindId::Chg),
                   {u"code"_s, u"out_store"_s, u"in_store"_s, u"date1"_s, u"input_name"_s, u"name1"_s}, false, values,
                   layout) {}

frames::PrintLayout TchgprintForm::layout(const frames::PrintedDocument& note,
                                          const warehouse_moves::MovePrintValues& values) {
    frames::PrintLayout layout;
    layout.caption = u"转仓单打印"_s;
    layout.title = frames::printTitle(u"转仓单"_s);
    layout.header = {
        {{u"转仓单号："_s, note.field(u"code"_s), 60}, {u"转出仓库:"_s, note.field(u"out_store"_s), 45},
         {u"转入仓库:"_s, note.field(u"in_store"_s), 45}, {u"转仓日期："_s, note.field(u"date1"_s)}},
    };
    layout.columns = warehouse_moves::goodsColumns(true, u"规格/型号"_s);
    layout.columns.push_back({u"备                 注"_s, u"Remark"_s, 42});
    // The entry person and handler come from the saved header, the quantity total from the form,
    // and the print date from the clock at the moment of layout.
    layout.totals = {
        {{u"开单人："_s, note.field(u"input_name"_s), 60}, {u"仓管："_s, QString(), 60},
         {u"经手人："_s, note.field(u"name1"_s)}},
        {{u"数量合计："_s, frames::printText(values.quantityTotal), 60},
         {u"打印日期："_s, os::Clock::today().toString(u"yyyy-MM-dd"_s)}},
    };
    return layout;
}
