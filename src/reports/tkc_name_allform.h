#pragma once
// `Tkc_name_allForm` ("库存校验"): rebuilds the running stock kc_name_all from every stored document line at
// the warehouses of the warehouse list, as the stock detail report adds them up, and shows it. "运行" is a
// change of stored data: it needs the right to enter ("录入") on its key, and it is one transaction, so a
// failure leaves the running stock as it was. "导出数据" writes the rebuilt rows as a GBK CSV.
#include "platform/db/table.h"
#include "platform/ui/form.h"
#include "platform/ui/table_model.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

class Tkc_name_allForm : public ui::Form {
    Q_OBJECT

public:
    explicit Tkc_name_allForm(QWidget* parent = nullptr);
    ~Tkc_name_allForm() override;

    // Registers the form under the launcher's form key "kc_name_all".
    static void registerLauncher();

    void FormActivate();
    // "运行".
    void findBitBtnClick();
    // "导出数据": the rows the last run of this opening wrote, when it wrote any.
    void out_dataBitBtnClick();
    void quitBitBtnClick() { close(); }

    QPushButton* findBitBtn = nullptr;
    QPushButton* out_dateBitBtn = nullptr;
    QPushButton* quitBitBtn = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* tjLabel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* WaitPanel = nullptr;

protected:
    void activation() override { FormActivate(); }

private:
    db::Table stock_;
    std::unique_ptr<ui::TableModel> model_;
    bool rebuilt_ = false;

    void showStock();
};
