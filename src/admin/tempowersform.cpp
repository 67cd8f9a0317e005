/*
 * Shows the shared staff table in a two-column grid where the super user picks or types whether
 * each person may log in. Edits pass through the delegate and the model into dm1->nameTable; the
 * save button then fills unanswered rows by a statement and rereads the table. dm1 must exist
 * before the form is made.
 */
#include "admin/tempowersform.h"

#include "frames/grid_navigator.h"
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"
#include "platform/ui/table_model.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The 是否授权 cell picks "是" or "否" and also takes typed text.
class PickListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The box has to be editable: setEditorData fills it with setEditText, which does nothing on a
    // fixed list, and a stored value outside the two choices must still show.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems({u"是"_s, u"否"_s});
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setEditText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }
};

}  // namespace

TEmpowersForm::TEmpowersForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"EmpowersForm"_s);
    setWindowTitle(u"授权"_s);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    model_ = std::make_unique<ui::TableModel>(dm1->nameTable);
    model_->setColumns({{u"name"_s, u"姓名"_s, 0, true}, {u"empowers"_s, u"是否授权"_s}});
    DBGrid1->setModel(model_.get());
    // Column 1 is the second entry of setColumns, empowers, so reordering the columns means
    // changing this index. A view does not own its delegate, hence the grid as parent.
    DBGrid1->setItemDelegateForColumn(1, new PickListDelegate(DBGrid1));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    okBitBtn = ui::makeButton(this, u"okBitBtn"_s, u"存盘"_s);
    setDefaultButton(okBitBtn);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(frames::makeGridNavigator(this, u"DBNavigator2"_s, DBGrid1));
    buttons->addStretch();
    buttons->addWidget(okBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addWidget(new QLabel(u"注:是否授权一栏表示该员工是否可以使用本软件"_s, this));
    layout->addLayout(buttons);
    resize(380, 400);

    connect(okBitBtn, &QPushButton::clicked, this, &TEmpowersForm::okBitBtnClick);
}

// Defined here because the header only forward-declares ui::TableModel, and unique_ptr needs the
// full type to delete it.
TEmpowersForm::~TEmpowersForm() = default;

void TEmpowersForm::FormActivate() {
    setWindowTitle(TgrobalsForm::withSoftwareName(windowTitle()));
    db::Table& staff = dm1->nameTable;
    if (!staff.isActive() && !staff.open()) grobalsForm->error_db(staff.tableName());
    model_->reload();
}

void TEmpowersForm::okBitBtnClick() {
    // A cell being edited is posted first.
    DBGrid1->setCurrentIndex(QModelIndex());
    if (!update_empowers()) return;
    db::Table& staff = dm1->nameTable;
    // The fill went to the database by statement, past this table object, so the table is reopened
    // to reread its rows before the model reloads.
    staff.close();
    if (!staff.open()) grobalsForm->error_db(staff.tableName());
    model_->reload();
    accept();
}

bool TEmpowersForm::update_empowers() {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return false;
    // ifnull lets one test catch both NULL and empty text, since NULL='' is never true in SQL:
    // rows holding 是, NULL and '' end as 是, 否 and 否.
    db::Query fill(*database, u"update name set empowers=:id1 where ifnull(empowers,'')=''"_s);
    fill.bind(u"id1"_s, u"否"_s);
    if (!fill.exec()) {
        grobalsForm->error_db(u"name"_s);
        return false;
    }
    return true;
}
