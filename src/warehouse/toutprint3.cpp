/*
 * Lays out the small note page. The stored header gives the number, store, remark and person,
 * while the department, the date and the money total come from the values the form handed over.
 * The constructor passes the layout function to make, and Tturnprint3Form passes the same one, so
 * a change here shows on both pages.
 */
#include "warehouse/toutprint3.h"

#include "core/grobals/tgrobals.h"

using namespace Qt::StringLiterals;

Toutprint3Form::Toutprint3Form(const IssuePrintValues& values) { make(u"outprint3Form"_s, values, layout); }

frames::PrintLayout Toutprint3Form::layout(const frames::PrintedDocument& note, const IssuePrintValues& values) {
    const QString& word = values.word;
    frames::PrintLayout layout;
    // With the word 退料 the caption becomes 退料单打印 and the title is made from 退料单.
    layout.caption = word + u"单打印"_s;
    layout.title = frames::printTitle(word + u"单"_s);
    layout.paper = report::printerPaper();
    layout.header = {
        {{word + u"单号"_s, note.field(u"code"_s), 70}, {word + u"仓库："_s, note.field(u"store"_s), 55},
         {u"部门："_s, values.departmentText}},
        {{u"用途："_s, note.field(u"explain"_s), 125}, {u"日期："_s, values.date1.toString(u"yyyy-MM-dd"_s)}},
    };
    layout.columns = {
        {u"商品名称"_s, u"Wz_name"_s, 36},
        {u"商品规格"_s, u"Wz_type"_s, 28},
        {u"单位"_s, u"Wz_unit"_s, 14},
        {u"数量"_s, u"Wz_num"_s, 20, Qt::AlignRight},
        {u"单价"_s, u"Wz_price"_s, 22, Qt::AlignRight},
        {u"金额"_s, u"Wz_money"_s, 26, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 34},
    };
    // Capitals and figures below are both made from this one number.
    const double total = values.moneyTotal;
    layout.totals = {
        {{u"合计金额"_s, TgrobalsForm::SmallTOBig(total), 130}, {QString(), u"￥"_s + frames::moneyText(total) + u"元"_s}},
        {{u"主管："_s, QString(), 60}, {u"经手人："_s, note.field(u"name1"_s), 60}, {u"仓管员："_s, QString()}},
    };
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}
