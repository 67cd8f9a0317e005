#pragma once
// Open balances over the whole history, per partner: `Tun_fkForm` ("未付款查询") what each supplier is still
// owed (inbound notes less purchase returns, less payments), `Tun_skForm` ("未收款查询") what each customer
// still owes (sales documents of every type less sales returns, less receipts). Both are the report form
// given an OpenBalanceSide; the launchers "un_fk" and "un_sk" open them.
//
// Invariants the form keeps:
//  - every stage is one set-based statement, run in order: amounts per document summed per partner, paid
//    per document summed per partner, open amount, names, then the rows without purchases or without an
//    open amount dropped; amounts are kept as money (four decimals), so "exactly 0" means settled;
//  - a document counts at its total as it shows it (kinds/document_total.h), the amount its receipts or
//    payments settle, never at its lines kept to more places: a document settled in full is not open;
//  - a document's partner comes from its own header (a note's from its note, a return's from its return);
//    a settlement on a document no longer stored counts only against the row of no partner;
//  - a failing stage shows the form's failure text, the later stages do not run, and the list stays
//    empty: no partial list is shown as finished;
//  - the totals are the list's sums rounded half to even to 0.01.
#include "frames/document_print.h"
#include "frames/report_frame.h"

#include <QString>
#include <QStringList>

struct DocumentKind;

struct OpenBalanceSide {
    QString objectName;  // "un_fkForm"
    QString caption;     // "未付款查询"
    QString result;      // "un_fk": one row per partner
    QString partnerColumn;   // "gfdm": the partner's code while computing, its full name at the end
    QString personColumn;    // "in_name": never filled
    QStringList titles;      // of partner, all_money, moneyed, unmoney, person
    // The per-document tables ("un_fk1", "un_fk2"), emptied at each run: the sums per document go straight
    // into the partners' rows.
    QString perDocument;
    QString perPaid;
    QString paidDocument;    // "in_code"
    QString paidMoney;       // "fk_money"
    const DocumentKind* document = nullptr;  // In
    const DocumentKind* returns = nullptr;   // Togf
    const DocumentKind* settlement = nullptr;  // InFk
    QString partnerMaster;   // "gfdm"
    QStringList totalLabels;  // all_money, unmoney, moneyed: "应付金额合计", ...
    QString departmentCaption;  // the inert filter: "经手部门"
    QString personLabel;        // "经手人"
    QString failure;            // "恢复原来数据库"
    // The printout.
    QString printName;         // "un_fkprintForm"
    QString printTitle;        // "未付款金额汇总表"
    QStringList printTitles;   // partner, unmoney, all_money, moneyed
    QStringList printTotals;   // "未付金额合计：", "应付金额合计：", "已付金额合计："
};

class OpenBalancesForm : public frames::ReportForm {
    Q_OBJECT

public:
    OpenBalancesForm(OpenBalanceSide side, QWidget* parent);

    const OpenBalanceSide& side() const { return side_; }

    static inline const QString kAllMoney = QStringLiteral("all_moneyEdit");
    static inline const QString kUnmoney = QStringLiteral("unmoneyEdit");
    static inline const QString kMoneyed = QStringLiteral("moneyedEdit");

protected:
    int fill(const frames::QuerySelection& selection) override;

private:
    // The stages in order; false at the first that fails (its text shown).
    bool runStages();
    bool stage(const QString& statement);
    bool copy(const QString& table, const QStringList& fields, const db::Selection& selection);

    OpenBalanceSide side_;
};

class Tun_fkForm : public OpenBalancesForm {
    Q_OBJECT

public:
    explicit Tun_fkForm(QWidget* parent = nullptr);
    static OpenBalanceSide payables();
};

class Tun_skForm : public OpenBalancesForm {
    Q_OBJECT

public:
    explicit Tun_skForm(QWidget* parent = nullptr);
    static OpenBalanceSide receivables();
};

// `Tun_fkprintForm` / `Tun_skprintForm`: the balances with the firm's address, telephone, mail and fax above
// them and the three totals, as the form shows them, below.
class OpenBalancesPrintout : public frames::PrintForm {
public:
    explicit OpenBalancesPrintout(OpenBalancesForm& form);
};

// Registers both forms under their launcher form keys ("un_fk", "un_sk").
void registerOpenBalanceLaunchers();
