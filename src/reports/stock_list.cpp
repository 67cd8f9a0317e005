#include "reports/stock_list.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"
#include "frames/csv.h"
#include "frames/document_entry.h"
#include "platform/db/engine.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

const QString kVaxol = u"vaxol"_s;
const QString kVaxolTemp = u"vaxol_temp"_s;
const QString kProgressText = u"正在统计，请稍候..."_s;
constexpr int kProgressSteps = 7;

db::Database* aliasDatabase(const QString& alias) { return db::Engine::instance().database(alias); }

// Figures shown in the shortest decimal form; everything else as the table gives it.
class ReportModel : public ui::TableModel {
public:
    using ui::TableModel::TableModel;
    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant v = ui::TableModel::data(index, Qt::EditRole);
        if (role == Qt::DisplayRole && v.typeId() == QMetaType::Double) return figureText(v.toDouble());
        if (role == Qt::TextAlignmentRole && v.typeId() == QMetaType::Double)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return ui::TableModel::data(index, role);
    }
};

}  // namespace

QString figureText(double value) { return report::plainText(value); }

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
    if (!request.keyword.isEmpty()) {
        // instr, not like: the keyword is a plain text; upper() folds a to z only, as the keyword is folded.
        where << u"((instr(upper(s.code1), :key)>0) or (instr(upper(coalesce(w.name, '')), :key)>0)"
                 u" or (instr(upper(coalesce(w.shape, '')), :key)>0))"_s;
        s.bound << qMakePair(u"key"_s, QVariant(TgrobalsForm::toUpperAscii(request.keyword)));
    }
    if (!where.isEmpty()) from += u" where "_s + where.join(u" and "_s);
    // The columns as expressions (the copy may wrap each in its width function, so no alias here), and the
    // order by the one whose name the report's fixed sort table gives; summed rows keep the goods-code order.
    const QString expressions[] = {u"s.code1"_s, u"w.name"_s,  u"w.shape"_s,
                                   u"w.units"_s, summed ? u":whole"_s : u"s.store"_s, u"s.num"_s};
    QString order = expressions[0];
    for (size_t i = 0; i < kStockColumns.size(); ++i) {
        s.columns << expressions[i];
        if (!summed && kStockColumns[i] == request.orderBy) order = expressions[i];
    }
    if (summed) {
        s.bound << qMakePair(u"whole"_s, QVariant(kEveryWarehouseStore));
        s.rest = from + u" order by s.code1"_s;
    } else {
        s.rest = from + u" order by %1, s.code1, s.store"_s.arg(order);
    }
    return s;
}

StockListForm::StockListForm(StockListDescriptor descriptor, QWidget* parent)
    : ui::Form(parent), desc_(std::move(descriptor)) {
    setObjectName(desc_.objectName);
    setWindowTitle(desc_.caption);
    report_.setDatabase(aliasDatabase(kVaxolTemp));
    report_.setTableName(desc_.reportTable);
    ckTable_.setDatabase(aliasDatabase(kVaxol));
    ckTable_.setTableName(u"ck"_s);
    buildForm();
}

StockListForm::~StockListForm() = default;

