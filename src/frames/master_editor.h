#pragma once
// The master record editor: one record of a master table at a time in plain edits that are not bound to
// the table, walked, added, saved and deleted through the data module's shared table object, with the
// comma-separated export and import. Two variants:
//  - full page: a page of fields with record counters; the fields that identify a stored record are
//    locked while one is shown; "存盘" rewrites the record shown, or appends while adding;
//  - grid: a few fields above a grid of the whole table; a stored record is shown locked, and only a
//    record being added can be typed into.
// A full page may also keep a table of one record only (`singleRecord`): "存盘" and "退出" alone.
//
// Every master editor is this class given its data (MasterDescriptor: table, fields, save checks, usage
// tests, captions, rights key, file format) and, where it truly differs, a few overridden hooks.
//
// Invariants the editor keeps:
//  - the table object holds a started new row only while a record is being added; every way out of
//    adding (a move, "刷新", "取消", closing) drops it unwritten;
//  - a save that is refused writes nothing and leaves the typed values and the adding state as they were;
//  - "删除" deletes by the key read from the stored record shown, never by a text typed into a field;
//  - only an entitled operator (the super user, or "录入" on the rights key) adds, saves, deletes or
//    imports, whatever the state of the buttons.
#include "frames/action_outcome.h"
#include "frames/csv.h"
#include "kinds/checks.h"
#include "platform/db/table.h"
#include "platform/db/value.h"
#include "platform/ui/form.h"
#include "platform/ui/table_model.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

namespace frames {

class MasterEditor;

enum class EditorVariant { FullPage, Grid };

// One edit of the form and the column it shows.
struct MasterField {
    enum class Kind {
        Text,    // a line edit, written as typed
        Number,  // a line edit, written as a floating-point number
        Money,   // a line edit, written as currency (four decimals)
        Pick,    // an editable drop-down box, written as typed; its list is refilled when it is entered
    };
    enum class InputMethod {
        Off,        // switched off (codes, numbers)
        OnChosen,   // the method chosen at log-in, switched on
        Chosen,     // the method chosen at log-in, on or off as it was
        Unchanged,
    };
    enum class Enter {
        MovesOn,    // to the next control in tab order
        ToControl,  // to the control named `enterTarget`
        Ignored,
    };

    QString control;  // the object name ("wzdmEdit")
    QString label;    // the caption beside it ("商品代码")
    QString column;   // the master column it shows and writes
    Kind kind = Kind::Text;
    QString blank = {};       // the text of a blanked field ("0", "100")
    QString emptyShows = {};  // shown when the stored column holds nothing
    bool zeroShowsAsEmpty = false;  // a stored 0 is shown as `emptyShows` too
    bool identity = false;    // full page: locked while a stored record is shown
    InputMethod inputMethod = InputMethod::Unchanged;
    Enter enter = Enter::MovesOn;
    QString enterTarget = {};
    double invalidNumber = 0;       // Number and Money: what a text that is no number writes
    bool storeUpperCase = false;    // written with a to z upper-cased
    bool required = false;          // the label carries "*"
    db::Table* pickTable = nullptr; // Pick: the list comes from this table's `pickColumn`
    QString pickColumn = {};
};

// The control of one field and what every form with a page of fields does with it (the master record editor
// and the finder share these).
namespace fieldpage {
struct Control {
    QWidget* widget = nullptr;
    QLineEdit* edit = nullptr;  // null for a box
    QComboBox* box = nullptr;   // null for a line edit
};
// A line edit or an editable drop-down box named after the field. A text field of `table` takes no more than
// its column holds when `limitToColumn`, so what is saved is what is seen.
Control make(QWidget* parent, const MasterField& field, db::Database* database, const QString& table,
             bool limitToColumn);
// The field's caption and control at place `index` of a grid of `columns` label and field pairs.
void place(QWidget* parent, QGridLayout* grid, int index, int columns, const MasterField& field, QWidget* control);
QString text(const Control& control);
void setText(const Control& control, const QString& text);
void setLocked(const MasterField& field, const Control& control, bool locked);
// Enter as the field says; `target` is the control named by `enterTarget`.
void wireEnter(const MasterField& field, QWidget* control, QWidget* target);
// The field's input method. False when the operator's chosen method cannot be read (already reported).
bool applyInputMethod(const MasterField& field, QWidget* control);
// The text a field shows for a stored value: `emptyShows` for nothing, numbers shortest.
QString displayText(const MasterField& field, const db::Value& value);
// The value a field's text writes, by kind; a number text that `isfloat` rejects writes `invalidNumber`.
QVariant valueToSave(const MasterField& field, const QString& text);
}  // namespace fieldpage

// A record is in use when `table`.`column` holds the stored record's `masterColumn` (the key when empty).
struct UsageTest {
    QString table;
    QString column;
    QString masterColumn = {};
};

// The master's comma-separated file and its import rules.
struct MasterCsv {
    csv::Format format;
    // Indexes of values (0 for the first): a row is passed over when a stored record holds that value
    // exactly in the column the format gives it (`seek11`).
    std::vector<int> passOverWhenSaved = {};
    // The values of `passOverWhenSaved` are compared letter case aside (`seek_upper21`), as duplicate
    // tests that upper-case both sides compare them.
    bool passOverIgnoresCase = false;
    // Indexes of the values inserted, into the columns the format gives them; empty: every value.
    std::vector<int> inserted = {};
    // The first words of what an import that read its file to the end tells (csv::importReport); never
    // shown after a cancelled dialog or a refused file. Empty: the report alone.
    QString doneMessage = {};
};

// A journal edited one day at a time: the editor's table is a work table holding the journal's rows of the
// day shown in a date picker above the fields. Picking a day fills the work table with that day's rows (in
// the journal's order) and shows the first; a record saved carries the day shown; whether a key is stored
// (the key-change rule) is asked of the journal. What a save or a deletion writes back into the journal is
// the member's (recordWritten, recordDeleted).
struct DayFilter {
    QString journal;        // the permanent table, in the firm's database (TgrobalsForm::vaxol)
    QStringList columns;    // copied from the journal into the work table, by these names in both
    QString column = QStringLiteral("date1");  // the day of a row
    QString control = QStringLiteral("DateTimePicker1");
    QString label = QStringLiteral("日期");
    // Shown when a save or a deletion is asked for on a day that could not be read: the journal's rows of
    // that day were never loaded, and a save would lose them.
    QString unreadRefusal = QStringLiteral("本日数据读取出错，不能修改");
};

struct MasterDescriptor {
    EditorVariant variant = EditorVariant::FullPage;
    QString instanceName = {};  // the form's object name ("Wzdmform")
    QString caption;            // the software name is appended once at the opening
    QString table;              // the master table ("wzdm")
    db::Table* tableObject = nullptr;  // the data module's shared object on it
    QString rightsKey;
    QString keyColumn = QStringLiteral("code");
    QString keyControl;
    std::vector<MasterField> fields;   // in tab order
    std::vector<kinds::CheckGroup> checks;  // the tests of "存盘" (kinds/checks.h)
    std::vector<UsageTest> usage = {};
    QString inUseMessage = {};  // empty: a record in use is kept without a word
    std::optional<MasterCsv> csv = {};  // "导出数据" and "导入数据" are there when set

