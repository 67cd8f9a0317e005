/*
 * Shows the running stock in kc_name_all and, when the operator presses the run button, has it
 * rebuilt in place. Control passes from the right check in searchAllowed to fill, which refuses
 * while opening balances exist and otherwise leaves the work to rebuildRunningStock. The table
 * shown is the live stock and no working copy, so this form does not empty it on closing as the
 * other report forms do.
 */
#include "reports/tkc_name_allform.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/progress.h"
#include "platform/ui/statement_pulse.h"
#include "reports/stock_list.h"
#include "reports/stock_sums.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

const QString kStock = u"kc_name_all"_s;

}  // namespace

frames::ReportDescriptor Tkc_name_allForm::reportDescriptor() {
    frames::ReportDescriptor d;
    frames::QueryDescriptor& q = d.query;
    q.objectName = u"kc_name_allForm"_s;
    q.caption = u"库存校验"_s;
    q.resultTable = kStock;
    // The result table holds stored data here, and this setting is what tells the frame so;
    // kc_name_all must never be treated as a table to be cleared between queries.
    q.resultStored = true;
    q.errorTable = kStock + u".db"_s;
    q.period = frames::QueryPeriod::None;
    q.captionSuffix = false;
    q.plainFigures = true;
    q.columns = {{u"code1"_s, u"商品代码"_s, {}, {}, 14}, {u"wz_name"_s, u"商品名称"_s, {}, {}, 16},
                 {u"wz_type"_s, u"商品规格"_s, {}, {}, 14}, {u"wz_unit"_s, u"计量单位"_s, {}, {}, 6},
                 {u"num"_s, u"库存量"_s, {}, {}, 10},       {u"store"_s, u"仓库"_s, {}, {}, 10}};
    d.progress = frames::ReportProgress{u"tjLabel"_s, u"ProgressBar1"_s, 7, u"正在统计，请稍候..."_s, u"统计完成"_s};
    d.fileColumns = {{u"商品代码"_s, u"code1"_s}, {u"商品名称"_s, u"wz_name"_s}, {u"商品规格"_s, u"wz_type"_s},
                     {u"计量单位"_s, u"wz_unit"_s}, {u"仓库"_s, u"store"_s},      {u"库存量"_s, u"num"_s}};
    d.exportButton = u"out_dateBitBtn"_s;
    return d;
}

Tkc_name_allForm::Tkc_name_allForm(QWidget* parent) : frames::ReportForm(reportDescriptor(), parent) {
    findBitBtn->setText(u"运行"_s);
    // Nothing to print, and no status line.
    printBitBtn->hide();
    signer->hide();
    operatorLabel->hide();
    auto* WaitPanel = new QLabel(this);  // the waiting picture, never shown
    WaitPanel->setObjectName(u"WaitPanel"_s);
    WaitPanel->hide();
}

Tkc_name_allForm::~Tkc_name_allForm() = default;

void Tkc_name_allForm::registerLauncher() {
    launchers::registerForm(kStock, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tkc_name_allForm>(parent);
    });
}

// Only the progress display is reset; opening the form starts no rebuild.
void Tkc_name_allForm::FormActivate() {
    progressStopped();
    frames::ReportForm::FormActivate();  // the running stock shown unchanged: only "运行" changes it
}

// The entry right is tested first, so an operator without it gets the refusal before the frame's
// own checks are made.
bool Tkc_name_allForm::searchAllowed() {
    // Rewriting the stock is entering data: the right to look is not enough.
    if (!launchers::holdsEntryRight(launchers::currentOperator(), kStock)) {
        ui::Dialogs::current().inform(u"对不起,你无权使用"_s);
        return false;
    }
    return frames::ReportForm::searchAllowed();
}

int Tkc_name_allForm::fill(const frames::QuerySelection&) {
    DBGrid1->setUpdatesEnabled(false);
    // With any opening balance nothing is changed, and the run does not finish.
    if (reports::openingBalancesPresent()) return -1;
    db::Database* database = resultDatabase();
    QString error;
    // Starting at -1 sends a missing database down the same failure path as a rebuild that went
    // wrong.
    qint64 rebuilt = -1;
    if (database) {
        // One statement does the work: the progress is kept alive from inside it.
        ui::ProgressTask progress(u"正在校验库存，请稍候…"_s);
        ui::PulseDuringStatements pulses(database->handle(), progress);
        rebuilt = reports::rebuildRunningStock(*database, &error);
    }
    if (rebuilt < 0) {
        ui::Dialogs::current().inform(u"数据库出错，恢复原来数据库"_s);
        grobalsForm->error_db(kStock + u".db"_s);
        return -1;
    }
    // Returns the rows now in the table, as the grid shows them, and not the number the rebuild
    // reported.
    return resultCount();
}

// Switches on the repainting that fill turned off, so these two overrides have to be changed
// together.
void Tkc_name_allForm::filled(int copied) {
    Q_UNUSED(copied);
    DBGrid1->setUpdatesEnabled(true);
}
