#pragma once
// `Tdelete_recordForm` ("删除单据日志"): the deletion log, shown to the super user alone, and its printout.
#include "platform/ui/form.h"

#include <memory>

class QPushButton;
class QTableView;
namespace ui {
class TableModel;
}

class Tdelete_recordForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tdelete_recordForm(QWidget* parent = nullptr);
    ~Tdelete_recordForm() override;

    void FormActivate();
    void printBitBtnClick();
    void FormClose();

protected:
    void activation() override { FormActivate(); }
    void done(int result) override;

private:
    QTableView* DBGrid1;
    QPushButton* printBitBtn;
    QPushButton* QuitBitBtn;
    std::unique_ptr<ui::TableModel> model_;
};
