/*
 * Prints a sales return by joining what the form shows with what is saved under its number. A
 * registered routine copies the form's values into ReturnPrintValues and builds a printout, whose
 * constructor reads the data, lays it out and hands both to make(); the preview opens only when
 * ok() holds. Both sheet sizes go through the same layout(), so a change there shows on each of
 * them.
 */
#include "sales/toxfprint.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "sales/ctoxf.h"
#include "sales/showprint.h"
#include "sales/toxfprint3.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The names given here are the ones layout() asks for through data.field() and its columns, so a
// renamed field has to change in both places. The refund is worked out per line by
// TtoxfForm::refund and not read as a column.
frames::PrintReading returnReading() {
    frames::PrintReading r;
    r.headerTable = documentKind(DocumentKindId::Toxf).headerTable;
    r.headerColumns = {u"code"_s, u"store"_s, u"date1"_s, u"input_name"_s, u"name1"_s};
    r.lineFields = {{u"Wz_code"_s, u"l.Wz_code"_s}, {u"Wz_num"_s, u"l.Wz_num"_s}, {u"Wz_price"_s, u"l.Wz_price"_s},
                    {u"Rate"_s, u"l.Rate"_s},       {u"Remark"_s, u"l.Remark"_s}};
    r.amounts = {{u"refund"_s, TtoxfForm::refund}};
    return r;
}

}  // namespace

ReturnPrintValues returnPrintValues(frames::DocumentEntryForm& form) {
    ReturnPrintValues v;
    v.number = form.number();
    v.customer = form.partnerName();
    v.remark = form.explain();
    v.linesTable = form.scratch().tableName();
    v.total = form.total(0);
    return v;
}

ReturnPrintout::ReturnPrintout(const QString& objectName, const ReturnPrintValues& values, const report::Paper& paper) {
    frames::PrintedDocument document = frames::readForPrint(returnReading(), {values.number, values.linesTable, false});
    frames::PrintLayout built = layout(document, values, paper);
    // The lines are moved out last, because layout() takes the whole document.
    make(objectName, std::move(built), std::move(document.lines), document.ok);
}

frames::PrintLayout ReturnPrintout::layout(const frames::PrintedDocument& data, const ReturnPrintValues& v,
                                           const report::Paper& paper) {
    frames::PrintLayout layout;
    layout.caption = u"销售退货单打印"_s;
    layout.title = frames::printTitle(u"销售退货单"_s);
    layout.paper = paper;
    layout.header = {
        {{u"退货单号"_s, data.field(u"code"_s), 46}, {u"退货单位: "_s, v.customer, 62},
         {u"储存仓库："_s, data.field(u"store"_s), 36}, {u"退货日期："_s, data.field(u"date1"_s)}},
    };
    layout.columns = {
        {u"商品名称"_s, u"wz_name1"_s, 32},
        {u"商品规格"_s, u"wz_type1"_s, 24},
        {u"单位"_s, u"wz_unit"_s, 12},
        {u"数量"_s, u"Wz_num"_s, 16, Qt::AlignRight},
        {u"单价"_s, u"Wz_price"_s, 18, Qt::AlignRight},
        {u"折扣(%)"_s, u"Rate"_s, 15, Qt::AlignRight},
        {u"金额"_s, u"refund"_s, 22, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 0},
    };
    // What fits of the remark column: the rest of the line.
    double used = 0;
    for (const frames::PrintColumn& c : layout.columns) used += c.widthMm;
    // The remark column was entered with width 0, so it adds nothing to the sum:
    // 32+24+12+16+18+15+22 = 139 mm. A 208 mm sheet leaves it 69 mm less the side margins. On a
    // narrow sheet it keeps 20 mm, and the table is then wider than the space between the margins.
    layout.columns.back().widthMm = std::max(20.0, paper.widthMm - layout.margins.leftMm - layout.margins.rightMm - used);
    layout.totals = {
        {{u"累计金额："_s, SalesPrintout::yuan(v.total), 90}, {u"大写金额："_s, TgrobalsForm::SmallTOBig(v.total)}},
        {{u"备注："_s, v.remark}},
        {{u"开单人："_s, data.field(u"input_name"_s), 45}, {u"经手人："_s, data.field(u"name1"_s), 45},
         {u"仓管："_s, QString(), 45}, {u"会计："_s, QString()}},
    };
    layout.signer = TgrobalsForm::get_print_label1();
    layout.footer = TgrobalsForm::get_print_label();
    layout.pageNumberPrefix = u"页码："_s;
    return layout;
}

TtoxfprintForm::TtoxfprintForm(const ReturnPrintValues& values)
    : ReturnPrintout(u"toxfprintForm"_s, values, report::Paper::a4Landscape()) {}

void registerToxfPrintRoutines() {
    frames::registerPrintRoutine(TtoxfForm::kPrintForm, [](frames::DocumentEntryForm& form) {
        TtoxfprintForm printout(returnPrintValues(form));
        if (printout.ok()) printout.preview(&form);
    });
    frames::registerPrintRoutine(TtoxfForm::kPrint3Form, [](frames::DocumentEntryForm& form) {
        Ttoxfprint3Form printout(returnPrintValues(form));
        if (printout.ok()) printout.preview(&form);
    });
}
