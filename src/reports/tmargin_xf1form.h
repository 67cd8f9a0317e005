#pragma once
// `Tmargin_xf1Form` ("客户请款明细表"): what one customer bought on the sales documents of a range of days, per
// goods item: the quantity, the sales value after discount, the cost at the goods' average purchase price
// including tax (marginDetailCostPrices), the gross margin and its rate in whole percent, with the totals;
// printed by Tmargin_xf1printForm. It is a report form; the detail is one statement into `margin_xf`.
//
// A customer name no customer has finds nothing (never the documents without a customer, such as till
// slips); the period asked for is kept in `userunit` (date1, date2) whatever the checks say.
#include "frames/report_frame.h"

#include <QString>

// The margin detail's average purchase prices of the goods codes `goods` selects, as a selection of
// (wz_code, price): over every inbound line of a goods item, of all days and warehouses, the money at the
// price including tax and before the purchase discount summed to four decimals, over the quantity summed, to
// four decimals; 0 when its quantities sum to 0. A goods item never received has no row. It is neither the
// stock value's `jj_price` nor the margin analysis's average: each report defines its own.
QString marginDetailCostPrices(const QString& goods);

class Tmargin_xf1Form : public frames::ReportForm {
    Q_OBJECT

public:
    explicit Tmargin_xf1Form(QWidget* parent = nullptr);
    static void registerLauncher();

    void FormActivate();
    // "选择": the customer select dialog; the picked customer's full name in the box.
    void NewxfdmBitBtnClick() { partnerSelectClick(); }
    // "查询".
    void tj() { findBitBtnClick(); }
    void FormClose();

    // The customer of the last query that ran.
    QString lastCustomer() const { return lastCustomer_; }
    // "打印": the detail with its customer, the period kept in `userunit` and the totals as shown.
    void print1();

protected:
    bool searchAllowed() override;
    int fill(const frames::QuerySelection& selection) override;
    void activation() override { FormActivate(); }
    void done(int result) override;

private:
    // The pickers' days into `userunit`.`date1` and `date2`. False after the error step.
    bool storePeriod();

    QString lastCustomer_;
};
