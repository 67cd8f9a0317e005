#include "purchasing/cgfdm_mx.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/db/query.h"
#include "purchasing/purchase_kinds.h"
#include "purchasing/purchase_print.h"
#include "purchasing/suppliers.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

using namespace Qt::StringLiterals;

namespace {

const QString kSummary = u"gfdm_mx"_s;
constexpr int kSteps = 12;

// The lines of one supplier's documents of one kind in the range; the quantity and stored amount with the
// sign the summary counts them by.
QString supplierLines(const QString& lines, const QString& headers, const QString& sign) {
    return u"select l.wz_code as wz_code, %3coalesce(l.wz_num,0) as num, %3coalesce(l.all_money,0) as amount, "
           u"coalesce(l.wz_price,0) as price, coalesce(l.tax_rate,0) as tax, coalesce(l.rate,0) as rate "
           u"from %2 h join %1 l on l.code=h.code "
           u"where (h.gfdm=:supplier) and (l.date1>=:dayFrom) and (l.date1<:dayAfter)"_s.arg(lines, headers, sign);
}

}  // namespace

frames::QueryDescriptor gfdm_mxDescriptor() {
    frames::QueryDescriptor d;
    d.objectName = u"gfdm_mxForm"_s;
    d.caption = u"购货明细汇总表"_s;
    d.kind = &documentKind(DocumentKindId::In);
    d.resultTable = kSummary;
    d.partner = supplierPartner();
    d.partner->querySelectButton = u"NewgfdmBitBtn"_s;
    frames::QueryFilter supplier = frames::partnerFilter(*d.partner, u"供应商名称"_s);
    supplier.checkBox.clear();  // the supplier always counts
    d.filters = {supplier};
    d.columns = {
        {u"Wz_code"_s, u"商品代码"_s}, {u"Wz_name"_s, u"商品名称"_s}, {u"Wz_type"_s, u"商品规格"_s},
        {u"Wz_unit"_s, u"计量单位"_s}, {u"Wz_num"_s, u"数量"_s},      {u"Wz_price"_s, u"价格"_s},
        {u"Wz_money"_s, u"金额"_s},
    };
    d.showsToday = true;
    d.print = frames::listPrintRoutine<Tgfdm_mxprintForm>();
    d.printsWhenEmpty = true;
    return d;
}

Tgfdm_mxForm::Tgfdm_mxForm(QWidget* parent) : frames::DocumentQueryForm(gfdm_mxDescriptor(), parent) {
    all_moneyEdit = new QLineEdit(this);
    all_moneyEdit->setObjectName(u"all_moneyEdit"_s);
    all_moneyEdit->setReadOnly(true);
    addFilterControl(u"合计购货金额"_s, all_moneyEdit);
    all_numEdit = new QLineEdit(this);
    all_numEdit->setObjectName(u"all_numEdit"_s);
    all_numEdit->setReadOnly(true);
    addFilterControl(u"合计数量"_s, all_numEdit);
    tjLabel = new QLabel(this);
    tjLabel->setObjectName(u"tjLabel"_s);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setRange(0, kSteps);
    ProgressBar1->setValue(0);
    addFilterControl(tjLabel, ProgressBar1);
}

void Tgfdm_mxForm::registerLauncher() {
    launchers::registerFormClass<Tgfdm_mxForm>(u"gfdm_mx"_s);
}

QString Tgfdm_mxForm::moneyText() const { return all_moneyEdit->text(); }
QString Tgfdm_mxForm::quantityText() const { return all_numEdit->text(); }

void Tgfdm_mxForm::step() { ProgressBar1->setValue(std::min(kSteps, ProgressBar1->value() + 1)); }

bool Tgfdm_mxForm::searchAllowed() {
    tjLabel->setText(u"正在统计，请稍候..."_s);
    ProgressBar1->setValue(0);
    step();
    return true;
}

