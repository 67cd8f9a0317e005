/*
 * Prepares the printout of the rows already in kc_alarm. The constructor first settles which
 * warehouse name the header shows, then passes it through layout to makeList together with the
 * fields to read, so the report table must be filled before the form is made.
 */
#include "reports/tkc_alarmprintform.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

Tkc_alarmprintForm::Tkc_alarmprintForm(const QString& warehouseText) {
    // The warehouse the rows share (one warehouse, or "全部仓库" on summed rows); rows of several warehouses
    // go under the box's choice.
    QString warehouse = warehouseText;
    if (db::Database* database = TgrobalsForm::vaxolTemp()) {
        db::Query stores(*database, u"select min(Store), max(Store), count(*) from kc_alarm"_s);
        if (!stores.exec()) {
            grobalsForm->error_db(u"kc_alarm"_s);
            make(u"kc_alarmprintForm"_s, layout(warehouse), nullptr, false);
            return;
        }
        // Equal smallest and largest names mean a single warehouse. The count guards the empty
        // table, where both are null and would otherwise compare equal and replace the caller's
        // text.
        if (stores.value(2).asInteger() > 0 && stores.value(0).asString() == stores.value(1).asString())
            warehouse = stores.value(0).asString();
    }
    makeList(u"kc_alarmprintForm"_s, u"kc_alarm"_s,
             {u"Code1"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Num"_s, u"Alarm_num"_s}, layout(warehouse));
}

// The column fields are the same six the constructor gives makeList; change the two lists
// together.
frames::PrintLayout Tkc_alarmprintForm::layout(const QString& warehouse) {
    frames::PrintLayout layout;
    layout.caption = u"库存告警表"_s;
    layout.title = frames::printTitle(u"库存告警表"_s);
    layout.paper = report::Paper::a4Portrait();
    layout.header = {{{u"仓库名称:"_s, warehouse, 70}, {u"打印日期："_s, os::Clock::today().toString(u"yyyy-MM-dd"_s)}}};
    layout.columns = {
        {u"商品代码"_s, u"Code1"_s, 34},
        {u"商品名称"_s, u"Wz_name"_s, 40},
        {u"商品规格"_s, u"Wz_type"_s, 34},
        {u"计量单位"_s, u"Wz_unit"_s, 20},
        {u"库存数量"_s, u"Num"_s, 30, Qt::AlignRight},
        {u"告警点"_s, u"Alarm_num"_s, 30, Qt::AlignRight},
    };
    // Holds no sums, just two captions with empty values.
    layout.totals = {{{u"仓管："_s, QString(), 60}, {u"会计："_s, QString()}}};
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}
