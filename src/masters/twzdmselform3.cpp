#include "twzdmselform3.h"

#include "twzdm_addform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"
#include "platform/db/query.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/input_methods.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TwzdmselForm3* wzdmselForm3 = nullptr;

namespace {
const QString kTick = u"√"_s;
const QString kListColumns = u"select code,name,shape,units from wzdm"_s;
enum Column { TickColumn, CodeColumn, NameColumn, ShapeColumn, UnitsColumn, StockColumn, ColumnCount };

void tell(const QString& text) { ui::Dialogs::current().inform(text); }

// A stock quantity in its shortest decimal form.
QString quantityText(double num) { return QString::number(num, 'g', 15); }
}  // namespace

TwzdmselForm3::TwzdmselForm3(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"wzdmselForm3"_s);
    setWindowTitle(u"选择商品"_s);

    findEdit = new QLineEdit(this);
    findEdit->setObjectName(u"findEdit"_s);
    ui::InputMethods::switchOn(findEdit);
    wzdmlBox = new QComboBox(this);
    wzdmlBox->setObjectName(u"wzdmlBox"_s);
    wzdmlBox->setEditable(true);
    wzdmlBox->setInsertPolicy(QComboBox::NoInsert);
    wzdmlBox->setMinimumWidth(180);
    ui::InputMethods::switchOff(wzdmlBox);
    pickbox::onEntered(wzdmlBox, [this] { wzdmlBoxEnter(); });

    wzdmGrid = new QTableWidget(PageRows, ColumnCount, this);
    wzdmGrid->setObjectName(u"wzdmGrid"_s);
    wzdmGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wzdmGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    wzdmGrid->verticalHeader()->setVisible(false);
    wzdmGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    wzdmGrid->verticalHeader()->setDefaultSectionSize(22);
    wzdmGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wzdmGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int widths[ColumnCount] = {30, 150, 220, 130, 60, 90};
    int gridWidth = 2 * wzdmGrid->frameWidth();
    for (int c = 0; c < ColumnCount; ++c) {
        wzdmGrid->setColumnWidth(c, widths[c]);
        gridWidth += widths[c];
    }
    wzdmGrid->horizontalHeader()->setStretchLastSection(true);
    wzdmGrid->setMinimumWidth(gridWidth);
    wzdmGrid->setFixedHeight(wzdmGrid->horizontalHeader()->sizeHint().height() + PageRows * 22 +
                             2 * wzdmGrid->frameWidth());

    page_alllabel = new QLabel(this);
    page_alllabel->setObjectName(u"page_alllabel"_s);
    page_nowlabel = new QLabel(this);
    page_nowlabel->setObjectName(u"page_nowlabel"_s);
    for (QLabel* label : {page_alllabel, page_nowlabel}) label->setMinimumWidth(60);

    priorSpeedButton = ui::makeButton(this, u"priorSpeedButton"_s, u"上一页"_s);
    nextBitBtn = ui::makeButton(this, u"nextBitBtn"_s, u"下一页"_s);
    addBitBtn = ui::makeButton(this, u"addBitBtn"_s, u"增加"_s);
    okBitBtn = ui::makeButton(this, u"okBitBtn"_s, u"确定"_s);
    cancelBitBtn = ui::makeButton(this, u"cancelBitBtn"_s, u"取消"_s);
    setCancelButton(cancelBitBtn);

    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::makeCaption(this, u"查找"_s, findEdit));
    filters->addWidget(findEdit, 1);
    filters->addSpacing(16);
    filters->addWidget(ui::makeCaption(this, u"商品类别"_s, wzdmlBox));
    filters->addWidget(wzdmlBox, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(page_alllabel);
    buttons->addWidget(page_nowlabel);
    buttons->addStretch();
    for (QPushButton* b : {priorSpeedButton, nextBitBtn, addBitBtn, okBitBtn, cancelBitBtn}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(filters);
    layout->addWidget(wzdmGrid);
    layout->addLayout(buttons);

    setTabOrder(findEdit, wzdmlBox);
    setTabOrder(wzdmlBox, wzdmGrid);
    setTabOrder(wzdmGrid, priorSpeedButton);
    setTabOrder(priorSpeedButton, nextBitBtn);
    setTabOrder(nextBitBtn, addBitBtn);
    setTabOrder(addBitBtn, okBitBtn);
    setTabOrder(okBitBtn, cancelBitBtn);

    connect(findEdit, &QLineEdit::textChanged, this, &TwzdmselForm3::findEditChange);
    connect(wzdmlBox, &QComboBox::activated, this, &TwzdmselForm3::wzdmlBoxClick);
    connect(wzdmGrid, &QTableWidget::cellClicked, this, &TwzdmselForm3::wzdmGridClick);
    connect(nextBitBtn, &QPushButton::clicked, this, &TwzdmselForm3::nextBitBtnClick);
    connect(priorSpeedButton, &QPushButton::clicked, this, &TwzdmselForm3::priorSpeedButtonClick);
    connect(okBitBtn, &QPushButton::clicked, this, &TwzdmselForm3::okBitBtnClick);
    connect(cancelBitBtn, &QPushButton::clicked, this, &TwzdmselForm3::cancelBitBtnClick);
    connect(addBitBtn, &QPushButton::clicked, this, &TwzdmselForm3::addBitBtnClick);

    wzdmgridCellsfirst();
}

int TwzdmselForm3::pageCount() const {
    const int n = int((list_.size() + PageRows - 1) / PageRows);
    return n < 1 ? 1 : n;
}

void TwzdmselForm3::activation() { FormActivate(); }

void TwzdmselForm3::FormActivate() {
    picked_.clear();
    if (dm1)
        for (db::Table* t : {&dm1->wzdmlTable, &dm1->wzdmTable, &dm1->userunitTable})
            if (!t->isActive() && !t->open()) tell(t->errorText());

    page_alllabel->clear();
    page_nowlabel->clear();
    {
        const QSignalBlocker quiet(wzdmlBox);
        wzdmlBox->clear();
        wzdmlBox->clearEditText();
    }
    // Adding goods is entry on the goods master, which needs its own right.
    addBitBtn->setEnabled(TWzdm_addform::entitled());

    QStringList titles = {QString(), u"商品代码"_s, u"商品名称"_s, u"规格"_s, u"单位"_s, u"库存数量"_s};
    wzdmGrid->setHorizontalHeaderLabels(titles);
    setList(kListColumns + u" order by code"_s);
    findEdit->setFocus();
}

void TwzdmselForm3::wzdmlBoxEnter() {
    if (dm1) pickbox::refill(wzdmlBox, dm1->wzdmlTable, u"name"_s);
}

void TwzdmselForm3::wzdmlBoxClick(int index) {
    if (index < 0) return;
    setList(kListColumns + u" where type=:id1 order by code"_s, {{u"id1"_s, wzdmlBox->itemText(index)}});
}

void TwzdmselForm3::findEditChange(const QString& text) {
    if (text.isEmpty()) return;
    const QString pattern = u"%"_s + GrobalsLookups::likeLiteral(GrobalsLookups::toUpperAscii(text)) + u"%"_s;
    QStringList tests;
    for (const char* field : {"code", "name", "type", "shape", "short", "txm_code"})
        tests << u"upper(%1) like :id1 escape '\\'"_s.arg(QLatin1String(field));
    setList(kListColumns + u" where "_s + tests.join(u" or "_s) + u" order by code"_s, {{u"id1"_s, pattern}});
}

void TwzdmselForm3::setList(const QString& sql, const Binds& binds) {
    list_.clear();
    if (db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr) {
        db::Query q(*database, sql);
        for (const auto& [name, value] : binds) q.bind(name, value);
        if (q.exec()) {
            for (; !q.eof(); q.next())
                list_.push_back({q.value(u"code"_s).asString(), q.value(u"name"_s).asString(),
                                 q.value(u"shape"_s).asString(), q.value(u"units"_s).asString()});
        }
        if (!q.errorText().isEmpty()) {
            list_.clear();
            tell(u"数据库出错,恢复原来数据库"_s);
            grobalsForm->error_db(u"wzdm"_s);
        }
    }
    showPage(1);
}

void TwzdmselForm3::showPage(int page) {
    page_ = page;
    wzdmgridCellsfirst();
    const size_t first = size_t(page - 1) * PageRows;
    if (first < list_.size()) {
        const QString store = stockWarehouse().value_or(QString());
        for (int row = 0; row < PageRows && first + size_t(row) < list_.size(); ++row)
            towzdmgridCells(row, list_[first + size_t(row)], store);
    }
    page_alllabel->setText(u"共%1页"_s.arg(pageCount()));
    page_nowlabel->setText(u"第%1页"_s.arg(page_));
}

void TwzdmselForm3::wzdmgridCellsfirst() {
    for (int row = 0; row < PageRows; ++row)
        for (int column = 0; column < ColumnCount; ++column) {
            QTableWidgetItem* item = wzdmGrid->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                if (column == TickColumn) item->setTextAlignment(Qt::AlignCenter);
                if (column == StockColumn) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                wzdmGrid->setItem(row, column, item);
            }
            item->setText(QString());
        }
}

