#pragma once
// Statement parts the statistics and the margin reports share.
#include <QString>

namespace reports {

// The goods master's current `field` of the goods code `code` (an expression): its first row of the code.
QString goodsText(const QString& code, const QString& field);

// "33.33%": `percent` (an expression) rounded half to even to `places`, in its shortest form, then "%";
// "0%" while `show` (the sales value) is 0.
QString percentText(const QString& percent, const QString& show, int places);

}  // namespace reports
