#pragma once
// `Tgfdm_priceForm` ("进货单价查询"): the prices goods were bought at over a range of days, one row per
// inbound line with its price tax included and after discount, its supplier, department and handler, in
// the order of date, note and line; narrowed to one goods item, supplier, department and handler, with the
// highest, lowest and average price listed. It runs on the document query form; the selection is two
// statements (the working rows in `in_price1`, the rows shown in `in_price`).
#include "frames/document_query.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

frames::QueryDescriptor gfdm_priceDescriptor();

class Tgfdm_priceForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Tgfdm_priceForm(QWidget* parent = nullptr);
    static void registerLauncher();

    // The goods select dialog: the first goods code picked into the goods box, which then takes no typing.
    void selewzdmBitBtnClick();

protected:
    int search(const frames::QuerySelection& selection) override;
    void searched(int copied) override;

private:
    QCheckBox* wzdmCheckBox = nullptr;
    QLineEdit* wzmcEdit = nullptr;
    QPushButton* selewzdmBitBtn = nullptr;
    QLineEdit* max_priceEdit = nullptr;
    QLineEdit* min_priceEdit = nullptr;
    QLineEdit* average_priceEdit = nullptr;
};
