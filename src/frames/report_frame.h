#pragma once
// The report form: journals, summaries, price histories, statistics, open balances and stock lists. It is
// the document query form (its period, filters, result table, grid, print and footer) with what a report
// adds, each given as data in its ReportDescriptor:
//  - totals: read-only boxes over a field of the result (a sum, plain or rounded to money places, or the
//    highest, lowest or average), cleared before a search and computed after it;
//  - progress: a label and a bar that run from a running text to a done text;
//  - a sort choice, optionally required with its refusal text, and an order of the rows it takes part in;
//  - a keyword looked for as a plain substring ("%" and "_" are plain characters) in any or in every one
//    of a list of fields, letter case a to z aside unless case matters;
//  - the file columns of "导出数据";
//  - line sources: the lines of one or more kinds joined to their headers under the form's filters, a
//    source's quantities and amounts negated (returns), as one statement;
//  - views: a result table with its columns per view.
//
// Invariants the form keeps:
//  - a run shows its running text only once it runs; a finished run shows the done text with its bar
//    full; a refused or failed run clears the running text and the bar, so nothing shows as running or
//    as finished that is not;
//  - totals always speak of the list shown (or, when the report keeps them over an empty search, of the
//    last list that had rows);
//  - the keyword, the sort and the filters reach statements only as bound values or as the program's own
//    order terms, never as the operator's text.
#include "core/grobals/quantity.h"
#include "frames/csv.h"
#include "frames/document_query.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace frames {

// A quantity a report sums or nets (a stock, a movement's total, sold less returned): rounded by the program's
// one quantity rule before it is shown, exported, printed, totalled or compared with 0 or a limit, so a binary
// remainder (0.1 + 0.2 - 0.3) is 0 and counts as 0. In C++ and, over an expression, in SQL.
inline double reportQuantity(double value) { return quantity::rounded(value); }
inline QString reportQuantitySql(const QString& expression) { return quantity::roundedSql(expression); }

struct ReportTotal {
    // SumOfRoundedRows: each row's value rounded half to even to `places` before it is added.
    // QuantitySum: a sum of quantities, rounded as reportQuantity() rounds it.
    enum class Aggregate { Sum, Highest, Lowest, Average, SumOfRoundedRows, QuantitySum };
    QString control;  // its read-only box: "All_MoneyEdit"
    QString label = {};  // before the box: "合计金额"
    QString field = {};  // of the result table
    // A sum rounded half to even to 2 places as money ("合计金额"); -1: the plain sum ("合计数量").
    int places = -1;
    Aggregate aggregate = Aggregate::Sum;
};

struct ReportProgress {
    QString label = QStringLiteral("tjLabel");
    QString bar = QStringLiteral("ProgressBar1");
    int steps = 12;
    QString running = QStringLiteral("正在统计，请稍候...");
    QString done = QStringLiteral("统计完毕");
};

// A sort choice: its caption in the box and the order term it adds (the program's own text; empty: none).
struct SortChoice {
    QString caption;
    QString column = {};
};

struct ReportSort {
    QString control;  // "sortBox"
    QString label = QStringLiteral("排序方式");
    std::vector<SortChoice> choices = {};
    QString refusal = QStringLiteral("请选择排序方式");  // empty: the sort may stay unchosen
    // The refusal comes before the run starts; else the kind asks sortRefused() where its checks stand.
    bool checkedFirst = true;
    // The list is made afresh, nothing chosen, each time the box is entered (else once, nothing chosen).
    bool rebuiltOnEntry = false;
};

struct ReportKeyword {
    QString control;  // "nameEdit"
    QString label = QStringLiteral("查询商品");
    // The expressions it is looked for in; a row stays when any of them holds it.
    QStringList fields = {};
    bool caseMatters = false;  // else letter case a to z aside
    bool inputMethodOff = false;
    bool inEveryField = false;  // a row stays only when every one of the fields holds it
};

// The lines of one kind joined to their headers (`l` and `h` in expressions).
struct ReportSource {
    QString lines;         // "in_all"
    QString headers = {};  // "in_name"
    bool negated = false;  // its signed columns count against the other sources' (returns)
};

struct SourceColumn {
    QString expression;  // over `l` and `h`
    QString alias = {};
    bool signedValue = false;  // negated in a negated source
};

struct ReportView {
    QString name;
    QString resultTable = {};
    std::vector<QueryColumn> columns = {};
};

struct ReportDescriptor {
    QueryDescriptor query;
    std::vector<ReportTotal> totals;
    // Totals keep what they showed over a search that finds nothing (or fails).
    bool totalsKeptWhenEmpty = false;
    // A search that finds nothing shows its totals as 0 (else the boxes stay empty).
    bool totalsZeroWhenEmpty = false;
    std::optional<ReportProgress> progress;
    std::optional<ReportSort> sort;
    std::optional<ReportKeyword> keyword;
    // "导出数据" is offered when there are file columns: title and result field, in order. A column without a
    // field is the kind's own (fileValue), the same on every line.
    std::vector<csv::Column> fileColumns;
    QString exportButton = QStringLiteral("out_dataBitBtn");
    // Said after every export that did not fail, an empty list or a cancelled dialog included; empty: nothing.
    QString exportedMessage;
    // The order of the rows, as order terms; the chosen sort's term goes in before `order[sortPosition]`.
    QStringList order;
    int sortPosition = 0;
    std::vector<ReportSource> sources;
    // The first view is the one shown at first; none: the query's own result table.
    std::vector<ReportView> views;
};

