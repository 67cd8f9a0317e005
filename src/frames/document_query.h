#pragma once
// The document query form: the stored documents of one kind over a range of whole days, optionally
// narrowed to one partner, one warehouse and one person, listed into the kind's result table and shown in
// a read-only grid; "打印" prints that list with its total.
//
// Every kind's query form is this class given its QueryDescriptor: the header table searched, the result
// table and its columns, its filters (control, check box, column, binding), whether a document's amount
// comes from its header or is summed from its lines, and its list printout.
//
// Invariants the form keeps:
//  - the range is whole days: a document dated on the first or the last day is listed, whatever time of
//    day the pickers hold; a first day after the last lists nothing;
//  - a filter counts only when its box is ticked and its field is not empty; every value reaches the
//    statement as a bound parameter;
//  - the result table is emptied when the form is shown and before every query, and holds exactly what
//    the last query found (up to a failed row, after which nothing more is copied);
//  - the form only reads the document tables; it writes nothing but its result table.
#include "platform/db/currency.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/form.h"
#include "platform/ui/table_model.h"

#include "core/pick_box.h"
#include "kind_rows/document_kinds.h"
#include "frames/partners.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace frames {

class DocumentQueryForm;

// One filter of the query: a control (with or without its check box), the header column it tests and how
// its value binds.
struct QueryFilter {
    enum class Control {
        Partner,    // the partner's name box with its "选择" (the descriptor's partner)
        Warehouse,  // a pick box of the warehouses
        Person,     // a department box narrowing a person box; the person is what is tested. The
                    // department box may be a Department filter's own (its own check box then tests it)
        Department, // a pick box of the departments, tested itself
        Choice,     // one radio button per choice, the first chosen; counts always
        ListPick,   // a pick box of the values of `list` (a pick list), read at each entry
    };
    enum class Binding {
        Equals,       // the column equals the value
        PartnerCode,  // the column equals the code of the partner with that exact name (none: nothing matches)
    };
    Control control;
    QString checkBox;     // its check box; empty: the filter counts whenever its control is not empty
    QString caption;      // of the check box, or of the label before the control when there is none
    QString controlName;  // the box: "storeBox", "name1Box"; the partner's own name box for Partner
    QString column;       // the header column tested
    Binding binding = Binding::Equals;
    QString personLabel = {};        // Person: the label before the person box
    QString departmentControl = {};  // Person: the department box
    QStringList choices = {};        // Choice: the radio buttons' captions
    QStringList choiceControls = {};  // Choice: their object names
    QPair<QString, QString> list = {};  // ListPick: table and field
    // The value bound, from the text the control shows (a choice's caption to its type word); null: as shown.
    std::function<QVariant(const QString& shown)> boundAs = {};
    // A pick box's list, filled on entering the box and each time it opens: only the values containing the
    // box's text (every value while it is empty), the person box the department's staff whose name contains
    // it. Else every value of its source, whatever the box holds.
    bool narrowsByText = false;

    // The name its value is reached by: its control's object name (a choice: its column).
    QString name() const { return controlName.isEmpty() ? column : controlName; }
};

// One column of the result table: where its value comes from and the grid's title over it.
struct QueryColumn {
    enum class Source {
        Header,       // the header field `headerField`
        PartnerName,  // the full name of the partner whose code the header holds (empty when none)
        PartnerNameOrCode,  // that name, or the code itself when no partner has it
        LinesAmount,  // the document's total over its lines, as kinds::documentTotalSql gives it (empty when none)
    };
    QString field;  // in the result table
    QString title;  // over the grid column
    Source source = Source::Header;
    QString headerField = {};
    int displayWidth = 0;  // characters; 0: as the grid makes it
};

// How the form asks for the days it searches.
enum class QueryPeriod {
    Range,  // "查询日期  从" DateTimePicker1 "到" DateTimePicker2
    Day,    // one day: "日期" DateTimePicker1
    Month,  // "年" yearEdit and "月" monthBox ("1" to "12"): its first to its last day
    Year,   // "年" yearEdit: 1 January to 31 December
    None,   // no days: the whole history
};

struct QueryDescriptor {
    QString objectName;   // "in_cxForm"
    QString caption;      // the form text: "进仓单据查询"
    // The kind searched: its row of the document kinds table gives the header table, and the lines table
    // LinesAmount columns sum over. A form whose own search reads other tables may have none.
    const DocumentKind* kind = nullptr;
    QueryPeriod period = QueryPeriod::Range;
    QString rangeTo = QStringLiteral("到");  // Range: the label between the two pickers
    // The partner box stays open to typing after a pick from the select dialog.
    bool partnerEditableAfterPick = false;
    // The caption gets the software name's suffix at activation.
    bool captionSuffix = true;
    // The footer labels carry their captions ("软件设计：…", "操作员：…") instead of standing after them.
    bool footerCaptionsInLabels = false;
    // The grid shows figures in their plain decimal form (15 significant digits, right-aligned), so that a
    // sum's binary remainder (0.1 + 0.2) does not show.
    bool plainFigures = false;
    QString resultTable;  // "in_cx"
    // The result table is stored data (on "vaxol") that the kind's run rewrites itself, in a transaction of
    // its own: the form shows it as it stands and never empties it, neither when shown nor before a run.
    bool resultStored = false;
    QString errorTable = {};  // handed to the error step; empty: the header table's file ("in_name.db")

