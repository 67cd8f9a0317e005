#pragma once
// The printed form of a document, or of a query's list of documents: one layout given as data (title,
// captioned fields above the lines, the line columns, captioned totals below them, the signer and footer
// labels, the paper) and built into a report over the rows of its lines. The operator meets it in the
// report preview, which prints it, sets the printer up and exports it as text.
//
// Every printout of every document kind is a DocumentPrintout given its PrintLayout; the kinds differ only
// in the fields, columns and totals they name. What a printout reads (a document's stored header, the
// firm's record, its lines with their amounts; a query's result rows) is read here, from the kind's data.
#include "frames/partners.h"
#include "kinds/document_total.h"
#include "kinds/line_values.h"
#include "platform/db/query.h"
#include "platform/report/datasource.h"
#include "platform/report/report.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <memory>
#include <vector>

class QWidget;

namespace frames {

// A caption and the text printed after it, side by side on one line of the header or the totals.
struct PrintField {
    QString caption = {};
    QString value = {};
    // Caption and value together; 0 shares what the line's fixed widths leave over.
    double widthMm = 0.0;
};
using PrintLine = std::vector<PrintField>;

// One column of the lines grid: its title above, the row's field in each line.
struct PrintColumn {
    QString title = {};
    QString field = {};
    double widthMm = 20.0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct PrintLayout {
    QString caption;  // the printout's own caption: the preview's title and the print job's name
    QString title;    // at the top of every page: the firm's print title and the document's name
    // A half sheet (no longer than 150 mm: the 22 x 14 layouts) is set closer than A4, so that a document of
    // five lines takes one sheet with its totals and signatures.
    report::Paper paper = report::Paper::a4Portrait();
    report::Margins margins;  // 10 mm on every side
    std::vector<PrintLine> header;  // above the column titles, on every page
    std::vector<PrintColumn> columns;
    std::vector<PrintLine> totals;  // once, after the last line
    QString signer;  // the signature line setting, printed after the totals
    QString footer;  // the printouts' footer label, printed after the totals
    QString pageNumberPrefix = QStringLiteral("页码 ");
};

// `userunit`.`userunit` (the firm's print title) followed by the document's name; the name alone when the
// settings row is missing or cannot be read.
QString printTitle(const QString& documentName);

// A report's text of a number (money included) or a day: plain decimal form, days as yyyy-MM-dd.
QString printText(const QVariant& value);
// An amount of money as the totals print it: rounded to 0.01 (half to even), in plain decimal form, so
// 1234.50 prints as 1234.5.
QString moneyText(double amount);

// The rows of an executed query as a report's data, read at once, fields under the query's column names,
// the progress shown while a long list is read. Money is handed on as a number. False, with the rows read so
// far, when the query failed while reading.
bool readRows(db::Query& query, report::MemoryDataSource& rows);

// Where a document printout's lines come from: the entry form's scratch table (all its lines), or the
// kind's stored lines table (the lines of `number`).
struct PrintedLines {
    QString number;
    QString linesTable;
    bool stored = false;
};

// What the printouts of a kind read, as data.
struct PrintReading {
    QString headerTable;        // the stored header, looked up by number
    QStringList headerColumns;  // read under their own names
    std::optional<PartnerDescriptor> partner;  // the shown name of the header's partner, read as "partner"
    // A printed line field: SQL over the line `l`, printed under `name`; `storedAs` stands for it on stored
    // lines where those read otherwise (a stored discount of 0 as 100).
    struct Field {
        QString name;
        QString expression;
        QString storedAs = {};
    };
    std::vector<Field> lineFields;
    // Computed for every line by the kind's money rule, printed to four decimals under their names.
    std::vector<std::pair<QString, kinds::LineAmount>> amounts;
};

// What a document printout has read.
struct PrintedDocument {
    bool ok = true;       // false when something could not be read (the error step has been shown)
    bool stored = false;  // a header is stored under the number
    // The header by column (empty when none is stored), the partner's name under "partner".
    QHash<QString, QString> header;
    // The firm's own record: "address", "email", "tel", "fax".
    QHash<QString, QString> company;
    // The lines: the kind's fields and amounts, and the goods' shown names wz_name1, wz_type1 and wz_unit
    // (empty for goods the master lacks).
    std::unique_ptr<report::MemoryDataSource> lines;
    QString field(const QString& column) const { return header.value(column); }
};

PrintedDocument readForPrint(const PrintReading& reading, const PrintedLines& source);
// The firm's own record into `company`: "address", "email", "tel", "fax" (none when it has no row). False
// after the error step.
[[nodiscard]] bool readCompany(db::Database& database, QHash<QString, QString>& company);
// The document's total (kinds::documentTotal) of a line amount over printed lines.
double printedTotal(const report::MemoryDataSource& lines, const kinds::LineAmount& amount);

// What a query's list printout shows above and below its rows.
struct QueryListValues {
    QDate firstDay;
    QDate lastDay;
    QString warehouse;  // the boxes as they show, ticked or not
    QString partner;
    QString person;
    QDate printDate;
    db::Currency total;  // the sum of the result table's amount field
};
class DocumentQueryForm;
// The query form's range and boxes as they stand, today, and the sum of `totalField` of its result table
// (none for a list without a total: an empty field).
QueryListValues queryListValues(DocumentQueryForm& form, const QString& totalField);
// "查询日期： 从" first day "到" last day, as a query's list printout heads its rows.
PrintLine queryRangeLine(const QueryListValues& labels);
// "打印日期：" and the day of printing.
PrintLine printDateLine(const QueryListValues& labels);
// A money total after `label` as "￥" amount "元", then after `inWordsLabel` the amount in capitals.
std::vector<PrintLine> moneyTotalLines(const QString& label, const QString& inWordsLabel, double total);
// A query's list printout, A4 portrait: `caption`, the firm's print title over `title`, the range line and
// `filters` above the rows, signed and footed as every printout. The kind adds its columns and totals.
PrintLayout queryListLayout(const QString& caption, const QString& title, const QueryListValues& labels,
                            PrintLine filters);
// Reads `fields` of the result table `resultTable` (on "vaxol_temp") in stored order; false after the error
// step.
bool readResultRows(const QString& resultTable, const QStringList& fields, report::MemoryDataSource& rows);

class DocumentPrintout {
public:
    // `objectName` names the preview window, so that an operator's script finds it.
    DocumentPrintout(QString objectName, PrintLayout layout, std::unique_ptr<report::DataSource> lines);
    DocumentPrintout(const DocumentPrintout&) = delete;
    DocumentPrintout& operator=(const DocumentPrintout&) = delete;

