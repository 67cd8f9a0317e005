#include "currency.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace db {

namespace {

// Rounds the decimal digits of `text` (shortest round-trip form, possibly with an exponent) to `places`
// decimals with ties to even, working on the digits themselves so binary noise never decides a tie.
double roundDecimalText(double v, const char* text, size_t len, int places) {
    const char* p = text;
    const char* end = text + len;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    std::vector<char> digits;  // every digit of the mantissa, the point left out
    int pointPos = -1;         // digits before the decimal point
    int exponent = 0;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
        else if (*p == '.') pointPos = int(digits.size());
        else if (*p == 'e' || *p == 'E') {
            exponent = std::atoi(std::string(p + 1, end).c_str());
            break;
        }
    }
    if (pointPos < 0) pointPos = int(digits.size());
    pointPos += exponent;
    if (pointPos < 0) {
        digits.insert(digits.begin(), size_t(-pointPos), '0');
        pointPos = 0;
    }
    const int keep = pointPos + places;  // digits kept
    if (keep < 0) return negative ? -0.0 : 0.0;
    if (int(digits.size()) <= keep) return v;  // no more decimals than asked

    const char first = digits[size_t(keep)];
    bool roundUp = first > '5';
    if (first == '5') {
        const bool beyond = std::any_of(digits.begin() + keep + 1, digits.end(), [](char c) { return c != '0'; });
        const int last = keep > 0 ? digits[size_t(keep - 1)] - '0' : 0;
        roundUp = beyond || (last % 2) == 1;
    }
    // The kept digits as a whole number of 10^-places units.
    double units = 0;
    for (int i = 0; i < keep; ++i) units = units * 10 + (digits[size_t(i)] - '0');
    if (roundUp) units += 1;
    double scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    const double r = units / scale;
    return negative ? -r : r;
}

}  // namespace

double roundHalfEven(double v, int places) {
    if (!std::isfinite(v) || v == 0.0) return v;
    // The usual case, a figure of no more decimals than asked (a whole quantity, a stored amount): the nearest
    // double of a whole number of units, whose shortest text has no more decimals, so it is its own rounding.
    if (places >= 0 && places <= 15) {
        double scale = 1;
        for (int i = 0; i < places; ++i) scale *= 10;
        const double units = std::nearbyint(v * scale);
        if (std::fabs(units) < 0x1p53 && units / scale == v) return v;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    if (res.ec != std::errc()) return v;
    return roundDecimalText(v, buf, size_t(res.ptr - buf), places);
}

Currency Currency::fromDouble(double v) {
    // The usual case, a figure already of four decimals (every stored money value): the nearest double of a
    // whole number of units, which the decimal rounding below would return unchanged. Below 1e11 units of
    // 10^-4 are whole numbers a double holds exactly and no two of them share a double.
    if (std::fabs(v) < 1e11) {
        const double units = std::nearbyint(v * Scale);
        if (units / Scale == v) return fromUnits(int64_t(units));
    }
    const double scaled = std::isfinite(v) ? roundHalfEven(v, 4) * Scale : v;
    if (!(std::fabs(scaled) < 0x1p63)) return outOfRange();  // NaN lands here too
    return fromUnits(int64_t(std::llround(scaled)));
}

double Currency::toDouble() const {
    return isValid() ? double(units_) / Scale : std::numeric_limits<double>::quiet_NaN();
}

Currency Currency::operator+(Currency o) const {
    int64_t sum = 0;
    if (!isValid() || !o.isValid() || __builtin_add_overflow(units_, o.units_, &sum)) return outOfRange();
    return fromUnits(sum);
}

bool Currency::parse(const QString& text, Currency* out) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) return false;
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    const Currency c = fromDouble(v);
    if (!c.isValid()) return false;
    *out = c;
    return true;
}

Currency Currency::rounded(int places) const {
    if (places >= 4 || !isValid()) return *this;
    if (places < 0) places = 0;
    int64_t step = 1;
    for (int i = places; i < 4; ++i) step *= 10;
    int64_t q = units_ / step;
    int64_t r = units_ % step;
    int64_t half = step / 2;
    int64_t ar = r < 0 ? -r : r;
    if (ar > half || (ar == half && (q % 2 != 0))) q += (units_ < 0 ? -1 : 1);
    int64_t units = 0;
    if (__builtin_mul_overflow(q, step, &units)) return outOfRange();
    return fromUnits(units);
}

QString Currency::toString(int places) const {
    Currency r = rounded(places);
    if (!r.isValid()) return QStringLiteral("######");
    int64_t u = r.units_;
    bool neg = u < 0;
    if (neg) u = -u;
    int64_t whole = u / Scale;
    int64_t frac = u % Scale;
    QString s = QString::number(whole);
    if (places > 0) {
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0')).left(places);
        s += QLatin1Char('.') + f;
    }
    return neg ? QLatin1Char('-') + s : s;
}

QString moneyOutOfRangeText(const QString& column) {
    const QString what = column.isEmpty() ? QStringLiteral("金额") : QStringLiteral("“%1”的金额").arg(column);
    return QStringLiteral("%1超出可以存放的范围（绝对值须小于 922337203685477）。").arg(what);
}

}  // namespace db
