#pragma once
// The grid list form: a short list (regions, currencies, payment kinds, pick lists, units) edited in place
// in a grid over the data module's table object, with "增加", "删除", a store button, "退出" and, where the
// list has them, a navigator, the one-column export and import and the help memo.
//
// Every list is this class given its data (GridListDescriptor) and, where it truly differs, a hook.
//
// Invariants the form keeps:
//  - only an entitled operator (the super user, or "录入" on the rights key) changes the list: for any
//    other operator the grid is read-only and "增加", "删除", the store button and the import are disabled;
//  - "增加" offers a blank row at the end that is stored with its first typed value: a blank row is never
//    written, and a stored row is written cell by cell as it is typed;
//  - Escape deletes only after "确定要删除吗?", whether or not a click on "删除" asks it.
#include "frames/csv.h"
#include "platform/db/table.h"
#include "platform/ui/form.h"
#include "platform/ui/table_model.h"

#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QTableView;

namespace frames {

class GridListModel;

struct GridListDescriptor {
    QString instanceName = {};
    QString caption;
    bool captionWithSoftwareName = false;  // "-" and the software name follow the caption, once
    QString table;
    db::Table* tableObject = nullptr;
    QString rightsKey;
    std::vector<ui::GridColumn> columns;
    QString storeCaption = QStringLiteral("确定");
    bool navigator = false;    // first, prior, next, last
    bool helpButton = false;
    bool confirmDelete = true;  // a click on "删除" asks "确定要删除吗?"
    // "删除" clears the shown columns of the row; the row itself goes only when nothing else is left on it
    // (a table holding several lists side by side, some of them not shown).
    bool deleteClearsShownColumns = false;
    // One-column list file: the title line, then one value per line, each line taken whole.
    std::optional<csv::Format> file = {};
    // Columns that hold numbers, each with the message that refuses a typed text that is none (`isfloat`);
    // a refused text writes nothing. An emptied cell holds no number and is stored empty.
    std::vector<std::pair<QString, QString>> numberColumns = {};
};

class GridListForm : public ui::Form {
    Q_OBJECT

public:
    static inline const QString kGrid = QStringLiteral("DBGrid1");
    static inline const QString kStore = QStringLiteral("okBitBtn");
    static inline const QString kAdd = QStringLiteral("addBitBtn");
    static inline const QString kDelete = QStringLiteral("deleteBitBtn");
    static inline const QString kExit = QStringLiteral("exitBitBtn");
    static inline const QString kExport = QStringLiteral("out_dataBitBtn");
    static inline const QString kImport = QStringLiteral("in_dataBitBtn");
    static inline const QString kHelp = QStringLiteral("helpBitBtn");
    static inline const QString kFirst = QStringLiteral("firstButton");
    static inline const QString kPrior = QStringLiteral("priorButton");
    static inline const QString kNext = QStringLiteral("nextButton");
    static inline const QString kLast = QStringLiteral("lastButton");
    static inline const QString kDeleteQuestion = QStringLiteral("确定要删除吗?");

    explicit GridListForm(GridListDescriptor descriptor, QWidget* parent = nullptr);
    ~GridListForm() override;

    const GridListDescriptor& descriptor() const { return desc_; }
    db::Table& listTable() const { return *desc_.tableObject; }
    bool isEntitled() const { return entitled_; }
    QTableView* gridView() const { return grid_; }
    ui::TableModel* gridModel() const;
    QPushButton* button(const QString& name) const;
    // The grid's current row (-1: none).
    int currentRow() const;
    void setCurrentRow(int row);

    // ---- Operations and handlers ----
    // Opening: caption, table read again, entitlement.
    void FormActivate();
    void addBitBtnClick();
    // Saves what is typed and reads the list again; a blank new row is dropped.
    void okBitBtnClick();
    void deleteBitBtnClick();
    void firstBitBtnClick();
    void priorBitBtnClick();
    void nextBitBtnClick();
    void lastBitBtnClick();
    void helpBitBtnClick();
    void out_dataBitBtnClick();
    void in_dataBitBtnClick();

protected:
    // ---- Hooks ----
    // The store button, before the list is read again. Default: nothing.
    virtual void storing();
    // One imported value. Default: added when no stored row holds it exactly; a value longer than its
    // column is refused, so that a second import of the same file adds nothing.
    virtual csv::RowVerdict importValue(const QString& value);

    // A row of the form's own controls above the grid.
    QHBoxLayout* memberRow() const { return memberRow_; }
    // Reads the table again and shows it from its first row.
    void reread();

    void activation() override { FormActivate(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* makeButton(const QString& name, const QString& caption, void (GridListForm::*handler)());
    // Writes and closes a cell editor still open.
    void commitTyping();
    void removeCurrent(bool ask);
    void applyEntitlement();

    GridListDescriptor desc_;
    std::unique_ptr<GridListModel> model_;
    QTableView* grid_ = nullptr;
    QHBoxLayout* memberRow_ = nullptr;
    std::vector<QPushButton*> buttons_;
    bool entitled_ = false;
};

}  // namespace frames
