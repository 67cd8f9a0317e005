#pragma once
// `Tclear_db_allForm` ("清空数据库"): the super user empties the master data and the document history, after
// two confirmations and their password typed twice. The emptying is one transaction: when a table cannot
// be emptied nothing is, and the operator is told which.
#include "platform/ui/form.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class Tclear_db_allForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tclear_db_allForm(QWidget* parent = nullptr);

    // The tables emptied, in order. Running stock, opening balances, settings, own company, pick lists,
    // rights, orders and the other income and expense journal are kept.
    static const QStringList& clearedTables();
    // Asks the second confirmation, then empties every table of the list in one transaction. False when
    // cancelled or when a table could not be emptied (told, nothing emptied).
    [[nodiscard]] static bool clear_db_all();

    void FormActivate();
    void yesBitBtnClick();

protected:
    void activation() override { FormActivate(); }

private:
    QLabel* nameLabel;
    QWidget* Panel1;
    QLineEdit* newpasswEdit;
    QLineEdit* newpasswEdit1;
    QPushButton* yesBitBtn;
    QPushButton* cancelBitBtn;
};

