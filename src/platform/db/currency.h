#pragma once
// Money and rounding. Every amount written to a money column passes through Currency (four decimals), and every
// rounding the program does goes through roundHalfEven, so a figure is rounded the same way wherever it is made.
#include <QString>
#include <compare>
#include <cstdint>

namespace db {

// Rounds v to `places` decimals, ties to even. Ties are judged on the shortest decimal text that reads back as
// v (what the operator typed or the table shows): 0.125 -> 0.12 and 0.135 -> 0.14 at two places.
double roundHalfEven(double v, int places);

// A fixed-point amount with four decimals, as the money columns keep it. An amount that does not fit (beyond
// about ±9.22e14, or not a number at all) makes an out-of-range Currency: it stays out of range through every
// sum and product, reads as NaN, and the database layer refuses to store it.
class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static Currency fromDouble(double v);          // rounded half to even to four decimals
    static constexpr Currency fromUnits(int64_t units) { Currency c; c.units_ = units; return c; }
    static constexpr Currency outOfRange() { return fromUnits(OutOfRange); }
    // "12.5", "-3", "1,234.50"; false for text that is no number or an amount out of range.
    [[nodiscard]] static bool parse(const QString& text, Currency* out);

    bool isValid() const { return units_ != OutOfRange; }
    double toDouble() const;                        // NaN when out of range
    int64_t units() const { return units_; }
    Currency rounded(int places) const;             // half to even, places 0..4
    QString toString(int places = 2) const;         // fixed decimals, no grouping; "######" when out of range

    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const { return *this + -o; }
    Currency operator-() const { return isValid() ? fromUnits(-units_) : *this; }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    Currency operator*(double f) const { return fromDouble(toDouble() * f); }
    auto operator<=>(const Currency&) const = default;
    bool isZero() const { return units_ == 0; }

private:
    static constexpr int64_t OutOfRange = INT64_MIN;  // also keeps -units_ defined for every valid amount
    int64_t units_ = 0;
};

// Why an amount cannot be stored, naming `column` when given.
QString moneyOutOfRangeText(const QString& column = QString());

}  // namespace db
