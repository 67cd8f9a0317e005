#include "tgfdmselform.h"

#include "tgfdm_addform.h"

#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"
#include "platform/db/query.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TgfdmselForm* gfdmselForm = nullptr;

namespace {
const QString kCaption = u"供应商选择 "_s;
enum Column { CodeColumn, UnitnameColumn, ColumnCount };

void tell(const QString& text) { ui::Dialogs::current().inform(text); }
}  // namespace

TgfdmselForm::TgfdmselForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"gfdmselForm"_s);
    setWindowTitle(kCaption);

    findEdit = new QLineEdit(this);
    findEdit->setObjectName(u"findEdit"_s);
    regionBox = new QComboBox(this);
    regionBox->setObjectName(u"regionBox"_s);
    regionBox->setEditable(true);
    regionBox->setInsertPolicy(QComboBox::NoInsert);
    pickbox::onEntered(regionBox, [this] { regionBoxEnter(); });

    gfdmGrid = new QTableWidget(0, ColumnCount, this);
    gfdmGrid->setObjectName(u"gfdmGrid"_s);
    gfdmGrid->setHorizontalHeaderLabels({u"供方代码"_s, u"供货单位"_s});
    gfdmGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gfdmGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    gfdmGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    gfdmGrid->verticalHeader()->setVisible(false);
    gfdmGrid->verticalHeader()->setDefaultSectionSize(22);
    gfdmGrid->setColumnWidth(CodeColumn, 110);
    gfdmGrid->horizontalHeader()->setStretchLastSection(true);
    gfdmGrid->setMinimumSize(440, 300);

    addBitBtn = ui::makeButton(this, u"addBitBtn"_s, u"增加"_s);
    okBitBtn = ui::makeButton(this, u"okBitBtn"_s, u"确定"_s);
    cancelBitBtn = ui::makeButton(this, u"cancelBitBtn"_s, u"取消"_s);
    setCancelButton(cancelBitBtn);

    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::makeCaption(this, u"查找"_s, findEdit));
    filters->addWidget(findEdit, 1);
    filters->addSpacing(12);
    filters->addWidget(ui::makeCaption(this, u"区域"_s, regionBox));
    filters->addWidget(regionBox, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {addBitBtn, okBitBtn, cancelBitBtn}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(filters);
    layout->addWidget(gfdmGrid, 1);
    layout->addLayout(buttons);

    setTabOrder(findEdit, regionBox);
    setTabOrder(regionBox, gfdmGrid);
    setTabOrder(gfdmGrid, addBitBtn);
    setTabOrder(addBitBtn, okBitBtn);
    setTabOrder(okBitBtn, cancelBitBtn);

    connect(findEdit, &QLineEdit::textChanged, this, &TgfdmselForm::findEditChange);
    connect(regionBox, &QComboBox::activated, this, &TgfdmselForm::regionBoxClick);
    connect(okBitBtn, &QPushButton::clicked, this, &TgfdmselForm::okBitBtnClick);
    connect(cancelBitBtn, &QPushButton::clicked, this, &TgfdmselForm::cancelBitBtnClick);
    connect(addBitBtn, &QPushButton::clicked, this, &TgfdmselForm::addBitBtnClick);
}

void TgfdmselForm::activation() { FormActivate(); }

void TgfdmselForm::FormActivate() {
    picked_.clear();
    imeGiven_ = false;
    setWindowTitle(GrobalsEnvironment::withSoftwareName(windowTitle()));
    if (db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
        database && regionTable_.database() != database) {
        regionTable_.setDatabase(database);
        regionTable_.setTableName(u"region"_s);
    }
    if (!regionTable_.isActive() && regionTable_.database() && !regionTable_.open()) tell(regionTable_.errorText());
    // Adding a supplier is entry on the supplier master, which needs its own right.
    addBitBtn->setEnabled(Tgfdm_addForm::entitled());
    sqlsel1();
}

void TgfdmselForm::sqlsel1() { setList(u"select * from gfdm order by rowid"_s); }

void TgfdmselForm::imefirst() {
    if (grobalsForm) grobalsForm->imefirst(findEdit);
}

void TgfdmselForm::findEditChange(const QString& text) {
    // Once a show: a missing choice is told once, not at every key.
    if (!imeGiven_) {
        imeGiven_ = true;
        imefirst();
    }
    if (text.isEmpty()) return;
    setList(u"select * from gfdm where (upper(code) like :id1 escape '\\') or (upper(unitname) like :id1 escape '\\') "
            u"order by rowid"_s,
            {{u"id1"_s, u"%"_s + GrobalsLookups::likeLiteral(GrobalsLookups::toUpperAscii(text)) + u"%"_s}});
}

void TgfdmselForm::regionBoxEnter() {
    if (regionTable_.database()) pickbox::refill(regionBox, regionTable_, u"region"_s);
}

void TgfdmselForm::regionBoxClick(int index) {
    if (index < 0) return;
    setList(u"select * from gfdm where gfdm.region=:id1 order by rowid"_s, {{u"id1"_s, regionBox->itemText(index)}});
}

void TgfdmselForm::setList(const QString& sql, const Binds& binds) {
    gfdmGrid->setRowCount(0);
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    if (database) {
        db::Query q(*database, sql);
        for (const auto& [name, value] : binds) q.bind(name, value);
        QList<QPair<QString, QString>> rows;
        if (q.exec())
            for (; !q.eof(); q.next()) rows.append({q.value(u"code"_s).asString(), q.value(u"unitname"_s).asString()});
        if (q.errorText().isEmpty()) {
            gfdmGrid->setRowCount(int(rows.size()));
            for (int r = 0; r < rows.size(); ++r) {
                gfdmGrid->setItem(r, CodeColumn, new QTableWidgetItem(rows[r].first));
                gfdmGrid->setItem(r, UnitnameColumn, new QTableWidgetItem(rows[r].second));
            }
        } else {
            tell(u"数据库出错,恢复原来数据库"_s);
            grobalsForm->error_db(u"gfdm"_s);
        }
    }
    if (gfdmGrid->rowCount() > 0) gfdmGrid->setCurrentCell(0, CodeColumn);
    // An empty list holds nothing to pick.
    okBitBtn->setEnabled(gfdmGrid->rowCount() > 0);
}

void TgfdmselForm::okBitBtnClick() {
    const int row = gfdmGrid->currentRow();
    if (row < 0 || row >= gfdmGrid->rowCount()) return;
    const QString code = gfdmGrid->item(row, CodeColumn)->text();
    // A row without a code names no supplier a caller could look up.
    if (code.isEmpty()) return;
    if (const os::Status written = os::writeSideFile(QLatin1String(os::kCodeFile), {code}); !written)
        return tell(written.error);
    picked_ = code;
    accept();
}

void TgfdmselForm::cancelBitBtnClick() { reject(); }

void TgfdmselForm::addBitBtnClick() {
    if (gfdm_addForm) gfdm_addForm->showModal();
    // The new supplier is picked by opening the dialog again.
    reject();
}
