#pragma once
// The document entry form: one document of one kind at a time, its header in edits and pick boxes, its lines
// in the kind's scratch lines table shown in a grid. It lists the stored documents of a day and walks them,
// starts new documents with the day's next number, picks goods through the goods select dialog or a barcode,
// keeps two running totals, validates and stores the document (header row, one row per goods line, stock
// posting), discards or deletes it, looks a number up, opens the kind's query form, prints, and exports or
// imports the lines as comma-separated text.
//
// Every document kind is this class given its data (DocumentEntrySpec: tables, type word, partner, header
// fields, line columns and money, checks, posting kind, print buttons, file columns) and, where it truly
// differs, a few overridden hooks.
//
// Invariants the form keeps:
//  - a document is shown either in the entry state (not stored yet) or the stored state; in the stored state
//    (and on the blank form left by a number not found) nothing changes the lines: the grid takes no typing
//    and the goods pick, the barcode and the import are refused;
//  - storing is one transaction: the number's old rows go, the header and lines are written and the stock is
//    posted, or nothing of it stays; deleting a stored document (kinds that allow it) likewise reverses its
//    posting and removes its rows in one transaction;
//  - printing a document not stored yet stores it once, and only after the save checks accept it; a stored
//    document is never stored or posted again by printing;
//  - the save, line and delete buttons are enabled only under the operator's entry right.
#include "frames/csv.h"
#include "core/grobals/document_kinds.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/value.h"
#include "platform/ui/form.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

