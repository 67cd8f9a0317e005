#pragma once
// The document entry form: one document of one kind at a time, its header in edits and pick boxes, its lines
// in the kind's scratch lines table shown in a grid. It lists the stored documents of a day and walks them,
// starts new documents with the day's next number, picks goods through the goods select dialog or a barcode,
// keeps its running totals, validates and stores the document (header row, one row per goods line, stock
// posting, the kind's further rows) through the document store, discards or deletes it, looks a number up, opens the kind's query form, prints, and exports or
// imports the lines as comma-separated text.
//
// Every document kind is this class given its descriptor (EntryDescriptor: tables, type word or a kind
// chosen per document, numbering, partner, header fields, line columns and money, totals, checks, posting,
// buttons, print buttons, file columns) and, where it truly differs, a few hooks.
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
//  - the save, line and delete buttons are enabled only under the operator's entry right;
//  - one user action is at most one commit (OneAction).
#include "frames/csv.h"
#include "frames/line_rules.h"
#include "frames/partners.h"
#include "frames/takeover.h"
#include "kinds/checks.h"
#include "kinds/document_saver.h"
#include "kinds/line_values.h"
#include "kind_rows/document_kinds.h"
#include "platform/db/query.h"
#include "platform/db/rowid_set.h"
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
class QRadioButton;
class QTableView;