// The goods master's current `field` ("name", "shape", "units") of the goods of the line `line`'s wz_code,
// as SQL; empty for goods the master lacks.
QString goodsOfLine(const QString& field, const QString& line = QStringLiteral("l"));
// The partner's current full name of the code `code` (SQL), as SQL; empty when no partner has it.
QString partnerNameOf(const PartnerDescriptor& partner, const QString& code);
// The first row (in stored order) of `table` whose `key` is `code` (SQL), left joined as `alias`: its fields read
// as `alias.field`, null where no row has the code. One look-up however many of its fields a statement reads.
QString firstRowJoin(const QString& table, const QString& alias, const QString& key, const QString& code);

// `keyword` looked for as a plain substring in any of `fields` (in every one of them when `inEveryField`;
// an empty value holds nothing), letter case a to z aside unless `caseMatters`; no clause for an empty keyword.
BoundClause keywordMatch(const QStringList& fields, const QString& keyword, bool caseMatters,
                         bool inEveryField = false);

class ReportForm : public DocumentQueryForm {
    Q_OBJECT

public:
    explicit ReportForm(ReportDescriptor descriptor, QWidget* parent = nullptr);
    ~ReportForm() override;

    const ReportDescriptor& report() const { return report_; }

    // "导出数据": the result table as the grid shows it, in GBK; nothing while it is empty.
    void out_dataBitBtnClick();
    // The sort list afresh, in its fixed order, nothing chosen (on entering the box when it is so made).
    void sortBoxEnter();
    // The warehouse box's list afresh (on entering it), where the report has one (addWarehouseBox).
    void storeBoxEnter();

    // ---- What the operator chose ----
    // The chosen sort choice, by position in the descriptor; nothing while none is chosen.
    std::optional<size_t> sortChoice() const;
    QString keyword() const;
    // The order terms with the chosen sort's, joined: "l.date1, l.wz_code, l.remark, l.rowid".
    QString orderTerms() const;

    // ---- Statement parts ----
    // Where the keyword is looked for; no clause while the keyword is empty.
    BoundClause keywordClause() const;
    // The lines of every source joined to their headers, under the period on the line's date, the filters
    // and the keyword (and `extra` over `l` and `h`), as one statement of `columns` ("union all" of the
    // sources), its values in `bound`. `joins` (the program's own text, over `l` and `h`) joins further
    // tables to each source's lines for the columns to read: firstRowJoin() of the line's goods.
    QString sourceLines(const QuerySelection& selection, const std::vector<SourceColumn>& columns,
                        QList<QPair<QString, QVariant>>& bound, const BoundClause& extra = {},
                        const QString& joins = {}) const;
    // The same lines as a selection in the order of orderTerms(): over `l` and `h` for one source, over the
    // columns' aliases for several.
    db::Selection sourceSelection(const QuerySelection& selection, const std::vector<SourceColumn>& columns,
                                  const BoundClause& extra = {}, const QString& joins = {}) const;

    // ---- Views ----
    int view() const { return view_; }
    void setView(int view);

    // ---- Progress ----
    QLabel* progressLabel() const { return progressLabel_; }
    QProgressBar* progressBar() const { return progressBar_; }
    void progressStart();
    void step(int steps = 1);
    void progressDone();
    void progressStopped();

    // ---- Totals ----
    QString totalText(const QString& control) const;

protected:
    // The kind's selection into the emptied result table: the rows copied, -1 after a failure (the error
    // step shown). By default the query's filtered headers.
    virtual int fill(const QuerySelection& selection);
    // After the run, with what it answered (-1: failed or refused), once totals and progress are shown.
    virtual void filled(int copied) { Q_UNUSED(copied); }
    // The value of the file column `column` that names no field.
    virtual QString fileValue(size_t column) const {
        Q_UNUSED(column);
        return {};
    }

    // The warehouse box among the filters ("storeBox", "仓库名"): a drop-down list, no typing, made afresh each
    // time it is entered, `firstEntries` before the warehouses and nothing chosen.
    QComboBox* addWarehouseBox(QStringList firstEntries);

    // A refusal during the run: its text shown, the run counts as refused.
    void refuse(const QString& text);
    // Refuses the run with the sort's refusal text while the sort is required and none is chosen.
    bool sortRefused();

    bool searchAllowed() override;
    int search(const QuerySelection& selection) override;
    void searched(int copied) override;

private:
    void buildReport();
    void clearTotals();
    void computeTotals();
    // False after a failure (told to the operator).
    bool exportList();

    ReportDescriptor report_;
    int view_ = 0;
    bool refused_ = false;
    QLabel* progressLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QElapsedTimer progressPainted_;  // since the bar last painted itself at once
    void showProgress(int value);
    QComboBox* sortBox_ = nullptr;
    QLineEdit* keywordEdit_ = nullptr;
    db::Table warehouses_;
    QComboBox* warehouseBox_ = nullptr;
    QStringList warehouseFirstEntries_;
};

}  // namespace frames
