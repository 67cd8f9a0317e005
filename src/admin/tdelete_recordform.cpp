/*
 * Shows the deletion log in a read-only grid bound to the shared delete_mxTable and opens its
 * print preview. Activation opens the table for the super user only; for others it stays closed,
 * which leaves the grid empty and makes printing refuse as well. The model does not follow the
 * table by itself here, so each open or close is followed by a reload.
 */
#include "admin/tdelete_recordform.h"

#include "frames/grid_navigator.h"
#include "admin/tdelete_recordprintform.h"
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/os/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/table_model.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Tdelete_recordForm::Tdelete_recordForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"delete_recordForm"_s);
    setWindowTitle(u"删除单据日志"_s);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    model_ = std::make_unique<ui::TableModel>(dm1->delete_mxTable);
    model_->setColumns({{u"date1"_s, u"日期"_s}, {u"time1"_s, u"时间"_s}, {u"function1"_s, u"单据名称"_s},
                        {u"code1"_s, u"单据号"_s}, {u"remarks"_s, u"删除原因"_s}});
    model_->setReadOnly(true);
    DBGrid1->setModel(model_.get());
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    printBitBtn = ui::makeButton(this, u"printBitBtn"_s, u"打印"_s);
    QuitBitBtn = ui::makeButton(this, u"QuitBitBtn"_s, u"退出"_s);
    setCancelButton(QuitBitBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(frames::makeGridNavigator(this, u"DBNavigator1"_s, DBGrid1));
    buttons->addStretch();
    buttons->addWidget(printBitBtn);
    buttons->addWidget(QuitBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(buttons);
    resize(720, 420);

    connect(printBitBtn, &QPushButton::clicked, this, &Tdelete_recordForm::printBitBtnClick);
    connect(QuitBitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where ui::TableModel is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
Tdelete_recordForm::~Tdelete_recordForm() = default;

void Tdelete_recordForm::FormActivate() {
    setWindowTitle(TgrobalsForm::withSoftwareName(windowTitle()));
    db::Table& log = dm1->delete_mxTable;
    // Closed before the operator is tested, so a refusal cannot leave rows from an earlier opening
    // on the screen.
    log.close();
    // Only the operator the log-in admitted counts, never a name written into a file or the settings row.
    if (launchers::currentOperator() != kSuperUserName) {
        model_->reload();
        ui::Dialogs::current().inform(u"你无权查看"_s);
        return;
    }
    if (!log.open()) grobalsForm->error_db(log.tableName());
    model_->reload();
}

void Tdelete_recordForm::printBitBtnClick() {
    db::Table& log = dm1->delete_mxTable;
    // A closed table is tested before isEmpty(), so an operator who was refused the log gets this
    // message too.
    if (!log.isActive() || log.isEmpty()) {
        ui::Dialogs::current().inform(u"没有记录，无法打印"_s);
        return;
    }
    Tdelete_recordprintForm print(os::Clock::now().date());
    if (print.ok()) print.preview(this);
}

// Accepting, rejecting and closing a visible dialog all end in done(), so the log is closed
// whichever way the form is left.
void Tdelete_recordForm::done(int result) {
    FormClose();
    ui::Form::done(result);
}

void Tdelete_recordForm::FormClose() {
    dm1->delete_mxTable.close();
    model_->reload();
}
