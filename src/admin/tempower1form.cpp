/*
 * Edits which functions each authorised employee may use, separately for entry and for query. A
 * fixed table of rights yields one check box per entry, kept in the same order, and that shared
 * order ties a box to its stored key. Activation rebuilds a temporary list with two rows per
 * employee; selecting a row loads its rights into the boxes, and saving replaces the stored rights
 * of that row's person and kind. A save is accepted only after the boxes were loaded completely.
 */
#include "admin/tempower1form.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/table_model.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These two texts are stored in the empowers column and compared in the queries, so changing one
// would cut off the rights already saved under it.
const QString kEntry = u"录入"_s;
const QString kQuery = u"查询"_s;

// A page text is both the grouping key and the tab's title: entries with the same text share a
// tab.
const QString kBase = u"基本资料"_s;
const QString kIn = u"进仓管理"_s;
const QString kShow = u"销售单"_s;
const QString kStock = u"仓库/资金管理"_s;
const QString kStats = u"统计管理"_s;
const QString kMaintenance = u"维护管理"_s;

// Each entry holds the key, the group, the page and the caption. The key is saved as menu2 and
// must be unique, since box() stops at the first match. Group and page are independent:
// "reshow_lsz" has the group "reshow" but sits on the page of "show". The array is static, so the
// returned span stays valid.
std::span<const RightsBox> boxTable() {
    static const RightsBox table[] = {
        {u"mycompany"_s, u"base"_s, kBase, u"本单位资料"_s},
        {u"department"_s, u"base"_s, kBase, u"部门资料"_s},
        {u"region"_s, u"base"_s, kBase, u"地区资料"_s},
        {u"ck"_s, u"base"_s, kBase, u"仓库资料"_s},
        {u"wzdml"_s, u"base"_s, kBase, u"商品代码类"_s},
        {u"wzdm"_s, u"base"_s, kBase, u"商品名称"_s},
        {u"gfdm"_s, u"base"_s, kBase, u"供应商资料"_s},
        {u"xfdm"_s, u"base"_s, kBase, u"客户资料"_s},
        {u"name"_s, u"base"_s, kBase, u"员工资料"_s},
        {u"sfk"_s, u"base"_s, kBase, u"收付款方式"_s},
        {u"rmb"_s, u"base"_s, kBase, u"币种汇率"_s},
        {u"base"_s, u"base"_s, kBase, u"项目选择"_s},
        {u"wzdm_com"_s, u"base"_s, kBase, u"商品组合"_s},
        {u"units"_s, u"base"_s, kBase, u"计量单位"_s},
        {u"bom"_s, u"base"_s, kBase, u"产品BOM表"_s},

        {u"buy1"_s, u"in"_s, kIn, u"采购订货单"_s},
        {u"buy1_cx"_s, u"in"_s, kIn, u"采购订货单查询"_s},
        {u"in"_s, u"in"_s, kIn, u"进仓单"_s},
        {u"in_cx"_s, u"in"_s, kIn, u"进仓单据查询"_s},
        {u"in_lsz"_s, u"in"_s, kIn, u"进货流水帐"_s},
        {u"out"_s, u"in"_s, kIn, u"领料单"_s},
        {u"out_cx"_s, u"in"_s, kIn, u"领料单据查询"_s},
        {u"turn"_s, u"in"_s, kIn, u"退料单"_s},
        {u"turn_cx"_s, u"in"_s, kIn, u"退料单据查询"_s},
        {u"bad"_s, u"in"_s, kIn, u"报废单"_s},
        {u"bad_cx"_s, u"in"_s, kIn, u"报废单据查询"_s},
        {u"chg"_s, u"in"_s, kIn, u"转仓单"_s},
        {u"chg_cx"_s, u"in"_s, kIn, u"转仓单据查询"_s},
        {u"loan"_s, u"in"_s, kIn, u"借出/归还"_s},
        {u"loan_cx"_s, u"in"_s, kIn, u"借出/归还单据查询"_s},
        {u"in_fk"_s, u"in"_s, kIn, u"进仓付款"_s},
        {u"in_fk_cx"_s, u"in"_s, kIn, u"进仓付款单据查询"_s},
        {u"togf"_s, u"in"_s, kIn, u"进仓退货退款"_s},
        {u"togf_cx"_s, u"in"_s, kIn, u"进仓退货退款单据查询"_s},
        {u"gfdm_price"_s, u"in"_s, kIn, u"进仓单价查询"_s},
        {u"buy1_lsz"_s, u"in"_s, kIn, u"采购订单流水帐"_s},

        {u"reshow"_s, u"show"_s, kShow, u"销售订单"_s},
        {u"reshow_cx"_s, u"show"_s, kShow, u"销售订单据查询"_s},
        {u"show"_s, u"show"_s, kShow, u"销售单"_s},
        {u"show_cx"_s, u"show"_s, kShow, u"销售单据查询"_s},
        {u"show_ls"_s, u"show"_s, kShow, u"超市零售"_s},
        {u"show_xk"_s, u"show"_s, kShow, u"现款销售"_s},
        {u"show_sk"_s, u"show"_s, kShow, u"销售收款"_s},
        {u"show_sk_cx"_s, u"show"_s, kShow, u"销售收款单据查询"_s},
        {u"toxf"_s, u"show"_s, kShow, u"销售退货退款"_s},
        {u"toxf_cx"_s, u"show"_s, kShow, u"销售退货退款单据查询"_s},
        {u"xfdm_price"_s, u"show"_s, kShow, u"销售单价查询"_s},
        {u"show_lsz"_s, u"show"_s, kShow, u"销售流水帐"_s},
        {u"reshow_lsz"_s, u"reshow"_s, kShow, u"销售订单流水帐"_s},

        {u"check"_s, u"ck_zj2"_s, kStock, u"库存盘点"_s},
        {u"check_cx"_s, u"ck_zj2"_s, kStock, u"库存盘点单据查询"_s},
        {u"kc_mx"_s, u"ck_zj2"_s, kStock, u"库存明细表"_s},
        {u"kc_name"_s, u"ck_zj2"_s, kStock, u"库存数量表"_s},
        {u"kc_money"_s, u"ck_zj2"_s, kStock, u"库存金额表"_s},
        {u"kc_alarm"_s, u"ck_zj2"_s, kStock, u"库存告警表"_s},
        {u"zj2_in"_s, u"ck_zj2"_s, kStock, u"其他收入输入"_s},
        {u"zj2_in_cx"_s, u"ck_zj2"_s, kStock, u"其他收入查询"_s},
        {u"zj2_out"_s, u"ck_zj2"_s, kStock, u"其他支出输入"_s},
        {u"zj2_out_cx"_s, u"ck_zj2"_s, kStock, u"其他支出查询"_s},

        {u"un_fk"_s, u"tj"_s, kStats, u"应付款汇总"_s},
        {u"un_sk"_s, u"tj"_s, kStats, u"应收款汇总"_s},
        {u"tj_in_year"_s, u"tj"_s, kStats, u"进仓年统计"_s},
        {u"tj_in_month"_s, u"tj"_s, kStats, u"进仓月统计"_s},
        {u"tj_in_day"_s, u"tj"_s, kStats, u"进仓日统计"_s},
        {u"tj_show_year"_s, u"tj"_s, kStats, u"销售年统计"_s},
        {u"tj_show_month"_s, u"tj"_s, kStats, u"销售月统计"_s},
        {u"tj_show_day"_s, u"tj"_s, kStats, u"销售日统计"_s},
        {u"tj_out_year"_s, u"tj"_s, kStats, u"领料年统计"_s},
        {u"tj_out_month"_s, u"tj"_s, kStats, u"领料月统计"_s},
        {u"tj_out_day"_s, u"tj"_s, kStats, u"领料日统计"_s},
        {u"out_lsz"_s, u"tj"_s, kStats, u"领料流水帐"_s},
        {u"tj_turn_year"_s, u"tj"_s, kStats, u"退料年统计"_s},
        {u"tj_turn_month"_s, u"tj"_s, kStats, u"退料月统计"_s},
        {u"tj_turn_day"_s, u"tj"_s, kStats, u"退料日统计"_s},
        {u"tj_turn_lsz"_s, u"tj"_s, kStats, u"领料流水帐"_s},
        {u"in_fk_mx"_s, u"tj"_s, kStats, u"应付款明细"_s},
        {u"show_sk_mx"_s, u"tj"_s, kStats, u"应收款明细"_s},
        {u"gfdm_total"_s, u"tj"_s, kStats, u"进货汇总"_s},
        {u"xfdm_total"_s, u"tj"_s, kStats, u"销售汇总"_s},
        {u"gfdm_mx"_s, u"tj"_s, kStats, u"供货明细表"_s},
        {u"margin_xf1"_s, u"tj"_s, kStats, u"客户销售明细表"_s},
        {u"margin_xf2"_s, u"tj"_s, kStats, u"毛利分析表"_s},
        {u"xfdm_mx"_s, u"tj"_s, kStats, u"客户请款明细表"_s},

        {u"backup"_s, u"Maintenance"_s, kMaintenance, u"数据备份"_s},
        {u"restore"_s, u"Maintenance"_s, kMaintenance, u"数据恢复"_s},
        {u"combime_database"_s, u"Maintenance"_s, kMaintenance, u"数据合并"_s},
        {u"delete_code"_s, u"Maintenance"_s, kMaintenance, u"系统维护工具"_s},
        {u"delete_record"_s, u"Maintenance"_s, kMaintenance, u"系统维护日志"_s},
        {u"kc_name_all"_s, u"Maintenance"_s, kMaintenance, u"库存校验"_s},
    };
    return table;
}

}  // namespace