    // Full page.
    QString countTitle = {};              // before the number of records ("产品目录总数：")
    bool positionCounter = true;          // "当前记录数："
    bool showFirstAfterSave = false;      // after any save the first record is shown, not the one saved
    QString countTitleAfterDelete = {};   // in its place after a delete, until the next opening or save
    bool findButton = false;              // "查找"
    bool cancelButton = false;            // "取消"
    int fieldColumns = 3;                 // label and field pairs side by side
    bool exportNeedsEntryRight = false;   // "导出数据" only for an entitled operator
    // "查找" beyond the editor's own entitlement: enabled only with "录入" on `enableKey`, and opening the
    // finder needs "查询" on `openKey`, else `refusal` is shown. Unset: open to every operator.
    struct FindRights {
        QString enableKey;
        QString openKey;
        QString refusal;
    };
    std::optional<FindRights> findRights = {};
    bool escapeDeletes = false;           // Escape presses "删除" (which still asks)
    bool deleteButton = true;             // "删除"; without it no record is deleted here
    bool proposeKeyWhenEmpty = false;     // an opening on an empty table proposes a key as "增加" does

    // Grid.
    std::vector<ui::GridColumn> gridColumns = {};
    std::vector<db::Table*> alsoReopened = {};  // closed and opened with the master at the opening
    bool keyChangeRule = false;  // a key no stored record has opens the edits, a stored one locks them
    std::optional<DayFilter> dayFilter = {};
    QString note = {};           // a line under the fields (full page too, in blue)

    // One record only ("存盘" and "退出" alone): an empty table gets a row of these values at the opening.
    bool singleRecord = false;
    std::vector<std::pair<QString, QVariant>> firstRecord = {};

    // What a save asks before its tests; empty: nothing.
    QString saveQuestion = {};
    // After a delete, the record before the deleted one's position is shown (else the one now at it).
    bool afterDeleteShowsPrior = false;
    // Runs once an action of the editor has ended ("存盘", "删除", a move, "增加"), its commit made or refused:
    // the member's own step after it, following what the action came to (a journal reads its day again after
    // an entry deleted).
    std::function<void(MasterEditor&, const ActionOutcome& outcome)> afterAction = {};

