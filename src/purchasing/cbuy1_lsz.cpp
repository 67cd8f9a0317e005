#include "purchasing/cbuy1_lsz.h"

#include "core/grobals/tgrobals.h"
#include "frames/csv.h"
#include "platform/os/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/input_methods.h"
#include "purchasing/purchase_print.h"
#include "purchasing/purchase_kinds.h"
#include "purchasing/suppliers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString kJournal = u"buy1_lsz"_s;
const QString kByGoods = u"商品代码"_s;
const QString kByRemark = u"备注"_s;
constexpr int kSteps = 12;

}  // namespace

frames::QueryDescriptor buy1_lszDescriptor() {
    frames::QueryDescriptor d;
    d.objectName = u"buy1_lszForm"_s;
    d.caption = u"进货订单流水账"_s;
    d.kind = &documentKind(DocumentKindId::Buy1);
    d.resultTable = kJournal;
    d.errorTable = u"buy1_all.db"_s;  // the journal reads the order lines
    d.partner = supplierPartner();
    d.filters = {frames::partnerFilter(*d.partner, u"供应商"_s)};
    d.columns = {
        {u"Date1"_s, u"日期"_s},       {u"Wz_code"_s, u"商品代码"_s}, {u"Wz_name"_s, u"商品名称"_s},
        {u"Wz_type"_s, u"规格/型号"_s}, {u"Wz_Unit"_s, u"计量单位"_s}, {u"Wz_price"_s, u"单价"_s},
        {u"Wz_num"_s, u"数量"_s},      {u"Tax_Rate"_s, u"税率(%)"_s},  {u"All_money"_s, u"金额"_s},
        {u"Gfdm"_s, u"供应商"_s},      {u"Code"_s, u"单号"_s},        {u"Remark"_s, u"备注"_s},
    };
    d.showsToday = true;
    d.print = frames::listPrintRoutine<Tbuy1_lszprintForm>();
    return d;
}

Tbuy1_lszForm::Tbuy1_lszForm(QWidget* parent) : frames::DocumentQueryForm(buy1_lszDescriptor(), parent) {
    sortBox = new QComboBox(this);
    sortBox->setObjectName(u"sortBox"_s);
    sortBox->addItems({kByGoods, kByRemark});
    sortBox->setCurrentIndex(-1);
    addFilterControl(u"排序方式"_s, sortBox);
    wz_nameEdit = new QLineEdit(this);
    wz_nameEdit->setObjectName(u"wz_nameEdit"_s);
    ui::InputMethods::switchOff(wz_nameEdit);
    addFilterControl(u"查询商品"_s, wz_nameEdit);
    All_MoneyEdit = new QLineEdit(this);
    All_MoneyEdit->setObjectName(u"All_MoneyEdit"_s);
    All_MoneyEdit->setReadOnly(true);
    addFilterControl(u"合计金额"_s, All_MoneyEdit);
    all_numEdit = new QLineEdit(this);
    all_numEdit->setObjectName(u"all_numEdit"_s);
    all_numEdit->setReadOnly(true);
    addFilterControl(u"合计数量"_s, all_numEdit);
    Label = new QLabel(this);
    Label->setObjectName(u"Label"_s);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setRange(0, kSteps);
    ProgressBar1->setValue(0);
    addFilterControl(Label, ProgressBar1);
    QPushButton* out = addButton(u"out_dataBitBtn"_s, u"导出数据"_s);
    connect(out, &QPushButton::clicked, this, &Tbuy1_lszForm::out_dataBitBtnClick);
}

QString Tbuy1_lszForm::goodsText() const { return wz_nameEdit->text(); }
QString Tbuy1_lszForm::moneyText() const { return All_MoneyEdit->text(); }
QString Tbuy1_lszForm::quantityText() const { return all_numEdit->text(); }

void Tbuy1_lszForm::step() { ProgressBar1->setValue(std::min(kSteps, ProgressBar1->value() + 1)); }

bool Tbuy1_lszForm::searchAllowed() {
    if (sortBox->currentText().isEmpty()) {
        ui::Dialogs::current().inform(u"请选择排序方式"_s);
        return false;
    }
    Label->setText(u"正在统计，请稍候..."_s);
    ProgressBar1->setValue(0);
    step();
    return true;
}

