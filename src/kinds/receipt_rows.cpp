#include "kinds/receipt_rows.h"

#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

// The slip's own receipt row only: a receipt form's rows for the same slip carry their own numbers in code.
bool removeOwnReceipt(db::Database& database, const QString& number) {
    db::Query q(database, u"delete from show_sk where (code=:id1) and (show_code=:id1)"_s);
    return q.bind(u"id1"_s, number).exec();
}

// What every slip's receipt shares: its number twice, the slip's day three times, the total twice, the operator
// twice, the department and the customer.
std::vector<ReceiptColumn> commonColumns() {
    return {
        {u"sk_date"_s, u"date1"_s},       {u"all_money"_s, u"wz_money"_s}, {u"sk_money"_s, u"wz_money"_s},
        {u"name1"_s, u"input_name"_s},    {u"input_name"_s, u"input_name"_s}, {u"show_date"_s, u"date1"_s},
        {u"input_date"_s, u"date1"_s},    {u"department"_s, u"department"_s}, {u"xfdm"_s, u"xfdm"_s},
        {u"sk_type"_s, u"sfk"_s},
    };
}

}  // namespace

ExtraRows receiptRows(std::vector<ReceiptColumn> mapping) {
    ExtraRows rows;
    rows.write = [mapping](db::Database& database, const SavedDocument& slip) {
        // A slip saved again replaces its receipt: the old row goes first, and a total of 0 leaves none.
        if (!removeOwnReceipt(database, slip.number)) return false;
        if (!(slip.headerValue(u"wz_money"_s).toDouble() > 0)) return true;
        ColumnValues row{{u"code"_s, slip.number}, {u"show_code"_s, slip.number}};
        for (const ReceiptColumn& c : mapping)
            row.append({c.column, c.headerColumn.isEmpty() ? QVariant() : slip.headerValue(c.headerColumn)});
        return insertValues(database, u"show_sk"_s, row);
    };
    rows.remove = removeOwnReceipt;
    return rows;
}

std::vector<ReceiptColumn> tillReceiptColumns() {
    std::vector<ReceiptColumn> columns = commonColumns();
    columns.insert(columns.end(), {{u"sk_lx"_s, u"sk_lx"_s}, {u"sk_source"_s, u"sk_source"_s}, {u"sk_check"_s, {}},
                                   {u"remark"_s, {}}});
    return columns;
}

std::vector<ReceiptColumn> cashSlipReceiptColumns() {
    std::vector<ReceiptColumn> columns = commonColumns();
    columns.insert(columns.end(), {{u"sk_lx"_s, u"sfk"_s}, {u"sk_source"_s, {}}, {u"sk_check"_s, u"check_code"_s},
                                   {u"remark"_s, u"explain"_s}});
    return columns;
}

}  // namespace kinds