namespace frames {

class DocumentEntryForm;
class LinesModel;
class LinesView;

// The values of one scratch line, by field name (any letter case). Numbers read as nothing when the field
// is empty, so a money rule can leave its result empty.
class LineValues {
public:
    LineValues() = default;
    explicit LineValues(QHash<QString, db::Value> values) : values_(std::move(values)) {}
    std::optional<double> number(const QString& field) const;
    QString text(const QString& field) const;
    db::Value value(const QString& field) const { return values_.value(field.toLower()); }
    void set(const QString& field, const db::Value& v) { values_.insert(field.toLower(), v); }

private:
    QHash<QString, db::Value> values_;  // by lower-case field
};

// A line amount (a calculated grid column, a total's term, a stored money column); nothing when an operand
// is empty. A total adds nothing for such a line.
using LineAmount = std::function<std::optional<double>(const LineValues&)>;

// A column of the lines grid: a scratch field, or a calculated amount (read-only).
struct LineColumn {
    QString field;        // the scratch field, or the calculated column's own name
    QString title;
    int displayWidth = 0;  // characters; 0: as the field is wide
    LineAmount calculated = {};
};

// A column of the stored lines table and where its value comes from.
struct StoredLineColumn {
    enum class Source {
        Number,    // the document number
        Date,      // the document date
        Store,     // the header's warehouse
        TypeWord,  // the kind's type word
        Scratch,   // the scratch field `scratchField`; loading a stored document copies it back
        Amount,    // `amount` over the scratch line, as a four-decimal money amount
    };
    QString column;
    Source source = Source::Scratch;
    QString scratchField = {};
    LineAmount amount = {};
    // How a stored value is read back into the scratch line: an SQL expression with %1 for the stored
    // column; empty: as stored.
    QString loadedAs = {};
};

// A column of the stored header row and what it holds.
struct HeaderColumn {
    enum class Source {
        Number,
        Date,         // the document date picker
        InputDate,    // the entry date picker
        Person,       // the person box
        EntryPerson,  // the operator recorded in the settings row at the moment of storing
        Store,
        PartnerCode,  // the code of the partner whose shown name equals the partner box
        Explain,
        Department,
        Total,        // the spec's header total, rounded to 0.01
        TypeWord,
    };
    QString column;
    Source source;
};

// One test of "存盘". `Custom` tests call `fails`.
struct EntryCheck {
    enum class Test {
        NumberStored,          // a stored header carries the number (as `storedNumberMatch` says)
        NumberEmpty,
        DepartmentEmpty,
        PersonEmpty,
        EntryPersonEmpty,
        StoreEmpty,
        PartnerEmpty,
        NoLines,               // the scratch table has no line
        NumberLength,          // fewer than `minNumberBytes` or more than `maxNumberBytes` GBK bytes
        NumberLastFourDigits,  // the last four characters fail the integer test
        PartnerUnknown,        // no partner has the shown name (as `partner.unknownMatch` says)
        Custom,
    };
    Test test;
    QString message;
    std::function<bool(DocumentEntryForm&)> fails = {};
};

struct PartnerSpec {
    enum class Match {
        Exact,          // the shown-name field equals the box, letter case included
        TypedUpperCase, // the shown-name field equals the box with its letters a to z upper-cased
    };
    QString label;                               // "供货单位"
    QString control;                             // "gfmcEdit"
    QString selectButton;                        // "selegfdmBitBtn"
    QString hint;                                // "可以按关键字查找"
    QString masterTable;                         // "gfdm"
    QString nameField = QStringLiteral("unitname");
    QString codeField = QStringLiteral("code");
    Match unknownMatch = Match::Exact;
    // The select dialog (made at start-up); it ends with a pick (QDialog::Accepted) after writing the
    // chosen code as the first line of "code.txt". Null: "选择" does nothing.
    std::function<QDialog*()> selectDialog = {};
};

// A print button: the print routine registered under `printForm` fills and previews that printout.
struct PrintButton {
    QString control;      // "printBitBtn"
    QString caption;      // "打印"
    QString printForm;    // "TinprintForm"
    int paperHeightMm = 0;  // set on the printer first; 0: the layout's own paper
};

// A column of the lines' comma-separated file.
struct LineCsvColumn {
    QString title;
    QString field;            // the scratch field
    bool number = false;      // read as a number; a text that is none refuses the row
    QVariant whenEmpty = {};  // what an empty value imports as (invalid: nothing)
};

struct EntryTexts {
    QString noDocuments;     // "没有进仓单"
    QString emptyNumber;     // "进仓单号不能为空": a listed header without a number
    QString notFound;        // "没有你要查找的进货单"
    QString saveQuestion;    // empty: the save asks nothing
    QString firstDocument = QStringLiteral("这是第一张单");
    QString lastDocument = QStringLiteral("这是最后一张单");
    QString noGoodsPicked = QStringLiteral("你没有选择商品");
    QString nothingToPrint = QStringLiteral("没有数据，不能打印");
    QString deleteQuestion = QStringLiteral("确定要删除吗?");
    QString lineDbError = QStringLiteral("数据库出错,恢复原来数据库");
};

struct DocumentEntrySpec {
    // ---- The kind ----
    QString instanceName;   // the form's object name ("inForm")
    QString caption;        // "进仓单"; the software name is appended at activation
    QString rightsKey;      // "in"
    QString headerTable;    // "in_name"
    QString linesTable;     // "in_all"
    QString scratchTable;   // "in1" (on "vaxol_temp")
    QString typeWord = {};  // type1 of header and lines; empty for kinds without one
    // The kind's posting (document_kinds); null for kinds that post nothing.
    const DocumentKind* posting = nullptr;
    // The data module's shared objects on the header and lines tables (null: the form's own). The header
    // object is where a loaded document is looked up and stays positioned.
    db::Table* headerTableObject = nullptr;
    db::Table* linesTableObject = nullptr;
    // Shared tables opened, where closed, whenever a day is opened.
    std::vector<db::Table*> sharedTables = {};

    // ---- Header ----
    QString numberLabel;      // "进仓单号"
    QString dateLabel;        // "进仓日期"
    QString inputDateLabel = QStringLiteral("录入日期");
    QString departmentLabel;  // empty: no department box
    QString personLabel;      // empty: no person box
    QString storeLabel;       // empty: no warehouse box
    QString explainLabel = QStringLiteral("说明");
    QString barcodeLabel = QStringLiteral("条形码扫描");
    PartnerSpec partner;
    std::vector<HeaderColumn> headerColumns;

