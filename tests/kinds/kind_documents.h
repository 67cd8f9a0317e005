#pragma once
// A document of any stock-moving kind made as its entry form saves it (number, day, warehouse or a
// transfer's two, the kind's type word on header and lines), for tests that post documents of every kind.
#include "kind_rows/document_kinds.h"
#include "kinds/document_saver.h"
#include "platform/db/database.h"

#include <QString>
#include <vector>

namespace kind_test {

struct Line {
    QString goods;
    double num;
};

inline bool hasColumn(db::Database& database, const QString& table, const QString& column) {
    const db::TableDef* def = database.tableDef(table);
    return def && def->indexOf(column) >= 0;
}

// `store` is the document's warehouse; a transfer takes its goods out of `store` into `otherStore`.
inline kinds::SavedDocument kindDocument(db::Database& database, const DocumentKind& kind, const QString& number,
                                          const QString& store, const QString& otherStore,
                                          const std::vector<Line>& lines) {
    using namespace Qt::StringLiterals;
    kinds::SavedDocument d;
    d.number = number;
    d.store = store;
    d.posting = &kind;
    d.header = {{kind.numberColumn, number}, {u"date1"_s, u"2024-03-15"_s}};
    const bool transfer = kind.posting == StockPosting::Transfer;
    if (hasColumn(database, kind.headerTable, u"store"_s)) d.header.append({u"store"_s, store});
    if (transfer) d.header += kinds::ColumnValues{{u"out_store"_s, store}, {u"in_store"_s, otherStore}};
    if (!kind.typeWord.isEmpty()) d.header.append({u"type1"_s, kind.typeWord});
    for (const Line& l : lines) {
        kinds::ColumnValues line{{u"code"_s, number}, {u"wz_code"_s, l.goods}, {u"wz_num"_s, l.num}};
        if (hasColumn(database, kind.linesTable, u"store"_s)) line.append({u"store"_s, store});
        if (transfer) line += kinds::ColumnValues{{u"out_store"_s, store}, {u"in_store"_s, otherStore}};
        if (!kind.typeWord.isEmpty()) line.append({u"type1"_s, kind.typeWord});
        d.lines.push_back(line);
    }
    return d;
}

}  // namespace kind_test