int Tgfdm_mxForm::search(const frames::QuerySelection& selection) {
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    if (!database) return -1;
    step();
    // No supplier: nothing is counted.
    if (selection.values.empty() || !selection.values.front()) return 0;
    QString code;
    {
        db::Query q(*database, u"select code from gfdm where unitname=:id1 order by rowid limit 1"_s);
        q.bind(u"id1"_s, *selection.values.front());
        if (!q.exec()) {
            grobalsForm->error_db(u"gfdm.db"_s);
            return -1;
        }
        if (q.eof()) return 0;
        code = q.value(0).asString();
    }
    step();
    const QList<QPair<QString, QVariant>> bound{
        {u"dayFrom"_s, selection.firstDay}, {u"dayAfter"_s, selection.lastDay.addDays(1)}, {u"supplier"_s, code}};
    // With a return in the range every line's amount is worked out again from its price; else the
    // inbound lines count as stored.
    bool anyReturn = false;
    {
        db::Query q(*database, u"select exists(%1)"_s.arg(supplierLines(u"togf_all"_s, u"togf_name"_s, QString())));
        for (const auto& [name, value] : bound) q.bind(name, value);
        if (!q.exec()) {
            grobalsForm->error_db(u"in_name.db"_s);
            return -1;
        }
        anyReturn = !q.eof() && q.value(0).asInteger() != 0;
    }
    step();
    const QString amount = anyReturn ? u"s.price*s.num*(1+s.tax/100.0)*s.rate/100.0"_s : u"s.amount"_s;
    auto goods = [](const QString& field) {
        return u"(select w.%1 from wzdm w where w.code=s.wz_code order by w.rowid limit 1)"_s.arg(field);
    };
    // The average price: the amount as stored over the quantity, rounded once to 0.001; 0 without a quantity.
    const QString price = u"case when coalesce(sum(s.num),0)<>0 then round_half_even(stored_money(sum(%1))/sum(s.num),3) "
                          u"else 0 end"_s.arg(amount);
    db::Selection summary;
    summary.columns = {u"s.wz_code"_s, u"sum(s.num)"_s, u"sum(%1)"_s.arg(amount), price, goods(u"name"_s),
                       goods(u"shape"_s), goods(u"units"_s)};
    summary.rest = u"from (%1 union all %2) s group by s.wz_code order by s.wz_code"_s.arg(
        supplierLines(u"in_all"_s, u"in_name"_s, QString()), supplierLines(u"togf_all"_s, u"togf_name"_s, u"-"_s));
    summary.bound = bound;
    const int copied = db::insertSelected(*database, kSummary,
                                          {u"Wz_code"_s, u"Wz_num"_s, u"Wz_money"_s, u"Wz_price"_s, u"Wz_name"_s,
                                           u"Wz_type"_s, u"Wz_unit"_s},
                                          *database, summary);
    step();
    if (copied < 0) grobalsForm->error_db(u"in_name.db"_s);
    return copied;
}

void Tgfdm_mxForm::searched(int copied) {
    // Without a row the totals keep what they showed.
    if (copied > 0 && grobalsForm) {
        db::Currency money;
        if (grobalsForm->All_money1(kSummary, u"Wz_money"_s, money))
            all_moneyEdit->setText(frames::moneyText(money.toDouble()));
        double quantity = 0;
        if (grobalsForm->All_num2(kSummary, u"Wz_num"_s, quantity)) all_numEdit->setText(frames::printText(quantity));
    }
    ProgressBar1->setValue(kSteps);
    tjLabel->setText(u"统计完毕"_s);
}

Tgfdm_mxprintForm::Labels Tgfdm_mxprintForm::labelsOf(frames::DocumentQueryForm& form) {
    Labels labels{frames::queryListValues(form, QString()), QString()};
    if (auto* summary = qobject_cast<Tgfdm_mxForm*>(&form)) labels.total = summary->moneyText();
    return labels;
}

frames::PrintLayout Tgfdm_mxprintForm::layout(const Labels& labels, const QHash<QString, QString>& company) {
    // A total not computed yet (no query, or an empty box) prints as 0.
    bool number = false;
    const double total = labels.total.toDouble(&number);
    const QString totalText = number ? labels.total : u"0"_s;
    frames::PrintLayout layout;
    layout.caption = u"购货明细表"_s;
    layout.title = frames::printTitle(u"购货明细表"_s);
    layout.paper = report::Paper::a4Portrait();
    layout.header = {
        {{u"本单位地址："_s, company.value(u"address"_s), 120}, {u"本单位电话："_s, company.value(u"tel"_s)}},
        {{u"供应商:"_s, labels.range.partner, 80}, {u"e-mail："_s, company.value(u"email"_s), 60},
         {u"传真："_s, company.value(u"fax"_s)}},
        {{u"统计日期：从"_s, labels.range.firstDay.toString(u"yyyy-MM-dd"_s), 50},
         {u"到"_s, labels.range.lastDay.toString(u"yyyy-MM-dd"_s)}},
    };
    layout.columns = {
        {u"商品代码"_s, u"Wz_code"_s, 28},
        {u"商品名称"_s, u"Wz_name"_s, 36},
        {u"商品规格"_s, u"Wz_type"_s, 28},
        {u"单位"_s, u"Wz_unit"_s, 14},
        {u"数量"_s, u"Wz_num"_s, 20, Qt::AlignRight},
        {u"单价"_s, u"Wz_price"_s, 20, Qt::AlignRight},
        {u"金额"_s, u"Wz_money"_s, 26, Qt::AlignRight},
    };
    layout.totals = {
        {{u"金额合计："_s, u"￥"_s + totalText + u"元"_s, 70}, frames::printDateLine(labels.range).front()},
        {{u"金额合计(大写)："_s, TgrobalsForm::SmallTOBig(number ? total : 0.0)}},
    };
    layout.signer = TgrobalsForm::get_print_label1();
    layout.pageNumberPrefix = u"Page "_s;
    return layout;
}

Tgfdm_mxprintForm::Tgfdm_mxprintForm(const Labels& labels) {
    QHash<QString, QString> company;
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    const bool companyRead = database && frames::readCompany(*database, company);
    auto rows = std::make_unique<report::MemoryDataSource>();
    const bool rowsRead = frames::readResultRows(
        kSummary, {u"Wz_code"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Wz_num"_s, u"Wz_price"_s, u"Wz_money"_s}, *rows);
    make(u"gfdm_mxprintForm"_s, layout(labels, company), std::move(rows), companyRead && rowsRead);
}
