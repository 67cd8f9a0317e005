#pragma once
// The tests of "存盘", for a master record and for a document alike. A form makes one Draft of what it is
// about to save and runs its groups of checks on it; no check reads a widget, so a kind's checks run, and
// are tested, without a form.
#include "kinds/line_values.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace kinds {

// A record or a document as it is about to be saved.
struct Draft {
    db::Database* database = nullptr;  // where it is saved
    QString table;                     // the master table, or the document's header table
    bool adding = true;                // a new record (a document not stored yet)
    qint64 rowid = 0;                  // the stored row it replaces; 0 while adding
    QString savedKey = {};             // the key of that stored row; empty while adding
    QHash<QString, QString> fields;    // the texts of the controls, by control name

    // ---- A document's header and lines ----
    QString number = {};
    QDate date = {};
    QString department = {};
    QString person = {};
    QString warehouse = {};
    QString partner = {};
    QString entryPerson = {};
    int lineCount = 0;
    // The lines themselves, read only when a check reads them (Check::readsLines).
    std::vector<LineValues> lines = {};
    // The table the lines were just read from, each line with its row's "rowid", so a check may ask it in
    // one statement; empty where the lines come from elsewhere.
    QString linesSource = {};

    // The text of the control `control`; empty for one the draft does not have.
    QString field(const QString& control) const { return fields.value(control); }
    // The text of `control` as `column` of the draft's table stores it (cut to its width, "" for null): what
    // an existence or duplicate test compares.
    QString storedText(const QString& column, const QString& control) const;
    // `text` as `column` of `table` stores it.
    QString storedText(const QString& table, const QString& column, const QString& text) const;
};

// One test: `fails` answers true when it fails, and `message` is told then; a check without a message
// tells its failure itself (a stock check naming the goods item).
struct Check {
    QString message;
    std::function<bool(const Draft&)> fails;
    QString control = {};        // the control whose text the test reads; empty: none or a header role
    bool judgesLength = false;   // the test judges the control's length: its edit is left uncut
    bool kindWordFirst = false;  // the chosen kind's caption goes before the message ("借出" + "单号不能为空")
    bool readsLines = false;     // the test reads Draft::lines
    // It asks Draft::linesSource by statement where the draft names one: the lines are read only where none is.
    bool asksLinesSource = false;
};

// Checks that run together; groups run in order.
struct CheckGroup {
    enum class Run {
        Always,                 // whatever the earlier groups found
        WhenPassed,             // only when no earlier check failed
        WhenPassedWhileAdding,  // only when no earlier check failed and the draft is being added
    };
    Run run = Run::Always;
    bool firstFailureOnly = false;  // the group's first failure ends the group
    std::vector<Check> checks = {};
    bool failureEndsRun = false;    // a failure here ends the whole run at once
};

// Runs `groups` on `draft`; every failure with a message goes to `tell`. True when every check passed.
[[nodiscard]] bool runChecks(const std::vector<CheckGroup>& groups, const Draft& draft,
                             const std::function<void(const Check&)>& tell);
// Whether some check of `groups` reads the lines; with `sourceNamed` (the draft will name the table its lines
// are in), a check that asks that table needs none read.
bool readLines(const std::vector<CheckGroup>& groups, bool sourceNamed = false);

namespace checks {

// ---- On the text of a control ----
Check notEmpty(QString control, QString message);
// The text is a number (`isfloat`); an empty text is not.
Check number(QString control, QString message);
// A number the money type can hold.
Check amount(QString control, QString message);
// More than `bytes` GBK bytes.
Check atMostBytes(QString control, int bytes, QString message);

// ---- Against the stored rows of the draft's table, the text as its column stores it ----
// Some row holds the text exactly (`seek11`).
Check notSaved(QString column, QString control, QString message);
// Some row holds the text, both upper-cased (`seek_upper21`); an empty text passes when `emptyPasses`.
Check notSavedUpper(QString column, QString control, QString message, bool emptyPasses = false);
// Exactly one row holds the text (`seek21`).
Check notSavedOnce(QString column, QString control, QString message);
// Some row holds both texts exactly. An empty second text is stored as null, which no equality matches: it
// matches a row whose second column is null or empty.
Check pairNotSaved(QString column1, QString control1, QString column2, QString control2, QString message);
// A row other than the one the draft replaces (any row while adding) holds the text, both upper-cased: a
// record renamed to another's name fails as a new one does.
Check notSavedUpperElsewhere(QString column, QString control, QString message);

// ---- A document's ----
enum class NumberMatch { EqualIgnoringCase, ContainsIgnoringCase };
// A stored header's number matches the draft's, in the header table's "code".
Check numberSaved(NumberMatch match, QString message);
Check numberEmpty(QString message);
// Fewer than `minBytes` or more than `maxBytes` GBK bytes (0: no upper bound).
Check numberLength(int minBytes, int maxBytes, QString message);
// The last four characters fail the integer test.
Check numberLastFourDigits(QString message);
Check departmentEmpty(QString message);
Check personEmpty(QString message);
Check entryPersonEmpty(QString message);
Check warehouseEmpty(QString message);
Check partnerEmpty(QString message);
enum class NameMatch {
    Exact,           // the shown-name field equals the typed name, letter case included
    TypedUpperCase,  // the shown-name field equals the typed name with its letters a to z upper-cased
};
// No row of the partner master `masterTable` has the draft's partner in `nameField`.
Check partnerUnknown(QString masterTable, QString nameField, NameMatch match, QString message);
Check noLines(QString message);
// The lines' quantities ("Wz_num"), those of one goods item ("Wz_code") added up, fit the stock of the
// draft's warehouse (check_num). The first item that does not is told by the check, naming it.
Check linesWithinStock();
// A line the document stores names goods that no goods item has. Such lines are told by the check, by their
// place among every line shown and their code as shown: one as "第2行的商品代码饮料-99999不存在，不能存盘",
// several counted with the first five named ("有7行的商品代码不存在，不能存盘：第2行的饮料-99999、…等"). A
// line's code is read from `goodsField` and compared as `column` of `linesTable` will store it; `stored` says
// which lines are stored; `storedSql`, when given, says the same as a condition over the columns of the lines'
// table, and the check then asks a draft that names its lines' table by one statement, reading no line. One
// look-up in the goods master for all the lines; one that fails is told and refuses the save.
Check goodsUnknown(QString goodsField, QString linesTable, QString column,
                   std::function<bool(const LineValues& line)> stored, QString storedSql = {});

}  // namespace checks

}  // namespace kinds
