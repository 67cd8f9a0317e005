#pragma once
// `Tmargin_xf2Form` ("毛利分析表"): the sales of a range of days, sales returns counted against them, with
// their value, the cost of the goods sold and the gross margin, grouped per goods item, per sales document,
// per salesperson or per customer into that grouping's report table, with three totals; printed in four
// layouts (Tmargin_xf20printForm to Tmargin_xf23printForm).
//
// A query prepares the work tables once: the range's sales lines with their customer and salesperson and the
// return lines (which have no header and keep their rows) into `show_alltemp`, each with the cost price of its
// goods; the inbound sums of the goods around the range into `in_alltemp`. The chosen view is then one
// grouping statement. A refused query (start after end, no grouping) leaves the last result and its totals
// as they were; a failing step shows its error and no result.
#include "frames/report_frame.h"

#include <QString>

class QRadioButton;

// The margin analysis's average purchase price of the goods of an `in_alltemp` row `sums` (its alias), as
// SQL: the inbound money after discount over the inbound quantity of the lines from 61 days before the
// range to 1 day after it, rounded to 0.01; 0 when the quantities sum to 0. It is neither the stock value's
// `jj_price` nor the margin detail's average: each report defines its own.
QString marginAnalysisAveragePrice(const QString& sums);

class Tmargin_xf2Form : public frames::ReportForm {
    Q_OBJECT

public:
    // The groupings, in the order "查询方式" lists them; each is the view of its report table.
    enum class Grouping { Goods, Document, Salesperson, Customer };

    explicit Tmargin_xf2Form(QWidget* parent = nullptr);
    static void registerLauncher();

    void FormActivate();
    // The groupings listed afresh, none chosen.
    void queryComboBoxEnter() { sortBoxEnter(); }
    void FormClose();

    // "按商品资料计算成本" is chosen (else "按加权平均值计算成本").
    bool costFromGoodsMaster() const;
    // "打印": the layout of the grouping chosen (else of the view shown) over its table, the pickers' days
    // and the totals as shown.
    void print1();

protected:
    bool searchAllowed() override;
    int fill(const frames::QuerySelection& selection) override;
    void filled(int copied) override;
    void activation() override { FormActivate(); }
    void done(int result) override;

private:
    // The work tables for the range, the report tables emptied. False after the error step.
    bool tj_ini(const frames::QuerySelection& selection);
    // The grouping's rows into its table: the rows written, -1 after the error step.
    int inserttomargin_xf(Grouping grouping);

    QRadioButton* inButton = nullptr;
    QRadioButton* wzdmButton = nullptr;
};
