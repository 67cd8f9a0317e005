#pragma once
// `Tbuy1_lszForm` ("进货订单流水账"): the purchase-order journal. Every saved order line of a range of days
// with its order's supplier, optionally of one supplier and of goods whose code, name or specification holds
// a text, listed into `buy1_lsz` by date and goods code, with the sum of money and of quantity; exported as
// comma-separated text and printed through `Tbuy1_lszprintForm`. It is the journal frame given the order
// lines.
#include "frames/journal_report.h"

#include <QString>

frames::JournalDescriptor buy1_lszJournal();
frames::QueryDescriptor buy1_lszDescriptor();

class Tbuy1_lszForm : public frames::JournalForm {
    Q_OBJECT

public:
    explicit Tbuy1_lszForm(QWidget* parent = nullptr);

    QString goodsText() const { return keyword(); }
};

// `Tbuy1_lszprintForm`: the printed journal, A4 portrait, with the range and supplier above the lines and
// the sum of money in figures and in capitals after them.
class Tbuy1_lszprintForm : public frames::JournalPrintForm {
public:
    explicit Tbuy1_lszprintForm(const Labels& labels);

    static Labels labelsOf(frames::DocumentQueryForm& form);
};
