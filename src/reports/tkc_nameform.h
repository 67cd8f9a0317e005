#pragma once
// `Tkc_nameForm` ("库存数量表"): the running stock of one warehouse, of every warehouse row by row, or summed
// per goods item over every warehouse, narrowed by a keyword and sorted, written into the report table
// kc_name, shown, exported and printed. One instance is made at start-up; every opener makes its own.
#include "reports/stock_list.h"

class Tkc_nameForm : public reports::StockListForm {
    Q_OBJECT

public:
    explicit Tkc_nameForm(QWidget* parent = nullptr);

    static reports::StockListDescriptor listDescriptor();
    // Registers the form under the launcher's form key "kc_name" (the main form's command and the sales
    // slips' "库存数量" button).
    static void registerLauncher();

protected:
    bool fill(const reports::StockRequest& request) override;
    void print() override;
};

extern Tkc_nameForm* kc_nameForm;
