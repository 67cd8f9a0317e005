#pragma once
// The select dialog: a list of master records, narrowed by a find text or by one drop-down filter box, from
// which documents pick and which hands the picked codes back through "code.txt". Made at start-up and kept
// for the whole run; each pick shows it modally. Two variants, by data:
//  - one pick: the whole list in a grid; "确定" picks the record under the cursor (suppliers, customers);
//  - ticked pages: pages of `pageRows` rows behind a tick column; "确定" picks the ticked rows (goods).
// Every kind is this class given its SelectDialogDescriptor and, where it truly differs, a hook.
//
// By keys alone: Tab reaches the grid, the arrows move in it, Space ticks or unticks the current row (ticked
// pages), Enter in the grid is "确定" and Escape "取消".
//
// The caller's side of a pick: `const QStringList codes = dialog->pick();` (the same codes stand in
// "code.txt", one a line, GBK, CR LF); an empty list is no pick, and the caller then changes nothing.
//
// Invariants the dialog keeps:
//  - only "确定" that finds at least one code is a pick: it rewrites "code.txt" and accepts. Every other way
//    out ("取消", Escape, the window frame, "增加") rejects and leaves the file as it was; pickedCodes() is
//    empty unless the last show ended with a pick;
//  - a find text and the filter box never combine: each replaces the list the other made;
//  - ticked pages: the grid holds one page at most, and every change of page or list clears the ticks.
#include "platform/db/table.h"
#include "platform/ui/form.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace frames {

// One column of the list: a master column under its title. The first column of a kind is the code.
struct SelectColumn {
    QString title;
    QString field;
    int width = 0;  // 0: the grid's own
};

// The drop-down box beside the find box. Entering it refills its list from `listColumn` of every row of
// `listTable`, in table order, keeping its text; when the box holds a text only the values containing it
// (letter case significant) are listed. Picking an entry lists the records whose `column` equals it.
struct SelectFilter {
    QString control;   // "wzdmlBox"
    QString label;     // "商品类别"
    QString column;    // "type"
    QString listTable;
    QString listColumn;
    bool emptyEntries = false;      // a row without a value gives an empty entry (else it is passed over)
    bool clearedAtOpening = false;  // text and list emptied at every opening (else kept between uses)
    bool inputMethodOff = false;
};

struct SelectDialogDescriptor {
    enum class FindInputMethod {
        SwitchedOn,           // the find box's input method is open
        ChosenAtFirstChange,  // the chosen method, given at the first change of the text in a show
        ChosenAtOpening,      // the chosen method, given as the dialog opens
    };

    QString objectName;  // "gfdmselForm"
    QString caption;
    bool captionWithSoftwareName = false;  // "-" and the software name appended once
    QString table;                         // the master table
    QString order = QStringLiteral("rowid");
    QString gridControl;
    std::vector<SelectColumn> columns;  // the code first
    QStringList findFields;             // a find text matches any of them, upper-cased on both sides
    FindInputMethod findInputMethod = FindInputMethod::SwitchedOn;
    SelectFilter filter;
    QString listError = QStringLiteral("数据库出错,恢复原来数据库");  // the list cannot be read

    // Ticked pages when above 0.
    int pageRows = 0;
    QString nothingTicked = {};  // "确定" without a ticked record
    // A last column of values that the kind computes for the records shown (extraCells); none when empty.
    QString extraTitle = {};
    int extraWidth = 0;

    // "增加": the kind's add dialog, shown modally; the button is enabled for an operator who holds entry
    // on `addRightsKey` (the super user always).
    QString addRightsKey;
    std::function<ui::Form*()> addDialog = {};
};

class SelectDialog : public ui::Form {
    Q_OBJECT

public:
    static inline const QString kFind = QStringLiteral("findEdit");
    static inline const QString kOk = QStringLiteral("okBitBtn");
    static inline const QString kCancel = QStringLiteral("cancelBitBtn");
    static inline const QString kAdd = QStringLiteral("addBitBtn");
    static inline const QString kPrior = QStringLiteral("priorSpeedButton");
    static inline const QString kNext = QStringLiteral("nextBitBtn");
    static inline const QString kPageCount = QStringLiteral("page_alllabel");
    static inline const QString kPageShown = QStringLiteral("page_nowlabel");
    static inline const QString kTick = QStringLiteral("√");

