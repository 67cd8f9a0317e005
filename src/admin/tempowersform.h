#pragma once
// `TEmpowersForm` ("授权"): the super user grants or withdraws each staff member's log-in (`name`.`empowers`,
// "是" or "否") in a grid on the staff table itself.
#include "platform/ui/form.h"

#include <memory>

class QPushButton;
class QTableView;
namespace ui {
class TableModel;
}

class TEmpowersForm : public ui::Form {
    Q_OBJECT

public:
    explicit TEmpowersForm(QWidget* parent = nullptr);
    ~TEmpowersForm() override;

    void FormActivate();
    void okBitBtnClick();
    // Every staff row without a value is set to "否".
    [[nodiscard]] bool update_empowers();

protected:
    void activation() override { FormActivate(); }

private:
    QTableView* DBGrid1;
    QPushButton* okBitBtn;
    std::unique_ptr<ui::TableModel> model_;
};
