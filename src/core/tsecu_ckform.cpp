#include "tsecu_ckform.h"

#include "first_run.h"
#include "link_label.h"
#include "password.h"
#include "pick_box.h"
#include "tabout_ckbox.h"
#include "tmenu_ckform.h"
#include "tsplashform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "platform/os/settings.h"
#include "platform/os/shell.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::StringLiterals;

Tsecu_ckForm* secu_ckForm = nullptr;

namespace {
const QString kWrongPassword = u"密码错误,无权使用"_s;
const QString kMayLogIn = u"是"_s;

void tell(const QString& text) { ui::Dialogs::current().inform(text); }
}  // namespace

Tsecu_ckForm::Tsecu_ckForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"secu_ckForm"_s);
    setWindowTitle(u"用户注册"_s);
    setMouseTracking(true);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);  // a typed name is used, not added to the list
    nameBox = new QComboBox(this);
    nameBox->setObjectName(u"nameBox"_s);
    pickbox::onEntered(nameBox, [this] { nameBoxEnter(); });
    SecuEdit = new QLineEdit(this);
    SecuEdit->setObjectName(u"SecuEdit"_s);
    SecuEdit->setEchoMode(QLineEdit::Password);
    SecuEdit->setStyleSheet(u"lineedit-password-character: 42;"_s);  // "*"
    for (QWidget* field : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(nameBox),
                           static_cast<QWidget*>(SecuEdit)})
        field->setMinimumWidth(200);

    Label1 = new QLabel(u"注：初始操作员为超级用户   初始密码为空"_s, this);
    Label1->setObjectName(u"Label1"_s);
    netwareLabel = new LinkLabel(this);
    netwareLabel->setObjectName(u"netwareLabel"_s);
    netwareLabel->setText(os::Settings::value(os::Setting::SupportWebPage).trimmed());

    YesBitBtn = ui::makeButton(this, u"YesBitBtn"_s, u"确定"_s);
    aboutBitBtn = ui::makeButton(this, u"aboutBitBtn"_s, u"&关于"_s);
    setDefaultButton(YesBitBtn);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(10);
    fields->addWidget(ui::makeCaption(this, u"输入法"_s, ComboBox1), 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(ui::makeCaption(this, u"操作员"_s, nameBox), 1, 0);
    fields->addWidget(nameBox, 1, 1);
    fields->addWidget(ui::makeCaption(this, u"密码"_s, SecuEdit), 2, 0);
    fields->addWidget(SecuEdit, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(YesBitBtn);
    buttons->addSpacing(20);
    buttons->addWidget(aboutBitBtn);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 22, 28, 16);
    layout->setSpacing(10);
    layout->addLayout(fields);
    layout->addSpacing(4);
    layout->addWidget(Label1);
    layout->addWidget(netwareLabel, 0, Qt::AlignRight);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    setTabOrder(ComboBox1, nameBox);
    setTabOrder(nameBox, SecuEdit);
    setTabOrder(SecuEdit, YesBitBtn);
    setTabOrder(YesBitBtn, aboutBitBtn);

    connect(ComboBox1, &QComboBox::editTextChanged, this, &Tsecu_ckForm::ComboBox1Change);
    connect(YesBitBtn, &QPushButton::clicked, this, &Tsecu_ckForm::yesBitBtnClick);
    connect(aboutBitBtn, &QPushButton::clicked, this, &Tsecu_ckForm::aboutBitBtnClick);
    connect(netwareLabel, &LinkLabel::clicked, this, &Tsecu_ckForm::netwareLabelClick);

    FormCreate();
}

void Tsecu_ckForm::FormCreate() { applyToolWindowStyle(this); }

void Tsecu_ckForm::firstActivation() { FormActivate(); }

void Tsecu_ckForm::FormActivate() {
    failures_ = 1;
    FormShow();
    if (!openTables()) return;
    if (dm1->userunitTable.recordCount() == 0) makeFirstRunRow();
}

void Tsecu_ckForm::FormShow() {
    const QStringList names = os::Settings::inputMethods();
    inputMethods_.setNames(names);
    // Filling the list is no choice: the box stays empty and "ime.txt" untouched.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(names);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->clearEditText();
}

bool Tsecu_ckForm::openTables() {
    if (!dm1) return false;
    for (db::Table* t : {&dm1->nameTable, &dm1->userunitTable}) {
        if (t->isActive() || t->open()) continue;
        QString error = t->errorText();
        if (error.isEmpty()) error = u"table %1 cannot be opened"_s.arg(t->tableName());
        tell(error);
        return false;
    }
    return true;
}

