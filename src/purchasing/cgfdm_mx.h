#pragma once
// `Tgfdm_mxForm` ("购货明细汇总表"): what was bought from one supplier over a range of days, per goods item in
// code order: the inbound lines less the purchase-return lines, their net quantity and amount and the
// average price, with the totals. It runs on the document query form; the summary itself is one statement
// into `gfdm_mx`. `Tgfdm_mxprintForm` ("购货明细表") prints it.
#include "frames/document_print.h"
#include "frames/document_query.h"

#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;

frames::QueryDescriptor gfdm_mxDescriptor();

class Tgfdm_mxForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Tgfdm_mxForm(QWidget* parent = nullptr);
    static void registerLauncher();

    // The totals as shown: the amount rounded to 0.01, the quantity as summed.
    QString moneyText() const;
    QString quantityText() const;

protected:
    bool searchAllowed() override;
    int search(const frames::QuerySelection& selection) override;
    void searched(int copied) override;

private:
    void step();

    QLineEdit* all_moneyEdit = nullptr;
    QLineEdit* all_numEdit = nullptr;
    QLabel* tjLabel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

// The printed summary, A4 portrait: the firm's record, the supplier and the range above the rows, the total
// in figures and in capitals after them. A total not computed yet prints as 0.
class Tgfdm_mxprintForm : public frames::PrintForm {
public:
    struct Labels {
        frames::QueryListValues range;
        QString total;  // the form's total box as it shows
    };
    explicit Tgfdm_mxprintForm(const Labels& labels);

    static Labels labelsOf(frames::DocumentQueryForm& form);
    static frames::PrintLayout layout(const Labels& labels, const QHash<QString, QString>& company);
};
