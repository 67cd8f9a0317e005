/*
 * Runs one computation per choice in the warehouse box: the choice goes through the frame's query
 * click to fill, which has the rows selected in one database and inserted into kc_mx in another.
 * The grid, the CSV file and the printout then all work from kc_mx. The movement columns of grid
 * and file come from the shared kinds table, not from lists kept here. Closing the dialog empties
 * kc_mx again, so its rows last no longer than the form.
 */
#include "reports/tkc_mxform.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/pick_box.h"
#include "kind_rows/document_kinds.h"
#include "platform/db/engine.h"
#include "platform/os/clock.h"
#include "platform/ui/dialogs.h"
#include "reports/stock_list.h"
#include "reports/stock_sums.h"
#include "reports/tkc_mxprintform.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

Tkc_mxForm* kc_mxForm = nullptr;

namespace {

const QString kTable = u"kc_mx"_s;

}  // namespace

frames::ReportDescriptor Tkc_mxForm::reportDescriptor() {
    frames::ReportDescriptor d;
    frames::QueryDescriptor& q = d.query;
    q.objectName = u"kc_mxForm"_s;
    q.caption = u"库存明细表"_s;
    q.resultTable = kTable;
    q.period = frames::QueryPeriod::None;
    q.footerCaptionsInLabels = true;
    q.showsToday = true;
    q.plainFigures = true;
    q.emptyMessage = u"统计结果，无业务数据"_s;
    // The goods and the balance, every movement column as the kinds table places it in the grid, the warehouse.
    q.columns = {{u"Code1"_s, u"物资代码"_s, {}, {}, 12},   {u"Wz_name"_s, u"物资名称"_s, {}, {}, 12},
                 {u"Wz_type"_s, u"物资规格"_s, {}, {}, 10}, {u"Wz_unit"_s, u"单位"_s, {}, {}, 4},
                 {u"Num"_s, u"库存量"_s, {}, {}, 8}};
    // The argument is a pointer to the member holding a column's place, so one table serves the
    // grid here, the file below and the printout, each with its own choice and order of columns.
    for (const StockDetailColumn* c : stockDetailColumnsIn(&StockDetailColumn::gridPlace))
        q.columns.push_back({c->column, c->gridTitle, {}, {}, c->gridWidth});
    q.columns.push_back({u"Store"_s, u"仓库名"_s, {}, {}, 8});
    q.print = [](frames::DocumentQueryForm& form) {
        Tkc_mxprintForm printout;
        if (printout.ok()) printout.preview(&form);
    };
    // The keyword is tested by the computation itself, letter case counting.
    d.keyword = frames::ReportKeyword{u"nameEdit"_s};
    d.keyword->caseMatters = true;
    d.progress = frames::ReportProgress{u"tjLabel"_s, u"ProgressBar1"_s, 7};
    d.fileColumns = {{u"商品代码"_s, u"Code1"_s}, {u"商品名称"_s, u"Wz_name"_s}, {u"商品规格"_s, u"Wz_type"_s},
                     {u"计量单位"_s, u"Wz_unit"_s}, {u"库存量"_s, u"Num"_s}};
    for (const StockDetailColumn* c : stockDetailColumnsIn(&StockDetailColumn::filePlace))
        d.fileColumns.push_back({c->fileTitle, c->column});
    return d;
}

Tkc_mxForm::Tkc_mxForm(QWidget* parent) : frames::ReportForm(reportDescriptor(), parent) {
    // The form is run by its warehouse box and closed by its window: no query and no close button.
    findBitBtn->hide();
    quitBitBtn->hide();
    storeBox = addWarehouseBox({reports::kEveryWarehouseStore});
    // Qt emits currentIndexChanged for changes made by code as well as by the operator, so
    // whatever refills the box has to block the signal if it is not to start a run.
    connect(storeBox, &QComboBox::currentIndexChanged, this, &Tkc_mxForm::storeBoxChange);
    WaitPanel = new QLabel(u"正在统计，清稍候．．"_s, this);
    WaitPanel->setObjectName(u"WaitPanel"_s);
    WaitPanel->hide();
    addFilterControl(QString(), WaitPanel);
}

Tkc_mxForm::~Tkc_mxForm() = default;

void Tkc_mxForm::registerLauncher() {
    launchers::registerForm(u"kc_mx"_s, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tkc_mxForm>(parent);
    });
}

// The waiting label and the progress display are reset before the base class activates, so nothing
// of an earlier run still shows when the form comes up again.
void Tkc_mxForm::FormActivate() {
    WaitPanel->hide();
    progressStopped();
    frames::ReportForm::FormActivate();
}

// Goes through the click of the hidden query button, so a choice in the box takes the same path as
// a query on any other report form.
void Tkc_mxForm::storeBoxChange() { findBitBtnClick(); }

// Returns the number of rows written, 0 when the run was turned away or found nothing, and -1 when
// a database is missing; a failed insert passes on its negative result.
int Tkc_mxForm::fill(const frames::QuerySelection&) {
    db::Database* lines = TgrobalsForm::vaxol();
    db::Database* target = TgrobalsForm::vaxolTemp();
    // This return has to stay ahead of the two lines that show the label and stop repainting,
    // since it does not undo them.
    if (!lines || !target) return -1;
    // The grid is not repainted while the table fills.
    WaitPanel->show();
    DBGrid1->setUpdatesEnabled(false);
    int copied = 0;
    // The gate on opening balances and an empty choice leave the table empty; the run still ends as a run
    // that found nothing.
    if (!reports::openingBalancesPresent()) {
        const QString entry = storeBox->currentText();
        if (entry.isEmpty()) {
            ui::Dialogs::current().inform(u"仓库名不能为空"_s);
        } else {
            reports::StockDetailRequest request;
            // The entry is compared with the same constant the constructor put into the box. The
            // label is also copied into warehouse, so this flag is what tells all warehouses
            // together from a single one.
            request.everyWarehouse = entry == reports::kEveryWarehouseStore;
            request.warehouse = entry;
            request.storeText = entry;
            request.keyword = keyword();
            step();
            // The field list and the selection have to agree column by column, which is why both
            // come from the stock detail functions and neither is spelled out here.
            copied = db::insertSelected(*target, kTable, reports::stockDetailFields(), *lines,
                                        reports::stockDetailRows(request));
            if (copied < 0) grobalsForm->error_db(kTable);
        }
    }
    // Reached after success, refusal and a failed insert alike, so the grid is repainted again
    // whatever happened above.
    WaitPanel->hide();
    DBGrid1->setUpdatesEnabled(true);
    return copied;
}

void Tkc_mxForm::FormClose() {
    if (!clearResult()) grobalsForm->error_db(kTable);
}

// QDialog brings accept, reject and the closing of its window here, so the table is emptied on
// each of these ways out, before the base class ends the dialog.
void Tkc_mxForm::done(int result) {
    FormClose();
    frames::ReportForm::done(result);
}