    // The partner whose name a PartnerName column shows and a Partner filter tests.
    std::optional<PartnerDescriptor> partner;
    // In the order they are shown.
    std::vector<QueryFilter> filters;

    // In the order the grid shows them.
    std::vector<QueryColumn> columns;
    // For LinesAmount columns: the amount of one line `l` over its fields.
    QString lineAmount = {};

    // Shown when nothing matches; empty: nothing is shown.
    QString emptyMessage = {};
    // Shows today's date in the footer (`now_date`).
    bool showsToday = false;

    // The kind's list printout over what the result table holds (called for an empty one only when
    // `printsWhenEmpty`; else "没有数据，不能打印").
    std::function<void(DocumentQueryForm&)> print;
    bool printsWhenEmpty = false;

    // ---- From the kind's row ----
    QString headerTable() const { return kind ? kind->headerTable : QString(); }
    QString linesTable() const { return kind ? kind->linesTable : QString(); }
    QString errorFile() const {
        return errorTable.isEmpty() ? headerTable() + QStringLiteral(".db") : errorTable;
    }
};

// What the controls ask for: the days and, by filter, the value it binds (nothing: the filter does not count).
struct QuerySelection {
    QDate firstDay;  // both invalid for a period the boxes do not name (or QueryPeriod::None)
    QDate lastDay;
    std::vector<std::optional<QVariant>> values;  // in the order of the descriptor's filters
    QStringList names;                            // each filter's name (QueryFilter::name)

    // The value of the filter of that name; nothing when it does not count (or there is no such filter).
    std::optional<QVariant> value(const QString& name) const;
};

// A where clause and its bound values, to be joined to a statement with " and ".
struct BoundClause {
    QString clause;  // empty: no condition
    QList<QPair<QString, QVariant>> bound;
    // Appends another clause with its values.
    void add(const BoundClause& other);
};

class DocumentQueryForm : public ui::Form {
    Q_OBJECT

public:
    explicit DocumentQueryForm(QueryDescriptor descriptor, QWidget* parent = nullptr);
    ~DocumentQueryForm() override;

    const QueryDescriptor& descriptor() const { return desc_; }

    // ---- Handlers ----
    void FormActivate();
    // "查询": empties the result table, selects and copies; with no row, the kind's empty message.
    void findBitBtnClick();
    // "打印": "没有数据，不能打印" for an empty result, else the kind's list printout.
    void printBitBtnClick();
    void print1();
    void quitBitBtnClick();
    void departmentBoxEnter();
    void storeBoxEnter();
    void name1BoxEnter();
    // The partner's "选择": after a pick the box shows the partner's full name and is closed to typing.
    void partnerSelectClick();
    // Enter in the partner box, while it can be typed into: a partner code (upper-cased) is replaced by
    // the partner's full name.
    void partnerEditKeyPress();

    // ---- The query ----
    QuerySelection selection() const;
    // The days and the counting filters as one where clause over headers named `headers` ("h"), the days
    // tested on `dayColumn` ("h.date1", or a line's "l.date1" for lines joined to their headers); both end
    // days count. Every value is bound, cut to its column's width as the write path cuts it.
    BoundClause filterClause(const QuerySelection& selection, const QString& dayColumn,
                             const QString& headers = QStringLiteral("h")) const;
    // Makes the filtered header query over the whole history, with bound parameters, in order of the
    // document number. False when there is no database.
    [[nodiscard]] bool selectHeaders(const QuerySelection& selection);
    // Copies what selectHeaders selected into the result table, set-based; a failure runs the error step
    // and copies nothing. Answers the rows copied, -1 after a failure.
    int copyToResult();
    // Empties and reopens the result table (and the grid over it).
    [[nodiscard]] bool clearResult();
    // Empties the result table and leaves it closed: the grid is read again once its new rows are in.
    [[nodiscard]] bool emptyResult();
    // Reads the result table again for the grid; a failure is told.
    bool reopenResult();
    int resultCount();
    // Where the result table lives: "vaxol_temp", or "vaxol" for a stored result.
    db::Database* resultDatabase() const;
    // The sum of a money field of the result table (four decimals).
    db::Currency resultSum(const QString& field);