    explicit SelectDialog(SelectDialogDescriptor descriptor, QWidget* parent = nullptr);
    ~SelectDialog() override;

    const SelectDialogDescriptor& descriptor() const { return desc_; }

    // Shows the dialog modally: the codes picked, top to bottom; empty when the show ended without a pick.
    [[nodiscard]] QStringList pick();
    // The codes of the last pick; empty unless the last show ended with a pick.
    const QStringList& pickedCodes() const { return picked_; }
    QString pickedCode() const { return picked_.value(0); }

    // Ticked pages: pages of the current list (at least 1) and the page shown, from 1.
    int pageCount() const;
    int currentPage() const { return page_; }

    // ---- Operations ----
    void FormActivate();
    // Every record of the master.
    void sqlsel1();
    // Gives the find box the chosen input method.
    void imefirst();
    void findEditChange(const QString& text);
    void filterBoxEnter();
    void filterBoxClick(int index);
    void nextBitBtnClick();
    void priorSpeedButtonClick();
    // Ticked pages: a click on a data row toggles its tick, whether or not the row holds a record.
    void gridClick(int row, int column);
    void okBitBtnClick();
    void cancelBitBtnClick();
    void addBitBtnClick();

protected:
    // The values of the extra column for the codes shown, one for each. Default: none.
    virtual QStringList extraCells(const QStringList& codes);

    void activation() override { FormActivate(); }
    void done(int result) override;
    // The grid's keys: Space ticks, Enter is "确定".
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Binds = QList<QPair<QString, QVariant>>;
    bool paged() const { return desc_.pageRows > 0; }
    int firstListColumn() const { return paged() ? 1 : 0; }
    // Replaces the list by the records `where` selects and shows its first page (or all of it).
    void setList(const QString& where, const Binds& binds = {});
    void showPage(int page);
    // Ticked pages: clears every data row, ticks included.
    void clearRows();
    QStringList codesToPick() const;

    SelectDialogDescriptor desc_;
    QLineEdit* findEdit_;
    QComboBox* filterBox_;
    QTableWidget* grid_;
    QLabel* pageCount_ = nullptr;
    QLabel* pageShown_ = nullptr;
    QPushButton* okButton_;
    QPushButton* addButton_;

    // The records listed: every value's text as UTF-8, one after another, a row's columns in order. A string
    // is made only of a value shown, so a long list costs its bytes, not a string for every value.
    class Listed {
    public:
        explicit Listed(int columns = 1) : columns_(columns) {}
        size_t size() const { return ends_.size() / size_t(columns_); }
        bool empty() const { return ends_.empty(); }
        qsizetype bytes() const { return bytes_.size(); }
        size_t values() const { return ends_.size(); }
        void reserve(size_t values, qsizetype bytes) {
            ends_.reserve(values);
            bytes_.reserve(bytes);
        }
        void append(QByteArrayView text) {
            bytes_.append(text);
            ends_.push_back(bytes_.size());
        }
        QString value(size_t row, int column) const {
            const size_t at = row * size_t(columns_) + size_t(column);
            const qsizetype begin = at == 0 ? 0 : ends_[at - 1];
            return QString::fromUtf8(QByteArrayView(bytes_).sliced(begin, ends_[at] - begin));
        }

    private:
        int columns_;
        QByteArray bytes_;
        std::vector<qsizetype> ends_;
    };

    db::Table listTable_;  // the dialog's own, for the filter box's list
    Listed list_;
    // The size of the last whole list, which the next listing makes room for at once.
    size_t lastValues_ = 0;
    qsizetype lastBytes_ = 0;
    int page_ = 1;
    QStringList picked_;
    bool imeGiven_ = false;  // the find box has been given the chosen input method in this show
};

}  // namespace frames
