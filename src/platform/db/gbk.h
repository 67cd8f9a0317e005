#pragma once
// Field widths are counted in bytes of code page 936 (GBK): ASCII and the euro sign take one byte, every other
// character two, a character GBK lacks too (it is written as a double-byte substitute). The files the system
// writes as text are GBK by the same rule, so a text measured here takes as many bytes there.
#include <QByteArray>
#include <QString>
#include <optional>

namespace db {

int gbkWidth(const QString& text);
// The same for `bytes` bytes of UTF-8 text, as SQLite holds it.
int gbkWidthOfUtf8(const char* text, int bytes);
// Whether that text fits in `width` GBK bytes (0: any width). A character takes no more bytes in GBK than in
// UTF-8, so text no longer than the width in UTF-8 fits without counting.
inline bool fitsGbkWidth(const char* text, int bytes, int width) {
    return width <= 0 || bytes <= width || gbkWidthOfUtf8(text, bytes) <= width;
}
// The longest prefix of `text` that fits in `width` GBK bytes; a double-byte character that would straddle the
// width is dropped whole, never split.
QString cutToGbkWidth(const QString& text, int width);
// `text` in GBK, `gbkWidth` bytes long: a character GBK lacks is written as "？". Nothing when the system has no
// GBK codec.
std::optional<QByteArray> toGbk(const QString& text);

}  // namespace db
