#pragma once
// The ground of the payment and receipt tests: the document form's fixture, and what both settlements
// answer alike through the operator's keys.
#include "purchasing/purchase_fixture.h"
#include "support/entry_screen.h"

#include <QDateEdit>

namespace settlement_test {

using namespace Qt::StringLiterals;

template <class Form>
class SettlementFormTest : public purchase_test::DocumentFormTest<Form> {
protected:
    // A key on the date box of a new settlement with an amount typed against the partner's first open
    // document asks before the amount is given up: Cancel keeps the day and what was typed, OK opens the
    // day chosen without them. Listed documents with nothing typed change day unasked.
    void aDayKeyAsksBeforeTypedAmountsAreGivenUp(const QString& partnerControl, const QString& partner) {
        using purchase_test::kToday;
        Form& f = this->open();
        auto* day = this->template ctl<QDateEdit>(u"DateTimePicker1"_s);
        auto* partnerEdit = this->template ctl<QLineEdit>(partnerControl);
        day->setCurrentSection(QDateTimeEdit::DaySection);
        partnerEdit->setText(partner);
        ASSERT_GT(this->gridRows(), 0);
        pressKey(day, Qt::Key_Down);
        EXPECT_EQ(this->dialogs.pending(), 0);
        EXPECT_EQ(day->date(), kToday.addDays(-1));
        pressKey(day, Qt::Key_Up);

        partnerEdit->setText(partner);
        ASSERT_TRUE(f.typeIntoLine(0, u"sfk_money"_s, u"5"_s));
        ASSERT_EQ(this->cell(0, 5), u"5"_s);
        const QStringList before = entryOnScreen(f);
        const QString question = u"本单尚未存盘，更改日期将放弃本单，确定吗?"_s;
        this->dialogs.expectConfirm(question, ScriptedDialogs::Cancel);
        pressKey(day, Qt::Key_Down);
        EXPECT_EQ(this->dialogs.pending(), 0);
        EXPECT_EQ(day->date(), kToday);
        EXPECT_EQ(entryOnScreen(f), before);
        EXPECT_EQ(f.state(), frames::DocumentEntryForm::State::Entry);

        this->dialogs.expectConfirm(question, ScriptedDialogs::Ok);
        pressKey(day, Qt::Key_Down);
        EXPECT_EQ(this->dialogs.pending(), 0);
        EXPECT_EQ(day->date(), kToday.addDays(-1));
        EXPECT_EQ(partnerEdit->text(), QString());
        EXPECT_EQ(this->gridRows(), 0);
    }

    // 退出 on a new settlement with an amount typed asks before the amount is given up: Cancel keeps the form
    // and what was typed, OK closes it storing nothing (`stored`, the settlement's table, keeps its rows).
    // Listed documents with nothing typed close unasked.
    void quittingAsksBeforeTypedAmountsAreGivenUp(const QString& partnerControl, const QString& partner,
                                                  const QString& stored) {
        const QString count = u"select count(*) from %1"_s.arg(stored);
        const int storedBefore = this->scalar(count).toInt();
        Form& f = this->open();
        this->template ctl<QLineEdit>(partnerControl)->setText(partner);
        ASSERT_GT(this->gridRows(), 0);
        clickButton(&f, u"quitBitBtn"_s);
        EXPECT_FALSE(f.isVisible());

        Form& typed = this->open();
        this->template ctl<QLineEdit>(partnerControl)->setText(partner);
        ASSERT_TRUE(typed.typeIntoLine(0, u"sfk_money"_s, u"5"_s));
        const QStringList before = entryOnScreen(typed);
        const QString question = u"本单尚未存盘，退出将放弃本单，确定吗?"_s;
        this->dialogs.expectConfirm(question, ScriptedDialogs::Cancel);
        clickButton(&typed, u"quitBitBtn"_s);
        EXPECT_EQ(this->dialogs.pending(), 0);
        EXPECT_TRUE(typed.isVisible());
        EXPECT_EQ(entryOnScreen(typed), before);

        this->dialogs.expectConfirm(question, ScriptedDialogs::Ok);
        clickButton(&typed, u"quitBitBtn"_s);
        EXPECT_EQ(this->dialogs.pending(), 0);
        EXPECT_FALSE(typed.isVisible());
        EXPECT_EQ(this->scalar(count).toInt(), storedBefore);
    }
};

}  // namespace settlement_test