void TwzdmselForm3::towzdmgridCells(int row, const Goods& goods, const QString& store) {
    wzdmGrid->item(row, CodeColumn)->setText(goods.code);
    wzdmGrid->item(row, NameColumn)->setText(goods.name);
    wzdmGrid->item(row, ShapeColumn)->setText(goods.shape);
    wzdmGrid->item(row, UnitsColumn)->setText(goods.units);
    wzdmGrid->item(row, StockColumn)->setText(seek11(goods.code, store));
}

std::optional<QString> TwzdmselForm3::stockWarehouse() {
    const QString file = QLatin1String(os::kCode1File);
    const os::SideFileLine read = os::readSideFileFirstLine(file);
    if (read.ok()) return read.line;
    if (read.status == os::SideFileStatus::Missing) {
        const os::Status made = os::writeSideFile(file, {});
        if (made) return QString();
        tell(made.error);
        return std::nullopt;
    }
    tell(read.error);
    return std::nullopt;
}

QString TwzdmselForm3::seek11(const QString& code, const QString& store) {
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    if (!database) return u"0"_s;
    db::Query q(*database, u"select * from kc_name_all where code1=:id1"_s);
    q.bind(u"id1"_s, code);
    QString shown = u"0"_s;
    if (q.exec()) {
        for (; !q.eof(); q.next()) {
            // With no warehouse named, the first stock row of the item stands for it.
            if (store.isEmpty() || q.value(u"store"_s).asString() == store) {
                shown = quantityText(q.value(u"num"_s).asFloat());
                break;
            }
        }
    }
    if (!q.errorText().isEmpty()) {
        tell(u"数据库出错,恢复原来数据库"_s);
        grobalsForm->error_db(u"kc_name_all"_s);
        return u"0"_s;
    }
    return shown;
}

