/*
 * Prints one scrap note from two sources: the header stored under its number and the lines in the
 * form's scratch table. valuesOf collects number, table name, total and day from the form, the
 * constructor reads the note with them, and layout arranges the result. Edited lines therefore
 * appear on paper before a save, whereas header fields come from the stored note.
 */
#include "warehouse/tbadprint.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace {

frames::PrintReading scrapReading() {
    frames::PrintReading r;
    // The header table comes from the document kind, so it follows any change made there.
    r.headerTable = documentKind(DocumentKindId::Bad).headerTable;
    r.headerColumns = {u"code"_s, u"store"_s, u"date1"_s, u"input_name"_s, u"name1"_s};
    r.lineFields = {{u"Wz_code"_s, u"l.Wz_code"_s}, {u"Wz_num"_s, u"l.Wz_num"_s}, {u"Remark"_s, u"l.Remark"_s}};
    return r;
}

}  // namespace

// The recomputation has to precede total(0), which would otherwise give the sum from before the
// latest edits.
ScrapPrintValues TbadprintForm::valuesOf(frames::DocumentEntryForm& form) {
    form.All_money11();  // the total printed is that of the lines printed
    ScrapPrintValues values;
    values.code = form.number();
    values.linesTable = form.scratch().tableName();
    // Index 0 is the quantity, the single total that TbadForm declares.
    values.quantityTotal = form.total(0);
    values.printDate = os::Clock::today();
    return values;
}

TbadprintForm::TbadprintForm(const ScrapPrintValues& values) {
    frames::PrintedDocument note = frames::readForPrint(scrapReading(), {values.code, values.linesTable, false});
    // The layout is built while note is still whole; the next line moves the lines out of it.
    frames::PrintLayout built = layout(note, values);
    make(u"badprintForm"_s, std::move(built), std::move(note.lines), note.ok);
}

frames::PrintLayout TbadprintForm::layout(const frames::PrintedDocument& note, const ScrapPrintValues& values) {
    frames::PrintLayout layout;
    layout.caption = u"报废单打印"_s;
    layout.title = frames::printTitle(u"报废单"_s);
    layout.paper = report::Paper::a4Portrait();
    // The warehouse has an empty label, so its name stands alone between number and date.
    layout.header = {
        {{u"报废单号："_s, note.field(u"code"_s), 70}, {QString(), note.field(u"store"_s), 55},
         {u"报废日期："_s, note.field(u"date1"_s)}},
    };
    // wz_name1, wz_type1 and wz_unit are not in scrapReading's line fields; they come from the
    // goods lookup made while reading.
    layout.columns = {
        {u"商品代码"_s, u"Wz_code"_s, 30},
        {u"商品名称"_s, u"wz_name1"_s, 40},
        {u"商品规格"_s, u"wz_type1"_s, 32},
        {u"单位"_s, u"wz_unit"_s, 14},
        {u"数量"_s, u"Wz_num"_s, 22, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 42},
    };
    layout.totals = {
        {{u"开单人："_s, note.field(u"input_name"_s), 60}, {u"仓管："_s, QString(), 60},
         {u"证明人："_s, note.field(u"name1"_s)}},
        {{u"数量合计："_s, frames::printText(values.quantityTotal), 60},
         {u"打印日期："_s, values.printDate.toString(u"yyyy-MM-dd"_s)}},
    };
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}
