#pragma once
// The add dialog: enters one new master record without leaving the document being edited. Made at start-up
// and kept for the whole run; opened only by the "增加" button of its select dialog. Its fields are those of
// the master record editor (MasterField), its save runs the tests of a new record and then one insert.
// Every kind is this class given its AddDialogDescriptor and, where it truly differs, a hook.
//
// showModal() returns QDialog::Accepted only when "存盘" stored the record; addedCode() then holds its code,
// which the descriptor's `userunit` column holds too.
//
// Invariants the dialog keeps:
//  - it is always adding while it is shown: it opens on blank fields and closes after one stored record,
//    "取消", "退出" or the window frame;
//  - a refused or failed save writes nothing, records no code and leaves the dialog open with the typed values;
//  - a duplicate test compares the value as it will be stored (cut to its column's width), and a text field
//    takes no more than its column holds, so the operator sees the cut before the save;
//  - one action is one commit: the opening's scratch row, the save (record, scratch, code) and a way out each
//    run in one transaction of the database;
//  - with a scratch table, it holds the one new row only while the dialog is shown.
#include "frames/master_editor.h"
#include "platform/ui/form.h"

#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Query;
class Table;
}  // namespace db

namespace frames {

struct AddDialogDescriptor {
    QString objectName;
    QString caption;       // "-" and the software name are appended once
    QString table;         // the master table, also the rights key of entry
    std::vector<MasterField> fields;  // in tab order
    int fieldColumns = 2;             // label and field pairs side by side
    QString buttonsAfter = {};        // the buttons follow this field in tab order; empty: the last
    bool fieldsOpenClosed = false;    // every field opens with its input method closed
    QString codeControl;              // the field of the new record's code
    QString firstFocus;
    // The tests of a new record (kinds/checks.h), on a draft that is always being added.
    std::vector<kinds::CheckGroup> checks;
    // The `userunit` column that receives the code of the record added last.
    QString userunitColumn;
    // The table object of the master (the data module's), read again after a save, and its failure message.
    std::function<db::Table*()> masterObject;
    QString rereadFailure = {};
    // The one-row scratch table that stands for the new record while the dialog is shown; none when empty.
    QString scratchTable = {};
    std::function<db::Table*()> scratchObject = {};
    // The code field opens with the next partner code ("C" and five digits) of the master.
    bool partnerCode = false;
    // A failed insert shows this message and the error step; empty: the engine's own error.
    QString insertFailure = {};
    bool exitButton = false;   // "退出"
    bool enterSaves = false;   // "存盘" is the default button
    QString countTitle = {};   // record counters under the fields when set ("产品目录总数：")
};

class AddDialog : public ui::Form {
    Q_OBJECT

public:
    // The buttons and counters are named as the master editor's.
    explicit AddDialog(AddDialogDescriptor descriptor, QWidget* parent = nullptr);
    ~AddDialog() override;

    const AddDialogDescriptor& descriptor() const { return desc_; }

    // Whether the operator the log-in admitted may enter records of `table` ("录入"; the super user always).
    [[nodiscard]] static bool entitled(const QString& table);

    // The code stored by the last show; empty when it stored nothing.
    const QString& addedCode() const { return added_; }

    QString text(const QString& control) const;
    void setText(const QString& control, const QString& text);
    // `text` as the master's `column` will hold it: cut to the column's width in GBK bytes, whole characters
    // ("" for a text stored as null).
    [[nodiscard]] QString storedForm(const QString& column, const QString& text) const;
    // The new record as "存盘" would save it: what its checks test.
    kinds::Draft draft() const;

    // ---- Operations ----
    void FormActivate();
    // Blanks every field to its blank value and unlocks it.
    void editfirst();
    void imefirst();
    void okBitBtnClick();
    void cancelBitBtnClick();

protected:
    // The operator typed into a field or picked from its list. Default: nothing.
    virtual void fieldEdited(const MasterField& field);
    // A drop-down box was entered. Default: its list refilled from the field's `pickTable`, its text kept.
    virtual void pickBoxEntered(QComboBox* box, const MasterField& field);

    void activation() override { FormActivate(); }
    void done(int result) override;

private:
    struct FieldWidget {
        const MasterField* field;
        QWidget* widget;
        QLineEdit* edit;  // null for a box
        QComboBox* box;   // null for a line edit
    };
    const FieldWidget* fieldWidget(const QString& control) const;
    // Every text field takes no more than its column's width in GBK bytes.
    void limitToColumns();
    // The tests of a new record; true when all passed.
    [[nodiscard]] bool runChecks();
    // Inserts the fields as a new row of the master; false (told) when the insert failed.
    [[nodiscard]] bool insertRecord();
    // Makes the scratch row with the proposed code; a failure is told.
    void makeScratchRow(const QString& code);
    // Empties the scratch table once per show.
    void discardScratch();
    void reread(db::Table* table, const QString& failure);
    void setCounters(bool adding);

    AddDialogDescriptor desc_;
    std::vector<FieldWidget> widgets_;
    QLabel* allCount_ = nullptr;
    QLabel* position_ = nullptr;
    QString added_;
    bool scratchHeld_ = false;
    bool blanking_ = false;
};

}  // namespace frames