    QString firstRecordMessage = QStringLiteral("这是第一条记录");
    QString lastRecordMessage = QStringLiteral("这是最后一条记录");
    QString deleteQuestion = QStringLiteral("确定要删除吗?");
};

class MasterEditor : public ui::Form {
    Q_OBJECT

public:
    // Object names of the buttons.
    static inline const QString kFirst = QStringLiteral("firstBitBtn");
    static inline const QString kPrior = QStringLiteral("priorSpeedButton");
    static inline const QString kNext = QStringLiteral("nextBitBtn");
    static inline const QString kLast = QStringLiteral("lastBitBtn");
    static inline const QString kSave = QStringLiteral("okBitBtn");
    static inline const QString kAdd = QStringLiteral("addBitBtn");
    static inline const QString kDelete = QStringLiteral("deleteBitBtn");
    static inline const QString kExit = QStringLiteral("exitBitBtn");
    static inline const QString kRefresh = QStringLiteral("refreshBitBtn");
    static inline const QString kHelp = QStringLiteral("helpBitBtn");
    static inline const QString kFind = QStringLiteral("seek_cxBitBtn");
    static inline const QString kCancel = QStringLiteral("cancelBitBtn");
    static inline const QString kExport = QStringLiteral("out_dataBitBtn");
    static inline const QString kImport = QStringLiteral("in_dataBitBtn");
    static inline const QString kAllCount = QStringLiteral("all_numLabel");
    static inline const QString kPosition = QStringLiteral("now_numLabel");
    static inline const QString kGrid = QStringLiteral("DBGrid1");
    static inline const QString kPositionTitle = QStringLiteral("当前记录数：");

    explicit MasterEditor(MasterDescriptor descriptor, QWidget* parent = nullptr);
    ~MasterEditor() override;

    const MasterDescriptor& descriptor() const { return desc_; }
    db::Table& masterTable() const { return *desc_.tableObject; }

    // ---- State ----
    bool isAdding() const { return adding_; }
    bool isEntitled() const { return entitled_; }
    // Whether the edits show a stored record (not a blank page, not a record being added).
    bool showsSavedRecord() const { return savedRowid_ != 0 && !adding_; }
    // The key read from the stored record shown last; what "删除" acts on.
    const QString& savedKey() const { return savedKey_; }
    // The row of the stored record shown last; 0 when none is.
    qint64 savedRowid() const { return savedRowid_; }
    // The stored value of any column of the record shown last.
    db::Value savedValue(const QString& column) const { return savedValues_.value(column.toLower()); }
    // The position, counted from 1, of the table object's current row; 0 on an empty table.
    int position() const;
    int recordCount() const;

    // ---- Fields and buttons ----
    const MasterField* field(const QString& control) const;
    QWidget* control(const QString& name) const;  // a field, a button or a label
    QLineEdit* lineEdit(const QString& control) const;
    QComboBox* comboBox(const QString& control) const;
    QString text(const QString& control) const;
    // The text of `control` as `column` of the master table stores it (cut to its width).
    QString storedText(const QString& column, const QString& control) const;
    // The record shown as "存盘" would save it: what its checks test.
    kinds::Draft draft() const;
    // Sets a field as the program does; a key field set so runs the key-change rule.
    void setText(const QString& control, const QString& text);
    QPushButton* button(const QString& name) const;
    QTableView* gridView() const { return grid_; }
    ui::TableModel* gridModel() const { return model_.get(); }

    // ---- Operations (each member names its own: `wzdmtoedit`, `edittogfdm`, `cktoedit` ...) ----
    // Opening: caption, table read again, first record shown, input methods, counters, entitlement.
    void FormActivate();
    // Blanks the edits to their blank values; full page: unlocks the identity fields.
    void editfirst();
    // Shows the table object's current row (blanks the edits when the table is empty).
    void recordtoedit();
    // Writes the edits into the record being added (appended), or into the stored record shown.
    // A refusal by the database is shown; false then, with nothing written.
    [[nodiscard]] bool edittorecord1();
    // Grid: open or lock every edit.
    void canwrite();
    void cannotwrite();
    // Grid with the key-change rule: runs whenever the key field's text changes.
    void keyEditChange();
    // Day filter: the day shown, and showing another (its rows read into the work table, the first shown;
    // a day without rows proposes a key when `proposeKeyWhenEmpty`). False when the day could not be read
    // (told); the work table is then empty.
    QDate shownDay() const;
    bool showDay(const QDate& day);
    void DateTimePicker1Change();
    // Whether the day shown could not be read (then told): nothing is saved or deleted on it.
    bool dayUnread();
    // Gives each field its input method.
    void imefirst();

