/*
 * Prints kc_mx as it stands, without computing anything but the balance total. One column list,
 * built on first use, supplies both the fields to read and the columns of the page, so the two
 * cannot drift apart. The constructor reads the total and the warehouse name first, because the
 * layout needs both before makeList can be called.
 */
#include "reports/tkc_mxprintform.h"

#include "core/grobals/tgrobals.h"
#include "kind_rows/document_kinds.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "reports/stock_list.h"

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"kc_mx"_s;
// Counts the leading columns that hold text: code, name, type and unit have indexes 0 to 3, and
// the balance at index 4 is the first to be right-aligned. A text column added in front needs this
// number raised.
constexpr size_t kTextColumns = 4;

// The columns printed: title, field, width.
struct Printed {
    QString title;
    QString field;
    double widthMm;
};

// The goods and the balance, then every movement column as the kinds table places it in the printout.
const std::vector<Printed>& printedColumns() {
    static const std::vector<Printed> columns = [] {
        std::vector<Printed> printed = {{u"商品代码"_s, u"Code1"_s, 24}, {u"商品名称"_s, u"Wz_name"_s, 24},
                                        {u"商品规格"_s, u"Wz_type"_s, 20}, {u"单位"_s, u"Wz_unit"_s, 10},
                                        {u"库存量"_s, u"Num"_s, 14}};
        for (const StockDetailColumn* c : stockDetailColumnsIn(&StockDetailColumn::printPlace))
            printed.push_back({c->printTitle, c->column, c->printWidthMm});
        return printed;
    }();
    return columns;
}

}  // namespace

Tkc_mxprintForm::Tkc_mxprintForm() {
    QString warehouse;
    double total = 0.0;
    // The flag covers both reads: if the warehouse query below fails, the total prints as 0 even
    // when the sum itself succeeded.
    bool read = grobalsForm->All_num2(kTable, u"num"_s, total);
    if (db::Database* database = TgrobalsForm::vaxolTemp()) {
        db::Query first(*database, u"select Store from kc_mx order by rowid limit 1"_s);
        if (first.exec()) {
            // An empty table is no error; the warehouse name simply stays blank.
            if (!first.eof()) warehouse = first.value(0).asString();
        } else {
            read = false;
            grobalsForm->error_db(kTable);
        }
    }
    QStringList fields;
    // Takes the fields in the same order in which layout adds its columns.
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
