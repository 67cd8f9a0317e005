#pragma once
// `Tgfdm_addForm` ("供应商资料"): enters one new supplier with the next free supplier code without leaving the
// document. Made at start-up and kept for the whole run; opened only by the supplier select dialog's "增加".
//
// While it is shown, `gfdmtemp` holds the one new row its fields stand for; every way out empties it.
// showModal() returns QDialog::Accepted only when "存盘" (also Enter) inserted the supplier; addedCode()
// and `userunit`.`gfdm` then hold its code. A refused or failed save keeps the dialog open with the typed
// values and records nothing.
#include "platform/ui/form.h"

#include <QString>
#include <vector>

class QLineEdit;
class QPushButton;
namespace db {
class Query;
}

class Tgfdm_addForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tgfdm_addForm(QWidget* parent = nullptr);

    // Whether the operator the log-in admitted may enter suppliers: "录入" on "gfdm" (the super user always).
    static bool entitled();

    // The code inserted by the last show; empty when it inserted nothing.
    const QString& addedCode() const { return added_; }

    void FormActivate();
    void imefirst();
    void okBitBtnClick();
    void cancelBitBtnClick();

    void done(int result) override;

protected:
    void activation() override;

private:
    struct Bound {
        QLineEdit* field;
        QString column;
    };
    // Inserts the fields as a new `gfdm` row; false (told) when the insert failed.
    bool temptogfdm();
    // The insert of the fifteen columns, in the dialog's column order.
    static QString sqlstr_inserttogfdm();
    void param_temp_sql(db::Query& query) const;
    // Empties `gfdmtemp` once per show.
    void discardScratch();

    QLineEdit* shortEdit;
    QLineEdit* unitnameEdit;
    QLineEdit* nameEdit;
    QLineEdit* telEdit;
    QLineEdit* mobilEdit;
    QLineEdit* faxEdit;
    QLineEdit* emailEdit;
    QLineEdit* unitnetEdit;
    QLineEdit* postEdit;
    QLineEdit* banknameEdit;
    QLineEdit* bankcodeEdit;
    QLineEdit* taxcodeEdit;
    QLineEdit* remarkEdit;
    QLineEdit* codeEdit;
    QLineEdit* qqEdit;
    QPushButton* okBitBtn;
    QPushButton* cancelBitBtn;

    std::vector<Bound> bound_;  // in tab order
    QString added_;
    bool scratchHeld_ = false;
};

extern Tgfdm_addForm* gfdm_addForm;
