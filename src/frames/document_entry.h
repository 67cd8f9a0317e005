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
//
// Its code by concern: document_entry.cpp builds it from its descriptor and holds its state, one user action,
// closing and the keys it watches; document_entry_header.cpp the header controls' values, the partner and the
// pick boxes; document_entry_day.cpp opening and walking a day, loading a stored document and numbering;
// document_entry_lines.cpp the grid, the totals, goods picked, scanned and typed; document_entry_save.cpp
// saving, deleting and printing; document_entry_files.cpp the lines' comma-separated files.
#include "frames/document_entry_descriptor.h"
#include "kinds/draft_lines.h"
#include "kinds/one_action.h"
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

namespace entry_shared {
struct FieldControl;
}

class LinesModel;
class LinesView;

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
    // The stored headers of the day opened last, by number, and the position in them (-1: none; one past the
    // last: a new document, which follows the day's stored ones).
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
    // Every scratch line in stored order (`fields`: with those alone; none: every field); none (told) when they
    // cannot all be read. A figure still in a cell's editor is its line's first.
    std::optional<std::vector<kinds::LineValues>> lines(const QStringList& fields = {});
    // The scratch line at grid row `row` (with its rowid) as the grid shows it: kept from the grid's last
    // read of every line, else read alone; none when there is no such row, or (told) when it cannot be read.
    std::optional<kinds::LineValues> lineAt(int row);
    // The totals as last computed (rounded as each says).
    double total(int which) const { return totals_.at(size_t(which)); }
    // Writes `value` into `field` of the line at grid row `row` as the operator types it: the kind's
    // rules for a goods code or a figure follow, on that line. False when refused.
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
    // False when the lines could not be emptied (told). `headerLocated`: the caller stands the header table on
    // a document next (showSaved), so it is not put on its first row here.
    bool Forminit(bool showLines = true, bool headerLocated = false);
    // The first number of `day`.
    QString cac_codefirst(const QDate& day);
    // False when the lines could not be put in place (told): the form then shows what it showed before.
    bool daytoalldbfirst(const QDate& day);
    void find_date(const QDate& day);
    // Loads the document stored under `number` (toin, toshow, ...).
    // False when its lines could not be put in place (told): the form then shows what it showed before.
    bool loadDocument(const QString& number);
    // A blank line with the number and the kind's blank values (inserttoin_code1, ...); a failure is told.
    bool insertBlankLine();
    // Re-reads the scratch table into the grid, the cursor kept where it was (in_refresh, ...).
    void refreshLines();
    // False when the lines could not be read (told): the totals shown are left as they were.
    bool All_money11();
    // refreshLines, then the totals as All_money11 sums them, by one statement over the scratch lines.
    bool refreshLinesAndTotals();
    // After an event that changed the line `rowid` alone (written in place or added after every other): that
    // line read again, the others as the grid holds them, and the totals over them; every line read again
    // (refreshLinesAndTotals) when the grid's lines were not all read before.
    bool refreshLineAndTotals(qint64 rowid);
    // The save's checks (EntryDescriptor::checkGroups), each failure told: true when they passed.
    [[nodiscard]] bool cansave1();
    // The save's checks that read no line, as cansave1 runs them: whether the header would be saved (a till
    // takes a scanned line only onto a sale whose header is complete).
    [[nodiscard]] bool headerPasses();
    // The document shown as its checks see it: header table, number, day, header texts and roles, its line
    // count and (`withLines`) its lines; none when the lines cannot be read (told).
    std::optional<kinds::Draft> draft(bool withLines = true);
    // Whether the checks may ask the scratch table for the lines by statement (Draft::linesSource).
    bool linesAskable() const;
    // Saves the document shown: one transaction with its posting. False, with nothing saved, when a
    // statement failed (the operator has seen the error step).
    [[nodiscard]] bool ok1();
    // The document shown as the store takes it: header values by column, one row per line with goods.
    std::optional<kinds::SavedDocument> savedDocument();
    kinds::SavedDocument savedDocument(const std::vector<kinds::LineValues>& shown);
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
    // The barcode field's code scanned; true when it named goods, which a line then holds.
    bool txm_codeEditChange();
    void DBGrid1DblClick();

    // ---- The draft's lines ----
    // The engine of the lines, under the header shown (its number, its partner).
    kinds::DraftLines& draftLines();
    // Tells what an operation of the draft's lines hands back (its error step, its messages) and shows the
    // lines it names (every line where lines came or went) with the totals; true when it was done.
    bool tell(const kinds::DraftOutcome& outcome);
    // The rowid of the line the cursor stands on (0: none).
    qint64 currentRowid() const;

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
    // Empties the draft's lines (its engine's clear()) and opens the table object again; the grid shows them
    // unless `show` is false (the caller fills the table and shows it itself). A failure is told.
    bool emptyLines(bool show = true);
    // The stored document `number` into the emptied lines and header (`clearing`: the header is emptied
    // here first), shown with its totals; false when its lines could not be copied or read (told).
    // `located`, when given, says whether its header was found.
    bool showSaved(const QString& number, bool clearing = false, bool* located = nullptr);
    // The database the scratch lines are on (for a kind's own action guard).
    db::Database* scratchDatabase() const { return scratch_.database(); }
    // Ends a user action on the scratch lines by its outcome (OneAction::finish); a refused commit is told.
    // True when its writes stay.
    bool endAction(kinds::OneAction& action, bool succeeded);

    void activation() override { FormActivate(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QWidget* makeHeaderControl(const HeaderField& field);
    QPushButton* makeButton(QHBoxLayout* row, const QString& name, const QString& caption,
                            std::function<void(DocumentEntryForm&)> handler);
    void applyState();
    void setDocumentDate(const QDate& day);
    // A new document holding a line the clerk typed (EntryDescriptor::lineTyped) is shown: changing the day
    // would throw it away.
    bool unsavedEntryShown();
    // The day's list read again after a save or a deletion, standing on the document shown.
    void readDayAgain();
    // A new document follows the day's stored ones in the walk.
    void standAfterTheDaysDocuments();
    QString nextNumberOfDay();
    QString numberPrefix();
    bool copySavedLines(const QString& number, qsizetype* added = nullptr);  // a failure is told
    // How the draft's lines load a stored document's (kinds::DraftKind::stored).
    kinds::StoredLines storedLines() const;
    // Empties the header; with `savedFollows`, the fields a stored header fills are left for it to fill.
    void clearHeader(bool savedFollows);
    void fillHeaderFromSaved(db::Table& header);
    [[nodiscard]] bool locateHeader(const QString& number);
    // `text` as `column` of `table` keeps it (cut to its width), so a look-up compares what is stored.
    QString asStored(const QString& table, const QString& column, const QString& text) const;
    QString savedNumber() const;
    // Stores the document shown, its line values `shown` where the checks have read them (else read here
    // where needed).
    [[nodiscard]] bool saveDocument(std::optional<std::vector<kinds::LineValues>> shown);
    // The scratch lines in stored order, or the one of `rowid`; none (told) when they cannot be read.
    // `fields`: those alone, each line with its rowid; none: every field.
    std::optional<std::vector<kinds::LineValues>> readLines(std::optional<qint64> rowid, const QStringList& fields = {});
    // Runs `groups` on the document shown, each failure told; true when every check passed. The lines the
    // checks read go to `read` when given, so that the save that follows reads them no second time.
    [[nodiscard]] bool passes(const std::vector<kinds::CheckGroup>& groups,
                              std::optional<std::vector<kinds::LineValues>>* read = nullptr);
    // cansave1, keeping the lines its checks read in `read`.
    [[nodiscard]] bool checksPass(std::optional<std::vector<kinds::LineValues>>& read);
    // ok1 on `checked`, the lines as the save's checks have just read them; read here when none.
    [[nodiscard]] bool saveShown(std::optional<std::vector<kinds::LineValues>> checked);
    // The document the last successful saveDocument stored, for the after-save hook.
    struct Saved {
        kinds::SavedDocument document;
        std::vector<kinds::LineValues> lines;
    };
    std::optional<Saved> lastSaved_;
    // The totals' statements over the scratch lines: the sums, and every line's rowid with its amounts.
    struct TotalsText {
        QString sums, linesAndAmounts;
    };
    TotalsText totalsText_;
    const TotalsText& totalsText();
    // A line's terms added to the running totals, and the totals shown (rounded as each total says).
    void addToTotals(const kinds::LineValues& line, std::vector<double>& sums) const;
    // The totals over the lines the grid holds, shown.
    void showGridTotals();
    void showTotals(const std::vector<double>& sums);
    [[nodiscard]] bool deleteSavedDocument(const QString& number, const QString& store);
    // "删除本单" after its question, inside the action's transaction: Refused when nothing was deleted (a
    // deletion that failed, told).
    ActionOutcome::Result deleteOrDiscard();
    // Whether "删除本单" removes what is stored under `number` (by the kind's delete mode).
    bool deletionReaches(const QString& number) const;
    // Whether "删除本单" may go on for the number shown: false, told, for a number stored only by another kind
    // sharing the tables, the other kind chosen per document among them (or when that cannot be read).
    bool numberDeletable();
    // The kind's beforeAction run, and the report of the action to its afterAction.
    ActionReport<DocumentEntryForm> reportAction(ActionOutcome::Action action) {
        if (desc_.beforeAction) desc_.beforeAction(*this, action);
        return {*this, desc_.afterAction, action};
    }
    // What the form shows of a document (every control's text, the saved number, state, day list and current
    // line), and showing it again so after a rollback.
    // A control's value as shown: a date kept as its day, any other as its text.
    struct ShownField {
        QWidget* control;
        QString text;
        QDate day;
    };
    struct Shown {
        std::vector<ShownField> fields;
        void setDay(QWidget* control, const QDate& day);
        QString saved;
        State state;
        QStringList days;
        int position;
        int line;
    };
    Shown shown() const;
    void showAgain(const Shown& shown);
    // Ends an action that shows a document (a day opened, a document loaded): committed when `succeeded`,
    // else rolled back with the form shown again as `before`. True when its writes stay.
    bool endShowing(kinds::OneAction& action, bool succeeded, const Shown& before);
    // `everyTypeWord`: the store of the number's rows whatever their type1 (deleteWhateverTypeWord).
    kinds::DocumentSaver documentSaver(db::Database& database, bool everyTypeWord = false);
    kinds::DocumentSaver::Posting postingOfEveryTypeWord(db::Database& database) const;
    // The chosen kind's `text`, else `otherwise`.
    QString chosenText(QString KindChoice::*text, const QString& otherwise) const;
    // The message a failed check shows: with `kindWordFirst`, after the chosen kind's caption.
    QString checkMessage(const kinds::Check& check) const;
    void reportSaveFailure(const kinds::SaveStatus& status);
    const HeaderField* fieldOf(HeaderField::Role role) const;
    QString fieldValueText(const HeaderField& field) const;
    QVariant headerValue(const HeaderField& field);
    [[nodiscard]] bool execOrFail(db::Query& q, const QString& tableFile, bool ownMessage = false);
    void beginNextDocument();
    enum class SaveOutcome { NotSaved, Saved, SavedLinesKept };
    // Saves the document on screen and, with `thenEmpty`, empties its entry lines: one action, one
    // commit. Whatever failed is told; a document not stored stays on the form as it was entered.
    SaveOutcome saveAsOneAction(bool thenEmpty, std::optional<std::vector<kinds::LineValues>> checked = {});
    // The kind's hook after a committed save, given the document as stored.
    void runAfterSave();
    // The draft's lines' data from the descriptor.
    kinds::DraftKind draftKind();
    // Removes the current line alone, as one action; false when it was not removed (told).
    bool deleteCurrentLine();
    // The operator's edit of `field` on the line `rowid` to `value`: written, and the kind's rules run on that
    // line, in one action, before the edit returns. True when it stays.
    bool lineEdited(qint64 rowid, const QString& field, const QVariant& value);
    // Opens `table`; a failure is told ("恢复原来数据库") and answered false. `emptied`: the caller has just
    // emptied it, so no first row is read.
    bool openTold(db::Table& table, bool emptied = false);
    void reopenShared(db::Table* table);
    QString tableFile(const QString& table) const { return table + QStringLiteral(".db"); }
    bool ofThisKind(db::Table& header) const;
    // Taking lines over (takeover.cpp): the sources' boxes, their lists and their copies.
    void buildLineSources();
    QString sourceText(size_t which) const;
    void sourceBoxesFollowState();
    void listLineSource(size_t which, QComboBox* box);
    void takeOverLines(size_t which);
    // Shows `text` in the source box `which` as the form's own doing: no take-over follows.
    void showSourceText(size_t which, const QString& text);

    EntryDescriptor desc_;
    State state_ = State::Entry;
    bool entryRight_ = false;
    bool settingDate_ = false;
    QDate dayShown_;  // the date the form last set, put back when a change of it is cancelled
    bool scanning_ = false;
    bool editing_ = false;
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
    // The numbers of a day as last read, held while nothing was written since (Database::writeMark): an
    // opening of the same day, kind and database reads them no second time.
    struct HeldDay {
        db::Database* database = nullptr;
        quint64 epoch = 0;
        db::Database::WriteMark mark;  // unknown until the opening that read them has committed
        QDate day;
        QString typeWord;
        QStringList numbers;
    };
    std::optional<HeldDay> heldDay_;
    // After an opening of `day` committed as a whole: the day's numbers it read stay held.
    void holdDay(const QDate& day);
    std::vector<double> totals_;
    // The stored header's column of each header field, found once for the header table read (-1: none), and
    // the statement that names the partner of a stored header.
    std::vector<int> headerColumns_;
    struct HeaderColumnsOf {
        const db::Database* database = nullptr;
        quint64 epoch = 0;  // the connection's, as the definition was read
        const db::TableDef* definition = nullptr;
        bool operator==(const HeaderColumnsOf&) const = default;
    } headerColumnsOf_;
    QString partnerNameSql_;

    QGridLayout* headerGrid_ = nullptr;
    int headerSlot_ = 0;
    QHBoxLayout* kindButtons_ = nullptr;
    QHBoxLayout* linesRow_ = nullptr;
    QHash<QString, QWidget*> controls_;
    std::vector<entry_shared::FieldControl> fields_;  // the controls of controls_ that hold a field, as made
    // A control kept under its name, and among the fields when it holds one.
    void keepControl(const QString& name, QWidget* control);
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
    std::unique_ptr<kinds::DraftLines> lines_;
    std::vector<QWidget*> sourceBoxes_;  // one per line source
    // By source box, the text it held when last seen, which a take-over that fails shows again.
    std::vector<QString> sourceTextsSeen_;
    // The number of the saved document shown; empty once a number is set for another document.
    QString shownSaved_;
};

}  // namespace frames