namespace frames {

class DocumentEntryForm;
class LinesModel;
class LinesView;

// A column of the lines grid: a scratch field, or a calculated amount (read-only).
struct LineColumn {
    QString field;        // the scratch field, or the calculated column's own name
    QString title;
    int displayWidth = 0;  // characters; 0: as the field is wide
    LineAmount calculated = {};
};

// A column of the stored lines table and where its value comes from.
struct SavedLineColumn {
    enum class Source {
        Number,    // the document number
        Date,      // the document date
        Store,     // the header's (first) warehouse
        Header,    // the header control `scratchField` names (a transfer's second warehouse)
        TypeWord,  // the kind's type word
        Scratch,   // the scratch field `scratchField` (or, given, `amount` over the line: a discount of 0
                   // stored as 100); loading a stored document copies it back
        Amount,    // `amount` over the scratch line, as a four-decimal money amount
        Loaded,    // not stored: loading a stored document puts `loadedAs` (SQL over its line `l`) into
                   // the scratch field `scratchField` (an amount the scratch line keeps)
    };
    QString column;
    Source source = Source::Scratch;
    QString scratchField = {};  // Scratch: the scratch field; Header: the control
    LineAmount amount = {};
    // How a stored value is read back into the scratch line: an SQL expression with %1 for the stored
    // column; empty: as stored.
    QString loadedAs = {};
};

// A field of the document header: the control that shows it and the header column that keeps it.
struct HeaderField {
    enum class Role {
        Number,       // the document number (CodeEdit)
        Date,         // the document date: the day whose documents are listed (DateTimePicker1)
        InputDate,    // the entry date
        Department,   // a pick box of the departments
        Person,       // a pick box of the staff of the department box
        Warehouse,    // a pick box of the warehouses; the first one is where the document posts
        Partner,      // the partner box with its "选择": its shown name, the partner's code stored
        Text,         // a plain edit (remark, cheque number, receiver)
        Choice,       // a pick box of the fixed `choices` (payment kind, status)
        ListPick,     // a pick box that takes typing, its list the values of `list` read at each entry
        Day,          // a further date (delivery date)
        EntryPerson,  // no control: the operator recorded in the settings row at the moment of storing
        Total,        // no control: total number `total`
        TypeWord,     // no control: the document's type word
    };
    QString column;   // in the header table; empty: shown only
    QString control;  // the control's object name; empty for the roles without a control
    QString label;    // before the control
    Role role;
    QStringList choices = {};  // Choice
    int total = 0;             // Total
    QPair<QString, QString> list = {};  // ListPick: table and field
    bool keptWhenCleared = false;  // clearing the header (editfirst) leaves it as it is (a till's number)
};

// A running total over the scratch lines, shown read-only in `control`.
struct EntryTotal {
    QString control;  // "All_MoneyEdit"
    QString label;    // "折扣前金额合计"
    LineAmount amount;
    // Decimals the total is rounded to (half to even) and shown with, trailing zeros dropped; nothing: the
    // sum as it is, shown as the plain text of the number.
    std::optional<int> places = 2;
};

// A kind chosen per document by a radio button (a loan's "借出"/"借入"): its row gives the type word stored,
// listed and posted, and the posting; the number's label follows the choice.
struct KindChoice {
    QString control;  // the radio button: "loan_outButton"
    QString caption;  // "借出"
    const DocumentKind* kind = nullptr;
    QString numberLabel = {};  // empty: the number field's own label
    // The chosen kind's own texts (a stock-taking "盘亏单号不能为空"); empty: the kind's EntryTexts.
    QString emptyNumber = {};  // a listed header without a number
    QString notFound = {};     // a number not found
    QString dateLabel = {};    // empty: the date field's own label
};

// How a kind numbers its documents: prefix + YYMMDD + a sequence of `width` digits.
struct NumberRule {
    // Before the date (the till's "ls" + till + "-"); null: nothing.
    std::function<QString(DocumentEntryForm&)> prefix = {};
    int width = 4;
    // The day's next number follows only this kind's numbers (its type word and prefix), not every row of a
    // shared header table.
    bool ownKindOnly = false;
    // A kind's own next number for "增加一张单" and after a save; null: the day's last number plus one.
    std::function<QString(DocumentEntryForm&)> next = {};
    // The day's next number follows only numbers of this kind's shape (prefix, six date digits, the
    // sequence), so a number of another shape in a shared header table (a till's "ls001-...") is passed over.
    bool ownShapeOnly = false;
    // A kind's own number proposed on a day without its documents (a till's, empty while no till is typed);
    // null: the prefix and the day's first number.
    std::function<QString(DocumentEntryForm&, const QDate& day)> first = {};
};

// A button of the form: its object name, caption and handler, in one of the two rows.
struct EntryButton {
    enum class Row { Documents, Actions };
    QString name;
    QString caption;
    std::function<void(DocumentEntryForm&)> handler;
    Row row = Row::Actions;
};

// A print button: the print routine registered under `printForm` fills and previews that printout.
struct PrintButton {
    QString control;      // "printBitBtn"
    QString caption;      // "打印"
    QString printForm;    // "TinprintForm"
    int paperHeightMm = 0;  // set on the printer first; 0: the layout's own paper
    // A document not stored yet is stored first (after the save's checks); false: printed as shown.
    bool savesFirst = true;
    QString nothingToPrint = {};  // shown for a document without lines; empty: the kind's text
};

// A column of the lines' comma-separated file.
struct LineCsvColumn {
    QString title;
    QString field;            // the scratch field
    bool number = false;      // read as a number; a text that is none refuses the row
    QVariant whenEmpty = {};  // what an empty value imports as (invalid: nothing)
};

// The goods lines' file columns: code, name, specification, unit, price and quantity, then the kind's
// `own` columns, then the remark. An empty price or quantity imports as 0.
std::vector<LineCsvColumn> goodsCsvColumns(std::vector<LineCsvColumn> own);
// The tax rate, 0 when empty.
LineCsvColumn taxRateCsvColumn();
// The discount under the kind's `title`; an empty one means none: 100, so that the line keeps its amount.
LineCsvColumn discountCsvColumn(const QString& title);

struct EntryTexts {
    QString noDocuments;     // "没有进仓单"
    QString noDocumentsLast = {};  // "最后一张单" on a day without documents; empty: noDocuments
    QString emptyNumber;     // "进仓单号不能为空": a listed header without a number
    QString notFound;        // "没有你要查找的进货单"; empty: a number not found is told nothing
    QString saveQuestion;    // empty: the save asks nothing
    QString firstDocument = QStringLiteral("这是第一张单");
    QString lastDocument = QStringLiteral("这是最后一张单");
    QString noGoodsPicked = QStringLiteral("你没有选择商品");
    QString nothingToPrint = QStringLiteral("没有数据，不能打印");
    QString deleteQuestion = QStringLiteral("确定要删除吗?");
    QString nothingToExport = QStringLiteral("没有数据，不能导出");  // "导出数据" without a goods line
    // Shown once "导出数据" has written its file; empty: nothing.
    QString exportDone = {};
    // Shown whenever "导入数据" ends, whatever came of it; empty: nothing.
    QString importDone = {};
    QString lineDbError = QStringLiteral("数据库出错,恢复原来数据库");
    QString lineOutOfRange = QStringLiteral("输入的数值使本行金额超出范围(绝对值须小于922337203685477),不能接受");
};

struct EntryDescriptor {
    // ---- The kind ----
    QString instanceName;   // the form's object name ("inForm")
    QString caption;        // "进仓单"; the software name is appended at activation
    // The kind's row of the document kinds table: its rights key, header and lines tables, type word and
    // posting are read from there and written nowhere else.
    const DocumentKind* kind = nullptr;
    QString scratchTable;   // "in1"
    QString scratchAlias = QStringLiteral("vaxol_temp");
    QString dateColumn = QStringLiteral("date1");  // the header's document date: the day listed and numbered
    // Kinds chosen per document: when given, the first is chosen at opening and the chosen one's type word
    // and posting stand for the kind's.
    std::vector<KindChoice> kindChoices = {};
    NumberRule numbering = {};
    // The data module's shared objects on the header and lines tables (null: the form's own). The header
    // object is where a loaded document is looked up and stays positioned.
    db::Table* headerTableObject = nullptr;
    db::Table* linesTableObject = nullptr;
    // Shared tables opened, where closed, whenever a day is opened.
    std::vector<db::Table*> sharedTables = {};

