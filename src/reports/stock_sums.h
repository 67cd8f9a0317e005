#pragma once
// The stock as the stored documents add it up, kind by kind, from the movements of the kinds table: the
// stock detail report's rows and the stock verification's rebuild of the running stock. Both are set-based
// (one grouped statement per movement, all of them in one statement) and know no widget.
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QString>
#include <QStringList>

namespace reports {

// The fields of kc_mx the detail selection fills, in its column order.
const QStringList& stockDetailFields();

struct StockDetailRequest {
    bool everyWarehouse = false;  // no warehouse tested: a transfer counts both in and out
    QString warehouse;            // the one warehouse otherwise
    QString storeText;            // what every row's Store says: the warehouse, or "全部仓库"
    QString keyword;              // kept rows hold it in code, name or specification (letter case counts)
};

// One row per goods code that any counted line names: each movement column the sum of its lines' wz_num
// (empty where no line feeds it), Last_num 0 on the rows an inbound line made and empty on the others,
// Num the balance (inflows less outflows, empty as 0) rounded half to even to 0.001, the goods' texts from
// wzdm. Rows come in the order of the first movement that names the goods, then by goods code.
db::Selection stockDetailRows(const StockDetailRequest& request);

// Empties the running stock and writes it anew from every stored line at the warehouses of ck (each
// warehouse once): per goods item, warehouse and movement the signed sum, rounded to 0.001; per goods item
// and warehouse the sum of the non-zero ones, rounded to 0.001, a row only where one is not zero; the
// goods' name, specification and unit from wzdm. All in one transaction: on a failure nothing has changed
// and `error` says why. The rows written, or -1.
[[nodiscard]] qint64 rebuildRunningStock(db::Database& database, QString* error = nullptr);

}  // namespace reports
