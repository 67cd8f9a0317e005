#pragma once
// What the purchase order and purchase return printouts read: the header stored under the document's
// number (entered by, handler, remark; empty for a document not stored yet), the own company record, and the
// lines of the entry form's scratch table with the goods' name, specification and unit from the goods
// master and each line amount computed by the kind's own money rule, so that grid, totals, store and paper
// agree.
#include "frames/document_entry.h"
#include "frames/document_print.h"
#include "frames/document_query.h"
#include "platform/report/datasource.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The sheet the 22 x 14 layouts are laid out for.
inline const report::Paper kSmallSheet = report::Paper::custom(210.0, 140.0);

// A computed column of the printed lines: its field in the rows and the kind's amount.
struct PrintedAmount {
    QString field;
    frames::LineAmount amount;
};

// What the entry form hands a printout, as the form shows the document.
struct PurchasePrintValues {
    QString number;
    QString headerTable;   // "buy1_name", "togf_name"
    QString scratchTable;  // "buy1", "togf1"
    std::vector<PrintedAmount> amounts;
    std::vector<double> totals;  // the form's totals, as shown (rounded to 0.01)
    QString partnerText;         // the form's supplier box
};

// The values of the document the entry form shows: its number, its kind's tables and amounts, its totals and
// its supplier box.
PurchasePrintValues purchasePrintValues(frames::DocumentEntryForm& form, std::vector<PrintedAmount> amounts);

struct PurchasePrintData {
    bool ok = true;  // false when something could not be read (the error step was shown)
    // The stored header; empty when none is stored under the number.
    QString inputName;
    QString name1;
    QString explain;
    // The own company record.
    QString companyAddress;
    QString companyEmail;
    QString companyTel;
    QString companyFax;
    // The scratch fields, then wz_name1, wz_type1, wz_unit and the amounts, in the lines table's order.
    std::unique_ptr<report::MemoryDataSource> lines;

    static PurchasePrintData read(const PurchasePrintValues& values);
};

// A printout of a purchase document: its data read, then its kind's layout made over it.
class PurchasePrintout {
public:
    using Layout = frames::PrintLayout (*)(const PurchasePrintData&, const PurchasePrintValues&);
    PurchasePrintout(const QString& objectName, const PurchasePrintValues& values, Layout layout);

    bool ok() const { return ok_; }
    frames::DocumentPrintout& printout() { return *printout_; }
    void preview(QWidget* parent = nullptr) { printout_->preview(parent); }

    // The header lines every purchase printout starts with: the company's address, e-mail, telephone and fax.
    static std::vector<frames::PrintLine> companyLines(const PurchasePrintData& data);

private:
    bool ok_ = true;
    std::unique_ptr<frames::DocumentPrintout> printout_;
};

// The rows of a query's result table for its list printout, in stored order, money as numbers; `ok` false
// (after the error step) when the table could not be read.
std::unique_ptr<report::MemoryDataSource> resultListRows(const QString& table, const QStringList& fields, bool* ok);

// What a list printout shows of the query form it prints: the range and the filter boxes as they show,
// ticked or not, and the printing day.
struct ListLabels {
    QDate firstDay;
    QDate lastDay;
    QString warehouse;
    QString supplier;
    QString person;
    QDate printDate;

    static ListLabels of(frames::DocumentQueryForm& form);
};

// "查询日期： 从" first day "到" last day, as every list printout heads its rows.
frames::PrintField listRangeFrom(const ListLabels& labels);
frames::PrintField listRangeTo(const ListLabels& labels);

// The list of purchase documents a query found (orders, returns), A4 portrait: `title` after the firm's
// print title, the range and `filters` above the rows "日期", "单据号", "仓库", "进货单位", "经手人", the
// printing day after them.
frames::PrintLayout documentListLayout(const QString& caption, const QString& title, const ListLabels& labels,
                                       std::vector<frames::PrintField> filters);
// That list over the result table `table` (fields Date1, Code, Store, Gfmc, Name1).
class DocumentListPrintout {
public:
    DocumentListPrintout(const QString& objectName, const QString& table, frames::PrintLayout layout);

    bool ok() const { return ok_; }
    frames::DocumentPrintout& printout() { return *printout_; }
    void preview(QWidget* parent = nullptr) { printout_->preview(parent); }

private:
    bool ok_ = true;
    std::unique_ptr<frames::DocumentPrintout> printout_;
};