void StockListForm::buildForm() {
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    auto label = [this](const QString& text) { return new QLabel(text, this); };
    storeBox = new QComboBox(this);
    storeBox->setObjectName(u"storeBox"_s);
    storeBox->setMinimumContentsLength(12);
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(u"nameEdit"_s);
    sortComboBox = new QComboBox(this);
    sortComboBox->setObjectName(u"sortComboBox"_s);
    sortComboBox->setMinimumContentsLength(10);
    boxes->addWidget(label(u"仓库名"_s), 0, 0);
    boxes->addWidget(storeBox, 0, 1);
    boxes->addWidget(label(u"查询商品"_s), 0, 2);
    boxes->addWidget(nameEdit, 0, 3);
    boxes->addWidget(label(u"排序方式"_s), 0, 4);
    boxes->addWidget(sortComboBox, 0, 5);
    layout->addLayout(boxes);
    pickbox::onEntered(storeBox, [this] { storeBoxEnter(); });
    pickbox::onEntered(sortComboBox, [this] { sortComboBoxEnter(); });

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    model_ = std::make_unique<ReportModel>(report_);
    std::vector<ui::GridColumn> columns;
    for (const ReportColumn& c : desc_.columns) columns.push_back({c.field, c.title, c.displayWidth, true});
    model_->setColumns(std::move(columns));
    model_->setReadOnly(true);
    DBGrid1->setModel(model_.get());
    const int charWidth = DBGrid1->fontMetrics().horizontalAdvance(u'0');
    for (size_t i = 0; i < desc_.columns.size(); ++i)
        if (desc_.columns[i].displayWidth > 0)
            DBGrid1->setColumnWidth(int(i), (desc_.columns[i].displayWidth + 2) * charWidth);
    layout->addWidget(DBGrid1, 1);

    auto* progress = new QHBoxLayout;
    tjLabel = new QLabel(this);
    tjLabel->setObjectName(u"tjLabel"_s);
    tjLabel->setMinimumWidth(tjLabel->fontMetrics().horizontalAdvance(kProgressText) + 8);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setRange(0, kProgressSteps);
    ProgressBar1->setValue(0);
    WaitPanel = new QLabel(this);
    WaitPanel->setObjectName(u"WaitPanel"_s);
    WaitPanel->hide();
    progress->addWidget(tjLabel);
    progress->addWidget(ProgressBar1, 1);
    progress->addWidget(WaitPanel);
    layout->addLayout(progress);

    auto* buttons = new QHBoxLayout;
    struct Button {
        const char* name;
        QString caption;
        void (StockListForm::*handler)();
    };
    const Button row[] = {
        {"findBitBtn", u"查询"_s, &StockListForm::findBitBtnClick},
        {"printBitBtn", u"打印"_s, &StockListForm::printBitBtnClick},
        {"out_dataBitBtn", u"导出数据"_s, &StockListForm::out_dataBitBtnClick},
        {"quitBitBtn", u"退出"_s, &StockListForm::quitBitBtnClick},
    };
    buttons->addStretch();
    for (const Button& b : row) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(QLatin1String(b.name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.handler);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    auto* status = new QHBoxLayout;
    signer = new QLabel(this);
    signer->setObjectName(u"signer"_s);
    operatorLabel_ = new QLabel(this);
    operatorLabel_->setObjectName(u"operator"_s);
    status->addWidget(signer);
    status->addStretch();
    status->addWidget(operatorLabel_);
    layout->addLayout(status);
    resize(760, 520);
}

QString StockListForm::warehouseText() const { return storeBox->currentText(); }

bool StockListForm::clearReport() {
    if (!report_.database()) return false;
    const bool ok = grobalsForm->db_clear(report_, desc_.reportTable);
    if (!report_.open()) return false;
    return ok;
}

bool StockListForm::openingBalancesPresent() {
    db::Database* database = aliasDatabase(kVaxol);
    if (!database) return false;
    db::Query q(*database, u"select 1 from kc_lastnum limit 1"_s);
    if (!q.exec()) {
        grobalsForm->error_db(u"kc_lastnum.db"_s);
        return true;  // unreadable: nothing is computed
    }
    return !q.eof();
}

void StockListForm::showReport() {
    report_.close();
    if (!report_.open()) grobalsForm->error_db(desc_.reportTable + u".db"_s);
    model_->reload();
}

void StockListForm::FormActivate() {
    WaitPanel->hide();
    if (dm1) {
        dm1->kc_lastnumTable.close();
        if (!dm1->kc_lastnumTable.open()) grobalsForm->error_db(u"kc_lastnum.db"_s);
    }
    if (!clearReport()) grobalsForm->error_db(desc_.reportTable + u".db"_s);
    showReport();
    signer->setText(u"软件设计："_s + TgrobalsForm::get_print_label1());
    operatorLabel_->setText(u"操作员："_s + grobalsForm->get_Operator());
}

void StockListForm::storeBoxEnter() {
    QStringList items{kEveryWarehouseSummed, kEveryWarehouseRows};
    QStringList stores;
    if (grobalsForm->select11(ckTable_, u"storename"_s, QString(), stores)) items << stores;
    const QSignalBlocker quiet(storeBox);
    storeBox->clear();
    storeBox->addItems(items);
    storeBox->setCurrentIndex(-1);
}

void StockListForm::sortComboBoxEnter() {
    const QSignalBlocker quiet(sortComboBox);
    sortComboBox->clear();
    for (const SortChoice& c : desc_.sortChoices) sortComboBox->addItem(c.caption);
    sortComboBox->setCurrentIndex(-1);
}

void StockListForm::progressDone(const QString& text) {
    tjLabel->setText(text);
    WaitPanel->hide();
}

void StockListForm::tj() {
    tjLabel->setText(kProgressText);
    ProgressBar1->setValue(0);
    const frames::OneAction action(report_.database());
    if (!clearReport()) {
        progressDone(QString());
        return;
    }
    ProgressBar1->setValue(ProgressBar1->value() + 2);
    // The order column is the sort table's, chosen by position; the box's text never reaches a statement.
    const int sort = sortComboBox->currentIndex();
    const bool sortChosen = sort >= 0 && sort < int(desc_.sortChoices.size()) &&
                            sortComboBox->currentText() == desc_.sortChoices[size_t(sort)].caption;
    if (!openingBalancesPresent()) {
        const QString warehouse = storeBox->currentText();
        if (warehouse.isEmpty()) {
            ui::Dialogs::current().inform(u"仓库名不能为空"_s);
            showReport();
            progressDone(QString());
            return;
        }
        if (!sortChosen) {
            ui::Dialogs::current().inform(u"请选择排序方式"_s);
            showReport();
            progressDone(QString());
            return;
        }
        StockRequest request;
        request.scope = warehouse == kEveryWarehouseSummed ? StockScope::EveryWarehouseSummed
                        : warehouse == kEveryWarehouseRows ? StockScope::EveryWarehouseRows
                                                           : StockScope::OneWarehouse;
        request.warehouse = warehouse;
        request.keyword = nameEdit->text();
        request.orderBy = desc_.sortChoices[size_t(sort)].column;
        if (!fill(request)) {
            // No half list is shown as a finished one.
            if (!clearReport()) grobalsForm->error_db(desc_.reportTable + u".db"_s);
            showReport();
            progressDone(QString());
            return;
        }
    }
    showReport();
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    progressDone(u"统计完成"_s);
}

void StockListForm::out_dataBitBtnClick() {
    if (model_->rowCount() == 0 || !report_.database()) return;
    frames::csv::Format format;
    for (const ReportColumn& c : desc_.fileColumns) format.columns.push_back({c.title, c.field});
    QList<QStringList> rows;
    db::Query q(*report_.database(), u"select %1 from %2 order by rowid"_s.arg(format.fields().join(u','), desc_.reportTable));
    if (!q.exec()) {
        grobalsForm->error_db(desc_.reportTable + u".db"_s);
        return;
    }
    for (bool row = !q.eof(); row; row = q.next()) {
        QStringList values;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const db::Value v = q.value(i);
            values << (v.type() == db::FieldType::Float || v.type() == db::FieldType::Money ? (v.isNull() ? QString() : figureText(v.asFloat()))
                                                                                             : v.asString());
        }
        rows << values;
    }
    if (!q.errorText().isEmpty()) {  // no file of half the rows
        grobalsForm->error_db(desc_.reportTable + u".db"_s);
        return;
    }
    // The side files live in the current directory: it is made current again whatever the dialog did.
    const QString here = QDir::currentPath();
    frames::csv::exportRows(format, rows);  // a file that cannot be written is told to the operator
    QDir::setCurrent(here);
}

void StockListForm::printBitBtnClick() { print(); }

void StockListForm::quitBitBtnClick() { close(); }

void StockListForm::FormClose() {
    if (!clearReport()) grobalsForm->error_db(desc_.reportTable + u".db"_s);
    model_->reload();
}

void StockListForm::done(int result) {
    FormClose();
    ui::Form::done(result);
}

}  // namespace reports
