/*
 * Describes the sales price history to the shared frame: the slip kind, the filters, the columns,
 * the tables and the SQL for the price after discount. The form adds only this descriptor, so a
 * change in what is listed belongs in it.
 */
#include "sales/cxfdm_price.h"

#include "core/launchers.h"
#include "kinds/sales_money.h"
#include "masters/twzdmselform3.h"
#include "masters/customers.h"

using namespace Qt::StringLiterals;

frames::PriceHistoryDescriptor xfdm_priceHistory() {
    using F = frames::QueryFilter;
    frames::PriceHistoryDescriptor d;
    d.objectName = u"xfdm_priceForm"_s;
    d.caption = u"销售单价查询"_s;
    d.kind = &documentKind(DocumentKindId::Show);
    // Set before the filters, since the customer filter takes its control name from
    // `d.partner.control`.
    d.partner = customerPartner();
    d.filters = {
        {F::Control::Department, u"departmentCheckBox"_s, u"部门"_s, u"departmentBox"_s, u"department"_s},
        {F::Control::Person, u"nameCheckBox"_s, u"经手人"_s, u"name1Box"_s, u"name1"_s, F::Binding::Equals, u"经手人"_s,
         u"departmentBox"_s},
        {F::Control::Partner, u"xfmcCheckBox"_s, u"客户"_s, d.partner.control, u"xfdm"_s, F::Binding::PartnerCode},
    };
    d.columns = {
        {u"date1"_s, u"日期"_s},      {u"wz_name"_s, u"商品名称"_s}, {u"wz_type"_s, u"商品规格"_s},
        {u"wz_unit"_s, u"计量单位"_s}, {u"wz_price"_s, u"价格"_s},    {u"xfmc"_s, u"客户"_s},
        {u"department"_s, u"部门"_s},  {u"name1"_s, u"经手人"_s},
    };
    d.workTable = u"show_price1"_s;
    d.pricesTable = u"show_price"_s;
    d.partnerField = u"xfmc"_s;
    // After discount (none at 0), by the slip's own money rule.
    d.unitPrice = kinds::salesAfterDiscountSql(u"p"_s, u"1"_s);
    // The dialog pointer is read when the lambda runs, not when the descriptor is built, so the
    // descriptor does not depend on the dialog existing yet.
    d.goodsDialog = [] { return static_cast<frames::SelectDialog*>(wzdmselForm3); };
    return d;
}

Txfdm_priceForm::Txfdm_priceForm(QWidget* parent) : frames::PriceHistoryForm(xfdm_priceHistory(), parent) {}

void Txfdm_priceForm::registerLauncher() { launchers::registerFormClass<Txfdm_priceForm>(u"xfdm_price"_s); }
