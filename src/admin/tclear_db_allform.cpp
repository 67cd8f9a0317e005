/*
 * Empties the master data and document tables once the super user has confirmed twice and given
 * the password. Activation asks the first question and shows the password panel only after a yes.
 * The button handler compares the two entries, checks them against the current `userunit` row in
 * `dm1`, and calls `clear_db_all`, which asks again and deletes in one transaction. Which tables
 * go is decided in `clearedTables`, partly from the document kinds, so a new kind joins through
 * its `clearing` settings.
 */
#include "admin/tclear_db_allform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/password.h"
#include "kind_rows/document_kinds.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;


namespace {

// Asked twice in the same words: before the password panel appears and again right before the
// deletion.
const QString kConfirmClear = u"确定要全部清空服务器数据库吗，一旦清空所有服务器，数据都清除，无法恢复"_s;

void tell(const QString& text) { ui::Dialogs::current().inform(text); }

// Closing first makes the table read its rows anew. A failed open is told and the caller carries
// on with the table closed.
void reopen(db::Table& table) {
    table.close();
    if (!table.open()) tell(table.errorText());
}

QLineEdit* passwordEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(u"lineedit-password-character: 42;"_s);  // "*"
    return edit;
}

}  // namespace

Tclear_db_allForm::Tclear_db_allForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"clear_db_allForm"_s);
    setWindowTitle(u"清空数据库"_s);

    nameLabel = new QLabel(this);
    nameLabel->setObjectName(u"nameLabel"_s);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    newpasswEdit = passwordEdit(Panel1, u"newpasswEdit"_s);
    newpasswEdit1 = passwordEdit(Panel1, u"newpasswEdit1"_s);
    // The confirm button belongs to `Panel1` and is hidden with it, while cancel belongs to the
    // form and stays reachable.
    yesBitBtn = ui::makeButton(Panel1, u"yesBitBtn"_s, u"确定"_s);
    cancelBitBtn = ui::makeButton(this, u"cancelBitBtn"_s, u"取消"_s);
    setCancelButton(cancelBitBtn);

    auto* panel = new QGridLayout(Panel1);
    panel->addWidget(ui::makeCaption(Panel1, u"密码"_s, newpasswEdit), 0, 0);
    panel->addWidget(newpasswEdit, 0, 1);
    panel->addWidget(ui::makeCaption(Panel1, u"确认密码"_s, newpasswEdit1), 1, 0);
    panel->addWidget(newpasswEdit1, 1, 1);
    panel->addWidget(yesBitBtn, 2, 1, Qt::AlignRight);

    auto* user = new QHBoxLayout;
    user->addWidget(new QLabel(u"用户名称："_s, this));
    user->addWidget(nameLabel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(user);
    layout->addWidget(Panel1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelBitBtn);
    layout->addLayout(buttons);

    // The form closes whatever the handler decided, so a wrong password also ends it.
    // `yesBitBtnClick` does not close anything when called on its own.
    connect(yesBitBtn, &QPushButton::clicked, this, [this] {
        yesBitBtnClick();
        accept();
    });
    connect(cancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

const QStringList& Tclear_db_allForm::clearedTables() {
    // The lambda runs on the first call; later calls return the same list.
    static const QStringList tables = [] {
        // The master data, then the kinds' tables as the kinds table says, then the open amounts and the
        // deletion log.
        QStringList t{u"wzdml"_s, u"wzdm"_s, u"gfdm"_s, u"xfdm"_s, u"department"_s, u"ck"_s, u"region"_s, u"name"_s};
        // A kind whose place is 0 or less is left out, and its tables stay unless another entry
        // names them.
        std::vector<const DocumentKind*> cleared;
        for (const DocumentKind& kind : documentKinds())
            if (kind.clearing.place > 0) cleared.push_back(&kind);
        // Kinds with the same place keep their order from the kinds table, because the sort is
        // stable.
        std::stable_sort(cleared.begin(), cleared.end(), [](const DocumentKind* a, const DocumentKind* b) {
            return a->clearing.place < b->clearing.place;
        });
        for (const DocumentKind* kind : cleared) {
            // Lines go before their header unless `headerFirst` swaps them; further tables follow
            // both. An empty name is skipped, and a table already listed keeps its first position.
            QStringList own{kind->linesTable, kind->headerTable};
            if (kind->clearing.headerFirst) own = {kind->headerTable, kind->linesTable};
            own += kind->clearing.furtherTables;
            for (const QString& table : own)  // kinds sharing tables empty them once
                if (!table.isEmpty() && !t.contains(table)) t << table;
        }
        t << u"un_fk"_s << u"un_sk"_s << u"delete_mx"_s;
        return t;
    }();
    return tables;
}

bool Tclear_db_allForm::clear_db_all() {
    if (!ui::Dialogs::current().confirm(kConfirmClear)) return false;
    QString error;
    db::Database* database = TgrobalsForm::vaxol(&error);
    if (!database) {
        tell(error);
        return false;
    }
    db::Transaction transaction(*database);
    QStringList failed;
    for (const QString& table : clearedTables()) {
        // A table name cannot be bound as a parameter, so it is joined to the text. The names come
        // from `clearedTables`, not from anything typed.
        db::Query q(*database, u"delete from "_s + table);
        // The loop does not stop at a failure, so the message can name each table that refused.
        if (!q.exec()) failed << u"%1: %2"_s.arg(table, q.errorText());
    }
    // A commit is tried only when no delete failed. A failed commit joins the same list, so both
    // cases share the rollback and the message below.
    if (failed.isEmpty() && !transaction.commit()) failed << database->lastError();
    if (!failed.isEmpty()) {
        transaction.rollback();
        tell(u"以下表未能清空,数据库没有清空,原有数据未改动:\n"_s + failed.join(u'\n'));
        return false;
    }
    tell(u"已经清空数据库"_s);
    return true;
}

void Tclear_db_allForm::FormActivate() {
    setWindowTitle(TgrobalsForm::withSoftwareName(u"清空数据库"_s));
    if (dm1) {
        reopen(dm1->nameTable);
        reopen(dm1->userunitTable);
        nameLabel->setText(dm1->userunitTable.value(u"username"_s).asString());
    }
    // Hidden before the question is asked, so answering no leaves nothing but the cancel button to
    // press.
    Panel1->hide();
    if (ui::Dialogs::current().confirm(kConfirmClear)) {
        Panel1->show();
        setDefaultButton(yesBitBtn);
    }
}

void Tclear_db_allForm::yesBitBtnClick() {
    // This return comes before the tables are reopened at the end, since nothing has been read or
    // changed yet.
    if (newpasswEdit->text() != newpasswEdit1->text()) {
        tell(u"新口令确定不一致"_s);
        return;
    }
    // Who is logged in comes from the log-in itself, never from a side file anybody can edit.
    const bool superUser = grobalsForm && grobalsForm->get_Operator() == kSuperUserName && dm1 &&
                           dm1->userunitTable.value(u"username"_s).asString() == kSuperUserName;
    // The hash comes from the same current row as the `username` tested above, so name and
    // password belong together.
    const bool passwordRight =
        dm1 && password::matches(newpasswEdit->text(), dm1->userunitTable.value(u"secu"_s).asString());
    if (!superUser || !passwordRight) {
        tell(u"密码错误,无权使用"_s);
    } else {
        (void)clear_db_all();  // every outcome has been told
    }
    // `name` is among the tables emptied, so an open `nameTable` could still stand on deleted
    // rows. Both tables are reopened after a refusal too.
    if (dm1) {
        reopen(dm1->nameTable);
        reopen(dm1->userunitTable);
    }
}
