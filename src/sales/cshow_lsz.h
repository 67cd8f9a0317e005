#pragma once
// `Tshow_lszForm` ("销售流水账"): the sales journal. Every goods line sold over a range of days (sales slips,
// counter and cash sales alike) and every line customers returned in it, negated, with the document's
// customer, optionally of one customer, one warehouse and goods whose code, name or specification holds a
// text, listed into `show_lsz` by date and goods code, with the sum of money and of quantity; exported as
// comma-separated text and printed through `Tshow_lszprintForm`. It is the journal frame given the sales
// and sales-return lines.
#include "frames/journal_report.h"

frames::JournalDescriptor show_lszJournal();
// The printed columns of the sales and sales-order journals.
std::vector<frames::PrintColumn> salesJournalPrintColumns();

class Tshow_lszForm : public frames::JournalForm {
    Q_OBJECT

public:
    explicit Tshow_lszForm(QWidget* parent = nullptr);
    static void registerLauncher();
};

// `Tshow_lszprintForm`: the printed journal, A4 portrait, the range, customer and warehouse above the
// lines, the sales sum in figures and in capitals after them.
class Tshow_lszprintForm : public frames::JournalPrintForm {
public:
    explicit Tshow_lszprintForm(const Labels& labels);

    static Labels labelsOf(frames::DocumentQueryForm& form);
};
