#pragma once
// `Tin_fkForm` ("进仓付款"): one payment to a supplier spread over the supplier's open inbound notes, each
// note's open amount being its total less its purchase returns and earlier payments. Opened by the main form
// and by the inbound note's "进仓付款", which hands the supplier over in "code.txt".
#include "settlements/settlement_form.h"

class Tin_fkForm : public SettlementForm {
    Q_OBJECT

public:
    explicit Tin_fkForm(QWidget* parent = nullptr);

    static SettlementSide paymentSide();
    static inline const QString kPrintForm = QStringLiteral("Tin_fkprintForm");
    static inline const QString kPrint22x14Form = QStringLiteral("Tin_fkprint1Form");
};