    // ---- Lines ----
    QString numberField = QStringLiteral("Code");
    QString goodsField = QStringLiteral("Wz_code");
    QString quantityField = QStringLiteral("Wz_num");
    QString priceField = QStringLiteral("Wz_price");
    std::vector<LineColumn> columns;
    QString gridHint = QStringLiteral("双击鼠标左键选择物资名称");
    // A blank line: the number and these values.
    std::vector<QPair<QString, QVariant>> blankLine = {};
    // Fields whose typed value goes to every line of the same goods item.
    QStringList perGoodsFields = {};
    // Fills every scratch line of a goods item from the goods master (name, specification, unit and the
    // kind's price proposal); false after a failed statement.
    std::function<bool(const QString& scratchTable, const QString& goodsField, const QString& code)> fillGoods;
    // The goods select dialog (made at start-up); a pick ends with QDialog::Accepted and the codes, one a
    // line, in "code.txt". Null: the pick shows "你没有选择商品".
    std::function<QDialog*()> goodsDialog = {};
    enum class ScanQuantity { EveryLineOfGoods, ScannedLine };
    ScanQuantity scanQuantity = ScanQuantity::ScannedLine;  // which lines a scan sets to quantity 1
    bool keyboardLineDelete = false;  // Delete in the grid removes the line after "确定要删除吗?"
    std::vector<StoredLineColumn> storedLineColumns;

    // ---- Totals: [0] in All_MoneyEdit, [1] in all_money1Edit; each rounded to 0.01 ----
    struct Total {
        QString label;
        LineAmount amount;
    };
    std::array<Total, 2> totals;
    int headerTotal = 0;  // which total the header row keeps

    // ---- Save ----
    enum class NumberMatch { EqualIgnoringCase, ContainsIgnoringCase };
    NumberMatch storedNumberMatch = NumberMatch::EqualIgnoringCase;
    int minNumberBytes = 5;
    int maxNumberBytes = 0;  // 0: no upper bound
    std::vector<EntryCheck> headerChecks;   // the first failure ends them
    std::vector<EntryCheck> furtherChecks;  // run whatever the header checks gave
    bool blankHeaderAfterSave = false;
    bool newDocumentBlanksPartner = false;

    // ---- Delete, close, query, print, files ----
    enum class DeleteMode {
        DiscardOnly,   // "删除本单" only drops what is being entered; nothing stored is removed
        DeleteStored,  // "删除本单" reverses the posting and removes the stored rows of the number
    };
    DeleteMode deleteMode = DeleteMode::DiscardOnly;
    QStringList emptiedOnClose = {};  // tables emptied when the form closes
    QString queryFormKey = {};        // the launcher form key of the kind's query form ("in_cx")
    std::vector<PrintButton> printButtons = {};
    std::vector<LineCsvColumn> csvColumns = {};
    QString csvKeyTitle = QStringLiteral("商品名称");

    EntryTexts texts;
};

// Print routines, by print form class name. A routine makes its printout, fills it from the form (header
// fields, partner, lines in the scratch table, totals), previews it and frees it.
using PrintRoutine = std::function<void(DocumentEntryForm& form)>;
void registerPrintRoutine(const QString& printForm, PrintRoutine routine);
void unregisterPrintRoutine(const QString& printForm);
bool hasPrintRoutine(const QString& printForm);

class DocumentEntryForm : public ui::Form {
    Q_OBJECT

public:
    enum class State {
        Entry,   // a document not stored yet
        Stored,  // a stored document, read-only
        Blank,   // after a number was not found: no document, no line, nothing to save
    };

    explicit DocumentEntryForm(DocumentEntrySpec spec, QWidget* parent = nullptr);
    ~DocumentEntryForm() override;

    const DocumentEntrySpec& spec() const { return spec_; }