int Tbuy1_lszForm::search(const frames::QuerySelection& selection) {
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    if (!database) return -1;
    step();
    // One statement: the lines of the range with their order's supplier and their goods' data, by date and
    // goods code whichever sort is chosen (the lines of one date and goods keep the order they were stored in).
    auto goods = [](const QString& field) {
        return u"(select w.%1 from wzdm w where w.code=l.wz_code order by w.rowid limit 1)"_s.arg(field);
    };
    db::Selection lines;
    lines.columns = {u"l.date1"_s, u"l.remark"_s, u"l.wz_code"_s, goods(u"name"_s), goods(u"shape"_s), goods(u"units"_s),
                     u"l.wz_num"_s, u"l.wz_price"_s, u"l.tax_rate"_s, u"l.all_money"_s,
                     u"(select g.unitname from gfdm g where g.code=h.gfdm order by g.rowid limit 1)"_s, u"h.code"_s};
    QString rest = u"from buy1_all l join buy1_name h on h.code=l.code "
                   u"where (l.date1>=:dayFrom) and (l.date1<:dayAfter)"_s;
    lines.bound = {{u"dayFrom"_s, selection.firstDay}, {u"dayAfter"_s, selection.lastDay.addDays(1)}};
    if (!selection.values.empty() && selection.values.front()) {
        rest += u" and (h.gfdm=(select g.code from gfdm g where g.unitname=:partner order by g.rowid limit 1))"_s;
        lines.bound.append({u"partner"_s, *selection.values.front()});
    }
    if (!goodsText().isEmpty()) {
        // A line stays when its code, name or specification holds the text.
        rest += u" and ((l.wz_code like :goods escape '\\') or (%1 like :goods escape '\\') "
                u"or (%2 like :goods escape '\\'))"_s.arg(goods(u"name"_s), goods(u"shape"_s));
        lines.bound.append({u"goods"_s, u"%"_s + TgrobalsForm::likeLiteral(goodsText()) + u"%"_s});
    }
    // Lines of one date and goods stand by their remark when that sort is chosen, else as they were stored.
    const bool byRemark = sortBox->currentText() == kByRemark;
    lines.rest = rest + u" order by l.date1, l.wz_code, %1h.rowid, l.rowid"_s.arg(byRemark ? u"l.remark, "_s : QString());
    const int copied = db::insertSelected(*database, kJournal,
                                          {u"Date1"_s, u"Remark"_s, u"Wz_code"_s, u"Wz_name"_s, u"Wz_type"_s,
                                           u"Wz_Unit"_s, u"Wz_num"_s, u"Wz_price"_s, u"Tax_Rate"_s, u"All_money"_s,
                                           u"Gfdm"_s, u"Code"_s},
                                          *database, lines);
    if (copied < 0) grobalsForm->error_db(u"buy1_lsz.db"_s);
    return copied;
}

void Tbuy1_lszForm::searched(int copied) {
    // Sums of the journal shown; cleared when nothing was found, so they never speak of another search.
    All_MoneyEdit->clear();
    all_numEdit->clear();
    if (copied > 0 && grobalsForm) {
        db::Currency money;
        if (grobalsForm->All_money1(kJournal, u"All_money"_s, money))
            All_MoneyEdit->setText(frames::moneyText(money.toDouble()));
        db::Query quantity(*grobalsForm->vaxol(), u"select total(Wz_num) from buy1_lsz"_s);
        if (quantity.exec() && !quantity.eof()) all_numEdit->setText(frames::printText(quantity.value(0).asFloat()));
    }
    ProgressBar1->setValue(kSteps);
    Label->setText(u"统计完毕"_s);
}

void Tbuy1_lszForm::out_dataBitBtnClick() {
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    if (!database || resultCount() == 0) return;
    frames::csv::Format format;
    format.columns = {{u"进仓日期"_s, u"Date1"_s},  {u"备注"_s, u"Remark"_s},     {u"商品代码"_s, u"Wz_code"_s},
                      {u"商品名称"_s, u"Wz_name"_s}, {u"规格/型号"_s, u"Wz_type"_s}, {u"计量单位"_s, u"Wz_Unit"_s},
                      {u"数量"_s, u"Wz_num"_s},     {u"单价"_s, u"Wz_price"_s},    {u"税率(%)"_s, u"Tax_Rate"_s},
                      {u"金额"_s, u"All_money"_s},  {u"出仓仓库"_s, u"Store"_s},   {u"客户"_s, u"Gfdm"_s},
                      {u"进仓单号"_s, u"Code"_s}};
    frames::csv::exportTable(*database, kJournal, format);
}

Tbuy1_lszprintForm::Labels Tbuy1_lszprintForm::labelsOf(frames::DocumentQueryForm& form) {
    return frames::queryListValues(form, u"All_money"_s);
}

frames::PrintLayout Tbuy1_lszprintForm::layout(const Labels& labels) {
    frames::PrintLayout layout = frames::queryListLayout(u"进货订单流水账"_s, u"进货订单流水账"_s, labels, {});
    // One header line: the supplier follows the range.
    layout.header = {frames::queryRangeLine(labels)};
    layout.header.front().push_back({u"供应商："_s, labels.partner});
    layout.columns = {
        {u"订单日期"_s, u"Date1"_s, 24},
        {u"商品名称"_s, u"Wz_name"_s, 36},
        {u"规格/型号"_s, u"Wz_type"_s, 28},
        {u"单位"_s, u"Wz_Unit"_s, 12},
        {u"单价"_s, u"Wz_price"_s, 20, Qt::AlignRight},
        {u"税率(%)"_s, u"Tax_Rate"_s, 16, Qt::AlignRight},
        {u"数量"_s, u"Wz_num"_s, 18, Qt::AlignRight},
        {u"金额"_s, u"All_money"_s, 26, Qt::AlignRight},
    };
    layout.totals = frames::moneyTotalLines(u"订单金额合计 :"_s, u"订单金额合计(大写) :"_s, labels.total.toDouble());
    layout.totals.push_back(frames::printDateLine(labels));
    return layout;
}

Tbuy1_lszprintForm::Tbuy1_lszprintForm(const Labels& labels) {
    makeList(u"buy1_lszprintForm"_s, kJournal,
             {u"Date1"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_Unit"_s, u"Wz_price"_s, u"Tax_Rate"_s, u"Wz_num"_s, u"All_money"_s},
             layout(labels));
}