void Tsecu_ckForm::makeFirstRunRow() {
    // The row as the database maker writes it: in one transaction, so a failure leaves none behind (a row
    // without its password would let the super user in with an empty one), and the next start makes it anew.
    db::Database* database = dm1->userunitTable.database();
    if (!database || !firstrun::makeRow(*database)) grobalsForm->error_db(u"userunit"_s);
    dm1->userunitTable.close();
    // A table that cannot be opened again has been shown to the operator.
    (void)openTables();
}

void Tsecu_ckForm::nameBoxEnter() {
    nameBox->clear();
    if (openTables()) {
        db::Table& unit = dm1->userunitTable;
        if (unit.first()) {
            const QString superuser = unit.value(u"superuser"_s).asString();
            if (!superuser.isEmpty()) nameBox->addItem(superuser);
        }
        db::Table& staff = dm1->nameTable;
        if (staff.first()) {
            do {
                if (staff.value(u"empowers"_s).asString() == kMayLogIn)
                    nameBox->addItem(staff.value(u"name"_s).asString());
            } while (staff.next());
        }
    }
    nameBox->setCurrentIndex(-1);
}

void Tsecu_ckForm::ComboBox1Change(const QString& text) {
    // The box lists only the known methods; a name it does not know changes nothing, and is recorded all
    // the same as the operator's choice.
    (void)OpenIme(text);
    if (const os::Status written = os::writeSideFile(QLatin1String(os::kImeFile), {text}); !written)
        tell(written.error);
}

bool Tsecu_ckForm::OpenIme(const QString& name) { return inputMethods_.choose(name); }

void Tsecu_ckForm::yesBitBtnClick() { ok1(); }

void Tsecu_ckForm::ok1() {
    if (ComboBox1->currentText().isEmpty()) {
        tell(u"请选择输入法"_s);
        return;
    }
    const QString name = nameBox->currentText();
    if (name.isEmpty()) {
        tell(u"请选择操作员"_s);
        return;
    }
    if (!openTables()) return;
    // checksecu tells the operator and counts a failed attempt itself.
    if (name == kSuperUserName) (void)checksecu(u"userunit"_s, u"superuser"_s, name);
    else (void)checksecu(u"name"_s, u"name"_s, name);
}

bool Tsecu_ckForm::checksecu(const QString& table, const QString& field, const QString& value) {
    // No row, or two rows of one name, admit nobody.
    if (!grobalsForm->seek21(table, field, value)) {
        failedAttempt();
        return false;
    }
    const QString stored = grobalsForm->Query1().value(u"secu"_s).asString();
    const QString typed = SecuEdit->text();
    if (!password::matches(typed, stored)) {
        failedAttempt();
        return false;
    }
    if (!password::isStoredForm(stored)) {
        // A clear password is good for this one log-in; from now on only its hash is kept. A hash that
        // could not be made is not written, as it would empty the password.
        const QString hashed = password::hash(typed);
        if (!hashed.isEmpty() && !grobalsForm->update2(table, u"secu"_s, hashed, field, value)) return false;
    }
    if (!recordOperator(value)) return false;
    if (menu_ckForm) menu_ckForm->showModal();
    return true;
}

bool Tsecu_ckForm::recordOperator(const QString& name) {
    if (!grobalsForm->update1(u"userunit"_s, u"username"_s, name)) return false;
    const std::function<os::Status()> writes[] = {
        [&] { return os::writeSideFile(QLatin1String(os::kNameFile), {name}); },
        [] { return os::createEmptySideFile(QLatin1String(os::kCodeFile)); },
        [] { return os::createEmptySideFile(QLatin1String(os::kCode1File)); },
    };
    for (const auto& write : writes) {
        if (const os::Status written = write(); !written) {
            tell(written.error);
            return false;
        }
    }
    grobalsForm->setOperator(name);
    return true;
}

void Tsecu_ckForm::failedAttempt() {
    ++failures_;
    tell(kWrongPassword);
    if (failures_ > 3) close();  // closing the log-in form ends the program
}

void Tsecu_ckForm::aboutBitBtnClick() { about1(); }

void Tsecu_ckForm::about1() { TAbout_ckBox::openModal(this); }

void Tsecu_ckForm::netwareLabelClick() {
    // Nothing is lost when no browser opens; the desktop tells its own failures.
    (void)os::openUrl(os::Settings::value(os::Setting::SupportWebPage));
}

void Tsecu_ckForm::FormMouseMove() { netwareLabel->setStyleSheet(LinkLabel::backgroundLook()); }

void Tsecu_ckForm::mouseMoveEvent(QMouseEvent* event) {
    ui::Form::mouseMoveEvent(event);
    FormMouseMove();
}

void Tsecu_ckForm::closeEvent(QCloseEvent* event) {
    ui::Form::closeEvent(event);
    if (event->isAccepted()) FormClose();
}

void Tsecu_ckForm::FormClose() { QCoreApplication::quit(); }
