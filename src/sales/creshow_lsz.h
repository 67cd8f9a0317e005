#pragma once
// `Treshow_lszForm` ("销售订单流水账"): the sales-order journal. Every goods line ordered over a range of
// days, open and completed orders alike, at its saved amount, with the order's customer, optionally of one
// customer and of goods whose code, name or specification holds a text, listed into `reshow_lsz` by date
// and goods code with the sum of money and of quantity; exported and printed through
// `Treshow_lszprintForm`. It is the sales journal over the order lines, without warehouse and returns.
#include "frames/journal_report.h"

frames::JournalDescriptor reshow_lszJournal();

class Treshow_lszForm : public frames::JournalForm {
    Q_OBJECT

public:
    explicit Treshow_lszForm(QWidget* parent = nullptr);
    static void registerLauncher();
};

class Treshow_lszprintForm : public frames::JournalPrintForm {
public:
    explicit Treshow_lszprintForm(const Labels& labels);

    static Labels labelsOf(frames::DocumentQueryForm& form);
};
