#include "tgfdm_addform.h"

#include "core/launchers.h"
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "platform/db/gbk.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/input_methods.h"
#include "platform/ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Tgfdm_addForm* gfdm_addForm = nullptr;

namespace {
const QString kTable = u"gfdm"_s;
const QString kScratch = u"gfdmtemp"_s;

// The fields in tab order; `chosen` ones take the operator's chosen input method.
struct FieldSpec {
    const char* label;
    const char* column;
    bool chosen;
};
const FieldSpec kFields[] = {
    {"简称", "short", true},        {"全称", "unitname", true},   {"联系人", "name", true},
    {"电话", "tel", false},         {"移动电话", "mobil", false}, {"传真", "fax", false},
    {"电子邮箱", "email", false},   {"单位网址", "unitnet", false}, {"邮编", "post", false},
    {"开户银行", "bankname", true}, {"银行账号", "bankcode", false}, {"纳税号", "taxcode", false},
    {"备注", "remark", true},       {"代码", "code", false},      {"qq号", "qq", false},
};

// The columns of the insert, in its order.
const char* const kInsertColumns[] = {"code",    "unitname", "short",    "name",     "tel",
                                      "mobil",   "fax",      "email",    "unitnet",  "post",
                                      "bankname", "bankcode", "taxcode", "remark",   "qq"};

void tell(const QString& text) { ui::Dialogs::current().inform(text); }

// Width in GBK bytes of a scratch column; 0 when it is not known.
int scratchWidth(const QString& column) {
    db::Database* database = grobalsForm ? grobalsForm->vaxolTemp() : nullptr;
    const db::TableDef* def = database ? database->tableDef(kScratch) : nullptr;
    const db::FieldDef* field = def ? def->field(column) : nullptr;
    return field ? field->width : 0;
}
}  // namespace

Tgfdm_addForm::Tgfdm_addForm(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"gfdm_addForm"_s);
    setWindowTitle(u"供应商资料"_s);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    QWidget* previous = nullptr;
    int index = 0;
    for (const FieldSpec& spec : kFields) {
        const QString column = QLatin1String(spec.column);
        auto* field = new QLineEdit(this);
        field->setObjectName(column + u"Edit"_s);
        field->setMinimumWidth(170);
        // Every field opens with the input method closed.
        ui::InputMethods::switchOff(field);
        // A field takes no more than its scratch column holds.
        connect(field, &QLineEdit::textChanged, this, [field, column](const QString& text) {
            const int width = scratchWidth(column);
            if (width > 0 && db::gbkWidth(text) > width) field->setText(db::cutToGbkWidth(text, width));
        });
        bound_.push_back({field, column});

        QLabel* label = ui::makeCaption(this, QString::fromUtf8(spec.label), field);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int row = index / 2, pair = (index % 2) * 2;
        fields->addWidget(label, row, pair);
        fields->addWidget(field, row, pair + 1);
        if (previous) setTabOrder(previous, field);
        previous = field;
        ++index;
    }
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto edit = [this](const char* column) { return findChild<QLineEdit*>(QLatin1String(column) + u"Edit"_s); };
    shortEdit = edit("short");
    unitnameEdit = edit("unitname");
    nameEdit = edit("name");
    telEdit = edit("tel");
    mobilEdit = edit("mobil");
    faxEdit = edit("fax");
    emailEdit = edit("email");
    unitnetEdit = edit("unitnet");
    postEdit = edit("post");
    banknameEdit = edit("bankname");
    bankcodeEdit = edit("bankcode");
    taxcodeEdit = edit("taxcode");
    remarkEdit = edit("remark");
    codeEdit = edit("code");
    qqEdit = edit("qq");

    okBitBtn = ui::makeButton(this, u"okBitBtn"_s, u"存盘"_s);
    cancelBitBtn = ui::makeButton(this, u"cancelBitBtn"_s, u"取消"_s);
    // Enter in any field saves; Escape cancels.
    setDefaultButton(okBitBtn);
    setCancelButton(cancelBitBtn);
    setTabOrder(previous, okBitBtn);
    setTabOrder(okBitBtn, cancelBitBtn);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBitBtn);
    buttons->addWidget(cancelBitBtn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(okBitBtn, &QPushButton::clicked, this, &Tgfdm_addForm::okBitBtnClick);
    connect(cancelBitBtn, &QPushButton::clicked, this, &Tgfdm_addForm::cancelBitBtnClick);
}

