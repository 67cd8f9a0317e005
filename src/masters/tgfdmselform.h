#pragma once
// `TgfdmselForm` ("供应商选择 "): the dialog through which forms pick one supplier. Made at start-up and kept
// for the whole run; each pick shows it modally.
//
// The caller's side of a pick: `if (gfdmselForm->showModal() == QDialog::Accepted)` use
// `gfdmselForm->pickedCode()` (also the one line of "code.txt") and look the supplier up by it. Only "确定"
// on a listed supplier is a pick; "取消", Escape, the window frame and "增加" return Rejected and leave
// "code.txt" as it was, and the caller then changes nothing. A supplier added through "增加" is picked by
// opening the dialog again.
#include "platform/db/table.h"
#include "platform/ui/form.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TgfdmselForm : public ui::Form {
    Q_OBJECT

public:
    explicit TgfdmselForm(QWidget* parent = nullptr);

    // The supplier code of the last pick; empty unless the last show ended with a pick.
    const QString& pickedCode() const { return picked_; }

    void FormActivate();
    // Lists every supplier, in table order.
    void sqlsel1();
    void imefirst();
    void findEditChange(const QString& text);
    void regionBoxEnter();
    void regionBoxClick(int index);
    void okBitBtnClick();
    void cancelBitBtnClick();
    void addBitBtnClick();

protected:
    void activation() override;

private:
    using Binds = QList<QPair<QString, QVariant>>;
    // Replaces the list by the suppliers `sql` selects; the first is under the cursor.
    void setList(const QString& sql, const Binds& binds = {});

    QLineEdit* findEdit;
    QComboBox* regionBox;
    QTableWidget* gfdmGrid;
    QPushButton* addBitBtn;
    QPushButton* okBitBtn;
    QPushButton* cancelBitBtn;

    db::Table regionTable_;  // the dialog's own, for the region list
    QString picked_;
    bool imeGiven_ = false;  // the find box has been given the chosen input method in this show
};

extern TgfdmselForm* gfdmselForm;