    // ---- Header ----
    // In the order they are shown; every one with a column is stored and loaded.
    std::vector<HeaderField> headerFields;
    QString barcodeLabel = QStringLiteral("条形码扫描");
    bool barcodeEntry = true;  // false: no barcode field
    // The barcode is looked up at every change of its text and on entering the field; false: only when the
    // kind calls txm_codeEditChange, once the code is complete (a till: Enter, a scanner's terminator), so a
    // short code that begins a longer one is never taken for it.
    bool barcodeOnEachChange = true;
    bool barcodeInHeader = true;  // false: the kind places the barcode field itself (with its line controls)
    PartnerDescriptor partner = {};  // used when a header field has the Partner role

    // ---- Lines ----
    QString numberField = QStringLiteral("Code");
    QString goodsField = QStringLiteral("Wz_code");
    QString quantityField = QStringLiteral("Wz_num");
    QString priceField = QStringLiteral("Wz_price");
    std::vector<LineColumn> columns;
    QString gridHint = QStringLiteral("双击鼠标左键选择物资名称");
    // A blank line: the number and these values.
    std::vector<QPair<QString, QVariant>> blankLine = {};
    bool blankLineWhenEmpty = true;  // a new or loaded document without lines shows a blank one
    // Which scratch lines a save stores; null: those naming their goods.
    std::function<bool(const LineValues& line)> lineSaved = {};
    // Fields whose typed value goes to every line of the same goods item.
    QStringList perGoodsFields = {};
    // Fills the scratch lines that just got their goods (all of a pick, or the one line of a scan or a
    // typed code) from the goods master: name, specification, unit and the kind's price proposal, on those
    // lines or on every line of their goods items as the kind has it. False after a failed statement.
    std::function<bool(const QString& scratchTable, const QString& goodsField, const db::RowidSet& lines)> fillGoods;
    // Runs after those lines were filled: the kind's own rule on them. False after a failed statement.
    std::function<bool(DocumentEntryForm&, const db::RowidSet& lines)> afterGoodsFill = {};
    // Runs after afterGoodsFill on the lines picked in the goods select dialog by a double click on the
    // grid (the issue note's reference price); a kind's own pick button, a scan and a typed code skip it.
    std::function<bool(DocumentEntryForm&, const db::RowidSet& lines)> afterGridPick = {};
    // Runs after the operator changed a cell of a line (and the per-goods copy ran): the kind's own rule
    // (money typed over a computed amount).
    std::function<void(DocumentEntryForm&, qint64 rowid, const QString& field)> afterCellChange = {};
    // The goods select dialog (made at start-up); a pick ends with QDialog::Accepted and the codes, one a
    // line, in "code.txt". Null: the pick shows "你没有选择商品".
    std::function<QDialog*()> goodsDialog = {};
    bool goodsPick = true;         // false: a double click on the grid picks nothing
    bool typedGoodsFilled = true;  // a goods code typed into the grid fills the line from the goods master
    enum class AddLine { WhenEveryLineHasGoods, Always };
    AddLine addLine = AddLine::WhenEveryLineHasGoods;  // when "增加商品" adds a blank line
    enum class LineDelete { SameGoodsAndQuantity, CurrentLine };
    LineDelete lineDelete = LineDelete::SameGoodsAndQuantity;  // what "删除商品" removes
    // None: a scan gives the line its goods only, no quantity: the operator types it.
    enum class ScanQuantity { EveryLineOfGoods, ScannedLine, None };
    ScanQuantity scanQuantity = ScanQuantity::ScannedLine;  // which lines a scan sets to quantity 1
    bool keyboardLineDelete = false;  // Delete in the grid removes the line after "确定要删除吗?"
    std::vector<SavedLineColumn> savedLineColumns;
    // The kind's line rules (amounts kept in the scratch lines, the per-goods copy), run by the frame after
    // a typed cell, a pick, a scan, an import and a take-over; its scratch table is the kind's.
    std::optional<LineRules> lineRules = {};
    // The documents whose lines the kind takes over, each through its own box.
    std::vector<LineSource> lineSources = {};

