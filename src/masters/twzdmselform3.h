#pragma once
// `TwzdmselForm3` ("选择商品"): the dialog through which documents pick goods, the ticked-pages kind of the
// select dialog: pages of 19 goods in code order with their stock in one warehouse, narrowed by a find text
// or a category. Made at start-up and kept for the whole run; each pick shows it modally.
//
// The caller's side of a pick: optionally write the warehouse whose stock is shown into "code1.txt", then
// take over `wzdmselForm3->pick()` (empty: no pick).
#include "frames/select_dialog.h"

#include <optional>

class TwzdmselForm3 : public frames::SelectDialog {
    Q_OBJECT

public:
    // Goods shown per page.
    static constexpr int PageRows = 19;

    explicit TwzdmselForm3(QWidget* parent = nullptr);

    static frames::SelectDialogDescriptor descriptor();

    // The select dialog's operations under this dialog's names.
    void wzdmlBoxEnter() { filterBoxEnter(); }
    void wzdmlBoxClick(int index) { filterBoxClick(index); }
    void wzdmGridClick(int row, int column) { gridClick(row, column); }

    // The stock quantity to show for `code`: "0" unless a stock row qualifies. With `store` empty the first
    // stock row of the item stands for it, whatever its warehouse; else only the row of that warehouse.
    QString seek11(const QString& code, const QString& store);

protected:
    // The stock column: each code's stock in the warehouse named by "code1.txt".
    QStringList extraCells(const QStringList& codes) override;

private:
    // The warehouse named in the first line of "code1.txt", which is made empty when missing; nothing
    // (after telling the operator) when the file cannot be read or made.
    std::optional<QString> stockWarehouse();
};

extern TwzdmselForm3* wzdmselForm3;
