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

// A fixed-point amount with four decimals, as the money columns keep it.
class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static Currency fromDouble(double v);          // rounded half to even to four decimals
    static constexpr Currency fromUnits(int64_t units) { Currency c; c.units_ = units; return c; }
    static bool parse(const QString& text, Currency* out);  // "12.5", "-3", "1,234.50"

    double toDouble() const { return double(units_) / Scale; }
    int64_t units() const { return units_; }
    Currency rounded(int places) const;             // half to even, places 0..4
    QString toString(int places = 2) const;         // fixed decimals, no grouping

    Currency operator+(Currency o) const { return fromUnits(units_ + o.units_); }
    Currency operator-(Currency o) const { return fromUnits(units_ - o.units_); }
    Currency operator-() const { return fromUnits(-units_); }
    Currency& operator+=(Currency o) { units_ += o.units_; return *this; }
    Currency& operator-=(Currency o) { units_ -= o.units_; return *this; }
    Currency operator*(double f) const { return fromDouble(toDouble() * f); }
    auto operator<=>(const Currency&) const = default;
    bool isZero() const { return units_ == 0; }

private:
    int64_t units_ = 0;
};

}  // namespace db
