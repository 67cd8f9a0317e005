#pragma once
// `Tbuy1_lszForm` ("进货订单流水账"): the purchase-order journal. Every stored order line of a range of days
// with its order's supplier, optionally of one supplier and of goods whose code, name or specification holds
// a text, listed into `buy1_lsz` by date and goods code, with the sum of money and of quantity; exported as
// comma-separated text and printed through `Tbuy1_lszprintForm`. It runs on the document query form; the
// search, the sort, the goods text, the totals and the export are its own.
#include "frames/document_print.h"
#include "frames/document_query.h"
#include "purchasing/purchase_print.h"

#include <QDate>
#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

frames::QueryDescriptor buy1_lszDescriptor();

class Tbuy1_lszForm : public frames::DocumentQueryForm {
    Q_OBJECT

public:
    explicit Tbuy1_lszForm(QWidget* parent = nullptr);

    void out_dataBitBtnClick();
    QString goodsText() const;
    // The sums the journal last showed; empty after a search that found nothing.
    QString moneyText() const;
    QString quantityText() const;

protected:
    bool searchAllowed() override;
    int search(const frames::QuerySelection& selection) override;
    void searched(int copied) override;

private:
    void step();

    QComboBox* sortBox = nullptr;
    QLineEdit* wz_nameEdit = nullptr;
    QLineEdit* All_MoneyEdit = nullptr;
    QLineEdit* all_numEdit = nullptr;
    QLabel* Label = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

// `Tbuy1_lszprintForm`: the printed journal, A4 portrait, with the range and supplier above the lines and
// the sum of money in figures and in capitals after them.
class Tbuy1_lszprintForm : public frames::PrintForm {
public:
    using Labels = frames::QueryListValues;  // its total: the sum of `buy1_lsz`.`All_money`
    explicit Tbuy1_lszprintForm(const Labels& labels);

    static Labels labelsOf(frames::DocumentQueryForm& form);
    static frames::PrintLayout layout(const Labels& labels);
};
