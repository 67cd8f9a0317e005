#pragma once
// `Tgfdm_priceForm` ("进货单价查询"): the prices goods were bought at over a range of days, one row per
// inbound line with its price tax included and after discount, its supplier, department and handler, in
// the order of date, note and line; narrowed to one goods item, supplier, department and handler, with the
// highest, lowest and average price listed. The price is the inbound note's money rule for one unit. It is
// the price history frame over `in_price1` and `in_price`.
#include "frames/price_history.h"

frames::PriceHistoryDescriptor gfdm_priceHistory();
frames::QueryDescriptor gfdm_priceDescriptor();

class Tgfdm_priceForm : public frames::PriceHistoryForm {
    Q_OBJECT

public:
    explicit Tgfdm_priceForm(QWidget* parent = nullptr);
    static void registerLauncher();
};
