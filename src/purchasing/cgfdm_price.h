#pragma once
// `Tgfdm_priceForm` ("进货单价查询"): the prices goods were bought at over a range of days, one row per
// inbound line with its price tax included and after discount, its supplier, department and handler, in
// the order of date, note and line; narrowed to one goods item, supplier, department and handler, with the
// highest, lowest and average price listed. The price is the inbound note's money rule for one unit. It is a
// report form; the selection is two statements (the working rows in `in_price1`, the rows shown in
// `in_price`).
#include "frames/report_frame.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

frames::QueryDescriptor gfdm_priceDescriptor();
frames::ReportDescriptor gfdm_priceReport();

class Tgfdm_priceForm : public frames::ReportForm {
    Q_OBJECT

public:
    explicit Tgfdm_priceForm(QWidget* parent = nullptr);
    static void registerLauncher();

    // The goods select dialog: the first goods code picked into the goods box, which then takes no typing.
    void selewzdmBitBtnClick();

protected:
    int fill(const frames::QuerySelection& selection) override;

private:
    QCheckBox* wzdmCheckBox = nullptr;
    QLineEdit* wzmcEdit = nullptr;
    QPushButton* selewzdmBitBtn = nullptr;
};