bool Tgfdm_addForm::entitled() {
    return launchers::holdsEntryRight(launchers::currentOperator(), kTable);
}

void Tgfdm_addForm::activation() { FormActivate(); }

void Tgfdm_addForm::FormActivate() {
    added_.clear();
    setWindowTitle(GrobalsEnvironment::withSoftwareName(windowTitle()));
    for (const Bound& b : bound_) b.field->clear();
    if (!grobalsForm || !dm1) return;

    QString code;
    if (!dm1->gfdmTable.isActive() && !dm1->gfdmTable.open()) tell(dm1->gfdmTable.errorText());
    grobalsForm->codenext_gxfdm(dm1->gfdmTable, kTable, code);

    // The scratch row of the new supplier.
    db::Table& scratch = dm1->gfdmtempTable;
    scratchHeld_ = true;
    if (grobalsForm->db_clear(scratch, kScratch)) {
        const bool made = scratch.open() && scratch.append() && scratch.setValue(u"code"_s, code) && scratch.post();
        if (!made) {
            tell(scratch.errorText());
            scratch.cancel();
        }
    }
    imefirst();
    codeEdit->setText(code);
    unitnameEdit->setFocus();
}

void Tgfdm_addForm::imefirst() {
    if (!grobalsForm) return;
    for (size_t i = 0; i < bound_.size(); ++i) {
        if (!kFields[i].chosen) continue;
        // One failure to read the chosen method is told once, not once per field.
        if (!grobalsForm->imefirst(bound_[i].field)) return;
    }
}

QString Tgfdm_addForm::sqlstr_inserttogfdm() {
    QStringList columns, params;
    for (const char* column : kInsertColumns) {
        columns << QLatin1String(column);
        params << u":"_s + QLatin1String(column);
    }
    return u"insert into gfdm (%1) values (%2)"_s.arg(columns.join(u','), params.join(u','));
}

void Tgfdm_addForm::param_temp_sql(db::Query& query) const {
    for (const Bound& b : bound_) query.bind(b.column, b.field->text());
}

bool Tgfdm_addForm::temptogfdm() {
    db::Database* database = grobalsForm->vaxol();
    bool inserted = false;
    if (database) {
        db::Query q(*database, sqlstr_inserttogfdm());
        param_temp_sql(q);
        inserted = q.exec() && q.rowsAffected() == 1;
    }
    if (!inserted) {
        tell(u"写数据库出错,恢复原来数据库"_s);
        grobalsForm->error_db(kTable);
    }
    return inserted;
}

void Tgfdm_addForm::okBitBtnClick() {
    if (!grobalsForm || !dm1) return;
    if (!entitled()) return tell(u"对不起,你无权使用"_s);
    const QString code = codeEdit->text();
    const QString unitname = unitnameEdit->text();
    if (code.isEmpty()) return tell(u"代码不能为空"_s);
    if (unitname.isEmpty()) return tell(u"全称不能为空"_s);
    if (grobalsForm->seek_upper21(kTable, u"code"_s, GrobalsLookups::toUpperAscii(code)))
        return tell(u"代码重复，请输入正确的代码"_s);
    if (grobalsForm->seek_upper21(kTable, u"unitname"_s, GrobalsLookups::toUpperAscii(unitname)))
        return tell(u"全称重复，请输入正确的全称"_s);
    // A supplier that was not inserted is no addition: the dialog stays open and nothing is recorded.
    if (!temptogfdm()) return;

    dm1->gfdmTable.close();
    if (!dm1->gfdmTable.open()) tell(u"物资代码重复,恢复原来数据库"_s);
    discardScratch();
    // The supplier is stored; a failure to note its code is told by the update and changes nothing more.
    grobalsForm->update1(u"userunit"_s, u"gfdm"_s, code);
    added_ = code;
    accept();
}

void Tgfdm_addForm::cancelBitBtnClick() { reject(); }

void Tgfdm_addForm::done(int result) {
    discardScratch();
    ui::Form::done(result);
}

void Tgfdm_addForm::discardScratch() {
    if (!scratchHeld_ || !grobalsForm || !dm1) return;
    scratchHeld_ = false;
    grobalsForm->db_clear(dm1->gfdmtempTable, kScratch);
}