std::span<const RightsBox> rightsBoxes() { return boxTable(); }

Tempower1Form::Tempower1Form(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"empower1Form"_s);
    setWindowTitle(u"操作员及授权维护"_s);
    // Without the temporary database the list stays unbound, but the form is still built; loading
    // and saving test for the database again.
    if (db::Database* database = TgrobalsForm::vaxolTemp()) {
        list_.setDatabase(database);
        list_.setTableName(u"empowers_temp"_s);
    }

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    model_ = std::make_unique<ui::TableModel>(list_);
    model_->setColumns({{u"code"_s, u"工号"_s}, {u"name"_s, u"姓名"_s}, {u"empowers"_s, u"权限"_s}});
    model_->setReadOnly(true);
    // The view gets its selection model from setModel, so the connection below has to come after
    // it.
    DBGrid1->setModel(model_.get());
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    DBGrid1->setMinimumWidth(280);
    // Whatever moves the current row (a click, the arrow keys, a page key) shows that row's rights, so that
    // "存盘" can only write the boxes of the row they were loaded for.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { dbtocheckbox(); });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    QHash<QString, QGridLayout*> pages;
    for (const RightsBox& right : rightsBoxes()) {
        // For a page not met before, the hash inserts a null pointer, and the new grid is stored
        // through this reference. The reference must not be kept past this pass, because a later
        // insertion may move the hash's entries.
        QGridLayout*& grid = pages[right.page];
        if (!grid) {
            auto* page = new QWidget(PageControl1);
            grid = new QGridLayout(page);
            grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            // Tabs appear in the order their pages first occur in the table; the hash is never
            // walked, so its order does not matter.
            PageControl1->addTab(page, right.page);
        }
        auto* box = new QCheckBox(right.caption, grid->parentWidget());
        box->setObjectName(right.key + u"CheckBox"_s);
        // Counted before the box is added, so it is the box's own index on the page. Boxes run
        // down 12 rows and then start a new column: index 11 goes to row 11, column 0, and index
        // 12 to row 0, column 1.
        const int at = grid->count();
        grid->addWidget(box, at % 12, at / 12);
        // One box is added for every entry, without skipping, so boxes_[i] belongs to
        // rightsBoxes()[i]. box() and okBitBtnClick both depend on this.
        boxes_.push_back(box);
    }

    allBitBtn = ui::makeButton(this, u"allBitBtn"_s, u"全部选中"_s);
    noallBitBtn = ui::makeButton(this, u"noallBitBtn"_s, u"全部不选中"_s);
    okBitBtn = ui::makeButton(this, u"okBitBtn"_s, u"存盘"_s);
    quitBitBtn = ui::makeButton(this, u"quitBitBtn"_s, u"退出"_s);
    setCancelButton(quitBitBtn);

    auto* top = new QHBoxLayout;
    top->addWidget(DBGrid1);
    top->addWidget(PageControl1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {allBitBtn, noallBitBtn, okBitBtn, quitBitBtn}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(u"注:全部选中是全部选项都选中,  全部不选中是全部选项都不选"_s, this));
    layout->addWidget(new QLabel(u"注:按<存盘>键才能保存权限设置"_s, this));
    layout->addLayout(buttons);
    resize(860, 480);

    connect(allBitBtn, &QPushButton::clicked, this, &Tempower1Form::allBitBtnClick);
    connect(noallBitBtn, &QPushButton::clicked, this, &Tempower1Form::noallBitBtnClick);
    connect(okBitBtn, &QPushButton::clicked, this, &Tempower1Form::okBitBtnClick);
    connect(quitBitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

Tempower1Form::~Tempower1Form() = default;

// Gives null for a key that the table does not hold; callers must test for it.
QCheckBox* Tempower1Form::box(const QString& key) const {
    const std::span<const RightsBox> all = rightsBoxes();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].key == key) return boxes_[i];
    return nullptr;
}