    // ---- What a list printout reads ----
    QDate firstDay() const;
    QDate lastDay() const;
    // The boxes as they show, whether or not their filters are ticked: the first filter of each control.
    QString partnerText() const;
    QString warehouseText() const;
    QString personText() const;
    // The text the filter's control shows (a choice: the chosen caption).
    QString filterText(const QueryFilter& filter) const;

    // ---- Controls, by object name ----
    QWidget* control(const QString& name) const { return controls_.value(name); }
    QCheckBox* checkBox(const QString& name) const;
    QComboBox* comboBox(const QString& name) const;
    QLineEdit* lineEdit(const QString& name) const;
    QDateTimeEdit* DateTimePicker1 = nullptr;  // Range and Day
    QDateTimeEdit* DateTimePicker2 = nullptr;  // Range
    QLineEdit* yearEdit = nullptr;             // Month and Year
    QComboBox* monthBox = nullptr;             // Month
    QTableView* DBGrid1 = nullptr;
    QPushButton* findBitBtn = nullptr;
    QPushButton* printBitBtn = nullptr;
    QPushButton* quitBitBtn = nullptr;
    QLabel* signer = nullptr;
    QLabel* operatorLabel = nullptr;  // object name "operator"
    QLabel* now_date = nullptr;

protected:
    void activation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- Hooks: where a kind's search truly differs (a journal of lines rather than a list of headers) ----
    // Before the result table is emptied; false: no search (the kind has told the operator why).
    virtual bool searchAllowed() { return true; }
    // Fills the emptied result table; the rows copied, -1 after a failure (the error step shown). By
    // default the filtered headers (selectHeaders, copyToResult).
    virtual int search(const QuerySelection& selection);
    // After the search, with what it answered.
    virtual void searched(int copied) { Q_UNUSED(copied); }

    // A kind's own control, on a row of its own below the filters, after its label (or a label widget).
    void addFilterControl(const QString& label, QWidget* control);
    void addFilterControl(QWidget* label, QWidget* control);
    // A kind's own button, placed before "退出"; connect its clicked signal.
    QPushButton* addButton(const QString& name, const QString& caption);
    // Shows another result table with its columns in the grid (a report's other view).
    void showResult(const QString& resultTable, const std::vector<QueryColumn>& columns);

private:
    QueryDescriptor desc_;
    db::Table resultTable_;
    db::Table departmentTable_;
    db::Table ckTable_;
    std::vector<std::unique_ptr<db::Table>> listTables_;  // one per ListPick filter
    std::unique_ptr<ui::TableModel> model_;
    std::optional<db::Selection> pending_;

    QHash<QString, QWidget*> controls_;
    QLineEdit* partnerEdit_ = nullptr;
    QGridLayout* filterGrid_ = nullptr;
    int filterRows_ = 0;
    QHBoxLayout* buttonRow_ = nullptr;

    void buildControls();
    void buildPeriod(QGridLayout* filters);
    void setGridColumns(const std::vector<QueryColumn>& columns);
    QWidget* remember(QWidget* widget, const QString& name);
    const QueryFilter* filterOf(QueryFilter::Control control) const;
    db::Selection selectStatement(const QuerySelection& selection) const;
};

// The filters the document queries share: the partner by its name box (the column its header keeps tested
// against the named partner's code), the warehouse, and a department narrowing the person tested.
QueryFilter partnerFilter(const PartnerDescriptor& partner, const QString& caption);
QueryFilter warehouseFilter();
QueryFilter personFilter();

// A list of `kind`'s stored headers into `resultTable`: its partner, filtered by partner, warehouse and
// person. The kind gives its columns, texts and printout.
QueryDescriptor headerQuery(const QString& objectName, const QString& caption, const DocumentKind& kind,
                            const QString& resultTable, const PartnerDescriptor& partner);

// `filters` with every pick list narrowed by its box's text (QueryFilter::narrowsByText).
std::vector<QueryFilter> narrowingByText(std::vector<QueryFilter> filters);

// Refills the person box with the staff of the department box, in table order, narrowed (Containing) to the
// names containing the person box's text; does nothing while the department box is empty. Keeps the text.
void refillPersonBox(QComboBox* personBox, const QString& department,
                     pickbox::Listing listing = pickbox::Listing::Containing);

// The print routine of a query whose list printout is `ListForm`: the list read with the form's labels and
// previewed over the form when it could be read (else the error step has been shown).
template <class ListForm>
std::function<void(DocumentQueryForm&)> listPrintRoutine() {
    return [](DocumentQueryForm& form) {
        ListForm list(ListForm::labelsOf(form));
        if (list.ok()) list.preview(&form);
    };
}

}  // namespace frames
