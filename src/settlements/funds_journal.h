#pragma once
// The other income and expense journals, entered one day at a time: `Tzj2_inForm` ("其他收入情况") and
// `Tzj2_outForm` ("其他支出情况"). Each is the master record editor on its work table (`zj2_in`, `zj2_out`)
// with a day filter on its journal (`zj2_in_all`, `zj2_out_all`): picking a day loads that day's entries,
// "增加" proposes the next number, "存盘" checks and saves the entry shown. FundsJournalSide holds what the
// two differ in.
//
// Invariants the forms keep:
//  - an entry number is held once over the whole journal: a number the journal already holds is refused,
//    and an entry whose number it holds is shown read-only (the boxes write nothing until "存盘");
//  - only an operator holding "录入" on the journal's key (or the super user), as logged in, adds, saves or
//    deletes;
//  - a save is one transaction: the income save replaces the day's journal rows by the work table's, so the
//    day stays as it was when any of it fails; the expense save adds the entries the journal lacks;
//  - an amount that is no number stores nothing;
//  - a day that could not be loaded is neither saved nor deleted from (frame);
//  - after a deletion the day is read again and shows its first entry (or blank boxes when none is left).
#include "frames/master_editor.h"
#include "platform/db/table.h"

#include <QString>

struct FundsJournalSide {
    QString instanceName;  // "zj2_inForm"
    QString caption;       // "其他收入情况"
    QString rightsKey;     // "zj2_in"
    QString workTable;     // "zj2_in"
    QString journal;       // "zj2_in_all"
    QString amountColumn;  // "in_money"
    QString amountControl;  // "in_moneyEdit"
    QString amountLabel;    // "收入金额"
    QString amountRefusal;  // "收入金额错误,请重新输入"
    // The income save writes the day anew; the expense save adds the entries the journal lacks.
    bool replacesDay = true;
    bool deletes = true;  // "删除" (Esc) removes the entry shown from the journal
};

class FundsJournalWork;

class FundsJournalForm : public frames::MasterEditor {
    Q_OBJECT

public:
    FundsJournalForm(const FundsJournalSide& side, QWidget* parent);

    const FundsJournalSide& side() const { return side_; }
    static frames::MasterDescriptor descriptorOf(const FundsJournalSide& side, db::Table& work);

protected:
    void proposeKey(const QString& keyShownBefore) override;
    void pickBoxEntered(QComboBox* box, const frames::MasterField& field) override;
    bool recordWritten() override;
    bool recordDeleted(const QString& key) override;

private:
    FundsJournalForm(const FundsJournalSide& side, FundsJournalWork* work, QWidget* parent);

    FundsJournalSide side_;
};

class Tzj2_inForm : public FundsJournalForm {
    Q_OBJECT

public:
    explicit Tzj2_inForm(QWidget* parent = nullptr);
    static FundsJournalSide income();
};

class Tzj2_outForm : public FundsJournalForm {
    Q_OBJECT

public:
    explicit Tzj2_outForm(QWidget* parent = nullptr);
    static FundsJournalSide expense();
};

// Registers both forms under their launcher form keys ("zj2_in", "zj2_out").
void registerFundsJournalLaunchers();
