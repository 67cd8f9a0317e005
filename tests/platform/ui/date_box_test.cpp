#include "platform/ui/date_box.h"
#include "support/controls.h"
#include "support/scripted_dialogs.h"

#include <QList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Digits typed from the year on, as a clerk types a day into the box.
void typeDay(ui::DateBox& box, const QString& digits) {
    box.setSelectedSection(QDateTimeEdit::YearSection);
    typeText(&box, digits);
    pressKey(&box, Qt::Key_Return);
}

TEST(DateBox, ADayThatDoesNotExistIsRefusedByNameAndTheBoxKeepsItsDay) {
    const QDate held(2026, 1, 15);
    struct Case {
        const char* typed;
        QDate shown;   // the box's day afterwards
        QString told;  // empty: nothing
    };
    const Case cases[] = {
        {"20260230", held, u"日期“2026-02-30”这一天不存在，请重新输入"_s},
        {"20260431", held, u"日期“2026-04-31”这一天不存在，请重新输入"_s},  // not made the 30th
        {"20250229", held, u"日期“2025-02-29”这一天不存在，请重新输入"_s},
        {"20240229", QDate(2024, 2, 29), {}},
        {"20260228", QDate(2026, 2, 28), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedDialogs dialogs;
        ui::DateBox box(nullptr, u"DateTimePicker1"_s, u"日期"_s);
        box.setDate(held);
        box.show();
        QList<QDate> changes;
        QObject::connect(&box, &QDateEdit::dateChanged, [&changes](QDate day) { changes << day; });
        if (!c.told.isEmpty()) dialogs.expectInform(c.told);
        typeDay(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(box.date(), c.shown);
        EXPECT_EQ(box.text(), c.shown.toString(u"yyyy-MM-dd"_s));
        // No half-typed day on the way is signalled (Enter signals the day the box ends on, changed or not).
        for (const QDate& change : changes) EXPECT_EQ(change, c.shown);
        if (c.shown != held) {
            EXPECT_FALSE(changes.isEmpty());
        }
        // The box takes a day typed after a refusal.
        typeDay(box, u"20240203"_s);
        EXPECT_EQ(box.date(), QDate(2024, 2, 3));
    }
}

}  // namespace
