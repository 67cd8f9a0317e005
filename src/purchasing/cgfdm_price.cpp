#include "purchasing/cgfdm_price.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "masters/twzdmselform3.h"
#include "platform/db/query.h"
#include "platform/ui/input_methods.h"
#include "kinds/inbound_money.h"
#include "purchasing/suppliers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString kWork = u"in_price1"_s;
const QString kPrices = u"in_price"_s;

// The goods master's current text of the line's goods.
QString goods(const QString& field) {
    return u"(select w.%1 from wzdm w where w.code=l.wz_code order by w.rowid limit 1)"_s.arg(field);
}

}  // namespace

frames::QueryDescriptor gfdm_priceDescriptor() {
    using F = frames::QueryFilter;
    frames::QueryDescriptor d;
    d.objectName = u"gfdm_priceForm"_s;
    d.caption = u"进货单价查询"_s;
    d.kind = &documentKind(DocumentKindId::In);
    d.resultTable = kPrices;
    d.partner = supplierPartner();
    d.filters = {
        {F::Control::Partner, u"gfmcCheckBox"_s, u"供货单位"_s, d.partner->control, u"gfdm"_s, F::Binding::PartnerCode},
        {F::Control::Department, u"departmentCheckBox"_s, u"部门"_s, u"departmentBox"_s, u"department"_s},
        {F::Control::Person, u"nameCheckBox"_s, u"经手人"_s, u"name1Box"_s, u"name1"_s, F::Binding::Equals, u"经手人"_s,
         u"departmentBox"_s},
    };
    d.columns = {
        {u"Date1"_s, u"日期"_s},      {u"Wz_name"_s, u"商品名称"_s}, {u"Wz_type"_s, u"商品规格"_s},
        {u"Wz_unit"_s, u"计量单位"_s}, {u"Wz_price"_s, u"单价"_s},    {u"Gfmc"_s, u"供货商"_s},
        {u"Department"_s, u"部门"_s},  {u"Name1"_s, u"经手人"_s},
    };
    d.showsToday = true;
    return d;
}

frames::ReportDescriptor gfdm_priceReport() {
    using T = frames::ReportTotal;
    frames::ReportDescriptor d;
    d.query = gfdm_priceDescriptor();
    d.totals = {{u"max_priceEdit"_s, u"最高价"_s, u"Wz_price"_s, -1, T::Aggregate::Highest},
                {u"min_priceEdit"_s, u"最低价"_s, u"Wz_price"_s, -1, T::Aggregate::Lowest},
                {u"average_priceEdit"_s, u"平均价"_s, u"Wz_price"_s, -1, T::Aggregate::Average}};
    d.order = {u"l.date1"_s, u"l.code"_s, u"l.rowid"_s};
    d.sources = {{u"in_all"_s, u"in_name"_s}};
    return d;
}

Tgfdm_priceForm::Tgfdm_priceForm(QWidget* parent) : frames::ReportForm(gfdm_priceReport(), parent) {
    wzdmCheckBox = new QCheckBox(u"商品代码"_s, this);
    wzdmCheckBox->setObjectName(u"wzdmCheckBox"_s);
    auto* goods = new QWidget(this);
    auto* row = new QHBoxLayout(goods);
    row->setContentsMargins(0, 0, 0, 0);
    wzmcEdit = new QLineEdit(goods);
    wzmcEdit->setObjectName(u"wzmcEdit"_s);
    ui::InputMethods::switchOff(wzmcEdit);
    selewzdmBitBtn = new QPushButton(u"选择"_s, goods);
    selewzdmBitBtn->setObjectName(u"selewzdmBitBtn"_s);
    selewzdmBitBtn->setAutoDefault(false);
    row->addWidget(wzmcEdit, 1);
    row->addWidget(selewzdmBitBtn);
    addFilterControl(wzdmCheckBox, goods);
    connect(selewzdmBitBtn, &QPushButton::clicked, this, &Tgfdm_priceForm::selewzdmBitBtnClick);
    printBitBtn->hide();  // the history prints nothing
}

void Tgfdm_priceForm::registerLauncher() {
    launchers::registerFormClass<Tgfdm_priceForm>(u"gfdm_price"_s);
}

void Tgfdm_priceForm::selewzdmBitBtnClick() {
    QStringList codes;
    if (wzdmselForm3) {
        codes = wzdmselForm3->pick();
    } else {
        TwzdmselForm3 dialog(this);
        codes = dialog.pick();
    }
    if (codes.isEmpty()) return;  // no pick: the box stays as it was
    wzmcEdit->setText(codes.first());
    wzmcEdit->setReadOnly(true);
}

int Tgfdm_priceForm::fill(const frames::QuerySelection& selection) {
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    if (!database) return -1;
    db::Table work;
    work.setDatabase(grobalsForm->vaxolTemp());
    if (!grobalsForm->db_clear(work, kWork)) return -1;

    // The lines of the range with their note's supplier, department and handler and their goods' data, in
    // the order of date, note and line. The goods item narrows the selection itself, so that one item's
    // history reads only its own lines.
    frames::BoundClause goodsItem;
    if (wzdmCheckBox->isChecked() && !wzmcEdit->text().isEmpty())
        goodsItem = {u"(l.wz_code=:goods)"_s, {{u"goods"_s, wzmcEdit->text()}}};
    const db::Selection lines = sourceSelection(
        selection,
        {{u"l.date1"_s, u"date1"_s}, {u"l.wz_code"_s, u"wz_code"_s}, {u"l.wz_price"_s, u"wz_price"_s},
         {u"h.gfdm"_s, u"gfdm"_s}, {u"h.name1"_s, u"name1"_s}, {u"h.department"_s, u"department"_s},
         {u"l.code"_s, u"code"_s}, {u"l.tax_rate"_s, u"tax_rate"_s}, {u"l.rate"_s, u"rate"_s},
         {goods(u"name"_s), u"name"_s}, {goods(u"shape"_s), u"shape"_s}, {goods(u"units"_s), u"units"_s}},
        goodsItem);
    if (db::insertSelected(*database, kWork,
                           {u"Date1"_s, u"Wz_code"_s, u"Wz_price"_s, u"Gfmc"_s, u"Name1"_s, u"Department"_s, u"Code"_s,
                            u"tax_rate"_s, u"rate"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s},
                           *database, lines) < 0) {
        grobalsForm->error_db(u"in_name.db"_s);
        grobalsForm->error_db(u"in_all.db"_s);
        return -1;
    }

    // The price paid for one unit by the note's money rule: tax included, after discount (none at 0).
    db::Selection prices;
    prices.columns = {u"p.Date1"_s, u"p.Wz_name"_s, u"p.Wz_type"_s, u"p.Wz_unit"_s,
                      u"coalesce(%1,0)"_s.arg(inboundAfterDiscountSql(u"p"_s, u"1"_s)),
                      u"(select g.unitname from gfdm g where g.code=p.Gfmc order by g.rowid limit 1)"_s, u"p.Name1"_s,
                      u"p.Department"_s};
    prices.rest = u"from in_price1 p order by p.rowid"_s;
    const int copied = db::insertSelected(*database, kPrices,
                                          {u"Date1"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Wz_price"_s,
                                           u"Gfmc"_s, u"Name1"_s, u"Department"_s},
                                          *database, prices);
    if (copied < 0) grobalsForm->error_db(u"in_price1.db"_s);
    return copied;
}
