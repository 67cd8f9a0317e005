#include "twzdm_addform.h"

#include "core/launchers.h"
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"
#include "platform/db/currency.h"
#include "platform/db/gbk.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enter_moves_on.h"
#include "platform/ui/input_methods.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TWzdm_addform* Wzdm_addform = nullptr;

namespace {
const QString kTable = u"wzdm"_s;
const QString kCaption = u"商品名称  "_s;

enum class Ime { Off, OnChosen, Chosen, Unchanged };

// The goods page of fields, in tab order (the order Enter moves in).
struct FieldSpec {
    const char* name;
    const char* label;
    const char* column;
    const char* blank;
    Ime ime;
};
const FieldSpec kFields[] = {
    {"wzdmEdit", "商品代码", "code", "", Ime::Off},
    {"wzmcEdit", "商品名称", "name", "", Ime::OnChosen},
    {"wzdmlBox", "商品类别", "type", "", Ime::Unchanged},
    {"shapeEdit", "规格型号", "shape", "", Ime::Off},
    {"unitEdit", "计量单位", "units", "", Ime::Chosen},
    {"txm_codeedit", "条形码", "txm_code", "", Ime::Off},
    {"addressEdit", "商品产地", "area", "", Ime::Chosen},
    {"priceEdit", "参考进价", "ck_inprice", "0", Ime::Off},
    {"Alarm_point_hightEdit", "库存上限告警点", "alarm_point_hight", "10000", Ime::Off},
    {"pz_codeEdit", "批准文号", "pz_code", "", Ime::Chosen},
    {"showEdit", "参考售价", "ck_show", "0", Ime::Off},
    {"alarm_pointEdit", "库存下限告警点", "alarm_point", "0", Ime::Off},
    {"trademarkEdit", "商标", "trademark", "", Ime::Chosen},
    {"rate_showEdit", "销售折扣", "rate_show", "100", Ime::Off},
    {"rate_inEdit", "进货税率(%)", "rate_in", "0", Ime::Off},
    {"drugEdit", "剂型", "drug", "", Ime::Chosen},
    {"informationEdit", "供货信息", "information", "", Ime::Chosen},
    {"termEdit", "有效期", "term", "", Ime::Off},
    {"commentEdit", "用户注解", "comment", "", Ime::Chosen},
    {"productionEdit", "生产厂家", "production", "", Ime::Chosen},
    {"produce_phEdit", "生产批号", "produce_ph", "", Ime::Chosen},
    {"rate_jgEdit", "加工单价", "rate_jg", "0", Ime::Off},
    {"shortEdit", "商品简称", "short", "", Ime::Chosen},
};

bool isMoneyColumn(const QString& column) { return column == u"ck_inprice"_s || column == u"ck_show"_s; }
bool isNumberColumn(const QString& column) {
    return isMoneyColumn(column) || column == u"alarm_point_hight"_s || column == u"alarm_point"_s ||
           column == u"rate_show"_s || column == u"rate_in"_s || column == u"rate_jg"_s;
}

void tell(const QString& text) { ui::Dialogs::current().inform(text); }
}  // namespace

