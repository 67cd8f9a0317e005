/*
 * Describes the printed deletion log and hands it to the shared list printing: layout() builds the
 * page, and the constructor names the table and the fields it needs.
 */
#include "admin/tdelete_recordprintform.h"

#include "core/grobals/tgrobals.h"

using namespace Qt::StringLiterals;

frames::PrintLayout Tdelete_recordprintForm::layout(const QDate& printDay) {
    frames::PrintLayout layout;
    layout.caption = u"删除单据列表"_s;
    layout.title = frames::printTitle(u"删除单据列表"_s);
    layout.paper = report::Paper::a4Portrait();
    // The widths add up to 190 (26+22+40+40+62), so widening one column means narrowing another to
    // keep the line's width.
    layout.columns = {
        {u"日期"_s, u"date1"_s, 26},
        {u"时间"_s, u"time1"_s, 22},
        {u"单据名称"_s, u"function1"_s, 40},
        {u"单据号"_s, u"code1"_s, 40},
        {u"备注"_s, u"remarks"_s, 62},
    };
    layout.totals = {{{u"打印日期："_s, frames::printText(printDay)}}};
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}

Tdelete_recordprintForm::Tdelete_recordprintForm(const QDate& printDay) {
    makeList(u"delete_recordprintForm"_s, u"delete_mx"_s,
             {u"date1"_s, u"time1"_s, u"function1"_s, u"code1"_s, u"remarks"_s}, layout(printDay));
}
