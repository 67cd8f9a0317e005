#pragma once
// The master finder: finds the records of a master whose chosen columns contain a piece of text (letter case
// ignored, each record once), shows the found ones one at a time on a page of the master's fields, and lets
// an entitled operator correct the record shown and, where the master allows, delete it. Every finder is
// this class given its data (FinderDescriptor) and, where it truly differs, a few overridden hooks.
//
// Invariants the finder keeps:
//  - the found set is read by "开始查找" (and "刷新") only; a save does not change what walking it shows;
//  - "存盘" writes the stored record shown, found again by its row and its key, never a row chosen by a
//    text typed into a field; "删除" deletes by the key of the record shown;
//  - only an entitled operator (the super user, or "录入" on the rights key) saves or deletes, whatever the
//    state of the buttons.
#include "frames/master_editor.h"
#include "kinds/checks.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLineEdit;
class QPushButton;

namespace frames {

// The fields of `columns` taken from `fields`, in the order of `columns` (a finder shows an editor's fields
// in a tab order of its own).
std::vector<MasterField> fieldsInOrder(const std::vector<MasterField>& fields, const QStringList& columns);

struct FinderDescriptor {
    QString instanceName = {};
    QString caption;
    bool softwareNameInCaption = false;  // appended once at the opening
    QString table;                       // the master table ("gfdm")
    db::Table* tableObject = nullptr;    // the data module's shared object on it, written by "存盘"
    QString rightsKey;
    QString keyColumn = QStringLiteral("code");
    QString keyControl;
    std::vector<MasterField> fields;     // in tab order
    QStringList searchColumns;           // a record is found when one of these contains the text
    // The tests of "存盘", on the shown record's texts: each field test runs whatever the others found and
    // each failure shows its message.
    std::vector<kinds::Check> checks;
    // Run only when every field test passed; the first failure ends the save.
    std::vector<kinds::Check> laterChecks = {};

    bool buttonsFollowKey = false;  // navigation, "刷新" and "存盘" are enabled only while a key is shown
    bool refreshButton = false;     // "刷新": the search again with the find text
    // "删除": the record shown is deleted when none of the usage tests finds it, and the finder closes.
    bool deleteButton = false;
    std::vector<UsageTest> usage = {};
    // After a save: the record is shown as stored (when set), or `savedMessage` is shown.
    bool showSavedRecord = false;
    QString savedMessage = {};
    QString saveFailedMessage = {};  // empty: the engine's own error
    // Buttons shown that do nothing: {object name, caption}.
    std::vector<std::pair<QString, QString>> inertButtons = {};
    bool cancelButton = false;  // "取消" closes, as "退出" does
    QString note = {};
    int fieldColumns = 3;
};

class Finder : public ui::Form {
    Q_OBJECT

public:
    static inline const QString kFindEdit = QStringLiteral("findEdit");
    static inline const QString kFind = QStringLiteral("findBitBtn");
    static inline const QString kFirst = MasterEditor::kFirst;
    static inline const QString kPrior = MasterEditor::kPrior;
    static inline const QString kNext = MasterEditor::kNext;
    static inline const QString kLast = MasterEditor::kLast;
    static inline const QString kSave = MasterEditor::kSave;
    static inline const QString kDelete = MasterEditor::kDelete;
    static inline const QString kRefresh = MasterEditor::kRefresh;
    static inline const QString kExit = MasterEditor::kExit;
    static inline const QString kCancel = MasterEditor::kCancel;

    explicit Finder(FinderDescriptor descriptor, QWidget* parent = nullptr);

    const FinderDescriptor& descriptor() const { return desc_; }

    // ---- State ----
    bool isEntitled() const { return entitled_; }
    int matchCount() const { return int(matches_.size()); }
    // The position of the record shown in the found set (0 for the first); -1 when none is shown.
    int current() const { return current_; }
    // The stored key of the record shown; empty when none is shown.
    QString shownKey() const;

    // ---- Fields and buttons ----
    const MasterField* field(const QString& control) const;
    QWidget* control(const QString& name) const;
    QLineEdit* lineEdit(const QString& control) const;
    QComboBox* comboBox(const QString& control) const;
    QString text(const QString& control) const;
    void setText(const QString& control, const QString& text);
    QPushButton* button(const QString& name) const;

    // ---- Operations ----
    void FormActivate();
    void editfirst();
    void imefirst();
    // Reads the found set; false when the search failed in the database.
    bool querytoset();
    // Shows the found record at `current()`.
    void querytoedit();
    void bitBtn_status();
    // Writes the fields into the stored record shown; false (told) when it could not be written.
    bool edittorecord1();

    // ---- Handlers ----
    void findBitBtnClick();
    void firstBitBtnClick();
    void priorSpeedButtonClick();
    void nextBitBtnClick();
    void lastBitBtnClick();
    void refreshBitBtnClick();
    void okBitBtnClick();
    void deleteBitBtnClick();

protected:
    // A drop-down box was entered. Default: its list refilled from `pickTable`, its text kept.
    virtual void pickBoxEntered(QComboBox* box, const MasterField& field);

    void activation() override { FormActivate(); }

private:
    struct FieldWidget {
        const MasterField* field;
        fieldpage::Control control;
    };
    struct Match {
        qint64 rowid = 0;
        QHash<QString, db::Value> values;  // by lower-case column
    };

    void buildForm();
    QPushButton* makeButton(const QString& name, const QString& caption, void (Finder::*handler)());
    const FieldWidget* fieldWidget(const QString& control) const;
    void showValues(const QHash<QString, db::Value>& values);
    void showNone();
    // The shown record as "存盘" is about to write it: the texts of its fields.
    kinds::Draft draft() const;
    bool runChecks();
    bool isInUse(const QString& key) const;
    // A move in the found set; an empty set blanks the fields.
    void walk(const std::function<void()>& move);

    FinderDescriptor desc_;
    std::vector<FieldWidget> widgets_;
    QHash<QString, QPushButton*> buttons_;
    QLineEdit* findEdit_ = nullptr;
    std::vector<Match> matches_;
    int current_ = -1;
    bool entitled_ = false;
};

}  // namespace frames
