#pragma once
// The document kinds that move stock, as data: their tables, the type word that tells kinds apart where they
// share tables, the sign of their posting and the stock detail column their lines feed. The posting, the
// deletion tool's reversal, the clearing and the stock verification all read this one table, so a fact
// about a kind is written once.
#include <QString>
#include <QStringList>
#include <span>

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
};

// How a saved document's lines reach the running stock.
enum class StockPosting {
    Lines,        // every line of the number, at the document's warehouse
    LinesOfType,  // the lines of the number whose type1 is the kind's word (kinds sharing one lines table)
    Transfer,     // every line at its own in_store (+) and out_store (-)
};

struct DocumentKind {
    DocumentKindId id;
    QString key;                // rights key of the kind's entry form
    QString name;               // the document's name
    QStringList deletionNames;  // the names the deletion tool offers for it (function_name)
    QString headerTable;
    QString linesTable;
    // type1 of the kind's header and line rows; empty where the kind has no type1. For the sales kinds and
    // loans it selects the lines to post; a stock-taking document posts all its lines whatever they carry.
    QString typeWord;
    StockPosting posting;
    double sign;                // applied to wz_num on saving; the reversal applies -sign
    QString detailColumn;       // kc_mx column fed by the lines (a transfer's in_store side)
    QString detailColumnOut;    // a transfer's out_store side; empty for the other kinds
};

// Every kind that posts stock, in a fixed order.
std::span<const DocumentKind> documentKinds();
const DocumentKind& documentKind(DocumentKindId id);
// The kind of a loan document from its type1: "借出" or else "借入".
const DocumentKind& loanKind(const QString& type1);
// The kind of a stock-taking document from its type1: "盘亏" or else "盘赢".
const DocumentKind& stockTakingKind(const QString& type1);
