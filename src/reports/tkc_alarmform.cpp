#include "reports/tkc_alarmform.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/pick_box.h"
#include "platform/db/collation.h"
#include "platform/db/engine.h"
#include "platform/ui/dialogs.h"
#include "reports/tkc_alarmprintform.h"

#include <QComboBox>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

Tkc_alarmForm* kc_alarmForm = nullptr;

namespace {

const QString kTable = u"kc_alarm"_s;
const QString kUpper = u"上限告警"_s;
const QString kLower = u"下限告警"_s;

// Where a row alarms, over its quantity `num` and the limit `lim`: at or above the upper limit; at or below
// the lower one, a quantity of 0 never.
QString alarmTest(bool upper, const QString& row = {}) {
    return (upper ? u"%1num>=%1lim"_s : u"%1num<=%1lim and %1num<>0"_s).arg(row);
}

// The limit of the goods item: its first goods row's, 0 when it has none or the code is in no goods row.
QString limitOf(bool upper, const QString& code) {
    return u"ifnull((select g.%1 from wzdm g where g.code=%2 order by g.rowid limit 1),0)"_s.arg(
        upper ? u"alarm_point_hight"_s : u"alarm_point"_s, code);
}

}  // namespace

reports::StockListDescriptor Tkc_alarmForm::listDescriptor() {
    reports::StockListDescriptor d;
    d.objectName = u"kc_alarmForm"_s;
    d.caption = u"库存告警表"_s;
    d.reportTable = kTable;
    // The goods' name and specification as the goods master has them.
    d.columns = {{u"Code1"_s, u"物资代码"_s, 14}, {u"Wz_name"_s, u"商品名称"_s, 16}, {u"Wz_type"_s, u"规格/型号"_s, 14},
                 {u"Wz_unit"_s, u"计量单位"_s, 6}, {u"Num"_s, u"库存数量"_s, 9},    {u"Alarm_num"_s, u"库存告警点"_s, 9},
                 {u"Store"_s, u"仓库名"_s, 10}};
    return d;
}

Tkc_alarmForm::Tkc_alarmForm(QWidget* parent) : reports::StockListForm(listDescriptor(), parent) {
    seek_typeBox = new QComboBox(this);
    seek_typeBox->setObjectName(u"seek_typeBox"_s);
    seek_typeBox->setMinimumContentsLength(8);
    addFilterControl(u"查询方式"_s, seek_typeBox);
    pickbox::onEntered(seek_typeBox, [this] { seek_typeBoxEnter(); });
    seek_typeBoxEnter();
}

void Tkc_alarmForm::registerLauncher() {
    launchers::registerForm(u"kc_alarm"_s, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tkc_alarmForm>(parent);
    });
}

void Tkc_alarmForm::seek_typeBoxEnter() {
    const QSignalBlocker quiet(seek_typeBox);
    seek_typeBox->clear();
    seek_typeBox->addItems({kUpper, kLower});
    seek_typeBox->setCurrentIndex(-1);
}

bool Tkc_alarmForm::searchAllowed() {
    // Both choices are asked for before the run starts.
    if (seek_typeBox->currentIndex() < 0) {
        ui::Dialogs::current().inform(u"查询方式不能为空"_s);
        return false;
    }
    if (warehouseText().isEmpty()) {
        ui::Dialogs::current().inform(u"仓库名不能为空"_s);
        return false;
    }
    return reports::StockListForm::searchAllowed();
}

bool Tkc_alarmForm::fill(const reports::StockRequest& request) {
    db::Database* stock = TgrobalsForm::vaxol();
    db::Database* target = TgrobalsForm::vaxolTemp();
    if (!stock || !target) return false;
    const bool upper = seek_typeBox->currentIndex() == 0;
    const bool summed = request.scope == reports::StockScope::EveryWarehouseSummed;
    // The rows of the warehouse, or of every warehouse, each tested against its goods item's limit.
    reports::StockRequest rows = request;
    rows.orderBy = u"store"_s;
    if (summed) rows.scope = reports::StockScope::EveryWarehouseRows;
    const db::Selection listed = reports::stockRows(rows);
    QStringList named;
    for (size_t i = 0; i < reports::kStockColumns.size(); ++i)
        named << u"%1 as %2"_s.arg(listed.columns[qsizetype(i)], reports::kStockColumns[i]);
    const QString alarming = u"select a.* from (select r.*, %1 as lim from (select %2 %3) r) a where %4"_s.arg(
        limitOf(upper, u"r.code1"_s), named.join(u", "_s), listed.rest, alarmTest(upper));

    db::Selection s;
    s.bound = listed.bound;
    if (!summed) {
        s.columns = {u"a.code1"_s, u"a.wz_name"_s, u"a.wz_type"_s, u"a.wz_unit"_s, u"a.num"_s, u"a.lim"_s, u"a.store"_s};
        s.rest = u"from (%1) a order by %2, a.code1"_s.arg(alarming, db::byName(u"a.store"_s));
    } else {
        // The alarming quantities of a goods item summed (to 0.001), and kept where the sum alarms again.
        s.columns = {u"t.code1"_s, u"w.name"_s, u"w.shape"_s, u"w.units"_s, u"t.num"_s, u"t.lim"_s, u":everywhere"_s};
        s.rest = u"from (select code1, num, %1 as lim from (select code1, %4 as num "
                 u"from (%2) group by code1)) t "
                 u"left join wzdm w on w.rowid=(select g.rowid from wzdm g where g.code=t.code1 order by g.rowid limit 1) "
                 u"where %3 order by t.code1"_s.arg(limitOf(upper, u"code1"_s), alarming, alarmTest(upper, u"t."_s),
                                                   frames::reportQuantitySql(u"total(num)"_s));
        s.bound << qMakePair(u"everywhere"_s, QVariant(reports::kEveryWarehouseStore));
    }
    if (db::insertSelected(*target, kTable,
                           {u"Code1"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Num"_s, u"Alarm_num"_s, u"Store"_s},
                           *stock, s) < 0) {
        grobalsForm->error_db(u"kc_name_all.db"_s);
        return false;
    }
    return true;
}

void Tkc_alarmForm::print() {
    Tkc_alarmprintForm printout(warehouseText());
    if (printout.ok()) printout.preview(this);
}
