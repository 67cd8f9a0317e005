/*
 * Gathers what purchase printouts need and lays out the lists of purchase queries. A reading names
 * the tables and fields, the entry form adds its number, scratch table, totals and partner, and
 * PurchasePrintout reads the data before calling the layout. The list printout takes a finished
 * layout instead and prints straight from a query's result table.
 */
#include "frames/purchase_print.h"

#include "core/grobals/tgrobals.h"

using namespace Qt::StringLiterals;

namespace frames {

PrintReading purchaseReading(const DocumentKind& kind, bool withRate,
                             std::vector<std::pair<QString, kinds::LineAmount>> amounts) {
    PrintReading r;
    r.headerTable = kind.headerTable;
    r.headerColumns = {u"input_name"_s, u"name1"_s, u"explain"_s};
    r.lineFields = {{u"Wz_code"_s, u"l.Wz_code"_s}, {u"Wz_num"_s, u"l.Wz_num"_s}, {u"Wz_price"_s, u"l.Wz_price"_s},
                    {u"Tax_rate"_s, u"l.Tax_rate"_s}, {u"Remark"_s, u"l.Remark"_s}};
    // Asked for only on request, since selecting Rate from a scratch table without that field
    // would fail.
    if (withRate) r.lineFields.push_back({u"Rate"_s, u"l.Rate"_s});
    r.amounts = std::move(amounts);
    return r;
}

PurchasePrintValues purchasePrintValues(DocumentEntryForm& form, PrintReading reading) {
    PurchasePrintValues values;
    values.number = form.number();
    values.scratchTable = form.scratch().tableName();
    values.reading = std::move(reading);
    // Totals keep the descriptor's order, so a layout finds each by its index there.
    for (size_t i = 0; i < form.descriptor().totals.size(); ++i) values.totals.push_back(form.total(int(i)));
    values.partnerText = form.partnerName();
    return values;
}

PurchasePrintout::PurchasePrintout(const QString& objectName, const PurchasePrintValues& values, Layout layout) {
    PrintedDocument document = readForPrint(values.reading, {values.number, values.scratchTable, false});
    // The layout must be built before the next statement moves the lines out of `document`, as it
    // receives the whole document.
    PrintLayout built = layout(document, values);
    make(objectName, std::move(built), std::move(document.lines), document.ok);
}

std::vector<PrintLine> PurchasePrintout::companyLines(const PrintedDocument& document) {
    return {
        {{u"本单位地址："_s, document.company.value(u"address"_s), 120}, {u"e-mail："_s, document.company.value(u"email"_s)}},
        {{u"本单位电话："_s, document.company.value(u"tel"_s), 120}, {u"传真："_s, document.company.value(u"fax"_s)}},
    };
}

PrintLayout documentListLayout(const QString& caption, const QString& title, const QueryListValues& labels,
                               PrintLine filters, const QString& partnerField) {
    PrintLayout layout = queryListLayout(caption, title, labels, std::move(filters));
    // The partner column prints `partnerField`; DocumentListPrintout must be given the same name,
    // because it reads just the fields it lists.
    layout.columns = {
        {u"日期"_s, u"Date1"_s, 26},
        {u"单据号"_s, u"Code"_s, 34},
        {u"仓库"_s, u"Store"_s, 30},
        {u"进货单位"_s, partnerField, 66},
        {u"经手人"_s, u"Name1"_s, 30},
    };
    // Replaces any totals the base layout brought, leaving the printing day alone after the rows.
    layout.totals = {printDateLine(labels)};
    return layout;
}

DocumentListPrintout::DocumentListPrintout(const QString& objectName, const QString& table, PrintLayout layout,
                                           const QString& partnerField) {
    makeList(objectName, table, {u"Date1"_s, u"Code"_s, u"Store"_s, partnerField, u"Name1"_s}, std::move(layout));
}

}  // namespace frames
