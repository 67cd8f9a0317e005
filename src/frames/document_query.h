#pragma once
// The document query form: the stored documents of one kind over a range of whole days, optionally
// narrowed to one partner, one warehouse and one person, listed into the kind's result table and shown in
// a read-only grid; "打印" prints that list with its total.
//
// Every kind's query form is this class given its QueryKind: the header table searched, the result table
// and its columns, which filters it offers and on which header fields, whether a document's amount comes
// from its header or is summed from its lines, and its list printout.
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

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace frames {

class DocumentQueryForm;

// The partner filter of a kind: a name box with its select button, tested against the header's partner
// code.
struct QueryPartner {
    QString caption;           // of the check box: "供货单位"
    QString checkBoxName;      // "gfmcCheckBox"
    QString editName;          // "gfmcEdit"
    QString selectButtonName;  // "selegfdmBitBtn"
    QString masterTable;       // the partner master, with `code` and the full name `unitname`: "gfdm"
    QString headerField;       // the header's partner code: "gfdm"
    // Shows the partner select dialog; true when it ended with a pick (the first line of "code.txt" then
    // holds the picked code).
    std::function<bool(QWidget* parent)> pick;
};

// One column of the result table: where its value comes from and the grid's title over it.
struct QueryColumn {
    enum class Source {
        Header,       // the header field `headerField`
        PartnerName,  // the full name of the partner whose code the header holds (empty when none)
        LinesAmount,  // the sum of the kind's line amount over the document's lines (empty when none)
    };
    QString field;  // in the result table
    QString title;  // over the grid column
    Source source = Source::Header;
    QString headerField = {};
};

struct QueryKind {
    QString objectName;   // "in_cxForm"
    QString caption;      // the form text: "进仓单据查询"
    QString headerTable;  // "in_name"
    QString errorTable;   // handed to the error step: "in_name.db"
    QString resultTable;  // "in_cx"

    std::optional<QueryPartner> partner;
    bool warehouseFilter = true;  // "仓库": storeBox, tested against `warehouseField`
    QString warehouseField = QStringLiteral("store");
    bool personFilter = true;  // "部门": departmentBox narrows name1Box, tested against `personField`
    QString personField = QStringLiteral("name1");
    QString personLabel = QStringLiteral("经手人");

    // In the order the grid shows them.
    std::vector<QueryColumn> columns;
    // For LinesAmount columns: the lines table and the amount of one line over its fields.
    QString linesTable = {};
    QString lineAmount = {};

    // Shown when nothing matches; empty: nothing is shown.
    QString emptyMessage = {};
    // Shows today's date in the footer (`now_date`).
    bool showsToday = false;

    // The kind's list printout over what the result table holds (never called for an empty one).
    std::function<void(DocumentQueryForm&)> print;
};

// What the controls ask for.
struct QuerySelection {
    QDate firstDay;
    QDate lastDay;
    std::optional<QString> partnerName;  // the partner box's text, exactly
    std::optional<QString> warehouse;
    std::optional<QString> person;
};

class DocumentQueryForm : public ui::Form {
    Q_OBJECT

public:
    explicit DocumentQueryForm(QueryKind kind, QWidget* parent = nullptr);
    ~DocumentQueryForm() override;

    const QueryKind& kind() const { return kind_; }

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
    // Makes the filtered header query over the whole history, with bound parameters, in order of the
    // document number. False when there is no database.
    bool selectHeaders(const QuerySelection& selection);
    // Copies what selectHeaders selected into the result table, set-based; a failure runs the error step
    // and copies nothing. Answers the rows copied, -1 after a failure.
    int copyToResult();
    // Empties and reopens the result table (and the grid over it).
    bool clearResult();
    int resultCount();
    // The sum of a money field of the result table (four decimals).
    db::Currency resultSum(const QString& field);

    // ---- What a list printout reads ----
    QDate firstDay() const;
    QDate lastDay() const;
    // The boxes as they show, whether or not their filters are ticked.
    QString partnerText() const;
    QString warehouseText() const;
    QString personText() const;

    // ---- Controls ----
    QDateTimeEdit* DateTimePicker1 = nullptr;
    QDateTimeEdit* DateTimePicker2 = nullptr;
    QCheckBox* partnerCheckBox = nullptr;
    QLineEdit* partnerEdit = nullptr;
    QPushButton* partnerSelectButton = nullptr;
    QCheckBox* ckCheckBox = nullptr;
    QComboBox* storeBox = nullptr;
    QCheckBox* departmentCheckBox = nullptr;
    QComboBox* departmentBox = nullptr;
    QComboBox* name1Box = nullptr;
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

private:
    QueryKind kind_;
    db::Table resultTable_;
    db::Table departmentTable_;
    db::Table ckTable_;
    std::unique_ptr<ui::TableModel> model_;
    std::optional<db::Selection> pending_;

    void buildControls();
    db::Selection selectStatement(const QuerySelection& selection) const;
};

// Refills the person box with the staff of the department box, in table order, narrowed to the names
// containing the person box's text; does nothing while the department box is empty. Keeps the text.
void refillPersonBox(QComboBox* personBox, const QString& department);

}  // namespace frames