    // ---- Totals, in the order shown ----
    std::vector<EntryTotal> totals;

    // ---- Save ----
    // The checks of "存盘" (kinds/checks.h), on the document's draft, in four stages.
    // Run before every other; the first failure ends the save with its message alone (a note without lines).
    std::vector<kinds::Check> firstChecks = {};
    std::vector<kinds::Check> headerChecks;   // the first failure ends them
    std::vector<kinds::Check> furtherChecks;  // run whatever the header checks gave
    // Run only when every header and further check passed (a stock check that needs a sound document); each
    // failure is told.
    std::vector<kinds::Check> lastChecks = {};
    bool blankHeaderAfterSave = false;
    // Opening a day without documents of the kind clears the header; false: the header stays (a till set up
    // once for the day's sales).
    bool dayClearsHeader = true;
    // A stored document stays editable while this answers true for its header row (an order until its
    // status says it is completed): it loads in the entry state, and a save replaces its stored rows.
    // Null: a stored document is read-only.
    std::function<bool(db::Table& header)> savedEditable = {};
    // The header and lines tables are one: no header row, the header's values on every stored line.
    bool headerOnEveryLine = false;
    bool newDocumentBlanksPartner = false;
    bool partnerPickOnDoubleClick = false;  // a double click on the partner box shows its select dialog
    // The kind's further rows (the till's receipt row) are the kind's own (kinds/extra_rows.h): written inside
    // the save's transaction and removed inside the delete's, by this form and the deletion tool alike.
    // Runs once "存盘" has stored the document and committed it, before the form moves on to the next
    // document (the till prints its receipt): the header still shows it; `saved` is what was stored and
    // `lines` its lines as they were shown, since the lines table may already be emptied.
    std::function<void(DocumentEntryForm&, const SavedDocument& saved, const std::vector<LineValues>& lines)>
        afterSave = {};