void Tempower1Form::FormActivate() {
    list_.close();
    if (!grobalsForm->db_clear(list_, u"empowers_temp"_s)) return;
    for (db::Table* table : {&dm1->nameTable, &dm1->userunitTable, &dm1->empowersTable}) {
        table->close();
        if (!table->open()) grobalsForm->error_db(table->tableName());
    }
    // The list is filled while it is still closed, so that the opening below finds the new rows.
    toempower_temp();
    if (!list_.open()) grobalsForm->error_db(list_.tableName());
    model_->reload();
    setAll(false);
    // Moving to the first row goes through the selection signal, which loads that row's rights.
    // With no rows nothing is selected, and the boxes stay clear.
    if (model_->rowCount() > 0) DBGrid1->setCurrentIndex(model_->index(0, 0));
}

void Tempower1Form::toempower_temp() {
    db::Database* database = TgrobalsForm::vaxol();
    db::Database* temp = TgrobalsForm::vaxolTemp();
    if (!database || !temp) return;
    // In the name table, empowers is a yes-or-no mark that decides who is listed; in empowers_temp
    // the column of the same name holds the kind of right.
    db::Query staff(*database, u"select code, name from name where empowers=:id1 order by rowid"_s);
    staff.bind(u"id1"_s, u"是"_s);
    if (!staff.exec()) {
        grobalsForm->error_db(u"name"_s);
        return;
    }
    // The whole list is one write.
    db::Transaction listing(*temp);
    // After exec() the query already stands on its first row, so eof() is asked first and next()
    // only after a row has been used.
    for (bool more = !staff.eof(); more; more = staff.next()) {
        // Each employee gets one row per kind, so three employees make six rows.
        for (const QString& kind : {kEntry, kQuery}) {
            db::Query add(*temp, u"insert into empowers_temp(code,name,empowers) values(:id1,:id2,:id3)"_s);
            add.bind(u"id1"_s, staff.value(0).variant()).bind(u"id2"_s, staff.value(1).variant()).bind(u"id3"_s, kind);
            // A row that cannot be listed is passed over; the next follows.
            (void)add.exec();
        }
    }
    // next() gives false both at the end and on an error, and only the error text tells them
    // apart. The rows read before an error are still committed and shown.
    if (!staff.errorText().isEmpty()) grobalsForm->error_db(u"name"_s);
    if (listing.isActive() && !listing.commit()) grobalsForm->error_db(u"empowers_temp"_s);
}

