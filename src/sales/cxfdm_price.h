#pragma once
// `Txfdm_priceForm` ("销售单价查询"): the prices goods were sold at over a range of days, one row per sold
// line (sales slips, counter and cash sales alike; returns are not sales) with its price after discount,
// its customer, department and salesperson, in the order of date, slip and line; narrowed to one
// department, salesperson, customer and goods item, with the highest, lowest and average price listed. It
// is the price history frame over `show_price1` and `show_price`.
#include "frames/price_history.h"

frames::PriceHistoryDescriptor xfdm_priceHistory();

class Txfdm_priceForm : public frames::PriceHistoryForm {
    Q_OBJECT

public:
    explicit Txfdm_priceForm(QWidget* parent = nullptr);
    static void registerLauncher();
};
