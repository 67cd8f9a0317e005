#include "reports/stock_list.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"
#include "platform/db/collation.h"
#include "platform/db/engine.h"
#include "platform/report/report.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

const QString kProgressText = u"正在统计，请稍候..."_s;
constexpr int kProgressSteps = 7;

}  // namespace

QString quantityText(double quantity) { return report::plainText(frames::reportQuantity(quantity)); }

db::Selection stockRows(const StockRequest& request) {
    db::Selection s;
    const bool summed = request.scope == StockScope::EveryWarehouseSummed;
    // kc_name_all holds one row per (code1, store) (its UNIQUE index), so every row is distinct as it stands.
    // Summed, the rows are added up per goods code first (in the index's order), then named.
    QString from = summed ? u"from (select code1, sum(num) as num from kc_name_all where (code1 is not null) and "
                            u"(code1<>'') group by code1) s"_s
                          : u"from kc_name_all s"_s;
    // The goods master's current texts: its first row of the code.
    from += u" left join wzdm w on w.rowid=(select g.rowid from wzdm g where g.code=s.code1 order by g.rowid limit 1)"_s;
    QStringList where;
    if (!summed) where << u"(s.code1 is not null) and (s.code1<>'')"_s;
    if (request.scope == StockScope::OneWarehouse) {
        where << u"(s.store=:store)"_s;
        s.bound << qMakePair(u"store"_s, QVariant(request.warehouse));
    }
    const frames::BoundClause keyword =
        frames::keywordMatch({u"s.code1"_s, u"w.name"_s, u"w.shape"_s}, request.keyword, false);
    if (!keyword.clause.isEmpty()) {
        where << keyword.clause;
        s.bound += keyword.bound;
    }
    if (!where.isEmpty()) from += u" where "_s + where.join(u" and "_s);
    // The columns as expressions (the copy may wrap each in its width function, so no alias here), and the
    // order by the one whose name the report's fixed sort table gives; summed rows keep the goods-code order.
    // The quantity as a report rounds it: the running stock adds its postings unrounded.
    const QString expressions[] = {u"s.code1"_s, u"w.name"_s,  u"w.shape"_s,
                                   u"w.units"_s, summed ? u":whole"_s : u"s.store"_s, frames::reportQuantitySql(u"s.num"_s)};
    // The goods' and the warehouses' names sort as names.
    const QString orders[] = {expressions[0], db::byName(expressions[1]), expressions[2],
                              expressions[3], db::byName(expressions[4]), expressions[5]};
    QString order = orders[0];
    for (size_t i = 0; i < kStockColumns.size(); ++i) {
        s.columns << expressions[i];
        if (!summed && kStockColumns[i] == request.orderBy) order = orders[i];
    }
    if (summed) {
        s.bound << qMakePair(u"whole"_s, QVariant(kEveryWarehouseStore));
        s.rest = from + u" order by s.code1"_s;
    } else {
        s.rest = from + u" order by %1, s.code1, %2"_s.arg(order, orders[4]);
    }
    return s;
}

namespace {

frames::ReportDescriptor reportOf(const StockListDescriptor& list) {
    frames::ReportDescriptor d;
    frames::QueryDescriptor& q = d.query;
    q.objectName = list.objectName;
    q.caption = list.caption;
    q.resultTable = list.reportTable;
    q.period = frames::QueryPeriod::None;
    q.captionSuffix = false;
    q.footerCaptionsInLabels = true;
    q.plainFigures = true;
    for (const ReportColumn& c : list.columns) q.columns.push_back({c.field, c.title, {}, {}, c.displayWidth});
    // An empty list prints an empty report.
    q.printsWhenEmpty = true;
    q.print = [](frames::DocumentQueryForm& form) {
        if (auto* stock = qobject_cast<StockListForm*>(&form)) stock->printReport();
    };
    if (!list.sortChoices.empty()) {
        frames::ReportSort sort{u"sortComboBox"_s};
        for (const SortChoice& c : list.sortChoices) sort.choices.push_back({c.caption, c.column});
        // Refused after the gate and after the warehouse, as the list checks them.
        sort.checkedFirst = false;
        sort.rebuiltOnEntry = true;
        d.sort = sort;
    }
    d.totals = list.totals;
    d.keyword = frames::ReportKeyword{u"nameEdit"_s};
    d.progress = frames::ReportProgress{u"tjLabel"_s, u"ProgressBar1"_s, kProgressSteps, kProgressText, u"统计完成"_s};
    for (const ReportColumn& c : list.fileColumns) d.fileColumns.push_back({c.title, c.field});
    return d;
}

}  // namespace

StockListForm::StockListForm(StockListDescriptor descriptor, QWidget* parent)
    : frames::ReportForm(reportOf(descriptor), parent), list_(std::move(descriptor)) {
    storeBox = addWarehouseBox({kEveryWarehouseSummed, kEveryWarehouseRows});
    WaitPanel = new QLabel(this);  // the waiting picture, never shown
    WaitPanel->setObjectName(u"WaitPanel"_s);
    WaitPanel->hide();
}

StockListForm::~StockListForm() = default;

QString StockListForm::warehouseText() const { return storeBox->currentText(); }

bool StockListForm::openingBalancesPresent() { return reports::openingBalancesPresent(); }

bool openingBalancesPresent() {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return false;
    db::Query q(*database, u"select 1 from kc_lastnum limit 1"_s);
    if (!q.exec()) {
        grobalsForm->error_db(u"kc_lastnum.db"_s);
        return true;  // unreadable: nothing is computed
    }
    return !q.eof();
}

void StockListForm::FormActivate() {
    WaitPanel->hide();
    if (dm1) {
        dm1->kc_lastnumTable.close();
        if (!dm1->kc_lastnumTable.open()) grobalsForm->error_db(u"kc_lastnum.db"_s);
    }
    frames::ReportForm::FormActivate();
}

int StockListForm::fill(const frames::QuerySelection&) {
    step(2);
    // The gate: with any opening balance nothing is computed, and nothing is said.
    if (!openingBalancesPresent()) {
        const QString warehouse = storeBox->currentText();
        if (warehouse.isEmpty()) {
            refuse(u"仓库名不能为空"_s);
            return -1;
        }
        if (sortRefused()) return -1;
        StockRequest request;
        request.scope = warehouse == kEveryWarehouseSummed ? StockScope::EveryWarehouseSummed
                        : warehouse == kEveryWarehouseRows ? StockScope::EveryWarehouseRows
                                                           : StockScope::OneWarehouse;
        request.warehouse = warehouse;
        request.keyword = keyword();
        if (const std::optional<size_t> sort = sortChoice()) request.orderBy = list_.sortChoices[*sort].column;
        if (!fill(request)) {
            // No half list is shown as a finished one.
            if (!clearResult()) grobalsForm->error_db(list_.reportTable + u".db"_s);
            return -1;
        }
    }
    return resultCount();
}

void StockListForm::FormClose() {
    if (!clearResult()) grobalsForm->error_db(list_.reportTable + u".db"_s);
}

void StockListForm::done(int result) {
    FormClose();
    frames::ReportForm::done(result);
}

}  // namespace reports
