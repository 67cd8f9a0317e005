/*
 * Describes the purchase price history as data for the shared price history frame. Supplier,
 * department and person filters narrow the inbound lines, and a price rule turns each into a unit
 * price with tax. The form and the query descriptor build the same description, so they stay in
 * step.
 */
#include "purchasing/cgfdm_price.h"

#include "core/launchers.h"
#include "kinds/inbound_money.h"
#include "masters/twzdmselform3.h"
#include "purchasing/purchase_kinds.h"
#include "masters/suppliers.h"

using namespace Qt::StringLiterals;

frames::PriceHistoryDescriptor gfdm_priceHistory() {
    using F = frames::QueryFilter;
    frames::PriceHistoryDescriptor d;
    d.objectName = u"gfdm_priceForm"_s;
    d.caption = u"进货单价查询"_s;
    d.kind = &documentKind(DocumentKindId::In);
    d.partner = supplierPartner();
    // The supplier is matched by code through gfdm, although the list shows the supplier under
    // Gfmc.
    d.filters = frames::narrowingByText({
        {F::Control::Partner, u"gfmcCheckBox"_s, u"供货单位"_s, d.partner.control, u"gfdm"_s, F::Binding::PartnerCode},
        {F::Control::Department, u"departmentCheckBox"_s, u"部门"_s, u"departmentBox"_s, u"department"_s},
        {F::Control::Person, u"nameCheckBox"_s, u"经手人"_s, u"name1Box"_s, u"name1"_s, F::Binding::Equals, u"经手人"_s,
         u"departmentBox"_s},
    });
    d.columns = {
        {u"Date1"_s, u"日期"_s},      {u"Wz_name"_s, u"商品名称"_s}, {u"Wz_type"_s, u"商品规格"_s},
        {u"Wz_unit"_s, u"计量单位"_s}, {u"Wz_price"_s, u"单价"_s},    {u"Gfmc"_s, u"供货商"_s},
        {u"Department"_s, u"部门"_s},  {u"Name1"_s, u"经手人"_s},
    };
    d.workTable = u"in_price1"_s;
    d.pricesTable = u"in_price"_s;
    d.partnerField = u"Gfmc"_s;
    // The price rule below includes tax, so the rate is carried along although no column shows it.
    // That rule is the inbound amount with the quantity fixed at 1, which makes it a unit price.
    d.workExtras = {{u"tax_rate"_s, u"l.tax_rate"_s}};
    // Tax included, after discount (none at 0).
    d.unitPrice = kinds::inboundAfterDiscountSql(u"p"_s, u"1"_s);
    // Reads the global at each call, so the dialog may be created after this descriptor.
    d.goodsDialog = [] { return static_cast<frames::SelectDialog*>(wzdmselForm3); };
    return d;
}

frames::QueryDescriptor gfdm_priceDescriptor() { return frames::priceHistoryReport(gfdm_priceHistory()).query; }

Tgfdm_priceForm::Tgfdm_priceForm(QWidget* parent) : frames::PriceHistoryForm(gfdm_priceHistory(), parent) {}

void Tgfdm_priceForm::registerLauncher() { launchers::registerFormClass<Tgfdm_priceForm>(u"gfdm_price"_s); }