    const QString& objectName() const { return objectName_; }
    const PrintLayout& layout() const { return layout_; }
    const report::Report& report() const { return report_; }
    const report::DataSource& lines() const { return *lines_; }

    // The text export, and the number of pages on the layout's paper.
    QString text() const;
    int pageCount() const;
    bool exportPdf(const QString& path) const;

    // Shows the preview modally and returns when it is closed. Its "导出文本" asks for a file and writes the
    // text export into it (GBK); a file that cannot be written is told to the operator.
    void preview(QWidget* parent = nullptr);
    // The preview's "导出文本": asks for the file and writes it. False when cancelled or not written.
    bool exportTextAsked();

private:
    QString objectName_;
    PrintLayout layout_;
    std::unique_ptr<report::DataSource> lines_;
    report::Report report_;

    void build();
};

// A print form: one printout made for one printing (read, laid out, previewed, freed). Every document and
// list printout of every kind derives from it and gives only its reading and its layout.
class PrintForm {
public:
    virtual ~PrintForm() = default;
    PrintForm(const PrintForm&) = delete;
    PrintForm& operator=(const PrintForm&) = delete;

    // False when what it prints could not be read (the error step has been shown).
    bool ok() const { return ok_; }
    DocumentPrintout& printout() { return *printout_; }
    void preview(QWidget* parent = nullptr) { printout_->preview(parent); }

protected:
    PrintForm() = default;
    void make(const QString& objectName, PrintLayout layout, std::unique_ptr<report::DataSource> rows, bool ok);
    // A query's list: `fields` of its result table, in stored order.
    void makeList(const QString& objectName, const QString& resultTable, const QStringList& fields, PrintLayout layout);

private:
    bool ok_ = true;
    std::unique_ptr<DocumentPrintout> printout_;
};

}  // namespace frames
