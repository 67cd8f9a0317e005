#pragma once
// The order of names (of goods, customers, suppliers, staff, warehouses, departments): texts in the order of
// their GBK bytes, in which a Chinese reader looks a name up, since the common Chinese characters (the first
// level of GB2312, inside GBK) stand in pinyin order. Statements sort by a name through the collation of that
// order, which every connection of the layer has.
#include <QString>

namespace db {

inline constexpr const char* NameCollation = "gbk";

// `expression` as an order term by that collation: "w.name collate gbk".
inline QString byName(const QString& expression) {
    return expression + QLatin1String(" collate ") + QLatin1String(NameCollation);
}

// Orders two UTF-8 texts (as SQLite holds them) as their GBK bytes (gbk.h) order, the shorter first where one
// begins the other: ASCII before every Chinese character, the common Chinese characters in pinyin order. A
// character GBK lacks comes after every one it has, by its code point. Negative, 0 (the same bytes) or positive.
int compareGbkUtf8(const char* a, int aBytes, const char* b, int bBytes);

}  // namespace db
