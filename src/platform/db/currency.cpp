#include "currency.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace db {

namespace {

// Rounds the decimal digits of `text` (shortest round-trip form, possibly with an exponent) to `places`
// decimals with ties to even, working on the digits themselves so binary noise never decides a tie.
double roundDecimalText(double v, const char* text, size_t len, int places) {
    std::string s(text, len);
    bool negative = false;
    if (!s.empty() && s[0] == '-') { negative = true; s.erase(0, 1); }
    int exponent = 0;
    if (auto e = s.find_first_of("eE"); e != std::string::npos) {
        exponent = std::stoi(s.substr(e + 1));
        s.erase(e);
    }
    std::string digits;
    int pointPos;  // number of digits before the decimal point
    if (auto p = s.find('.'); p != std::string::npos) {
        digits = s.substr(0, p) + s.substr(p + 1);
        pointPos = int(p);
    } else {
        digits = s;
        pointPos = int(s.size());
    }
    pointPos += exponent;
    // Pad so that the digit at `pointPos + places` exists and the integer part is present.
    if (pointPos < 0) { digits.insert(0, size_t(-pointPos), '0'); pointPos = 0; }
    int keep = pointPos + places;  // digits kept
    if (keep < 0) return negative ? -0.0 : 0.0;
    if (int(digits.size()) <= keep) return v;  // already has no more decimals than asked

    std::string kept = digits.substr(0, size_t(keep));
    std::string rest = digits.substr(size_t(keep));
    bool roundUp = false;
    if (rest[0] > '5') roundUp = true;
    else if (rest[0] == '5') {
        bool beyond = rest.find_first_not_of('0', 1) != std::string::npos;
        if (beyond) roundUp = true;
        else {
            int last = kept.empty() ? 0 : kept.back() - '0';
            roundUp = (last % 2) == 1;
        }
    }
    if (kept.empty()) kept = "0";
    if (roundUp) {
        int i = int(kept.size()) - 1;
        while (i >= 0) {
            if (kept[size_t(i)] == '9') { kept[size_t(i)] = '0'; --i; }
            else { kept[size_t(i)]++; break; }
        }
        if (i < 0) { kept.insert(0, 1, '1'); ++pointPos; ++keep; }
    }
    std::string out = negative ? "-" : "";
    int intDigits = int(kept.size()) - places;
    if (intDigits <= 0) out += "0";
    else out += kept.substr(0, size_t(intDigits));
    if (places > 0) {
        out += '.';
        if (intDigits < 0) out.append(size_t(-intDigits), '0');
        out += kept.substr(size_t(std::max(0, intDigits)));
    }
    return std::strtod(out.c_str(), nullptr);
}

}  // namespace

double roundHalfEven(double v, int places) {
    if (!std::isfinite(v) || v == 0.0) return v;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    if (res.ec != std::errc()) return v;
    return roundDecimalText(v, buf, size_t(res.ptr - buf), places);
}

Currency Currency::fromDouble(double v) {
    if (!std::isfinite(v)) return Currency();
    return fromUnits(int64_t(std::llround(roundHalfEven(v, 4) * Scale)));
}

bool Currency::parse(const QString& text, Currency* out) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) return false;
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    *out = fromDouble(v);
    return true;
}

Currency Currency::rounded(int places) const {
    if (places >= 4) return *this;
    if (places < 0) places = 0;
    int64_t step = 1;
    for (int i = places; i < 4; ++i) step *= 10;
    int64_t q = units_ / step;
    int64_t r = units_ % step;
    int64_t half = step / 2;
    int64_t ar = r < 0 ? -r : r;
    if (ar > half || (ar == half && (q % 2 != 0))) q += (units_ < 0 ? -1 : 1);
    return fromUnits(q * step);
}

QString Currency::toString(int places) const {
    Currency r = rounded(places);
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

}  // namespace db
