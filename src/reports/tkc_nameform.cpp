/*
 * Supplies what is particular to the quantity list: the descriptor with its columns and sort
 * choices, the copying of the rows and the printout. The base form collects the operator's choices
 * into a StockRequest, and fill turns that into one selection, read from one database and inserted
 * into kc_name in another. Printing later reads kc_name, so it depends on a fill having run.
 */
#include "reports/tkc_nameform.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/db/engine.h"
#include "reports/tkc_nameprintform.h"

using namespace Qt::StringLiterals;

Tkc_nameForm* kc_nameForm = nullptr;

reports::StockListDescriptor Tkc_nameForm::listDescriptor() {
    reports::StockListDescriptor d;
    d.objectName = u"kc_nameForm"_s;
    d.caption = u"库存数量表"_s;
    d.reportTable = u"kc_name"_s;
    d.columns = {{u"Code1"_s, u"商品代码"_s, 14}, {u"Wz_name"_s, u"物资名称"_s, 16}, {u"Wz_type"_s, u"物资规格"_s, 14},
                 {u"Wz_unit"_s, u"单位"_s, 6},     {u"Num"_s, u"库存量"_s, 10},     {u"Store"_s, u"仓库名"_s, 10}};
    // Each choice pairs the text shown with the column the rows are sorted by.
    d.sortChoices = {{u"按商品代码排序"_s, u"code1"_s}, {u"按商品名称排序"_s, u"wz_name"_s}, {u"按库存量排序"_s, u"num"_s}};
    d.fileColumns = {{u"Code1"_s, u"商品代码"_s}, {u"Wz_name"_s, u"商品名称"_s}, {u"Wz_type"_s, u"规格/型号"_s},
                     {u"Wz_unit"_s, u"计量单位"_s}, {u"Num"_s, u"数量"_s},      {u"Store"_s, u"仓库"_s}};
    return d;
}

Tkc_nameForm::Tkc_nameForm(QWidget* parent) : reports::StockListForm(listDescriptor(), parent) {}

void Tkc_nameForm::registerLauncher() {
    launchers::registerForm(u"kc_name"_s, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tkc_nameForm>(parent);
    });
}

// False means that a database was missing or the copy failed. A selection without rows still
// counts as success, since only a negative count is an error.
bool Tkc_nameForm::fill(const reports::StockRequest& request) {
    db::Database* stock = TgrobalsForm::vaxol();
    db::Database* target = TgrobalsForm::vaxolTemp();
    if (!stock || !target) return false;
    const db::Selection rows = reports::stockRows(request);
    // Fields and selected columns are matched by position, so this list has to follow the order of
    // stockRows: Store comes before Num here, unlike in the grid.
    if (db::insertSelected(*target, u"kc_name"_s, {u"Code1"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Store"_s, u"Num"_s},
                           *stock, rows) < 0) {
        grobalsForm->error_db(u"kc_name_all.db"_s);
        return false;
    }
    return true;
}

void Tkc_nameForm::print() {
    Tkc_nameprintForm printout(warehouseText());
    if (printout.ok()) printout.preview(this);
}
