#include "gbk.h"

#include "collation.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace db {

namespace {
// "？", written for a character GBK lacks.
const QByteArray kSubstitute("\xA3\xBF", 2);

// Bytes one UTF-16 unit takes in GBK; a surrogate pair (outside GBK, written as one substitute) counts 2 in all.
inline int unitWidth(const QChar* p, const QChar* end, int* units) {
    char16_t c = p->unicode();
    *units = 1;
    if (c < 0x80 || c == 0x20AC) return 1;
    if (QChar::isHighSurrogate(c) && p + 1 < end && (p + 1)->isLowSurrogate()) { *units = 2; return 2; }
    return 2;
}
}  // namespace

int gbkWidth(const QString& text) {
    int w = 0;
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    while (p < end) {
        int units;
        w += unitWidth(p, end, &units);
        p += units;
    }
    return w;
}

int gbkWidthOfUtf8(const char* text, int bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* end = p + bytes;
    int w = 0;
    while (p < end) {
        const unsigned char c = *p;
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (c >= 0x80 && c < 0xC0) length = 1;  // a stray continuation byte, counted as one unit
        // One byte for ASCII and for the euro sign (E2 82 AC), two for every other character.
        w += (c < 0x80 || (length == 3 && end - p >= 3 && c == 0xE2 && p[1] == 0x82 && p[2] == 0xAC)) ? 1 : 2;
        p += std::min<std::ptrdiff_t>(length, end - p);
    }
    return w;
}

QString cutToGbkWidth(const QString& text, int width) {
    if (text.size() * 2 <= width) return text;
    int w = 0;
    const QChar* begin = text.constData();
    const QChar* p = begin;
    const QChar* end = p + text.size();
    while (p < end) {
        int units;
        int cw = unitWidth(p, end, &units);
        if (w + cw > width) return text.left(int(p - begin));
        w += cw;
        p += units;
    }
    return text;
}

std::optional<QByteArray> toGbk(const QString& text) {
    // GBK keeps no state between texts, so one encoder serves every call on the thread; an encoder that met
    // a character it lacks keeps telling the error, so a new one takes its place.
    thread_local std::optional<QStringEncoder> encoder;
    const auto fresh = [] { encoder.emplace("GBK", QStringConverter::Flag::Stateless); };
    if (!encoder || encoder->hasError()) fresh();
    if (!encoder->isValid()) return std::nullopt;
    QByteArray bytes = encoder->encode(text);
    if (!encoder->hasError() && bytes.size() == gbkWidth(text)) return bytes;
    // Character by character: one GBK lacks (or a lone surrogate), or has only a single byte for that reads
    // back as no character, is written as the substitute.
    bytes.clear();
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    while (p < end) {
        int units;
        const int width = unitWidth(p, end, &units);
        if (encoder->hasError()) fresh();
        const QByteArray one = encoder->encode(QStringView(p, units));
        bytes += encoder->hasError() || one.size() != width ? kSubstitute : one;
        p += units;
    }
    return bytes;
}