    // ---- Delete, close, query, print, files, buttons ----
    enum class DeleteMode {
        DiscardOnly,   // "删除本单" only drops what is being entered; nothing stored is removed
        DeleteSaved,  // "删除本单" reverses the posting and removes the stored rows of the number
        // As DeleteSaved, but only for the saved document shown (loaded, and its number not typed over); for a
        // document being entered it removes nothing saved.
        DeleteShownSaved,
    };
    DeleteMode deleteMode = DeleteMode::DiscardOnly;
    // DeleteSaved by the number alone: the rows of the number go whatever their type1, each row's posting
    // reversed by its own type word among the kind choices (a loan or stock-taking number is one document
    // whichever kind it was stored under). A save over the number replaces its rows the same way.
    bool deleteWhateverTypeWord = false;
    QStringList emptiedOnClose = {};  // tables emptied when the form closes
    QString queryFormKey = {};        // the launcher form key of the kind's query form ("in_cx")
    std::vector<PrintButton> printButtons = {};
    std::vector<LineCsvColumn> csvColumns = {};
    QString csvKeyTitle = QStringLiteral("商品名称");
    bool csvGoodsOnce = false;  // an imported line whose goods code came already is passed over
    // The form's buttons in the order shown; standardEntryButtons() gives the frame's own.
    std::vector<EntryButton> buttons = {};
    bool footer = true;  // false: no footer of signer, operator and date is shown

    EntryTexts texts;

    // The key of the entry right ("录入") where it is not the kind's own (a cash sales slip stored under the
    // sales slip's right); empty: the kind's key.
    QString entryRightKey = {};

    // The four stages as the groups one run of the checks takes.
    std::vector<kinds::CheckGroup> checkGroups() const;

    // ---- From the kind's row ----
    QString rightsKey() const { return entryRightKey.isEmpty() ? kind->key : entryRightKey; }
    QString headerTable() const { return kind->headerTable; }
    // A kind of one table keeps its lines in its header table.
    QString linesTable() const { return kind->linesTable.isEmpty() ? kind->headerTable : kind->linesTable; }
};

// The frame's buttons: walking, documents, lines, one per print button, export and import (when the kind
// has file columns), help and quit.
std::vector<EntryButton> standardEntryButtons(const EntryDescriptor& descriptor);
// The button named `name` in `buttons`; null when there is none.
EntryButton* findButton(std::vector<EntryButton>& buttons, const QString& name);

// Print routines, by print form class name. A routine makes its printout, fills it from the form (header
// fields, partner, lines in the scratch table, totals), previews it and frees it.
using PrintRoutine = std::function<void(DocumentEntryForm& form)>;
void registerPrintRoutine(const QString& printForm, PrintRoutine routine);
void unregisterPrintRoutine(const QString& printForm);
bool hasPrintRoutine(const QString& printForm);

// One user action of a form (a pick, a scan, a take-over, an import, a save, a deletion): its writes on
// `database` share one transaction, committed when the action ends, so the action is at most one commit.
// What ran stays done, as statements run one by one would; a document's save is part of the action's
// transaction, and the action is rolled back when the save fails.
class OneAction {
public:
    explicit OneAction(db::Database* database);
    ~OneAction();
    // Takes back what the action wrote (a save that failed in it).
    void rollback();
    // Commits what the action wrote, before it ends; false when the commit was refused, and then nothing
    // of it stays. An action run inside another commits with that one: true.
    [[nodiscard]] bool commit();
    OneAction(const OneAction&) = delete;
    OneAction& operator=(const OneAction&) = delete;

private:
    std::optional<db::Transaction> transaction_;
};

class DocumentEntryForm : public ui::Form {
    Q_OBJECT

public:
    enum class State {
        Entry,   // a document not stored yet, or a stored one that stays editable (savedEditable)
        Saved,  // a stored document, read-only
        Blank,   // after a number was not found: no document, no line, nothing to save
        // A stored document of another kind sharing the tables (a till's slip looked up on the sales slip):
        // its lines shown read-only; it can be neither saved nor deleted here.
        OtherKind,
    };

    explicit DocumentEntryForm(EntryDescriptor descriptor, QWidget* parent = nullptr);
    ~DocumentEntryForm() override;

    const EntryDescriptor& descriptor() const { return desc_; }

