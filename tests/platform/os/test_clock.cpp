/*
 * Pins the clock to a fixed moment, checks both readings, then resets it and brackets one live
 * reading between two system times, so no tolerance is needed.
 */
#include "platform/os/clock.h"

#include <gtest/gtest.h>

TEST(Clock, TestTimeHoldsUntilReset) {
    const QDateTime fixed(QDate(2023, 12, 15), QTime(23, 59, 30));
    os::Clock::setForTest(fixed);
    EXPECT_EQ(os::Clock::now(), fixed);
    EXPECT_EQ(os::Clock::today(), QDate(2023, 12, 15));

    os::Clock::reset();
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = os::Clock::now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime());
}
