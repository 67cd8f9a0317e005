#pragma once
// The journal of document lines: every saved line of a range of days of one kind, with the lines of its
// returns negated, each with its document's partner and its goods' data, optionally of one partner, of one
// warehouse and of goods whose code, name or specification holds a text; listed by date and goods code
// (within them sales before returns, the sort choice ordering what is left, else as saved), with the sum of
// money and of quantity; exported as comma-separated text and printed as a list. The purchase-order, sales
// and sales-order journals are this form given their JournalDescriptor.
//
// Every line carries its saved amount (a return's negated), whatever else the range holds, so a line is
// worth here what it is worth on its document. The journal is one statement into the result table.
#include "frames/csv.h"
#include "frames/document_print.h"
#include "frames/report_frame.h"

#include <QString>
#include <functional>
#include <vector>

namespace frames {

// A field of the result table and where a line gives it.
struct JournalField {
    enum class From {
        Line,     // `expression` over the line `l` and its header `h`
        Goods,    // the column `expression` of the line's goods in the goods master (empty when it lacks them)
        Partner,  // the column `expression` of the document's partner in its master (empty when none)
    };
    QString field;       // "Wz_money"
    QString expression;
    bool signedValue = false;  // negated on a return's line
    From from = From::Line;
};

struct JournalDescriptor {
    QString objectName;  // "show_lszForm"
    QString caption;     // "销售流水账": the form, the printout's title after the firm's, its caption
    // The kind whose lines are listed first (its header table names the error file of the form).
    const DocumentKind* kind = nullptr;
    QString resultTable;  // "show_lsz"
    PartnerDescriptor partner;
    QString partnerCaption;  // the check box before the partner's box: "客户"
    bool warehouseFilter = false;  // the document's warehouse, by "仓库"
    // The lines of the kind, then those of its returns (negated), if any.
    std::vector<ReportSource> sources;
    // Every field the journal fills, with where a line gives it; it must fill Date1, Wz_code and Remark,
    // which order the list.
    std::vector<JournalField> fields;
    std::vector<QueryColumn> columns;  // the grid's, in order
    QString keywordControl;           // "nameEdit"
    bool keywordInputMethodOff = false;
    QString progressLabel = QStringLiteral("tjLabel");
    QString note = {};  // shown under the filters
    QString moneyField;  // summed into "合计金额" and printed: "Wz_money"
    std::vector<csv::Column> fileColumns;

    // "打印": the kind's list printout (a JournalPrintForm of its own).
    std::function<void(DocumentQueryForm&)> print;
    // The printout: the list's columns, the partner's caption above them (and the warehouse's when the
    // journal has its filter), the sum of money in figures and in capitals below them.
    std::vector<PrintColumn> printColumns;
    QString printPartnerCaption;  // "客户："
    QString totalLabel;           // "销售金额合计 :"
    QString totalInWordsLabel;    // "销售金额合计(大写) :"
};

// The report descriptor of a journal: its query, filters, sort, keyword, totals, progress and file.
ReportDescriptor journalReport(const JournalDescriptor& journal);

class JournalForm : public ReportForm {
    Q_OBJECT

public:
    explicit JournalForm(JournalDescriptor journal, QWidget* parent = nullptr);

    const JournalDescriptor& journal() const { return journal_; }
    // The sums the journal last showed; empty after a search that found nothing.
    QString moneyText() const { return totalText(QStringLiteral("All_MoneyEdit")); }
    QString quantityText() const { return totalText(QStringLiteral("all_numEdit")); }

protected:
    int fill(const QuerySelection& selection) override;

private:
    JournalDescriptor journal_;
};

// The printed journal, A4 portrait: the range, the partner (and warehouse) boxes as they stand above the
// lines, the sum of money in figures and in capitals and the printing day after them.
class JournalPrintForm : public PrintForm {
public:
    using Labels = QueryListValues;  // its total: the sum of the journal's money field
    JournalPrintForm(const JournalDescriptor& journal, const Labels& labels);

    static Labels labelsOf(const JournalDescriptor& journal, DocumentQueryForm& form);
    static PrintLayout layout(const JournalDescriptor& journal, const Labels& labels);
};

}  // namespace frames
