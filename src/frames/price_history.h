#pragma once
// The price history: the unit prices goods were bought or sold at over a range of whole days, one row per
// saved line with its price after discount (by its kind's money rule for one unit), its document's partner,
// department and person, in the order of date, document and line; narrowed to one goods item, partner,
// department and person, with the highest, lowest and plain average of the listed prices. The purchase and
// sales price histories are this form given their PriceHistoryDescriptor.
//
// The selection is two statements: the working rows (the lines with their price before discount and their
// partner's code) into the work table, then the rows shown into the price table. A name no partner has
// lists nothing; a goods pick that ends without a pick leaves the goods box as it was.
#include "frames/report_frame.h"
#include "frames/select_dialog.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace frames {

struct PriceHistoryDescriptor {
    QString objectName;  // "xfdm_priceForm"
    QString caption;     // "销售单价查询"
    const DocumentKind* kind = nullptr;  // the kind whose lines are listed
    PartnerDescriptor partner;
    // The partner, department and person filters, in the order shown (the goods box comes after them).
    std::vector<QueryFilter> filters;
    std::vector<QueryColumn> columns;  // the grid's, over the price table
    // The work table: Date1, Wz_code, Wz_price, the partner's code, Name1, Department, Code, Rate, Wz_name,
    // Wz_type, Wz_unit, and `workExtras`; the price table: Date1, Wz_name, Wz_type, Wz_unit, Wz_price, the
    // partner's name, Name1, Department.
    QString workTable;    // "show_price1"
    QString pricesTable;  // "show_price"
    QString partnerField;  // in both tables: "xfmc"
    std::vector<std::pair<QString, QString>> workExtras;  // further work fields and their line expressions
    // The price of one unit after discount, over the work row `p`.
    QString unitPrice;
    // The goods select dialog the goods box's "选择" shows.
    std::function<SelectDialog*()> goodsDialog;
};

ReportDescriptor priceHistoryReport(const PriceHistoryDescriptor& history);

class PriceHistoryForm : public ReportForm {
    Q_OBJECT

public:
    explicit PriceHistoryForm(PriceHistoryDescriptor history, QWidget* parent = nullptr);

    const PriceHistoryDescriptor& history() const { return history_; }
    // The goods select dialog: the first goods code picked into the goods box, which then takes no typing.
    void selewzdmBitBtnClick();

protected:
    // The shown prices and the working rows of an earlier showing are emptied alike.
    void activation() override;
    int fill(const QuerySelection& selection) override;

private:
    PriceHistoryDescriptor history_;
    QCheckBox* wzdmCheckBox = nullptr;
    QLineEdit* wzmcEdit = nullptr;
    QPushButton* selewzdmBitBtn = nullptr;
};

}  // namespace frames
