#pragma once
// What the purchase order and purchase return printouts share: the entry form's scratch lines read with
// the kind's own money rule (so that grid, totals, store and paper agree), the header stored under the
// number (entered by, handler, remark; empty for a document not stored yet) and the firm's record; the
// company lines at the top; and the list layout of the order and return queries. The sales return's list
// and the settlements' 22 x 14 sheet are laid out alike, so it lives here rather than in purchasing.
#include "frames/document_entry.h"
#include "frames/document_print.h"
#include "frames/document_query.h"

#include <QString>
#include <memory>
#include <vector>

namespace frames {

// The sheet the 22 x 14 layouts are laid out for.
inline const report::Paper kSmallSheet = report::Paper::custom(210.0, 140.0);

// What the entry form hands a printout, as the form shows the document.
struct PurchasePrintValues {
    QString number;
    QString scratchTable;  // "buy1", "togf1"
    PrintReading reading;
    std::vector<double> totals;  // the form's totals, as shown (rounded to 0.01)
    QString partnerText;         // the form's supplier box
};

// What a purchase document's printouts read: its kind's header's entered-by, handler and remark, and its scratch
// lines (Wz_code, Wz_num, Wz_price, Tax_rate, Rate where the kind has it, Remark) with `amounts`.
PrintReading purchaseReading(const DocumentKind& kind, bool withRate,
                             std::vector<std::pair<QString, kinds::LineAmount>> amounts);
// The values of the document the entry form shows.
PurchasePrintValues purchasePrintValues(DocumentEntryForm& form, PrintReading reading);

// A printout of a purchase document: its data read, then its kind's layout made over it.
class PurchasePrintout : public PrintForm {
public:
    using Layout = PrintLayout (*)(const PrintedDocument&, const PurchasePrintValues&);
    PurchasePrintout(const QString& objectName, const PurchasePrintValues& values, Layout layout);

    // The header lines every purchase printout starts with: the company's address, e-mail, telephone and fax.
    static std::vector<PrintLine> companyLines(const PrintedDocument& document);
};

// The list of purchase documents a query found (orders, returns), A4 portrait: `title` after the firm's
// print title, the range and `filters` above the rows "日期", "单据号", "仓库", "进货单位" (the result's
// `partnerField`), "经手人", the printing day after them. A sales return's list is laid out alike.
PrintLayout documentListLayout(const QString& caption, const QString& title, const QueryListValues& labels,
                               PrintLine filters, const QString& partnerField = QStringLiteral("Gfmc"));
// That list over the result table `table` (fields Date1, Code, Store, `partnerField`, Name1).
class DocumentListPrintout : public PrintForm {
public:
    DocumentListPrintout(const QString& objectName, const QString& table, PrintLayout layout,
                         const QString& partnerField = QStringLiteral("Gfmc"));
};

}  // namespace frames
