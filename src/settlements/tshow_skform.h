#pragma once
// `Tshow_skForm` ("销售收款"): one receipt from a customer spread over the customer's open sales documents
// (sales slips, counter and cash slips alike), each open amount being the document's amount less its sales
// returns and earlier receipts. Opened by the main form and by the sales slip's "销售收款", which hands the
// customer, department, receiver, payment kind and cheque number over in "code.txt".
#include "settlements/settlement_form.h"

class Tshow_skForm : public SettlementForm {
    Q_OBJECT

public:
    explicit Tshow_skForm(QWidget* parent = nullptr);

    static SettlementSide receiptSide();
    static inline const QString kPrintForm = QStringLiteral("Tshow_skprintForm");
    static inline const QString kPrint22x14Form = QStringLiteral("Tshow_skprint1Form");
};