    // ---- State ----
    State state() const { return state_; }
    bool hasEntryRight() const { return entryRight_; }
    // Whether the lines may change now (the entry state).
    bool linesEditable() const { return state_ == State::Entry; }
    // The stored headers of the day opened last, by number, and the position in them (-1: none).
    const QStringList& dayList() const { return dayList_; }
    int dayPosition() const { return dayPosition_; }

    // ---- Header, as the controls hold it ----
    QString number() const;
    void setNumber(const QString& number);
    QDate documentDate() const;
    QDate inputDate() const;
    QString department() const;
    QString person() const;
    QString store() const;
    QString partnerName() const;
    QString explain() const;
    // The code of the first partner whose shown name equals the partner box exactly; empty when none.
    QString partnerCode();
    // The operator recorded in the settings row (the entry person).
    QString entryPerson();

    // ---- Lines and totals ----
    db::Table& scratch() { return scratch_; }
    db::Table& headerTable() { return *header_; }
    int lineCount();
    // Every scratch line in stored order.
    std::vector<LineValues> lines();
    // The totals as last computed (rounded to 0.01).
    double total(int which) const { return totals_[size_t(which)]; }
    // Writes `value` into `field` of the line at grid row `row` as the operator types it: the kind's
    // rules for a goods code, a quantity or a per-goods field follow. False when refused.
    bool typeIntoLine(int row, const QString& field, const QVariant& value);
    // The grid row the cursor stands on (-1: none), and moving it.
    int currentLine() const;
    void setCurrentLine(int row);
    // Opens or closes a grid column to typing (it stays so until changed again).
    void setColumnEditable(const QString& field, bool editable);
    bool columnEditable(const QString& field) const;

    // ---- Controls ----
    QWidget* control(const QString& name) const;
    QPushButton* button(const QString& name) const;
    QLineEdit* lineEdit(const QString& name) const;
    QComboBox* comboBox(const QString& name) const;
    QTableView* gridView() const;

    // ---- Routines ----
    void FormActivate();
    void editfirst();
    // `showLines` false: the caller shows the lines it puts in the emptied scratch table itself.
    void Forminit(bool showLines = true);
    // The first number of `day`.
    QString cac_codefirst(const QDate& day);
    void daytoalldbfirst(const QDate& day);
    void find_date(const QDate& day);
    // Loads the document stored under `number` (toin, toshow, ...).
    void loadDocument(const QString& number);
    // A blank line with the number and the kind's blank values (inserttoin_code1, ...).
    bool insertBlankLine();
    // Name, specification and unit of every line from the goods master (towzdm).
    bool fillGoodsNames();
    // Re-reads the scratch table into the grid, the cursor kept where it was (in_refresh, ...).
    void refreshLines();
    void All_money11();
    bool cansave1();
    // Stores the document shown: one transaction with its posting. False, with nothing stored, when a
    // statement failed (the operator has seen the error step).
    bool ok1();
    void FormClose();

    // ---- Handlers ----
    void DateTimePicker1Change();
    void firstBitBtnClick();
    void priorSpeedButtonClick();
    void nextBitBtnClick();
    void lastBitBtnClick();
    void appendBitBtnClick();
    void deleteBitBtn1Click();
    void findBitBtnClick();
    void seek_cxBitBtnClick();
    void okBitBtnClick();
    void addBitBtnClick();
    void deleteBitBtnClick();
    void printButtonClick(int which);
    void out_dataBitBtnClick();
    void in_dataBitBtnClick();
    void helpBitBtnClick();
    void quitBitBtnClick();
    void selePartnerClick();
    void partnerEditKeyPress();
    void departmentBoxEnter();
    void storeBoxEnter();
    void name1BoxEnter();
    void txm_codeEditChange();
    void DBGrid1DblClick();

protected:
    // ---- Hooks: where a kind truly differs ----
    // A new document has begun (a day without documents, "增加一张单", after a save).
    virtual void newDocumentBegun() {}
    // The state changed (entry, stored, blank).
    virtual void stateChanged() {}
    // A line row on its way into the lines table (by stored column).
    virtual void adjustStoredLine(QHash<QString, QVariant>& row) { Q_UNUSED(row); }
    // The header row on its way into the header table (by column): add or change the kind's own columns.
    virtual void adjustHeaderRow(QList<QPair<QString, QVariant>>& row) { Q_UNUSED(row); }
    // A stored header was loaded; `header` stands on it.
    virtual void headerLoaded(db::Table& header) { Q_UNUSED(header); }
    // Before the goods select dialog is shown (issue notes name their warehouse in "code1.txt").
    virtual void beforeGoodsPick() {}
    // The form was cleared (editfirst).
    virtual void headerCleared() {}