void TwzdmselForm3::nextBitBtnClick() {
    if (list_.empty()) return tell(u"没有记录"_s);
    if (page_ >= pageCount()) return tell(u"这是最后一页"_s);
    showPage(page_ + 1);
}

void TwzdmselForm3::priorSpeedButtonClick() {
    if (list_.empty()) return tell(u"没有记录"_s);
    if (page_ <= 1) return tell(u"这是第一页"_s);
    showPage(page_ - 1);
}

void TwzdmselForm3::wzdmGridClick(int row, int /*column*/) {
    if (row < 0 || row >= PageRows) return;
    QTableWidgetItem* tick = wzdmGrid->item(row, TickColumn);
    tick->setText(tick->text() == kTick ? QString() : kTick);
}

void TwzdmselForm3::okBitBtnClick() {
    QStringList codes;
    for (int row = 0; row < PageRows; ++row) {
        const QString code = wzdmGrid->item(row, CodeColumn)->text();
        if (wzdmGrid->item(row, TickColumn)->text() == kTick && !code.isEmpty()) codes << code;
    }
    // Nothing ticked is no pick: "code.txt" keeps what it held, so a later "取消" still hands back nothing new.
    if (codes.isEmpty()) return tell(u"没有选择商品"_s);
    if (const os::Status written = os::writeSideFile(QLatin1String(os::kCodeFile), codes); !written)
        return tell(written.error);
    picked_ = codes;
    accept();
}

void TwzdmselForm3::cancelBitBtnClick() { reject(); }

void TwzdmselForm3::addBitBtnClick() {
    if (Wzdm_addform) Wzdm_addform->showModal();
    // The new item is picked by opening the dialog again.
    reject();
}
