#pragma once
// `Tkc_name_allForm` ("库存校验"): rebuilds the running stock kc_name_all from every stored document line at
// the warehouses of the warehouse list, as the stock detail report adds them up, and shows it. It is the
// report frame over the stored running stock, with the rebuild as its run: "运行" is a change of stored data,
// so it needs the right to enter ("录入") on its key, and it is one transaction, so a failure leaves the
// running stock as it was. "导出数据" writes the running stock shown as a GBK CSV.
#include "frames/report_frame.h"

class Tkc_name_allForm : public frames::ReportForm {
    Q_OBJECT

public:
    explicit Tkc_name_allForm(QWidget* parent = nullptr);
    ~Tkc_name_allForm() override;

    static frames::ReportDescriptor reportDescriptor();
    // Registers the form under the launcher's form key "kc_name_all".
    static void registerLauncher();

    void FormActivate();

protected:
    void activation() override { FormActivate(); }
    bool searchAllowed() override;
    int fill(const frames::QuerySelection& selection) override;
    void filled(int copied) override;
};