    // A kind's own header field (made in the member's constructor), placed after the standard ones.
    void addHeaderField(const QString& label, QWidget* field);
    // A kind's own button, placed with the document buttons; connect its clicked signal.
    QPushButton* addButton(const QString& name, const QString& caption);

    void setState(State state);
    // Empties the scratch table (db_clear) and opens it again; the grid shows it unless `show` is false
    // (the caller fills the table and shows it itself).
    bool emptyLines(bool show = true);
    // The stored document `number` into the emptied lines and header, shown with its totals.
    void showStored(const QString& number);

    void activation() override { FormActivate(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QPushButton* makeButton(QHBoxLayout* row, const QString& name, const QString& caption,
                            void (DocumentEntryForm::*handler)());
    void applyState();
    void setDocumentDate(const QDate& day);
    QString nextNumberOfDay();
    bool copyStoredLines(const QString& number);
    void fillHeaderFromStored(db::Table& header);
    bool locateHeader(const QString& number);
    bool runCheck(const EntryCheck& check);
    bool storedNumberExists();
    bool partnerKnown();
    bool storeDocument();
    bool deleteStoredDocument(const QString& number, const QString& store);
    QString headerColumn(HeaderColumn::Source source) const;
    bool execOrFail(db::Query& q, const QString& tableFile, bool ownMessage = false);
    void afterStore();
    bool pickGoods(const QStringList& codes);
    bool scanGoods(const QString& text);
    bool appendLine(const QString& goodsCode, qint64* rowid);
    QString goodsOfLine(qint64 rowid);
    void lineEdited(int row, const QString& field, const QVariant& before);
    void reopenShared(db::Table* table);
    QString tableFile(const QString& table) const { return table + QStringLiteral(".db"); }
    bool anyLineWithoutGoods();

    DocumentEntrySpec spec_;
    State state_ = State::Entry;
    bool entryRight_ = false;
    bool settingDate_ = false;
    bool scanning_ = false;

    db::Table scratch_;
    std::unique_ptr<db::Table> ownHeader_;
    std::unique_ptr<db::Table> ownLines_;
    db::Table* header_ = nullptr;
    db::Table* linesObject_ = nullptr;
    db::Table departmentTable_;
    db::Table ckTable_;
    QStringList dayList_;
    int dayPosition_ = -1;
    std::array<double, 2> totals_{0, 0};

    QGridLayout* headerGrid_ = nullptr;
    int headerSlot_ = 0;
    QHBoxLayout* memberButtons_ = nullptr;
    QHash<QString, QWidget*> controls_;
    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* inputDateTimePicker = nullptr;
    QLineEdit* CodeEdit = nullptr;
    QComboBox* departmentBox = nullptr;
    QComboBox* name1Box = nullptr;
    QComboBox* storeBox = nullptr;
    QLineEdit* partnerEdit_ = nullptr;
    QLineEdit* ExplainEdit = nullptr;
    QLineEdit* txm_codeEdit = nullptr;
    QLineEdit* All_MoneyEdit = nullptr;
    QLineEdit* all_money1Edit = nullptr;
    QLabel* signer = nullptr;
    QLabel* operatorLabel_ = nullptr;
    QLabel* now_date = nullptr;
    LinesView* DBGrid1 = nullptr;
    std::unique_ptr<LinesModel> model_;
};

}  // namespace frames
