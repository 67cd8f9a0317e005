#include "reports/tkc_name_allform.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "frames/csv.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets.h"
#include "reports/stock_list.h"
#include "reports/stock_sums.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kStock = u"kc_name_all"_s;
constexpr int kSteps = 7;

}  // namespace

Tkc_name_allForm::Tkc_name_allForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"kc_name_allForm"_s);
    setWindowTitle(u"库存校验"_s);
    stock_.setDatabase(db::Engine::instance().database(u"vaxol"_s));
    stock_.setTableName(kStock);

    findBitBtn = ui::makeButton(this, u"findBitBtn"_s, u"运行"_s);
    out_dateBitBtn = ui::makeButton(this, u"out_dateBitBtn"_s, u"导出数据"_s);
    quitBitBtn = ui::makeButton(this, u"quitBitBtn"_s, u"退出"_s);
    for (QPushButton* b : {findBitBtn, out_dateBitBtn, quitBitBtn}) b->setAutoDefault(false);
    connect(findBitBtn, &QPushButton::clicked, this, &Tkc_name_allForm::findBitBtnClick);
    connect(out_dateBitBtn, &QPushButton::clicked, this, &Tkc_name_allForm::out_dataBitBtnClick);
    connect(quitBitBtn, &QPushButton::clicked, this, &Tkc_name_allForm::quitBitBtnClick);
    setCancelButton(quitBitBtn);
    tjLabel = new QLabel(this);
    tjLabel->setObjectName(u"tjLabel"_s);
    tjLabel->setMinimumWidth(tjLabel->fontMetrics().horizontalAdvance(u"正在统计，请稍候..."_s) + 8);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setRange(0, kSteps);
    ProgressBar1->setValue(0);
    WaitPanel = new QLabel(this);  // the waiting picture, never shown
    WaitPanel->setObjectName(u"WaitPanel"_s);
    WaitPanel->hide();

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    model_ = std::make_unique<ui::TableModel>(stock_);
    model_->setReadOnly(true);
    DBGrid1->setModel(model_.get());

    auto* top = new QVBoxLayout(this);
    auto* progress = new QHBoxLayout;
    progress->addWidget(tjLabel);
    progress->addWidget(ProgressBar1, 1);
    top->addLayout(progress);
    top->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(findBitBtn);
    buttons->addWidget(out_dateBitBtn);
    buttons->addWidget(quitBitBtn);
    buttons->addStretch(1);
    top->addLayout(buttons);
    resize(640, 480);
}

Tkc_name_allForm::~Tkc_name_allForm() = default;

void Tkc_name_allForm::registerLauncher() {
    launchers::registerForm(kStock, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tkc_name_allForm>(parent);
    });
}

void Tkc_name_allForm::showStock() {
    stock_.close();
    if (!stock_.open()) grobalsForm->error_db(kStock + u".db"_s);
    model_->reload();
}

void Tkc_name_allForm::FormActivate() {
    tjLabel->clear();
    WaitPanel->hide();
    rebuilt_ = false;
    showStock();  // unchanged: only "运行" changes it
}

void Tkc_name_allForm::findBitBtnClick() {
    // Rewriting the stock is entering data: the right to look is not enough.
    if (!launchers::holdsEntryRight(launchers::currentOperator(), kStock)) {
        ui::Dialogs::current().inform(u"对不起,你无权使用"_s);
        return;
    }
    tjLabel->setText(u"正在统计，请稍候..."_s);
    ProgressBar1->setValue(1);
    DBGrid1->setUpdatesEnabled(false);
    bool done = false;
    // With any opening balance nothing is changed.
    if (!reports::openingBalancesPresent()) {
        db::Database* database = db::Engine::instance().database(u"vaxol"_s);
        stock_.close();  // no read stays open on the rows about to be replaced
        QString error;
        if (database && reports::rebuildRunningStock(*database, &error) >= 0) {
            done = true;
        } else {
            ui::Dialogs::current().inform(u"数据库出错，恢复原来数据库"_s);
            grobalsForm->error_db(kStock + u".db"_s);
        }
    }
    showStock();
    DBGrid1->setUpdatesEnabled(true);
    rebuilt_ = done;
    // Only a run that rebuilt the stock says it finished.
    if (done) {
        ProgressBar1->setValue(kSteps);
        tjLabel->setText(u"统计完成"_s);
    } else {
        ProgressBar1->setValue(0);
        tjLabel->clear();
    }
}

void Tkc_name_allForm::out_dataBitBtnClick() {
    db::Database* database = db::Engine::instance().database(u"vaxol"_s);
    if (!rebuilt_ || !database) return;
    db::Query q(*database, u"select code1, wz_name, wz_type, wz_unit, store, num from kc_name_all order by rowid"_s);
    if (!q.exec()) {
        grobalsForm->error_db(kStock + u".db"_s);
        return;
    }
    QList<QStringList> rows;
    for (bool row = !q.eof(); row; row = q.next())
        rows << QStringList{q.value(0).asString(), q.value(1).asString(), q.value(2).asString(),
                            q.value(3).asString(), q.value(4).asString(), reports::quantityText(q.value(5).asFloat())};
    if (q.failed()) {  // no file of half the rows
        grobalsForm->error_db(kStock + u".db"_s);
        return;
    }
    if (rows.isEmpty()) return;
    frames::csv::Format format;
    format.columns = {{u"商品代码"_s, u"code1"_s}, {u"商品名称"_s, u"wz_name"_s}, {u"商品规格"_s, u"wz_type"_s},
                      {u"计量单位"_s, u"wz_unit"_s}, {u"仓库"_s, u"store"_s},      {u"库存量"_s, u"num"_s}};
    // A file that cannot be written is told to the operator; the current directory stays the side files'.
    (void)frames::csv::exportRows(format, rows);
}
