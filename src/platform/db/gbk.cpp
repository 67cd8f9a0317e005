#include "gbk.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstddef>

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

}  // namespace db
