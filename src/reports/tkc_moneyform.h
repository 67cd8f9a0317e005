#pragma once
// `Tkc_moneyForm` ("库存金额表"): the running stock of one warehouse, of every warehouse row by row, or summed
// per goods item, each quantity valued at the goods item's average purchase price (jj_price, over every
// inbound line in every warehouse), with the total value; written into kc_money, shown, exported and
// printed. One instance is made at start-up; the command makes its own.
#include "reports/stock_list.h"

class Tkc_moneyForm : public reports::StockListForm {
    Q_OBJECT

public:
    explicit Tkc_moneyForm(QWidget* parent = nullptr);

    static reports::StockListDescriptor listDescriptor();
    // Registers the form under the launcher's form key "kc_money".
    static void registerLauncher();

protected:
    bool fill(const reports::StockRequest& request) override;
    void print() override;
};

extern Tkc_moneyForm* kc_moneyForm;
