#pragma once
// The queries over the other income and expense journals: `Tzj2_in_cxForm` ("其它收入情况查询") and
// `Tzj2_out_cxForm` ("其它支出情况查询"). Each lists the journal's entries of a range of whole days,
// optionally narrowed by a keyword, into its work table (`zj2_in`, `zj2_out`), shows their total and prints
// the list (`Tzj2_in_cxprintForm`, `Tzj2_out_cxprintForm`). At the opening it lists today's entries. The
// keyword is a plain text, letter case a to z aside: the income query wants it in both the summary and the
// remark, the expense query in the number or the summary. Neither form changes a journal row.
//
// The entries are copied by one statement; when it fails, one by one, so that a row the result table refuses
// is told ("数据重复,恢复原来数据库") and the rows after it are still listed.
#include "frames/document_print.h"
#include "frames/report_frame.h"

#include <QString>
#include <QStringList>

class QLineEdit;

struct FundsQuerySide {
    QString objectName;    // "zj2_in_cxForm"
    QString caption;       // "其它收入情况查询"
    QString journal;       // "zj2_in_all"
    QString resultTable;   // "zj2_in"
    QString amountColumn;  // "in_money"
    std::vector<frames::QueryColumn> columns;
    QString totalControl;  // "all_inEdit"
    QString totalLabel;    // "合计收入"
    // Another total box that stays empty ("合计支出" of the income query); empty: none.
    QString emptyTotalControl = {};
    QString emptyTotalLabel = {};
    // Where the keyword is looked for, and whether every one of them must hold it (else any one).
    QStringList keywordFields;
    bool keywordInEveryField = true;
    // The printout.
    QString printName;     // "zj2_in_cxprintForm"
    QString printTitle;    // "其他收入表"
    QString amountTitle;   // "收入金额"
    QString totalCaption;  // "收入合计："
};

class FundsQueryForm : public frames::ReportForm {
    Q_OBJECT

public:
    FundsQueryForm(FundsQuerySide side, QWidget* parent);

    const FundsQuerySide& side() const { return side_; }
    QLineEdit* findEdit() const;
    QString totalShown() const;
    // The amount column's sum over what the list holds, as text.
    QString listTotal();

protected:
    void activation() override;
    int fill(const frames::QuerySelection& selection) override;
    void filled(int copied) override;

private:
    // The entries of `entries`, each copied by itself: a refused one told and passed over. The rows
    // copied, -1 when the journal could not be read (told).
    int copyEach(db::Database& journal, db::Database& result, const db::Selection& entries);

    FundsQuerySide side_;
    bool opening_ = false;
};

class Tzj2_in_cxForm : public FundsQueryForm {
    Q_OBJECT

public:
    explicit Tzj2_in_cxForm(QWidget* parent = nullptr);
    static FundsQuerySide incomeQuery();
};

class Tzj2_out_cxForm : public FundsQueryForm {
    Q_OBJECT

public:
    explicit Tzj2_out_cxForm(QWidget* parent = nullptr);
    static FundsQuerySide expenseQuery();
};

// The printed list: the day of printing above, the entries, and their total after the total caption.
class FundsListPrintout : public frames::PrintForm {
public:
    explicit FundsListPrintout(FundsQueryForm& form);
};

// Registers both queries under their launcher form keys ("zj2_in_cx", "zj2_out_cx").
void registerFundsQueryLaunchers();
