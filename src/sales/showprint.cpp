/*
 * Prints the sales slip in three layouts over one reading. `salesPrintValues` takes what the form
 * shows; the `SalesPrintout` constructor reads the lines and the stored header, then the customer,
 * the firm and the currency, and only then calls the layout function it was given. `slipLayout`
 * builds the part the two Chinese layouts share, and each adds its own header and total lines. A
 * failed read leaves the printout not ok, and the registered routines preview only one that is ok.
 */
#include "sales/showprint.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "sales/cshow.h"
#include "kinds/sales_money.h"
#include "sales/show_eprint.h"
#include "sales/showprint3.h"

using namespace Qt::StringLiterals;

namespace {

frames::PrintReading salesReading() {
    frames::PrintReading r;
    r.headerTable = documentKind(DocumentKindId::Show).headerTable;
    r.headerColumns = {u"check_code"_s, u"xfdm"_s};
    r.lineFields = {
        {u"Wz_code"_s, u"l.Wz_code"_s}, {u"Wz_num"_s, u"l.Wz_num"_s},     {u"Wz_price"_s, u"l.Wz_price"_s},
        {u"Rate"_s, u"l.Rate"_s},       {u"Remark"_s, u"l.Remark"_s},     {u"All_money"_s, u"l.All_money"_s},
        {u"Wz_money"_s, u"l.Wz_money"_s},
    };
    // Each line carries its amounts twice: `All_money` and `Wz_money` as kept in the scratch line,
    // `before` and `after` computed during reading. A layout picks its pair by field name, so a
    // name changed here must change in the layouts too.
    r.amounts = {{u"before"_s, kinds::amounts::salesBeforeDiscount}, {u"after"_s, kinds::amounts::salesAfterDiscount}};
    return r;
}

// The customer, the firm's name and the default currency's sign; false after the error step.
bool readSalesData(const frames::PrintedDocument& document, SalesPrintData& data) {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return false;
    data.stored = document.stored;
    data.checkCode = document.field(u"check_code"_s);
    data.companyTel = document.company.value(u"tel"_s);
    data.companyFax = document.company.value(u"fax"_s);
    data.companyAddress = document.company.value(u"address"_s);
    data.companyEmail = document.company.value(u"email"_s);
    // Without a stored header there is no customer code to look up; the customer fields stay empty
    // and `slipLayout` falls back to the typed name.
    if (document.stored) {
        db::Query customer(*database, u"select unitname, address, tel, fax, name, hc_tel, hc_address, hc_unitname "
                                      u"from xfdm where code=:id1 order by rowid limit 1"_s);
        if (!customer.bind(u"id1"_s, document.field(u"xfdm"_s)).exec()) {
            grobalsForm->error_db(u"xfdm"_s);
            return false;
        }
        if (!customer.eof()) {
            data.customerName = customer.value(0).asString();
            data.address = customer.value(1).asString();
            const QString fax = customer.value(3).asString();
            // A fax is appended after a slash, 123 with 456 giving 123/456; without a fax no slash
            // is printed.
            data.tel = customer.value(2).asString() + (fax.isEmpty() ? QString() : u"/"_s + fax);
            data.contact = customer.value(4).asString();
            data.yardTel = customer.value(5).asString();
            data.yardAddress = customer.value(6).asString();
            data.yardName = customer.value(7).asString();
        }
    }
    // Only the firm's name is read here; its telephone, fax, address and e-mail already came with
    // the document.
    db::Query company(*database, u"select unitname from mycompany order by rowid limit 1"_s);
    if (!company.exec()) {
        grobalsForm->error_db(u"mycompany"_s);
        return false;
    }
    if (!company.eof()) data.companyName = company.value(0).asString();
    company.close();
    // A currency counts as the default when `yes1` contains 是. A null counts as unmarked, and of
    // several marked ones the lowest rowid wins.
    db::Query sign(*database, u"select sign from rmb where instr(coalesce(yes1,''), :id1)>0 order by rowid limit 1"_s);
    if (!sign.bind(u"id1"_s, u"是"_s).exec()) {
        grobalsForm->error_db(u"rmb"_s);
        return false;
    }
    if (!sign.eof()) data.currencySign = sign.value(0).asString();
    return true;
}

}  // namespace

SalesPrintValues salesPrintValues(frames::DocumentEntryForm& form) {
    SalesPrintValues v;
    v.number = form.number();
    v.date = form.documentDate();
    v.store = form.store();
    v.person = form.person();
    v.customer = form.partnerName();
    v.payment = form.fieldText(u"sfkBox"_s);
    v.receiver = form.fieldText(u"sk_nameBox"_s);
    v.operatorName = form.entryPerson();
    v.remark = form.explain();
    v.linesTable = form.scratch().tableName();
    // Index 0 is the total after discount and 1 the one before; swapped, the figures would print
    // under each other's captions.
    v.totalAfter = form.total(0);
    v.totalBefore = form.total(1);
    return v;
}

