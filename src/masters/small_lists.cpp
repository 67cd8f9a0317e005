/*
 * Describes five short lists to the shared grid form, which works from the descriptor it is given.
 * The currency list adds steps of its own: a box refilled from the table whenever it is entered,
 * and a walk at storing that marks the default currency. Each descriptor takes the address of a
 * table object inside dm1, so dm1 must be set before a form is constructed.
 */
#include "small_lists.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// `title` is used twice, as the heading of the single column and as the format's second value; for
// regions that is "地区" over the field region.
frames::csv::Format oneColumnFile(const QString& title, const QString& field) {
    frames::csv::Format f{{{title, field}}, title};
    f.wholeLines = true;
    return f;
}

}  // namespace

frames::GridListDescriptor TregionForm::descriptor() {
    return {.instanceName = u"regionForm"_s,
            .caption = u"地区 "_s,
            .captionWithSoftwareName = true,
            .table = u"region"_s,
            .tableObject = &dm1->regionTable,
            .rightsKey = u"region"_s,
            .columns = {{u"region"_s, u"地区"_s}},
            .navigator = true,
            .helpButton = true,
            .file = oneColumnFile(u"地区"_s, u"region"_s)};
}

TregionForm::TregionForm(QWidget* parent) : frames::GridListForm(descriptor(), parent) {}

frames::GridListDescriptor TrmbForm::descriptor() {
    // The rate is the one column listed as a number, with the message for a wrong entry. yes1
    // holds the "是" or "否" that storing() writes.
    return {.instanceName = u"rmbForm"_s,
            .caption = u"币种汇率"_s,
            .table = u"rmb"_s,
            .tableObject = &dm1->rmbTable,
            .rightsKey = u"rmb"_s,
            .columns = {{u"name1"_s, u"币种"_s}, {u"rate1"_s, u"汇率"_s}, {u"sign"_s, u"货币符号"_s},
                        {u"yes1"_s, u"是否默认货币"_s}},
            .storeCaption = u"存盘"_s,
            .numberColumns = {{u"rate1"_s, u"请输入正确的汇率"_s}}};
}

TrmbForm::TrmbForm(QWidget* parent) : frames::GridListForm(descriptor(), parent) {
    rmbBox_ = new QComboBox(this);
    rmbBox_->setObjectName(u"rmbBox"_s);
    rmbBox_->setEditable(true);
    // Typed text stays in the edit line and is not added to the list, which so holds names from
    // the table only.
    rmbBox_->setInsertPolicy(QComboBox::NoInsert);
    rmbBox_->setMinimumWidth(120);
    memberRow()->addWidget(ui::makeCaption(this, u"默认货币"_s, rmbBox_));
    memberRow()->addWidget(rmbBox_);
    memberRow()->addStretch(1);
    // Filling waits for each entry, so the list follows currencies stored or deleted since the
    // last one.
    pickbox::onEntered(rmbBox_, [this] { rmbBoxEnter(); });
}

void TrmbForm::rmbBoxEnter() {
    db::Database* database = listTable().database();
    if (!database) return;
    db::Query q(*database, u"select name1 from rmb order by rowid"_s);
    if (!q.exec()) {
        grobalsForm->error_db(u"rmb"_s);
        return;
    }
    QStringList names;
    // After exec() the query already stands on the first row, so the loop tests eof() first and
    // calls next() only after reading; an empty table gives an empty list.
    for (bool more = !q.eof(); more; more = q.next()) names << q.value(0).asString();
    pickbox::setItems(rmbBox_, names);
}

void TrmbForm::storing() {
    const QString chosen = rmbBox_->currentText();
    db::Database* database = listTable().database();
    // An empty box means no choice: the marks already stored stay as they are.
    if (chosen.isEmpty() || !database) return;
    // By position, so a row that cannot be written is passed and the walk still ends.
    std::vector<qint64> rowids;
    {
        // The rowids are collected first, and the block ends this query before the updates of the
        // same table begin.
        db::Query q(*database, u"select rowid from rmb order by rowid"_s);
        if (!q.exec()) {
            grobalsForm->error_db(u"rmb"_s);
            return;
        }
        for (bool more = !q.eof(); more; more = q.next()) rowids.push_back(q.value(0).asInteger());
    }
    db::Transaction walk(*database);
    // With "B" in the box, rows A, B and C get "否", "是" and "否". Two rows of the same name are
    // both marked, and a text that matches no name puts every row at "否".
    db::Query mark(*database, u"update rmb set yes1 = case when name1 = :n then '是' else '否' end where rowid = :r"_s);
    for (qint64 rowid : rowids) {
        mark.bind(u"n"_s, chosen);
        mark.bind(u"r"_s, rowid);
        // A failed row is reported and keeps its old mark while the walk goes on to the next.
        if (!mark.exec()) ui::Dialogs::current().inform(mark.errorText());
    }
    if (!walk.commit()) ui::Dialogs::current().inform(database->sqliteError());
}

frames::GridListDescriptor TsfkForm::descriptor() {
    return {.instanceName = u"sfkForm"_s,
            .caption = u"收付款方式"_s,
            .table = u"sfk"_s,
            .tableObject = &dm1->sfkTable,
            .rightsKey = u"sfk"_s,
            .columns = {{u"sfk_name"_s, u"名称"_s}, {u"bank_name"_s, u"资金方式"_s}, {u"bank_code"_s, u"资金账号"_s},
                        {u"beizhu"_s, u"备注"_s}},
            .storeCaption = u"存盘"_s,
            .confirmDelete = false};
}

TsfkForm::TsfkForm(QWidget* parent) : frames::GridListForm(descriptor(), parent) {}

frames::GridListDescriptor TbaseForm::descriptor() {
    // Unrelated lists share the rows of one table, so a row is not one record: deleting empties
    // the shown columns and must not drop the row, which also carries the lists out of sight.
    return {.instanceName = u"baseForm"_s,
            .caption = u"选择项目"_s,
            .captionWithSoftwareName = true,
            .table = u"base"_s,
            .tableObject = &dm1->baseTable,
            .rightsKey = u"base"_s,
            .columns = {{u"experience"_s, u"学历"_s}, {u"dutycall"_s, u"职称"_s}, {u"area"_s, u"区域"_s},
                        {u"fp_type"_s, u"发票类型"_s}, {u"fk_type"_s, u"付款类型"_s}},
            .deleteClearsShownColumns = true};
}

TbaseForm::TbaseForm(QWidget* parent) : frames::GridListForm(descriptor(), parent) {}

frames::GridListDescriptor TunitsForm::descriptor() {
    return {.instanceName = u"unitsForm"_s,
            .caption = u"计量单位"_s,
            .table = u"units"_s,
            .tableObject = &dm1->unitsTable,
            .rightsKey = u"units"_s,
            .columns = {{u"units"_s, u"计量单位"_s}},
            .navigator = true,
            .helpButton = true,
            .confirmDelete = false,
            .file = oneColumnFile(u"计量单位"_s, u"units"_s)};
}

TunitsForm::TunitsForm(QWidget* parent) : frames::GridListForm(descriptor(), parent) {}
