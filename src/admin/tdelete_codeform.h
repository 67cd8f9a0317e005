#pragma once
// `Tdelete_codeForm` ("系统维护工具"): deletes one stored document of any kind by its number, taking its stock
// back first and logging the deletion.
#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class Tdelete_codeForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tdelete_codeForm(QWidget* parent = nullptr);

    void FormActivate();
    // The kind box's list afresh from function_name, its text the value of the table's current row.
    void functionBoxEnter();
    void okBitBtnClick();
    // One deletion of the kind in the kind box; the checks before it have passed.
    void delete1();

protected:
    void activation() override { FormActivate(); }

private:
    QComboBox* functionBox;
    QLineEdit* codeEdit;
    QLineEdit* remarksEdit;
    QPushButton* okBitBtn;
    QPushButton* quitBitBtn;
};