namespace {

// The sort key of a character: its GBK bytes as one number (a single byte b as b << 8, so that it comes
// before every double byte whose first byte is above it, as the bytes compare); a character GBK lacks after
// them all, by its code point; a byte that begins no character of UTF-8 after those, by its value. Distinct
// characters have distinct keys, so comparing keys is comparing the texts' GBK bytes.
constexpr uint32_t kLacking = 0x10000;
constexpr uint32_t kStrayByte = kLacking + 0x110000;
constexpr uint16_t kNoKey = 0xFFFF;  // no GBK double byte ends in FF

// The keys of the Basic Multilingual Plane, made once. Every character above ASCII goes through the encoder in
// one call, one GBK lacks coming out as a single 0 byte; above ASCII only 80 (the euro) and FF stand alone, and
// FF is a character toGbk writes as "？", as it does one GBK lacks. Should the bytes not line up with the
// characters, the keys are made a character at a time, as toGbk writes each.
const uint16_t* bmpKeys() {
    static const std::unique_ptr<uint16_t[]> keys = [] {
        auto k = std::make_unique<uint16_t[]>(0x10000);
        for (uint32_t c = 0; c < 0x10000; ++c) k[c] = c < 0x80 ? uint16_t(c << 8) : kNoKey;
        QString chars;
        chars.reserve(0x10000 - 0x80 - 0x800);
        for (uint32_t c = 0x80; c < 0x10000; ++c)
            if (c < 0xD800 || c >= 0xE000) chars.append(QChar(char16_t(c)));
        QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInvalidToNull);
        if (!encoder.isValid()) return k;  // no GBK codec: every character by its code point
        const QByteArray bytes = encoder.encode(chars);
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
        const qsizetype end = bytes.size();
        qsizetype at = 0;
        for (const QChar c : std::as_const(chars)) {
            if (at >= end) break;
            const unsigned char lead = b[at];
            if (lead < 0x81 || lead == 0xFF) {
                if (lead == 0x80 && c.unicode() == 0x20AC) k[c.unicode()] = 0x8000;
                ++at;
            } else if (at + 1 < end) {
                k[c.unicode()] = uint16_t(lead << 8 | b[at + 1]);
                at += 2;
            } else {
                ++at;
                break;
            }
        }
        if (at == end) return k;
        for (const QChar c : std::as_const(chars)) {
            k[c.unicode()] = kNoKey;
            const std::optional<QByteArray> one = toGbk(QString(c));
            const auto* o = reinterpret_cast<const unsigned char*>(one->constData());
            if (one->size() == 1 && c.unicode() == 0x20AC) k[c.unicode()] = uint16_t(o[0] << 8);
            if (one->size() == 2 && (*one != kSubstitute || c.unicode() == 0xFF1F)) k[c.unicode()] = uint16_t(o[0] << 8 | o[1]);
        }
        return k;
    }();
    return keys.get();
}

inline bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The key of the character that begins at `p`, which moves past it.
inline uint32_t keyAt(const unsigned char*& p, const unsigned char* end, const uint16_t* keys) {
    const unsigned char c = *p;
    if (c < 0x80) {
        ++p;
        return uint32_t(c) << 8;
    }
    const int length = c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xF0 && c < 0xF5 ? 4 : 0;
    if (length == 0 || end - p < length) {
        ++p;
        return kStrayByte + c;
    }
    uint32_t code = c & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(p[i])) {
            ++p;
            return kStrayByte + c;
        }
        code = code << 6 | (p[i] & 0x3F);
    }
    p += length;
    if (code < 0x10000 && keys[code] != kNoKey) return keys[code];
    return kLacking + code;
}

}  // namespace

int compareGbkUtf8(const char* a, int aBytes, const char* b, int bBytes) {
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    const auto* endA = pa + aBytes;
    const auto* endB = pb + bBytes;
    // The same bytes order alike: past them, back to where a character begins in both.
    const int shorter = std::min(aBytes, bBytes);
    int same = 0;
    while (same < shorter && pa[same] == pb[same]) ++same;
    while (same > 0 && ((same < aBytes && isContinuation(pa[same])) || (same < bBytes && isContinuation(pb[same]))))
        --same;
    pa += same;
    pb += same;
    const uint16_t* keys = nullptr;
    while (pa < endA && pb < endB) {
        if (*pa < 0x80 && *pb < 0x80) {
            if (*pa != *pb) return *pa < *pb ? -1 : 1;
            ++pa;
            ++pb;
            continue;
        }
        if (!keys) keys = bmpKeys();
        const uint32_t ka = keyAt(pa, endA, keys);
        const uint32_t kb = keyAt(pb, endB, keys);
        if (ka != kb) return ka < kb ? -1 : 1;
    }
    return int(pa < endA) - int(pb < endB);
}

}  // namespace db
