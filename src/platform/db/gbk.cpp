#include "gbk.h"

namespace db {

namespace {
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

}  // namespace db
