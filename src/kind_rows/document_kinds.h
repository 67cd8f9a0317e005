#pragma once
// The document kinds as data: their tables, the type word that tells kinds apart where they share tables, the
// sign of their posting, the stock detail column their lines feed and what the clearing does with their
// tables. The posting, the deletion tool, the clearing, the stock detail report and the stock verification
// all read this one table, so a fact about a kind is written once. Orders, payments and the income and
// expense journals are kinds too; they move no stock.
#include <QString>
#include <QList>
#include <QStringList>
#include <span>
#include <vector>

enum class DocumentKindId {
    In,        // inbound note
    Togf,      // purchase return
    Show,      // sales slip
    ShowLs,    // counter retail slip
    ShowXk,    // cash sales slip
    Toxf,      // sales return
    Out,       // issue note
    Turn,      // material return
    Bad,       // scrap note
    Chg,       // transfer between warehouses
    LoanIn,    // loan, kind "借入"
    LoanOut,   // loan, kind "借出"
    CheckIn,   // stock-taking, kind "盘赢"
    CheckOut,  // stock-taking, kind "盘亏"
    Buy1,      // purchase order
    Reshow,    // sales order
    InFk,      // supplier payment (one table, a row per paid inbound note)
    ShowSk,    // customer receipt (one table)
    Zj2In,     // other income journal entry
    Zj2Out,    // other expense journal entry
};

// How a saved document's lines reach the running stock.
enum class StockPosting {
    Lines,        // every line of the number, at the document's warehouse
    LinesOfType,  // the lines of the number whose type1 is the kind's word (kinds sharing one lines table)
    Transfer,     // every line at its own in_store (+) and out_store (-)
    None,         // the kind moves no stock
};

// What the clearing of the database ("清空数据库") does with a kind's tables. Every row says it, so no kind is
// kept or emptied by being forgotten.
struct KindClearing {
    int place;                      // among the kinds the clearing empties, from 1; 0: their tables are kept
    bool headerFirst = false;       // its header table is emptied before its lines table
    QStringList furtherTables = {};  // emptied after them: the kind's work tables
};

struct DocumentKind {
    DocumentKindId id;
    QString key;                // rights key of the kind's entry form
    QString name;               // the document's name
    QStringList deletionNames;  // the names the deletion tool offers for it (function_name)
    QString headerTable;
    QString linesTable;         // empty where the kind keeps one table only
    // type1 of the kind's header and line rows; empty where the kind has no type1. For the sales kinds and
    // loans it selects the lines to post; a stock-taking document posts all its lines whatever they carry.
    QString typeWord;
    StockPosting posting;
    double sign;                // applied to wz_num on saving; the reversal applies -sign
    QString detailColumn;       // kc_mx column fed by the lines (a transfer's in_store side)
    QString detailColumnOut;    // a transfer's out_store side; empty for the other kinds
    KindClearing clearing;
    QString numberColumn = QStringLiteral("code");  // the column holding the document's number
    bool deletionLogged = true;  // the deletion tool writes a log row and tells the operator
};

// Every kind, in the order of DocumentKindId (row i is the kind of id i): those that post stock first.
std::span<const DocumentKind> documentKinds();
// The kinds the deletion tool offers under `name` (a function_name value), in table order; where several kinds
// share one name (loans, stock-taking) the document's type1 tells them apart.
QList<const DocumentKind*> kindsNamed(const QString& name);
const DocumentKind& documentKind(DocumentKindId id);
// The kind of a loan document from its type1: "借出" or else "借入".
const DocumentKind& loanKind(const QString& type1);
// The kind of a stock-taking document from its type1: "盘亏" or else "盘赢".
const DocumentKind& stockTakingKind(const QString& type1);

// A column of the stock detail table kc_mx that the lines of one or more kinds feed (their `detailColumn`,
// a transfer's `detailColumnOut` too), as the stock detail report shows it. Its grid, its exported file and
// its printout each set the movement columns in an order of their own: `place` counts from 0 among them.
struct StockDetailColumn {
    QString column;  // of kc_mx: "In1"
    QString gridTitle;
    int gridWidth;  // characters
    int gridPlace;
    QString fileTitle;
    int filePlace;
    QString printTitle;
    double printWidthMm;
    int printPlace;
};

// Every movement column of kc_mx, in the order the report fills them: a goods item's row comes where its
// first movement does, so the inbound column comes first.
std::span<const StockDetailColumn> stockDetailColumns();
// The row of `column` (any letter case); null when there is none.
const StockDetailColumn* stockDetailColumn(const QString& column);
// The columns in the order of one of their places: &StockDetailColumn::gridPlace, filePlace or printPlace.
std::vector<const StockDetailColumn*> stockDetailColumnsIn(int StockDetailColumn::*place);