// Moves the table's cursor to the grid's current row before reading, so the values are those of
// the row on screen. With no valid row the result is empty, and callers must test ok first.
Tempower1Form::Current Tempower1Form::currentRow() {
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid() || !model_->moveCursorTo(at.row())) return {};
    return {true, list_.value(u"code"_s).asString(), list_.value(u"name"_s).asString(),
            list_.value(u"empowers"_s).asString()};
}

// Reaches the boxes of every tab, not only the visible one, and stores nothing.
void Tempower1Form::setAll(bool ticked) {
    for (QCheckBox* b : boxes_) b->setChecked(ticked);
}

void Tempower1Form::dbtocheckbox() {
    setAll(false);
    // Cleared before any early return and set again only at the very end, so ticks left over from
    // another row can never be saved under this one.
    boxesLoaded_ = false;
    const Current row = currentRow();
    // The rights are read from and saved to the temporary database's empowers table, while the
    // list of staff comes from vaxol().
    db::Database* database = TgrobalsForm::vaxolTemp();
    if (!row.ok || !database) return;
    db::Query rights(*database, u"select menu2 from empowers where (code=:id1) and (empowers=:id2)"_s);
    rights.bind(u"id1"_s, row.code).bind(u"id2"_s, row.kind);
    bool read = rights.exec();
    // A stored key without a box is passed over. As saving deletes all rows of the person and kind
    // and writes back only ticked boxes, such a key is gone after the next save.
    for (bool more = read && !rights.eof(); more; more = rights.next())
        if (QCheckBox* b = box(rights.value(0).asString())) b->setChecked(true);
    // An error in the middle of the rows also ends the loop, so a partial reading is counted as a
    // failed one.
    read = read && rights.errorText().isEmpty();
    if (!read) {
        // Removes the ticks already set from the rows read before the failure.
        setAll(false);
        ui::Dialogs::current().inform(u"数据重复,恢复原来数据库"_s);
        grobalsForm->error_db(u"empowers"_s);
        return;
    }
    boxesLoaded_ = true;
}

