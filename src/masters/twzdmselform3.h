#pragma once
// `TwzdmselForm3` ("选择商品"): the dialog through which documents pick goods. Made at start-up and kept for
// the whole run; each pick shows it modally.
//
// The caller's side of a pick:
//   1. optionally write the warehouse whose stock the dialog shows into "code1.txt";
//   2. `if (wzdmselForm3->showModal() == QDialog::Accepted)` take over `wzdmselForm3->pickedCodes()`
//      (the same codes stand in "code.txt", one a line, GBK, CR LF).
// Only "确定" with at least one ticked goods item is a pick. Every other way out ("取消", Escape, the window
// frame, "增加") returns Rejected, leaves "code.txt" as it was and leaves pickedCodes() empty.
#include "platform/ui/form.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TwzdmselForm3 : public ui::Form {
    Q_OBJECT

public:
    // Goods shown per page.
    static constexpr int PageRows = 19;

    explicit TwzdmselForm3(QWidget* parent = nullptr);

    // The codes of the last pick, top to bottom; empty unless the last show ended with a pick.
    const QStringList& pickedCodes() const { return picked_; }
    // Pages of the current list (at least 1) and the page shown, from 1.
    int pageCount() const;
    int currentPage() const { return page_; }

    void FormActivate();
    void wzdmlBoxEnter();
    void wzdmlBoxClick(int index);
    void findEditChange(const QString& text);
    void nextBitBtnClick();
    void priorSpeedButtonClick();
    void wzdmGridClick(int row, int column);
    void okBitBtnClick();
    void cancelBitBtnClick();
    void addBitBtnClick();

protected:
    void activation() override;

private:
    struct Goods {
        QString code, name, shape, units;
    };
    using Binds = QList<QPair<QString, QVariant>>;

    // Replaces the list by the goods `sql` selects and shows its first page.
    void setList(const QString& sql, const Binds& binds = {});
    void showPage(int page);
    // Clears every data row, ticks included.
    void wzdmgridCellsfirst();
    // Fills grid row `row` with one goods item and its stock in warehouse `store` (empty: any warehouse).
    void towzdmgridCells(int row, const Goods& goods, const QString& store);
    // The stock quantity to show for `code`: "0" unless a stock row qualifies (see towzdmgridCells).
    QString seek11(const QString& code, const QString& store);
    // The warehouse named in the first line of "code1.txt", which is made empty when missing; nothing
    // (after telling the operator) when the file cannot be read or made.
    std::optional<QString> stockWarehouse();

    QLineEdit* findEdit;
    QComboBox* wzdmlBox;
    QTableWidget* wzdmGrid;
    QLabel* page_alllabel;
    QLabel* page_nowlabel;
    QPushButton* priorSpeedButton;
    QPushButton* nextBitBtn;
    QPushButton* addBitBtn;
    QPushButton* okBitBtn;
    QPushButton* cancelBitBtn;

    std::vector<Goods> list_;
    int page_ = 1;
    QStringList picked_;
};

extern TwzdmselForm3* wzdmselForm3;
