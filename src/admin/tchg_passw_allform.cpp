/*
 * Lets new passwords be typed for many staff members in a grid and stores them together.
 * Activation clears the scratch table and then loads codes and names into the model; typed text
 * reaches the model through setData and is shown as asterisks. Saving walks the model's rows,
 * hashes each typed text and updates the staff table inside one transaction. The typed text is
 * wiped after a successful commit and whenever the dialog finishes, while the dialog itself stays
 * open after a save.
 */
#include "admin/tchg_passw_allform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/password.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The view's delegate, the editable flag, setData and the change signal all rely on this index, so
// it must move together with the cases in data and the titles in headerData.
constexpr int kPasswordColumn = 2;

// The password cell is typed into masked.
class MaskedDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // An editor that is not a line edit is returned as it is, unmasked.
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setEchoMode(QLineEdit::Password);
        return editor;
    }
};

}  // namespace

void StaffPasswordModel::setRows(std::vector<Row> rows) {
    // The reset pair makes the view drop indexes into the old rows before it reads the new ones.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void StaffPasswordModel::clearTyped() {
    for (Row& row : rows_) row.typed.clear();
    // With no rows the last row would be -1 and the range invalid, so the signal is skipped.
    if (!rows_.empty()) emit dataChanged(index(0, kPasswordColumn), index(int(rows_.size()) - 1, kPasswordColumn));
}

// A table has no child rows, so a valid parent gives 0 here and in columnCount.
int StaffPasswordModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }
int StaffPasswordModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant StaffPasswordModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const Row& row = rows_[size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return row.code;
        case 1: return row.name;
        // One asterisk per character typed: three characters show as ***, and an untouched cell
        // stays blank.
        default: return QString(row.typed.size(), u'*');
        }
    }
    // The editor starts empty: a typed password is never shown again, not even to the one who typed it.
    if (role == Qt::EditRole && index.column() == kPasswordColumn) return QString();
    return {};
}

QVariant StaffPasswordModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    static const QString titles[] = {u"工号"_s, u"姓名"_s, u"密码"_s};
    return section >= 0 && section < 3 ? titles[section] : QVariant();
}

Qt::ItemFlags StaffPasswordModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == kPasswordColumn) f |= Qt::ItemIsEditable;
    return f;
}

bool StaffPasswordModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != kPasswordColumn) return false;
    // An empty value is accepted too. As the editor opens empty, committing it without typing
    // drops an earlier entry, and saving then skips that row.
    rows_[size_t(index.row())].typed = value.toString();
    emit dataChanged(index, index);
    return true;
}

Tchg_passw_allForm::Tchg_passw_allForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"chg_passw_allForm"_s);
    setWindowTitle(u"设置所有用户密码"_s);

    model_ = std::make_unique<StaffPasswordModel>();
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(model_.get());
    // The view does not take ownership of a delegate, so the grid is made its parent to have it
    // deleted along with the grid.
    DBGrid1->setItemDelegateForColumn(kPasswordColumn, new MaskedDelegate(DBGrid1));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    okBitBtn = ui::makeButton(this, u"okBitBtn"_s, u"确定"_s);
    quitBitBtn = ui::makeButton(this, u"quitBitBtn"_s, u"退出"_s);
    setCancelButton(quitBitBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBitBtn);
    buttons->addSpacing(20);
    buttons->addWidget(quitBitBtn);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(buttons);
    resize(420, 360);

    connect(okBitBtn, &QPushButton::clicked, this, &Tchg_passw_allForm::okBitBtnClick);
    connect(quitBitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

Tchg_passw_allForm::~Tchg_passw_allForm() = default;

// If the scratch table cannot be cleared, the staff list is not loaded and the grid stays as it
// was.
void Tchg_passw_allForm::FormActivate() {
    // The scratch table of earlier versions may still hold typed text: it goes, and is not used.
    if (!grobalsForm->db_clear(dm1->nametempTable, u"nametemp"_s)) return;
    nametotempall();
}

void Tchg_passw_allForm::nametotempall() {
    std::vector<StaffPasswordModel::Row> rows;
    if (db::Database* database = TgrobalsForm::vaxol()) {
        db::Query staff(*database, u"select code, name from name order by rowid"_s);
        const bool read = staff.exec();
        // The loop starts only after a successful exec with a row present. A failure in next()
        // also ends it, which is why the error text is looked at afterwards.
        for (bool more = read && !staff.eof(); more; more = staff.next())
            rows.push_back({staff.value(0).asString(), staff.value(1).asString(), {}});
        // A failure ends the list; the rows read so far stay listed.
        if (!read || !staff.errorText().isEmpty()) grobalsForm->error_db(u"name"_s);
    }
    // Reached on every path, so without a database the grid becomes empty. Replacing the rows also
    // discards whatever was typed before.
    model_->setRows(std::move(rows));
}

void Tchg_passw_allForm::okBitBtnClick() { nametemptoname(); }

void Tchg_passw_allForm::nametemptoname() {
    // One press stores every typed password or none: after a failure each stored password is as it was,
    // and the typed ones stay in the grid for the next press.
    db::Database* database = TgrobalsForm::vaxolTemp();  // the one `update2` writes through
    if (!database) {
        grobalsForm->error_db(u"name"_s);
        return;
    }
    // The transaction must be on the connection update2 writes through, or its updates would fall
    // outside it. The returns in the loop leave it uncommitted.
    db::Transaction save(*database);
    if (!save.isActive()) {
        grobalsForm->error_db(u"name"_s);
        return;
    }
    for (const StaffPasswordModel::Row& row : model_->rows()) {
        // Typed texts of "", "x" and "y" lead to two updates; the first person's stored password
        // is untouched.
        if (row.typed.isEmpty()) continue;
        const QString hashed = password::hash(row.typed);
        // An empty hash counts as a failure and ends the save, so it cannot be written over a
        // stored password.
        if (hashed.isEmpty()) {
            grobalsForm->error_db(u"name"_s);
            return;
        }
        // A refused update has been shown by the error step.
        if (!grobalsForm->update2(u"name"_s, u"secu"_s, hashed, u"code"_s, row.code)) return;
    }
    if (!save.commit()) {
        save.rollback();
        grobalsForm->error_db(u"name"_s);
        return;
    }
    // Wiped only after the commit, since a failed save needs the typed text for another try.
    model_->clearTyped();
}

// QDialog's accept and reject both end here, so the typed text is wiped whichever way the dialog
// finishes, before the base class closes it.
void Tchg_passw_allForm::done(int result) {
    model_->clearTyped();
    ui::Form::done(result);
}
