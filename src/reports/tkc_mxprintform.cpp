#include "reports/tkc_mxprintform.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "reports/stock_list.h"

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"kc_mx"_s;
constexpr size_t kTextColumns = 4;

// The columns printed: title, field, width.
struct Printed {
    QString title;
    QString field;
    double widthMm;
};

const std::vector<Printed>& printedColumns() {
    static const std::vector<Printed> columns = {
        {u"商品代码"_s, u"Code1"_s, 24}, {u"商品名称"_s, u"Wz_name"_s, 24}, {u"商品规格"_s, u"Wz_type"_s, 20},
        {u"单位"_s, u"Wz_unit"_s, 10},   {u"库存量"_s, u"Num"_s, 14},       {u"进仓"_s, u"In1"_s, 13},
        {u"借入"_s, u"Loan_in"_s, 13},   {u"退料"_s, u"Turn1"_s, 13},       {u"转入"_s, u"Chg_in"_s, 13},
        {u"盘赢"_s, u"Check_in"_s, 13},  {u"销售"_s, u"Show"_s, 13},        {u"销售退货"_s, u"Toxf"_s, 14},
        {u"进货退货"_s, u"Togf"_s, 14},  {u"领料"_s, u"Out1"_s, 13},        {u"报废"_s, u"Bad1"_s, 13},
        {u"转仓转出"_s, u"Chg_out"_s, 14}, {u"盘亏"_s, u"Check_out"_s, 13}, {u"借出"_s, u"Loan_out"_s, 13},
    };
    return columns;
}

}  // namespace

Tkc_mxprintForm::Tkc_mxprintForm() {
    QString warehouse;
    double total = 0.0;
    bool read = grobalsForm->All_num2(kTable, u"num"_s, total);
    if (db::Database* database = TgrobalsForm::vaxolTemp()) {
        db::Query first(*database, u"select Store from kc_mx order by rowid limit 1"_s);
        if (first.exec()) {
            if (!first.eof()) warehouse = first.value(0).asString();
        } else {
            read = false;
            grobalsForm->error_db(kTable);
        }
    }
    QStringList fields;
    for (const Printed& c : printedColumns()) fields << c.field;
    makeList(u"kc_mxprintForm"_s, kTable, fields, layout(warehouse, read ? total : 0.0));
}

frames::PrintLayout Tkc_mxprintForm::layout(const QString& warehouse, double balanceTotal) {
    frames::PrintLayout layout;
    layout.caption = u"仓库明细单"_s;
    layout.title = frames::printTitle(u"库存明细存单"_s);
    layout.paper = report::Paper::a4Landscape();
    layout.header = {{{u"仓库名："_s, warehouse, 80}, {u"打印日期："_s, os::Clock::today().toString(u"yyyy-MM-dd"_s)}}};
    // The goods' code and texts, then the figures, right-aligned.
    const auto& columns = printedColumns();
    for (size_t i = 0; i < columns.size(); ++i)
        layout.columns.push_back({columns[i].title, columns[i].field, columns[i].widthMm,
                                  i < kTextColumns ? Qt::AlignLeft : Qt::AlignRight});
    layout.totals = {
        {{u"打印："_s, QString(), 60}, {u"仓管："_s, QString(), 60}, {u"会计："_s, QString()}},
        {{u"累计库存数量："_s, reports::quantityText(balanceTotal)}},
    };
    layout.footer = TgrobalsForm::get_print_label();
    layout.pageNumberPrefix = u"页码："_s;
    return layout;
}