    // ---- State ----
    State state() const { return state_; }
    bool hasEntryRight() const { return entryRight_; }
    // Whether the lines may change now (the entry state).
    bool linesEditable() const { return state_ == State::Entry; }
    // The stored headers of the day opened last, by number, and the position in them (-1: none).
    const QStringList& dayList() const { return dayList_; }
    int dayPosition() const { return dayPosition_; }
    // The document's kind, type word and posting (null for a kind that posts nothing): the chosen kind's
    // where the kind is chosen per document.
    const DocumentKind& kind() const;
    QString typeWord() const;
    const DocumentKind* posting() const;
    // The kind chosen per document (-1 for kinds without a choice), and choosing one as its radio button
    // does: the day is opened again for it.
    int kindChoice() const;
    void chooseKind(int choice);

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
    // The text of a header control (a pick box's, an edit's, a date's as yyyy-MM-dd).
    QString fieldText(const QString& control) const;
    void setFieldText(const QString& control, const QString& text);
    // The code of the first partner whose shown name equals the partner box exactly; empty when none.
    QString partnerCode();
    // The operator recorded in the settings row (the entry person).
    QString entryPerson();

    // ---- Lines and totals ----
    db::Table& scratch() { return scratch_; }
    db::Table& headerTable() { return *header_; }
    int lineCount();
    // Every scratch line in stored order; none (told) when they cannot all be read.
    std::optional<std::vector<LineValues>> lines();
    // The totals as last computed (rounded as each says).
    double total(int which) const { return totals_.at(size_t(which)); }
    // Writes `value` into `field` of the line at grid row `row` as the operator types it: the kind's
    // rules for a goods code, a quantity or a per-goods field follow. False when refused.
    [[nodiscard]] bool typeIntoLine(int row, const QString& field, const QVariant& value);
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
    // A blank line with the number and the kind's blank values (inserttoin_code1, ...); a failure is told.
    bool insertBlankLine();
    // Name, specification and unit of every line from the goods master (towzdm).
    [[nodiscard]] bool fillGoodsNames();
    // Re-reads the scratch table into the grid, the cursor kept where it was (in_refresh, ...).
    void refreshLines();
    // False when the lines could not be read (told): the totals shown are left as they were.
    bool All_money11();
    // refreshLines, then the totals as All_money11 sums them, over the lines the grid has just read.
    bool refreshLinesAndTotals();
    [[nodiscard]] bool cansave1();
    // The document shown as its checks see it: header table, number, day, header texts and roles, its line
    // count and (`withLines`) its lines; none when the lines cannot be read (told).
    std::optional<kinds::Draft> draft(bool withLines = true);
    // Saves the document shown: one transaction with its posting. False, with nothing saved, when a
    // statement failed (the operator has seen the error step).
    [[nodiscard]] bool ok1();
    // The document shown as the store takes it: header values by column, one row per line with goods.
    std::optional<SavedDocument> savedDocument();
    SavedDocument savedDocument(const std::vector<LineValues>& shown);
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
    // ---- Hooks: where a kind's form truly differs ----
    // A new document has begun (a day without documents, "增加一张单", after a save).
    virtual void newDocumentBegun() {}
    // The state changed (entry, stored, blank).
    virtual void stateChanged() {}
    // A stored header was loaded; `header` stands on it.
    virtual void headerLoaded(db::Table& header) { Q_UNUSED(header); }
    // Before the goods select dialog is shown (issue notes name their warehouse in "code1.txt").
    virtual void beforeGoodsPick() {}
    // The form was cleared (editfirst).
    virtual void headerCleared() {}
    // The form is closing, before the tables it empties then are emptied.
    virtual void closing() {}
    // The partner box's text changed (typed, looked up, picked, blanked), not by a stored document shown.
    virtual void partnerChanged() {}
    // Lines came in from a file (before they are shown).
    virtual void linesImported() {}
    // Goods picked in the goods dialog were filled into `lines`, one line for each picked code in the
    // order picked (after afterGoodsFill). False after a failed statement.
    virtual bool goodsPicked(const db::RowidSet& lines) { Q_UNUSED(lines); return true; }
    // A scanned goods item was put on the line `rowid` with its quantity.
    virtual void lineScanned(qint64 rowid) { Q_UNUSED(rowid); }

