#pragma once
// `Tempower1Form` ("操作员及授权维护"): the super user grants rights to the staff who may log in. The grid
// lists two rows per such person (the "录入" row, then the "查询" row); the check boxes, one per command key
// on six pages, show and set the rights of the grid's current row.
#include "platform/db/table.h"
#include "platform/ui/form.h"

#include <QString>
#include <memory>
#include <span>
#include <vector>

class QCheckBox;
class QPushButton;
class QTableView;
class QTabWidget;
namespace ui {
class TableModel;
}

// One box of the matrix: the command key it grants, the group written beside it, its page and caption.
struct RightsBox {
    QString key;      // empowers.menu2
    QString group;    // empowers.menu1
    QString page;
    QString caption;
};

// Every box, in the order in which ticked boxes are written.
std::span<const RightsBox> rightsBoxes();

class Tempower1Form : public ui::Form {
    Q_OBJECT

public:
    explicit Tempower1Form(QWidget* parent = nullptr);
    ~Tempower1Form() override;

    void FormActivate();
    // Lists the staff whose log-in is granted, two rows each.
    void toempower_temp();
    // Ticks the boxes of the rights the current row holds, and only those.
    void dbtocheckbox();
    void allBitBtnClick();
    void noallBitBtnClick();
    // Replaces the rights of the current row's person and kind by the ticked boxes.
    void okBitBtnClick();

    QCheckBox* box(const QString& key) const;

protected:
    void activation() override { FormActivate(); }

private:
    struct Current {
        bool ok = false;
        QString code, name, kind;
    };
    Current currentRow();
    void setAll(bool ticked);

    db::Table list_;  // empowers_temp
    QTableView* DBGrid1;
    QTabWidget* PageControl1;
    QPushButton* allBitBtn;
    QPushButton* noallBitBtn;
    QPushButton* okBitBtn;
    QPushButton* quitBitBtn;
    std::vector<QCheckBox*> boxes_;  // in the order of rightsBoxes()
    bool boxesLoaded_ = false;       // the boxes show the current row's stored rights
    std::unique_ptr<ui::TableModel> model_;
};