TWzdm_addform::TWzdm_addform(QWidget* parent) : ui::Form(parent) {
    setObjectName(u"Wzdm_addform"_s);
    setWindowTitle(kCaption);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    QWidget* previous = nullptr;
    int index = 0;
    for (const FieldSpec& spec : kFields) {
        const QString column = QLatin1String(spec.column);
        QWidget* field;
        if (column == u"type"_s) {
            auto* box = new QComboBox(this);
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            pickbox::onEntered(box, [this] { wzdmlBoxEnter(); });
            field = box;
        } else {
            field = new QLineEdit(this);
        }
        field->setObjectName(QLatin1String(spec.name));
        field->setMinimumWidth(170);
        if (spec.ime == Ime::Off) ui::InputMethods::switchOff(field);
        if (spec.ime == Ime::OnChosen) ui::InputMethods::switchOn(field);
        // The batch number alone ignores Enter.
        if (column != u"produce_ph"_s) ui::EnterMovesOn::enable(field);
        bound_.push_back({field, column, QString::fromUtf8(spec.blank)});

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

    auto edit = [this](const char* name) { return findChild<QLineEdit*>(QLatin1String(name)); };
    wzdmEdit = edit("wzdmEdit");
    wzmcEdit = edit("wzmcEdit");
    wzdmlBox = findChild<QComboBox*>(u"wzdmlBox"_s);
    shapeEdit = edit("shapeEdit");
    unitEdit = edit("unitEdit");
    txm_codeedit = edit("txm_codeedit");
    addressEdit = edit("addressEdit");
    priceEdit = edit("priceEdit");
    Alarm_point_hightEdit = edit("Alarm_point_hightEdit");
    pz_codeEdit = edit("pz_codeEdit");
    showEdit = edit("showEdit");
    alarm_pointEdit = edit("alarm_pointEdit");
    trademarkEdit = edit("trademarkEdit");
    rate_showEdit = edit("rate_showEdit");
    rate_inEdit = edit("rate_inEdit");
    drugEdit = edit("drugEdit");
    informationEdit = edit("informationEdit");
    termEdit = edit("termEdit");
    commentEdit = edit("commentEdit");
    productionEdit = edit("productionEdit");
    produce_phEdit = edit("produce_phEdit");
    rate_jgEdit = edit("rate_jgEdit");
    shortEdit = edit("shortEdit");

    all_numLabel = new QLabel(this);
    all_numLabel->setObjectName(u"all_numLabel"_s);
    now_numLabel = new QLabel(this);
    now_numLabel->setObjectName(u"now_numLabel"_s);

    okBitBtn = ui::makeButton(this, u"okBitBtn"_s, u"存盘"_s);
    exitBitBtn = ui::makeButton(this, u"exitBitBtn"_s, u"退出"_s);
    cancelBitBtn = ui::makeButton(this, u"cancelBitBtn"_s, u"取消"_s);
    setTabOrder(previous, okBitBtn);
    setTabOrder(okBitBtn, exitBitBtn);
    setTabOrder(exitBitBtn, cancelBitBtn);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(all_numLabel);
    bottom->addSpacing(16);
    bottom->addWidget(now_numLabel);
    bottom->addStretch();
    for (QPushButton* b : {okBitBtn, exitBitBtn, cancelBitBtn}) bottom->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(bottom);

    connect(wzdmlBox, &QComboBox::editTextChanged, this, &TWzdm_addform::wzdmlBoxChange);
    connect(okBitBtn, &QPushButton::clicked, this, &TWzdm_addform::okBitBtnClick);
    connect(cancelBitBtn, &QPushButton::clicked, this, &TWzdm_addform::cancelBitBtnClick);
    connect(exitBitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TWzdm_addform::entitled() {
    return launchers::holdsEntryRight(launchers::currentOperator(), kTable);
}

void TWzdm_addform::activation() { FormActivate(); }

void TWzdm_addform::FormActivate() {
    added_.clear();
    setWindowTitle(GrobalsEnvironment::withSoftwareName(windowTitle()));
    editfirst();
    if (dm1) {
        dm1->wzdmTable.close();
        if (!dm1->wzdmTable.open()) tell(dm1->wzdmTable.errorText());
    }
    imefirst();
    setCounters(true);
    wzdmEdit->setFocus();
}

void TWzdm_addform::editfirst() {
    for (const Bound& b : bound_) {
        if (auto* line = qobject_cast<QLineEdit*>(b.field)) {
            line->setText(b.blank);
            line->setReadOnly(false);
        } else if (auto* box = qobject_cast<QComboBox*>(b.field)) {
            // Blanking is no choice of category: no code is proposed for it.
            const QSignalBlocker quiet(box);
            box->clear();
            box->clearEditText();
            box->setEnabled(true);
        }
    }
}

void TWzdm_addform::imefirst() {
    if (!grobalsForm) return;
    for (size_t i = 0; i < bound_.size(); ++i) {
        const Ime ime = kFields[i].ime;
        if (ime != Ime::Chosen && ime != Ime::OnChosen) continue;
        // One failure to read the chosen method is told once, not once per field.
        if (!grobalsForm->imefirst(bound_[i].field)) return;
    }
}

void TWzdm_addform::setCounters(bool adding) {
    int count = 0;
    if (grobalsForm) grobalsForm->all_num(kTable, count);
    all_numLabel->setText(u"产品目录总数："_s + QString::number(count));
    // The item being added takes the place after the last one.
    now_numLabel->setText(u"当前记录数："_s + QString::number(adding ? count + 1 : count));
}

void TWzdm_addform::wzdmlBoxEnter() {
    if (dm1) pickbox::refill(wzdmlBox, dm1->wzdmlTable, u"name"_s);
}

void TWzdm_addform::wzdmlBoxChange(const QString& text) {
    if (!grobalsForm) return;
    if (!text.isEmpty() && grobalsForm->seek1(u"wzdml"_s, u"name"_s, text)) {
        // Read the category before the code proposal reuses the look-up's query.
        const QString unit = grobalsForm->Query1().value(u"unit"_s).asString();
        const QString shortName = grobalsForm->Query1().value(u"short"_s).asString();
        if (unitEdit->text().isEmpty()) unitEdit->setText(unit);
        if (shortEdit->text().isEmpty()) shortEdit->setText(shortName);
    }
    QString code = wzdmEdit->text();
    if (grobalsForm->codenext_wzdm(kTable, text, code)) wzdmEdit->setText(code);
}

QString TWzdm_addform::stored(const QString& text, const QString& column) const {
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    const db::TableDef* def = database ? database->tableDef(kTable) : nullptr;
    const db::FieldDef* field = def ? def->field(column) : nullptr;
    return field && field->width > 0 ? db::cutToGbkWidth(text, field->width) : text;
}

QString TWzdm_addform::fieldText(const Bound& bound) const {
    if (auto* line = qobject_cast<QLineEdit*>(bound.field)) return line->text();
    if (auto* box = qobject_cast<QComboBox*>(bound.field)) return box->currentText();
    return {};
}

bool TWzdm_addform::fieldTests() {
    bool passed = true;
    auto test = [&](bool good, const QString& message) {
        if (good) return;
        tell(message);
        passed = false;
    };
    test(!wzdmEdit->text().isEmpty(), u"商品代码不能为空"_s);
    test(!wzmcEdit->text().isEmpty(), u"商品名称不能为空"_s);
    test(!wzdmlBox->currentText().isEmpty(), u"商品类别不能为空"_s);
    test(GrobalsLookups::isfloat(priceEdit->text()), u"请输入正确的参考进价"_s);
    test(GrobalsLookups::isfloat(showEdit->text()), u"请输入正确的参考零售价"_s);
    test(GrobalsLookups::isfloat(alarm_pointEdit->text()), u"请输入正确的库存告警点"_s);
    test(GrobalsLookups::isfloat(rate_inEdit->text()), u"请输入正确的预定税率"_s);
    test(GrobalsLookups::isfloat(rate_showEdit->text()), u"请输入正确的预定折扣"_s);
    test(GrobalsLookups::isfloat(rate_jgEdit->text()), u"请输入正确的加工价格"_s);
    return passed;
}

bool TWzdm_addform::nameAndShapeTaken(const QString& name, const QString& shape) {
    if (!shape.isEmpty()) return grobalsForm->seek22(kTable, u"name"_s, name, u"shape"_s, shape);
    // An empty specification is stored as null, which no equality matches.
    db::Database* database = grobalsForm->vaxol();
    if (!database) return false;
    db::Query q(*database, u"select * from wzdm where (name=:id1) and (shape is null or shape='')"_s);
    q.bind(u"id1"_s, name);
    if (!q.exec()) {
        tell(u"数据库出错,恢复原来数据库"_s);
        grobalsForm->error_db(kTable);
        return false;
    }
    return !q.eof();
}

bool TWzdm_addform::edittowzdm() {
    // The tests compare what would be stored, so a text cut to its column meets its stored twin.
    const QString code = stored(wzdmEdit->text(), u"code"_s);
    if (grobalsForm->seek_upper21(kTable, u"code"_s, GrobalsLookups::toUpperAscii(code))) {
        tell(u"商品代码重复，请输入正确的商品代码"_s);
        return false;
    }
    if (nameAndShapeTaken(stored(wzmcEdit->text(), u"name"_s), stored(shapeEdit->text(), u"shape"_s))) {
        tell(u"商品名称+规格重复,请重新输入"_s);
        return false;
    }
    const QString barcode = stored(txm_codeedit->text(), u"txm_code"_s);
    if (!barcode.isEmpty() &&
        grobalsForm->seek_upper21(kTable, u"txm_code"_s, GrobalsLookups::toUpperAscii(barcode))) {
        tell(u"条形码重复，请输入正确的条形码"_s);
        return false;
    }
    return true;
}

bool TWzdm_addform::edittowzdm1() {
    db::Table& table = dm1->wzdmTable;
    auto refused = [&] {
        QString error = table.errorText();
        if (error.isEmpty()) error = u"table wzdm cannot be written"_s;
        table.cancel();
        tell(error);
        return false;
    };
    if (!table.isActive() && !table.open()) return refused();
    if (!table.append()) return refused();
    for (const Bound& b : bound_) {
        const QString text = fieldText(b);
        bool set;
        if (!isNumberColumn(b.column)) {
            set = table.setValue(b.column, text);
        } else {
            // A number test let only numbers through, but for the upper alarm point, which stores 0 instead.
            const double value = GrobalsLookups::isfloat(text) ? text.trimmed().toDouble() : 0.0;
            set = isMoneyColumn(b.column) ? table.setValue(b.column, QVariant::fromValue(db::Currency::fromDouble(value)))
                                          : table.setValue(b.column, value);
        }
        if (!set) return refused();
    }
    if (!table.post()) return refused();
    return true;
}

void TWzdm_addform::okBitBtnClick() {
    if (!grobalsForm || !dm1) return;
    if (!entitled()) return tell(u"对不起,你无权使用"_s);
    if (!fieldTests()) return;
    if (!edittowzdm()) return;
    if (!edittowzdm1()) return;
    const QString code = stored(wzdmEdit->text(), u"code"_s);
    dm1->wzdmTable.close();
    dm1->wzdmTable.open();
    // The item is stored; a failure to note its code is told by the update and changes nothing more.
    grobalsForm->update1(u"userunit"_s, u"code"_s, code);
    dm1->userunitTable.close();
    dm1->userunitTable.open();
    setCounters(false);
    added_ = code;
    accept();
}

void TWzdm_addform::cancelBitBtnClick() {
    if (dm1) {
        dm1->wzdmTable.close();
        dm1->wzdmTable.open();
    }
    reject();
}