    // The goods select dialog's pick into the lines. `gridPick` is the double click on the grid, which runs
    // beforeGoodsPick and the descriptor's afterGridPick; a kind's own pick button runs neither.
    void pickFromGoodsDialog(bool gridPick);

    // A kind's own header field (made in the kind's constructor), placed after the standard ones.
    void addHeaderField(const QString& label, QWidget* field);
    // A kind's own editable pick box (the number of an order to take over), made as the frame makes its pick
    // boxes and placed with the header fields.
    QComboBox* addHeaderPickBox(const QString& name, const QString& label);
    // A kind's own button, placed with the document buttons; connect its clicked signal.
    QPushButton* addButton(const QString& name, const QString& caption);
    // A kind's own panel, placed beside the lines grid (a till's line controls).
    void placeBesideLines(QWidget* panel);

    void setState(State state);
    // Empties the scratch table (db_clear) and opens it again; the grid shows it unless `show` is false
    // (the caller fills the table and shows it itself). A failure is told.
    bool emptyLines(bool show = true);
    // The stored document `number` into the emptied lines and header (`clearing`: the header is emptied
    // here first), shown with its totals; false when its lines could not be read (told).
    bool showSaved(const QString& number, bool clearing = false);
    // The database the scratch lines are on (for a kind's own action guard).
    db::Database* scratchDatabase() const { return scratch_.database(); }

