#pragma once
// The queries over stored settlements: `Tin_fk_cxForm` ("进仓付款单据查询") over the supplier payments and
// `Tshow_sk_cxForm` ("销售收款单据查询") over the customer receipts. Each lists one row per settlement row
// found (a payment over three notes gives three rows) in stored order, shows the sum of the amounts found in
// a read-only box, and prints the list on A4 landscape (`Tin_fk_cxprintForm`, `Tshow_sk_cxprintForm`).
// Both are the report form given a SettlementQuerySide; they open from the "查找单据" of the payment and
// the receipt form, and check no right of their own.
#include "frames/document_print.h"
#include "frames/report_frame.h"

#include <QString>
#include <QStringList>
#include <vector>

struct SettlementQuerySide {
    frames::QueryDescriptor query;  // the settlement's table, filters and result columns
    QString dayColumn;              // of the settlement table: "fk_date"
    QStringList hiddenColumns;      // filled, not shown in the grid
    bool partnerEnterLookup = true;  // Enter in the partner box shows the full name of a typed code
    bool pickListsTyped = true;      // else the department and person boxes take only a choice of their list
    QString amountColumn;           // of the result table: "fk_money"
    QString printName;              // the list printout's object name: "in_fk_cxprintForm"
    QString printTitle;             // after the firm's title: "进货付款单据列表"
    std::vector<frames::PrintColumn> printColumns;
};

class SettlementQueryForm : public frames::ReportForm {
    Q_OBJECT

public:
    SettlementQueryForm(SettlementQuerySide side, QWidget* parent);

    const SettlementQuerySide& side() const { return side_; }
    // The box of the sum found, as it shows.
    QString totalShown() const;

    static inline const QString kTotal = QStringLiteral("all_moneyEdit");

protected:
    // The settlement rows of the days and filters, in the order they are stored.
    int fill(const frames::QuerySelection& selection) override;
    void filled(int copied) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SettlementQuerySide side_;
};

class Tin_fk_cxForm : public SettlementQueryForm {
    Q_OBJECT

public:
    explicit Tin_fk_cxForm(QWidget* parent = nullptr);
    static SettlementQuerySide paymentQuery();
};

class Tshow_sk_cxForm : public SettlementQueryForm {
    Q_OBJECT

public:
    explicit Tshow_sk_cxForm(QWidget* parent = nullptr);
    static SettlementQuerySide receiptQuery();
};

// The printed list of what the query found: its range and boxes above the rows, the total as the form shows
// it below them.
class SettlementListPrintout : public frames::PrintForm {
public:
    explicit SettlementListPrintout(SettlementQueryForm& form);
    static frames::PrintLayout layout(SettlementQueryForm& form);
};

// Registers both queries under their launcher form keys ("in_fk_cx", "show_sk_cx").
void registerSettlementQueryLaunchers();
