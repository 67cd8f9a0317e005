#pragma once
// Field widths are counted in bytes of code page 936 (GBK): ASCII takes one byte, a Chinese character two.
#include <QString>

namespace db {

int gbkWidth(const QString& text);
// The same for `bytes` bytes of UTF-8 text, as SQLite holds it.
int gbkWidthOfUtf8(const char* text, int bytes);
// The longest prefix of `text` that fits in `width` GBK bytes; a double-byte character that would straddle the
// width is dropped whole, never split.
QString cutToGbkWidth(const QString& text, int width);

}  // namespace db
