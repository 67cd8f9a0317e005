#pragma once
// `Tchg_passwForm` ("修改口令"): the logged-in operator changes their own password; the super user's is kept
// in `userunit`, a staff member's in their `name` row. Only the new password's salted hash is stored.
#include "platform/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class Tchg_passwForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tchg_passwForm(QWidget* parent = nullptr);

    void FormActivate();
    // Runs chg_secu for the operator; the form then closes, whatever the outcome.
    void yesBitBtnClick();
    // Finds the operator's one row (`keyField` = `operatorName` in `table`), checks the old password as the
    // log-in does and stores the hash of `newPassword` in `passwordField`. False when nothing was stored.
    [[nodiscard]] bool chg_secu(const QString& table, const QString& keyField, const QString& newPassword,
                                const QString& passwordField, const QString& operatorName);

protected:
    void activation() override { FormActivate(); }

private:
    QLabel* nameLabel;
    QLineEdit* oldpasswEdit;
    QLineEdit* newpasswEdit;
    QLineEdit* newpasswEdit1;
    QPushButton* yesBitBtn;
    QPushButton* cancelBitBtn;
};