SalesPrintout::SalesPrintout(const QString& objectName, const SalesPrintValues& values, Layout layout) {
    frames::PrintedDocument document = frames::readForPrint(salesReading(), {values.number, values.linesTable, false});
    SalesPrintData data;
    // `readSalesData` needs the header and firm values in `document`, so it runs only after a good
    // reading.
    const bool ok = document.ok && readSalesData(document, data);
    // The layout is built even when reading failed, from whatever was filled so far, so a layout
    // function has to cope with empty data.
    make(objectName, layout(data, values), std::move(document.lines), ok);
}

QString SalesPrintout::yuan(double amount) { return u"￥"_s + frames::moneyText(amount) + u"元"_s; }

std::vector<frames::PrintLine> SalesPrintout::companyLines(const SalesPrintData& data) {
    return {
        {{u"本单位地址："_s, data.companyAddress, 120}, {u"e-mail："_s, data.companyEmail}},
        {{u"本单位电话："_s, data.companyTel, 120}, {u"传真："_s, data.companyFax}},
    };
}

frames::PrintLayout SalesPrintout::slipLayout(const SalesPrintData& data, const SalesPrintValues& v, report::Paper paper,
                                              const QString& beforeField, const QString& afterField) {
    // The stored customer's full name goes first; a slip not stored, an unknown code or a customer
    // with an empty full name prints the name as typed.
    const QString customer = data.stored && !data.customerName.isEmpty() ? data.customerName : v.customer;
    frames::PrintLayout layout;
    layout.caption = u"销售单打印"_s;
    layout.title = frames::printTitle(u"销售单"_s);
    layout.paper = paper;
    layout.header = {
        {{u"销售单号："_s, v.number, 50}, {u"销售日期："_s, v.date.toString(u"yyyy-MM-dd"_s), 40},
         {u"出仓仓库："_s, v.store, 35}, {u"业务员："_s, v.person, 30}, {u"收款人："_s, v.receiver}},
        {{u"客户单位:"_s, customer, 90}, {u"客户地址:"_s, data.address, 60}, {u"收款方式："_s, v.payment}},
        {{u"电话传真:"_s, data.tel, 90}, {u"联系人:"_s, data.contact, 60}, {u"支票号："_s, data.checkCode}},
    };
    // The widths add up to 190, and both callers pass paper 210 mm wide; widening one column means
    // narrowing another to keep the sum.
    layout.columns = {
        {u"商品名称"_s, u"wz_name1"_s, 30},
        {u"商品规格"_s, u"wz_type1"_s, 24},
        {u"单位"_s, u"wz_unit"_s, 12},
        {u"数量"_s, u"Wz_num"_s, 16, Qt::AlignRight},
        {u"单价"_s, u"Wz_price"_s, 18, Qt::AlignRight},
        {u"折扣前金额"_s, beforeField, 22, Qt::AlignRight},
        {u"折扣(%)"_s, u"Rate"_s, 15, Qt::AlignRight},
        {u"折扣后金额"_s, afterField, 22, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 31},
    };
    layout.signer = TgrobalsForm::get_print_label1();
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}

TshowprintForm::TshowprintForm(const SalesPrintValues& values) : SalesPrintout(u"showprintForm"_s, values, layout) {}

frames::PrintLayout TshowprintForm::layout(const SalesPrintData& data, const SalesPrintValues& v) {
    frames::PrintLayout layout = slipLayout(data, v, report::Paper::a4Portrait(), u"before"_s, u"after"_s);
    layout.header.push_back(
        {{u"货场电话:"_s, data.yardTel, 90}, {u"货场名称:"_s, data.yardName, 60}, {u"开单人："_s, v.operatorName}});
    layout.header.push_back({{u"货场地址:"_s, data.yardAddress}});
    layout.totals = {
        {{u"折扣后金额合计(大写)："_s, TgrobalsForm::SmallTOBig(v.totalAfter), 120},
         {u"折扣后金额合计："_s, yuan(v.totalAfter)}},
        {{u"折扣前金额合计(大写)："_s, TgrobalsForm::SmallTOBig(v.totalBefore), 120},
         {u"折扣前金额合计："_s, yuan(v.totalBefore)}},
        {{u"备注："_s, v.remark}},
    };
    // `companyLines` returns a temporary that lives until the loop ends, so its lines can be moved
    // out. They are appended after the totals are assigned, as that assignment would discard them.
    for (frames::PrintLine& line : companyLines(data)) layout.totals.push_back(std::move(line));
    return layout;
}

// Each routine collects the form's values anew when it is called, and its printout lives only
// until the routine returns.
void registerSalesPrintRoutines() {
    frames::registerPrintRoutine(TshowForm::kPrintForm, [](frames::DocumentEntryForm& form) {
        TshowprintForm printout(salesPrintValues(form));
        if (printout.ok()) printout.preview(&form);
    });
    frames::registerPrintRoutine(TshowForm::kPrint3Form, [](frames::DocumentEntryForm& form) {
        Tshowprint3Form printout(salesPrintValues(form));
        if (printout.ok()) printout.preview(&form);
    });
    frames::registerPrintRoutine(TshowForm::kPrintEForm, [](frames::DocumentEntryForm& form) {
        Tshow_eprintForm printout(salesPrintValues(form));
        if (printout.ok()) printout.preview(&form);
    });
}
