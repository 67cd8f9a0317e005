#pragma once
// What a document kind gives the entry form (document_entry.h): its descriptor (EntryDescriptor: tables, type
// word or a kind chosen per document, numbering, partner, header fields, line columns and money, totals, checks,
// posting, buttons, print buttons, file columns) and the frame's own buttons and file columns to start from.
#include "core/grobals/tgrobals.h"
#include "frames/action_outcome.h"
#include "frames/csv.h"
#include "kinds/line_rules.h"
#include "kinds/line_sources.h"
#include "frames/partners.h"
#include "kinds/checks.h"
#include "kinds/document_saver.h"
#include "kinds/document_total.h"
#include "kinds/line_money.h"
#include "kinds/line_values.h"
#include "kind_rows/document_kinds.h"
#include "platform/db/query.h"
#include "platform/db/rowid_set.h"
#include "platform/db/table.h"
#include "platform/db/value.h"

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

class QDialog;

namespace frames {

class DocumentEntryForm;

// A column of the lines grid: a scratch field, or a calculated amount (read-only).
struct LineColumn {
    QString field;        // the scratch field, or the calculated column's own name
    QString title;
    int displayWidth = 0;  // characters; 0: as the field is wide
    kinds::Amount calculated = {};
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
        Loaded,    // not stored: loading a stored document puts `amount` (its SQL over the stored line `l`)
                   // into the scratch field `scratchField` (an amount the scratch line keeps)
    };
    QString column;
    Source source = Source::Scratch;
    QString scratchField = {};  // Scratch, Loaded: the scratch field; Header: the control
    kinds::Amount amount = {};
    // Scratch: how a stored value is read back into the scratch line, an SQL expression with %1 for the
    // stored column; empty: as stored.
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
    kinds::Amount amount;
    // The document's total of the amounts (kinds::documentTotal), shown to the cent with trailing zeros
    // dropped; false: the sum as it is (quantities, a stock-taking's cost), shown as the plain text of the
    // number.
    bool documentTotal = true;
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
    // The scratch table's database: the work alias's, or the firm's (TgrobalsForm::vaxol) for a kind whose
    // scratch lines lie beside its stored documents.
    db::Database* (*scratchDatabase)(QString* error) = &TgrobalsForm::vaxolTemp;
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
    // The barcode field: a code is looked up once it is complete (Enter, a scanner's terminator), and a code
    // found empties the field for the next one.
    bool barcodeEntry = true;  // false: no barcode field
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
    std::function<bool(const kinds::LineValues& line)> lineSaved = {};
    // Which scratch lines hold what the clerk typed, so that a change of the day asks before it gives up a
    // new document with one of them; null: those naming their goods.
    std::function<bool(const kinds::LineValues& line)> lineTyped = {};
    // Fields whose typed value a line keeps only once it names its goods.
    QStringList keptWithGoodsOnly = {};
    // Fills the scratch lines an event wrote (a pick's, a scan's or a typed code's) from the goods master:
    // name, specification, unit and the kind's price proposal, on those lines alone. False after a failed
    // statement.
    std::function<bool(const QString& scratchTable, const QString& goodsField, const db::RowidSet& lines)> fillGoods;
    // Values the fill then gives those lines' fields that hold none (kinds::DraftKind::filledWhenEmpty).
    std::vector<QPair<QString, QVariant>> filledWhenEmpty = {};
    // Runs after those lines were filled: the kind's own rule on them. False after a failed statement.
    std::function<bool(DocumentEntryForm&, const db::RowidSet& lines)> afterGoodsFill = {};
    // Runs after afterGoodsFill on the lines picked in the goods select dialog by a double click on the
    // grid (the issue note's reference price); a kind's own pick button, a scan and a typed code skip it.
    std::function<bool(DocumentEntryForm&, const db::RowidSet& lines)> afterGridPick = {};
    // The kinds that sell: every line their goods are put on gets the member's discount of the partner shown
    // (kinds/member_discount.h), whatever put them there; `memberNoPartner` is told for each line a pick or a
    // typed code fills while no partner is shown (empty: nothing).
    bool memberDiscount = false;
    QString memberNoPartner = {};
    // Runs after the operator changed a cell of a line: the kind's own rule (money typed over a computed
    // amount).
    std::function<void(DocumentEntryForm&, qint64 rowid, const QString& field)> afterCellChange = {};
    // The goods select dialog (made at start-up); a pick ends with QDialog::Accepted and the codes, one a
    // line, in "code.txt". Null: the pick shows "你没有选择商品".
    std::function<QDialog*()> goodsDialog = {};
    bool goodsPick = true;         // false: a double click on the grid picks nothing
    bool typedGoodsFilled = true;  // a goods code typed into the grid fills the line from the goods master
    enum class AddLine { WhenEveryLineHasGoods, Always };
    AddLine addLine = AddLine::WhenEveryLineHasGoods;  // when "增加商品" adds a blank line
    // Whether a scan gives the scanned line quantity 1; None: its goods only, the operator types the quantity.
    enum class ScanQuantity { ScannedLine, None };
    ScanQuantity scanQuantity = ScanQuantity::ScannedLine;
    bool keyboardLineDelete = false;  // Delete in the grid removes the line after "确定要删除吗?"
    std::vector<SavedLineColumn> savedLineColumns;
    // The kind's line rules (amounts kept in the scratch lines and the fields they are computed from), which
    // the draft's lines (kinds/draft_lines.h) apply wherever an operation writes one of those fields; its
    // scratch table is the kind's. Null: no kept amounts.
    std::optional<kinds::LineRules> lineRules = {};
    // The documents whose lines the kind takes over, each through its own box.
    std::vector<kinds::LineSource> lineSources = {};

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
    std::function<void(DocumentEntryForm&, const kinds::SavedDocument& saved, const std::vector<kinds::LineValues>& lines)>
        afterSave = {};
    // The line fields afterSave reads; none: every field. Lines stored by one statement are read for it with
    // these alone.
    QStringList afterSaveFields = {};
    // Runs once an action has ended (saving, deleting, walking the day or looking a number up, a new document,
    // a line added or deleted), its commit made or refused: the kind's own step after it, following what the
    // action came to (a till resets its line controls only after a deletion that deleted).
    std::function<void(DocumentEntryForm&, const ActionOutcome& outcome)> afterAction = {};
    // Runs as each of those actions begins, before its question and its first change: the kind's own step
    // before it (a till hides its checkout panel).
    std::function<void(DocumentEntryForm&, ActionOutcome::Action action)> beforeAction = {};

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
    // reversed by its own type word among the kind choices (a stock-taking number is one document whichever
    // kind it was stored under); a number whose header is only another kind's is still refused. A save over
    // the number replaces its rows the same way.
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

    // The four stages as the groups one run of the checks takes, with the frame's own between the further and
    // the last checks: once the document is sound, a line it stores naming goods the goods master lacks
    // refuses it (kinds::checks::goodsUnknown), before a stock check counts such goods.
    std::vector<kinds::CheckGroup> checkGroups() const;
    // Whether a save stores `line`: lineSaved, or by default a line naming its goods.
    bool storesLine(const kinds::LineValues& line) const;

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

}  // namespace frames
