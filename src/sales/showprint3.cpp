#include "sales/showprint3.h"

#include "core/grobals/tgrobals.h"

using namespace Qt::StringLiterals;

Tshowprint3Form::Tshowprint3Form(const SalesPrintValues& values) : SalesPrintout(u"showprint3Form"_s, values, layout) {}

frames::PrintLayout Tshowprint3Form::layout(const SalesPrintData& data, const SalesPrintValues& v) {
    const QString customer = data.stored && !data.customerName.isEmpty() ? data.customerName : v.customer;
    frames::PrintLayout layout;
    layout.caption = u"销售单打印"_s;
    layout.title = frames::printTitle(u"销售单"_s);
    layout.paper = report::Paper::custom(210.0, 140.0);
    layout.header = {
        {{u"销售单号："_s, v.number, 50}, {u"销售日期："_s, v.date.toString(u"yyyy-MM-dd"_s), 40},
         {u"出仓仓库："_s, v.store, 35}, {u"业务员："_s, v.person, 30}, {u"收款人："_s, v.receiver}},
        {{u"客户单位:"_s, customer, 90}, {u"客户地址:"_s, data.address, 60}, {u"收款方式："_s, v.payment}},
        {{u"电话传真:"_s, data.tel, 90}, {u"联系人:"_s, data.contact, 60}, {u"支票号："_s, data.checkCode}},
        {{u"开单人："_s, v.operatorName}},
    };
    layout.columns = {
        {u"商品名称"_s, u"wz_name1"_s, 30},
        {u"商品规格"_s, u"wz_type1"_s, 24},
        {u"单位"_s, u"wz_unit"_s, 12},
        {u"数量"_s, u"Wz_num"_s, 16, Qt::AlignRight},
        {u"单价"_s, u"Wz_price"_s, 18, Qt::AlignRight},
        {u"折扣前金额"_s, u"All_money"_s, 22, Qt::AlignRight},
        {u"折扣(%)"_s, u"Rate"_s, 15, Qt::AlignRight},
        {u"折扣后金额"_s, u"Wz_money"_s, 22, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 31},
    };
    layout.totals = {
        {{u"折扣前大写金额："_s, TgrobalsForm::SmallTOBig(v.totalBefore), 120},
         {u"折扣前金额合计："_s, yuan(v.totalBefore)}},
        {{u"折扣后大写金额："_s, TgrobalsForm::SmallTOBig(v.totalAfter), 120},
         {u"折扣后金额合计："_s, yuan(v.totalAfter)}},
        {{u"备注："_s, v.remark}},
    };
    for (frames::PrintLine& line : companyLines(data)) layout.totals.push_back(std::move(line));
    layout.totals.push_back({{u"收货单位："_s, QString(), 60}, {u"送货单位："_s, QString(), 60}, {u"审核人："_s, QString()}});
    layout.signer = TgrobalsForm::get_print_label1();
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}