    // ---- Handlers ----
    void okBitBtnClick();
    void addBitBtnClick();
    void deleteBitBtnClick();
    void firstBitBtnClick();
    void priorSpeedButtonClick();
    void nextBitBtnClick();
    void lastBitBtnClick();
    void cancelBitBtnClick();
    void refreshBitBtnClick();
    void seek_cxBitBtnClick();
    void helpBitBtnClick();
    void out_dataBitBtnClick();
    void in_dataBitBtnClick();
    void DBGrid1CellClick(const QModelIndex& index);
    void DBGrid1Enter();

protected:
    // ---- Hooks: where a member truly differs ----
    // "增加": propose a key for the new record (the key field held `keyShownBefore`). Default: none.
    // The master table object holds the started new row meanwhile: a hook must not move its cursor (a
    // move would store the blank row); read other tables, or the master by statement.
    virtual void proposeKey(const QString& keyShownBefore);
    // Whether the stored record shown is in use. Default: any of the descriptor's usage tests finds it.
    virtual bool isInUse();
    // The text a field shows for a stored value. Default: `emptyShows` for nothing, numbers shortest.
    virtual QString displayText(const MasterField& field, const db::Value& value) const;
    // The value a field's text writes. Default: by kind; a number text that `isfloat` rejects writes
    // `invalidNumber`.
    virtual QVariant valueToSave(const MasterField& field, const QString& text) const;
    // The operator typed into a field or picked from its list.
    virtual void fieldEdited(const MasterField& field);
    // A drop-down box was entered. Default: its list refilled from `pickTable` (`select11`), its text kept.
    virtual void pickBoxEntered(QComboBox* box, const MasterField& field);
    // One imported row. Default: passed over as `passOverWhenSaved` says, else inserted as read.
    virtual csv::RowVerdict importRow(const QStringList& values);
    // "查找": the master's finder, shown modally; nullptr shows nothing.
    virtual std::unique_ptr<ui::Form> makeFinder();
    // Inside the save's transaction, after the record was written: what else the save writes. False
    // undoes the save (the hook has told the operator why).
    virtual bool recordWritten();
    // Inside the deletion's transaction, after "删除" removed the stored record shown (key `key`) from the
    // editor's table: what else the deletion removes (a journal's row of a day filter's work table). False
    // undoes the deletion (the hook has told the operator why).
    virtual bool recordDeleted(const QString& key);

    // A member's own button, placed with the others; connect its clicked signal.
    QPushButton* addButton(const QString& name, const QString& caption);

    void activation() override { FormActivate(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FieldWidget {
        const MasterField* field;
        QWidget* widget;
        QLineEdit* edit;   // null for a box
        QComboBox* box;    // null for a line edit
    };

    bool fullPage() const { return desc_.variant == EditorVariant::FullPage; }
    void buildForm();
    QPushButton* makeButton(const QString& name, const QString& caption, void (MasterEditor::*handler)());
    void wireEnterMoves();
    const FieldWidget* fieldWidget(const QString& control) const;
    void setFieldText(const FieldWidget& f, const QString& text);
    void setLocked(const FieldWidget& f, bool locked);
    void lockIdentity(bool locked);

    bool runChecks();
    // The report of an action to the descriptor's afterAction.
    ActionReport<MasterEditor> reportAction(ActionOutcome::Action action) { return {*this, desc_.afterAction, action}; }
    void applyEntitlement();
    // "查找" is open to the operator (its finder rights aside).
    bool mayFind() const;
    void updateCounters();
    void updatePosition();
    // A move through the records, after any new row is given up; an empty table shows blank fields. The move
    // answers what came of it.
    void navigate(const std::function<ActionOutcome::Result(db::Table& table, int count)>& move);
    void reopenMaster();
    // Single record: the one row, appended to an empty table.
    void makeFirstRecord();
    void reopenAlso();  // the descriptor's other tables, read again; a failure is told
    // A move's answer, its failure told; the end of the table is no failure.
    bool toldMove(bool moved);
    void abandonNewRow();
    [[nodiscard]] bool moveToPosition(int position);
    [[nodiscard]] bool moveToSaved();
    void syncGrid();
    // Remembers the current row as the stored record shown: its position, key and every column.
    void captureSavedRow();

    MasterDescriptor desc_;
    std::vector<FieldWidget> widgets_;
    QHash<QString, QPushButton*> buttons_;
    QHBoxLayout* memberButtons_ = nullptr;
    QLabel* allCount_ = nullptr;
    QLabel* position_ = nullptr;
    QTableView* grid_ = nullptr;
    std::unique_ptr<ui::TableModel> model_;
    QDateEdit* dayPicker_ = nullptr;  // the day filter's

    bool adding_ = false;
    bool entitled_ = false;
    bool shownInUse_ = false;
    bool fillingEdits_ = false;
    bool dayRead_ = true;  // the day filter's day shown was read whole
    qint64 savedRowid_ = 0;
    QString savedKey_;
    QHash<QString, db::Value> savedValues_;  // by lower-case column
    QString countTitle_;
};

}  // namespace frames
