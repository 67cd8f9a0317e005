#include "platform/db/currency.h"
#include "platform/db/gbk.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>

using db::Currency;

TEST(Rounding, HalfToEvenOnTheDecimalFigure) {
    struct Case { double v; int places; double want; };
    const Case cases[] = {
        {0.125, 2, 0.12},  {0.135, 2, 0.14},   {0.0625, 3, 0.062}, {0.1875, 3, 0.188},
        {2.675, 2, 2.68},  {-0.125, 2, -0.12}, {12.53125, 3, 12.531}, {50.125, 2, 50.12},
        {0.5, 0, 0.0},     {1.5, 0, 2.0},      {2.5, 0, 2.0},      {9.995, 2, 10.0},
        {1.23456789, 4, 1.2346}, {12.53, 3, 12.53}, {1e-7, 2, 0.0}, {123456.785, 2, 123456.78},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(db::roundHalfEven(c.v, c.places), c.want) << c.v << " at " << c.places;
}

TEST(Rounding, AFigureOfNoMoreDecimalsStaysItselfAndARemainderGoes) {
    // Exactly, bit for bit: a stored figure is compared with 0 or with another after rounding.
    struct Case { double v; int places; double want; };
    const Case cases[] = {
        {0.3, 3, 0.3},          {-1234.5, 3, -1234.5},   {7.0, 0, 7.0},          {0.001, 3, 0.001},
        {123456789.125, 3, 123456789.125}, {1e20, 3, 1e20}, {0.1 + 0.2, 3, 0.3},  {0.3 + 0.1 + 0.2, 3, 0.6},
        {0.3 - 0.1 - 0.2, 3, 0.0}, {1234.5675, 3, 1234.568},
    };
    for (const Case& c : cases) EXPECT_EQ(db::roundHalfEven(c.v, c.places), c.want) << c.v << " at " << c.places;
}

TEST(Currency, KeepsFourDecimalsAndRoundsHalfToEven) {
    EXPECT_EQ(Currency::fromDouble(1.23455).units(), 12346);  // tie, 5 odd -> up
    EXPECT_EQ(Currency::fromDouble(1.23445).units(), 12344);  // tie, 4 even -> stays
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).units(), 3000);
    EXPECT_EQ(Currency::fromDouble(50.125).rounded(2).toString(), "50.12");
    EXPECT_EQ(Currency::fromDouble(50.135).rounded(2).toString(), "50.14");
    EXPECT_EQ(Currency::fromDouble(-3.5).toString(0), "-4");
    EXPECT_EQ(Currency::fromDouble(-0.05).toString(2), "-0.05");
    Currency sum;
    for (int i = 0; i < 10; ++i) sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromDouble(1.0));
    Currency parsed;
    EXPECT_TRUE(Currency::parse(" 1,234.5 ", &parsed));
    EXPECT_EQ(parsed.toString(2), "1234.50");
    EXPECT_FALSE(Currency::parse("12a", &parsed));
}

// A figure already of four decimals takes a short way; it must give what the decimal rounding gives, for
// every kind of figure on either side of it.
TEST(Currency, FourDecimalFiguresAndOthersRoundAsTheDecimalFigureSays) {
    const double figures[] = {0.0,     -0.0,    0.1,      0.3,        0.1 + 0.2,  1.2345,    -1.2345,
                              9.995,   2.675,   1.23455,  1.23445,    -0.00005,   0.00015,   123456.785,
                              1e-5,    5e-5,    99999999.9999, 123456789.0123, 1e10 + 0.0001, 99999999999.9999,
                              1e11,    -1e11 - 0.5, 3.0000000001, 7.49995, 12.53125};
    for (const double v : figures) {
        const double scaled = db::roundHalfEven(v, 4) * Currency::Scale;
        EXPECT_EQ(Currency::fromDouble(v).units(), int64_t(std::llround(scaled))) << v;
    }
    for (int64_t units = -30000; units <= 30000; units += 7) {
        const double v = double(units) / Currency::Scale;
        EXPECT_EQ(Currency::fromDouble(v).units(), units) << v;
    }
}

TEST(Currency, AmountsBeyondFourDecimalsInSixtyFourBitsAreOutOfRangeAndStaySo) {
    // A barcode in a quantity cell times a price is far beyond the range; it must never wrap to a negative.
    const double outside[] = {6901234567890.0 * 1000, 9.3e14, -9.3e14, 1e300, std::nan(""), HUGE_VAL};
    for (double v : outside) {
        const Currency c = Currency::fromDouble(v);
        EXPECT_FALSE(c.isValid()) << v;
        EXPECT_TRUE(std::isnan(c.toDouble())) << v;
        EXPECT_EQ(c.toString(), "######") << v;
    }
    EXPECT_TRUE(Currency::fromDouble(9.2e14).isValid());
    EXPECT_EQ(Currency::fromDouble(-9.2e14).toString(0), "-920000000000000");

    const Currency big = Currency::fromUnits(INT64_MAX - 5);
    ASSERT_TRUE(big.isValid());
    EXPECT_FALSE((big + Currency::fromUnits(10)).isValid());       // a sum past the range
    EXPECT_FALSE((-big - Currency::fromUnits(10)).isValid());
    EXPECT_FALSE((big * 2.0).isValid());
    EXPECT_FALSE(big.rounded(0).isValid());                        // rounding up past the range
    Currency sum = Currency::outOfRange();
    sum += Currency::fromDouble(1);
    EXPECT_FALSE(sum.isValid());                                   // stays out of range through the sums
    EXPECT_FALSE((-sum).isValid());
    EXPECT_FALSE((sum * 0.0).isValid());

    Currency parsed = Currency::fromDouble(7);
    EXPECT_FALSE(Currency::parse("6901234567890123", &parsed));
    EXPECT_EQ(parsed.toString(0), "7");  // a refused text leaves the amount as it was
}

TEST(GbkWidth, CountsAsciiOnceAndChineseTwice) {
    EXPECT_EQ(db::gbkWidth("abc"), 3);
    EXPECT_EQ(db::gbkWidth(QString::fromUtf8("进仓单")), 6);
    EXPECT_EQ(db::gbkWidth(QString::fromUtf8("A4纸-白")), 7);
    // Five Chinese characters fill ten bytes; a sixth is cut off.
    EXPECT_EQ(db::cutToGbkWidth(QString::fromUtf8("一二三四五"), 10), QString::fromUtf8("一二三四五"));
    EXPECT_EQ(db::cutToGbkWidth(QString::fromUtf8("一二三四五六"), 10), QString::fromUtf8("一二三四五"));
    // A character that would straddle the width is dropped whole.
    EXPECT_EQ(db::cutToGbkWidth(QString::fromUtf8("a一二三四五"), 10), QString::fromUtf8("a一二三四"));
    EXPECT_EQ(db::cutToGbkWidth(QString::fromUtf8("ab一c"), 3), QString::fromUtf8("ab"));
}