void Tempower1Form::allBitBtnClick() { setAll(true); }
void Tempower1Form::noallBitBtnClick() { setAll(false); }

void Tempower1Form::okBitBtnClick() {
    const Current row = currentRow();
    db::Database* database = TgrobalsForm::vaxolTemp();
    if (!row.ok || !database) return;
    // Boxes that could not be loaded are not that person's rights: saving them would wipe the stored ones.
    if (!boxesLoaded_) {
        grobalsForm->error_db(u"empowers"_s);
        return;
    }
    // The person's rights of that kind are replaced as a whole, or not at all.
    db::Transaction save(*database);
    // Without a transaction the delete below could not be taken back if an insert failed, so
    // nothing is started.
    if (!save.isActive()) {
        grobalsForm->error_db(u"empowers"_s);
        return;
    }
    // Limited to one kind: saving a person's "录入" row leaves the "查询" rights as they are.
    db::Query clear_db2(*database, u"delete from empowers where (code=:id1) and (empowers=:id2)"_s);
    clear_db2.bind(u"id1"_s, row.code).bind(u"id2"_s, row.kind);
    bool ok = clear_db2.exec();
    const std::span<const RightsBox> all = rightsBoxes();
    // The first failed statement ends the loop through ok. With no box ticked only the delete
    // takes effect, and the person has no rights of this kind left.
    for (size_t i = 0; ok && i < all.size(); ++i) {
        if (!boxes_[i]->isChecked()) continue;
        db::Query inserttoempower(*database, u"insert into empowers(code,name,menu1,menu2,empowers) "
                                             u"values(:id1,:id2,:id3,:id4,:id5)"_s);
        // The same index picks the box and its entry. Ticking "销售订单流水帐" stores menu1 "reshow" and
        // menu2 "reshow_lsz"; loading looks at menu2 alone.
        inserttoempower.bind(u"id1"_s, row.code).bind(u"id2"_s, row.name).bind(u"id3"_s, all[i].group);
        inserttoempower.bind(u"id4"_s, all[i].key).bind(u"id5"_s, row.kind);
        ok = inserttoempower.exec();
    }
    // The commit is tried only when every statement succeeded. A failed commit is rolled back as
    // well, so the earlier rights remain.
    if (!ok || !save.commit()) {
        save.rollback();
        grobalsForm->error_db(u"empowers"_s);
        return;
    }
    // Reopened after the commit, so that the shared table reads the rights just saved.
    dm1->empowersTable.close();
    if (!dm1->empowersTable.open()) grobalsForm->error_db(dm1->empowersTable.tableName());
}