    void activation() override { FormActivate(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QWidget* makeHeaderControl(const HeaderField& field);
    QPushButton* makeButton(QHBoxLayout* row, const QString& name, const QString& caption,
                            std::function<void(DocumentEntryForm&)> handler);
    void applyState();
    void setDocumentDate(const QDate& day);
    QString nextNumberOfDay();
    QString numberPrefix();
    bool copySavedLines(const QString& number);  // a failure is told
    // The columns and the selection of that copy (its values bound by the caller).
    void savedLinesCopy(QStringList& into, db::Selection& stored) const;
    // Empties the header; with `savedFollows`, the fields a stored header fills are left for it to fill.
    void clearHeader(bool savedFollows);
    void fillHeaderFromSaved(db::Table& header);
    [[nodiscard]] bool locateHeader(const QString& number);
    // `text` as `column` of `table` keeps it (cut to its width), so a look-up compares what is stored.
    QString asStored(const QString& table, const QString& column, const QString& text) const;
    QString savedNumber() const;
    [[nodiscard]] bool saveDocument(const std::vector<LineValues>& shown);
    // The document the last successful saveDocument stored, for the after-save hook.
    struct Saved {
        SavedDocument document;
        std::vector<LineValues> lines;
    };
    std::optional<Saved> lastSaved_;
    // A line's terms added to the running totals, and the totals shown (rounded as each total says).
    void addToTotals(const LineValues& line, std::vector<double>& sums) const;
    void showTotals(const std::vector<double>& sums);
    [[nodiscard]] bool deleteSavedDocument(const QString& number, const QString& store);
    // "删除本单" after its question, inside the action's transaction.
    void deleteOrDiscard();
    // What the form shows of a document (every control's text, the saved number, state and day list), and
    // showing it again so after a rollback.
    struct Shown {
        QHash<QString, QString> texts;
        QString saved;
        State state;
        QStringList days;
        int position;
    };
    Shown shown() const;
    void showAgain(const Shown& shown);
    // `everyTypeWord`: the store of the number's rows whatever their type1 (deleteWhateverTypeWord).
    DocumentSaver documentSaver(db::Database& database, bool everyTypeWord = false);
    DocumentSaver::Posting postingOfEveryTypeWord(db::Database& database) const;
    // The chosen kind's `text`, else `otherwise`.
    QString chosenText(QString KindChoice::*text, const QString& otherwise) const;
    // The message a failed check shows: with `kindWordFirst`, after the chosen kind's caption.
    QString checkMessage(const kinds::Check& check) const;
    void reportSaveFailure(const SaveStatus& status);
    const HeaderField* fieldOf(HeaderField::Role role) const;
    QString fieldValueText(const HeaderField& field) const;
    QVariant headerValue(const HeaderField& field);
    [[nodiscard]] bool execOrFail(db::Query& q, const QString& tableFile, bool ownMessage = false);
    void beginNextDocument();
    enum class SaveOutcome { NotSaved, Saved, SavedLinesKept };
    // Saves the document on screen and, with `thenEmpty`, empties its entry lines: one action, one
    // commit. Whatever failed is told; a document not stored stays on the form as it was entered.
    SaveOutcome saveAsOneAction(bool thenEmpty);
    // The kind's hook after a committed save, given the document as stored.
    void runAfterSave();
    [[nodiscard]] bool pickGoods(const QStringList& codes, bool gridPick);
    bool scanGoods(const QString& text);  // false also while the text names no goods yet
    // One new line for each of `codes`, in their order, in one statement; their rowids go into `added`.
    [[nodiscard]] bool appendLines(const QStringList& codes, db::RowidSet& added);
    bool goodsFilled(const db::RowidSet& lines);  // the fill and the kind's hook tell a failure
    QString goodsOfLine(qint64 rowid);
    bool lineInRange(const LineValues& line);
    void lineEdited(int row, const QString& field, const QVariant& before);
    // Opens `table`; a failure is told ("恢复原来数据库") and answered false.
    bool openTold(db::Table& table);
    void reopenShared(db::Table* table);
    QString tableFile(const QString& table) const { return table + QStringLiteral(".db"); }
    bool anyLineWithoutGoods();
    bool ofThisKind(db::Table& header) const;
    // The kind's line rules at `event` on `lines` (told when they fail).
    bool recomputeKeptAmounts(LineRules::Event event, const db::RowidSet& lines);
    // Taking lines over (takeover.cpp): the sources' boxes, their lists and their copies.
    void buildLineSources();
    QString sourceText(size_t which) const;
    void sourceBoxesFollowState();
    void listLineSource(size_t which, QComboBox* box);
    void takeOverLines(size_t which);

    EntryDescriptor desc_;
    State state_ = State::Entry;
    bool entryRight_ = false;
    bool settingDate_ = false;
    bool scanning_ = false;
    int kindChoice_ = -1;

    db::Table scratch_;
    std::unique_ptr<db::Table> ownHeader_;
    std::unique_ptr<db::Table> ownLines_;
    db::Table* header_ = nullptr;
    db::Table* linesObject_ = nullptr;
    db::Table departmentTable_;
    db::Table ckTable_;
    std::vector<std::unique_ptr<db::Table>> listTables_;  // one per ListPick box
    QStringList dayList_;
    int dayPosition_ = -1;
    std::vector<double> totals_;

    QGridLayout* headerGrid_ = nullptr;
    int headerSlot_ = 0;
    QHBoxLayout* kindButtons_ = nullptr;
    QHBoxLayout* linesRow_ = nullptr;
    QHash<QString, QWidget*> controls_;
    QList<QRadioButton*> kindRadios_;
    QLabel* numberLabel_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QDateEdit* DateTimePicker1 = nullptr;
    QDateEdit* inputDateTimePicker = nullptr;
    QLineEdit* CodeEdit = nullptr;
    QComboBox* departmentBox = nullptr;
    QComboBox* name1Box = nullptr;
    QComboBox* storeBox = nullptr;
    QLineEdit* partnerEdit_ = nullptr;
    QLineEdit* ExplainEdit = nullptr;
    QLineEdit* txm_codeEdit = nullptr;
    std::vector<QLineEdit*> totalEdits_;
    QLabel* signer = nullptr;
    QLabel* operatorLabel_ = nullptr;
    QLabel* now_date = nullptr;
    LinesView* DBGrid1 = nullptr;
    std::unique_ptr<LinesModel> model_;
    // The copy of a stored document's lines into the scratch table, composed once (copySavedLines).
    std::optional<db::PreparedCopy> savedLinesCopy_;
    quint64 savedLinesCopyEpoch_ = 0;
    std::vector<QWidget*> sourceBoxes_;  // one per line source
    // The number of the saved document shown; empty once a number is set for another document.
    QString shownSaved_;
};

}  // namespace frames
