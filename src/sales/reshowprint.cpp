/*
 * Prints a sales order from the order form. The registered routine collects the form's values; the
 * printout's constructor reads the scratch lines with the stored header, then the customer by that
 * header's code, and builds the layout from all of these. A failed read leaves the printout not
 * ok, and the routine then shows no preview.
 */
#include "sales/reshowprint.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "sales/creshow.h"
#include "sales/showprint.h"

using namespace Qt::StringLiterals;

namespace {

// Asks for no computed amounts, unlike the sales slip's reading, so the printed `Wz_money` is the
// figure kept in the line.
frames::PrintReading orderReading() {
    frames::PrintReading r;
    r.headerTable = documentKind(DocumentKindId::Reshow).headerTable;
    r.headerColumns = {u"xfdm"_s};
    r.lineFields = {{u"Wz_code"_s, u"l.Wz_code"_s}, {u"Wz_num"_s, u"l.Wz_num"_s},     {u"Wz_price"_s, u"l.Wz_price"_s},
                    {u"Rate"_s, u"l.Rate"_s},       {u"Wz_money"_s, u"l.Wz_money"_s}, {u"Remark"_s, u"l.Remark"_s}};
    return r;
}

// The customer of the saved header; false after the error step.
bool readCustomer(const frames::PrintedDocument& document, OrderCustomer& customer) {
    // An order not stored has no customer code to look up: true leaves the name from the form in
    // place and the other details empty.
    if (!document.stored) return true;
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return false;
    // Should several customers share a code, the one with the lowest rowid is taken.
    db::Query q(*database, u"select unitname, address, tel, fax, name from xfdm where code=:id1 order by rowid limit 1"_s);
    if (!q.bind(u"id1"_s, document.field(u"xfdm"_s)).exec()) {
        grobalsForm->error_db(u"xfdm"_s);
        return false;
    }
    // A code that no customer has is no error; the name from the form stays.
    if (q.eof()) return true;
    customer.name = q.value(0).asString();
    customer.address = q.value(1).asString();
    const QString fax = q.value(3).asString();
    // The slash comes only with a fax: 123 and 456 give 123/456, while 123 without a fax stays
    // 123.
    customer.telFax = q.value(2).asString() + (fax.isEmpty() ? QString() : u"/"_s + fax);
    customer.contact = q.value(4).asString();
    return true;
}

QString dayText(const QDate& day) { return day.toString(u"yyyy-MM-dd"_s); }

}  // namespace

OrderPrintValues orderPrintValues(frames::DocumentEntryForm& form) {
    OrderPrintValues v;
    v.number = form.number();
    v.date = form.documentDate();
    // Text that is not a date in this form gives an invalid QDate, which `dayText` turns into an
    // empty string.
    v.deliveryDate = QDate::fromString(form.fieldText(u"jhDateTimePicker"_s), u"yyyy-MM-dd"_s);
    v.person = form.person();
    v.customer = form.partnerName();
    v.status = form.fieldText(u"statusBox"_s);
    v.operatorName = grobalsForm ? grobalsForm->get_Operator() : QString();
    v.linesTable = form.scratch().tableName();
    v.total = form.total(0);
    return v;
}

TreshowprintForm::TreshowprintForm(const OrderPrintValues& values) {
    frames::PrintedDocument document = frames::readForPrint(orderReading(), {values.number, values.linesTable, false});
    OrderCustomer customer;
    customer.name = values.customer;
    // The customer lookup needs the header read just before, so a failed reading skips it.
    const bool ok = document.ok && readCustomer(document, customer);
    // `layout` reads only the company values of `document`, so handing over its lines in the same
    // call does not disturb it, whichever argument is evaluated first.
    make(u"reshowprintForm"_s, layout(values, customer, document), std::move(document.lines), ok);
}

frames::PrintLayout TreshowprintForm::layout(const OrderPrintValues& v, const OrderCustomer& customer,
                                             const frames::PrintedDocument& document) {
    frames::PrintLayout layout;
    layout.caption = u"销售订单打印"_s;
    layout.title = frames::printTitle(u"销售订单"_s);
    layout.paper = report::Paper::a4Portrait();
    layout.header = {
        {{u"销售单号："_s, v.number, 55}, {u"销售日期："_s, dayText(v.date), 45}, {u"业务员："_s, v.person, 40},
         {u"交货时间："_s, dayText(v.deliveryDate)}},
        {{u"客户单位:"_s, customer.name, 95}, {u"客户地址:"_s, customer.address, 60}, {u"订单状况："_s, v.status}},
        {{u"电话传真:"_s, customer.telFax, 95}, {u"联系人:"_s, customer.contact, 60}, {u"开单人："_s, v.operatorName}},
    };
    // The widths add up to 190 on a page 210 mm wide; widening one column means narrowing another
    // to keep the sum.
    layout.columns = {
        {u"商品名称"_s, u"wz_name1"_s, 32},
        {u"商品规格"_s, u"wz_type1"_s, 26},
        {u"单位"_s, u"wz_unit"_s, 12},
        {u"数量"_s, u"Wz_num"_s, 16, Qt::AlignRight},
        {u"单价"_s, u"Wz_price"_s, 20, Qt::AlignRight},
        {u"折扣(%)"_s, u"Rate"_s, 16, Qt::AlignRight},
        {u"金额"_s, u"Wz_money"_s, 24, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 44},
    };
    layout.totals = {
        {{u"大写金额："_s, TgrobalsForm::SmallTOBig(v.total), 120},
         {u"金额合计："_s, SalesPrintout::yuan(v.total)}},
        {{u"本单位地址："_s, document.company.value(u"address"_s), 120},
         {u"本单位电话："_s, document.company.value(u"tel"_s)}},
        {{u"e-mail："_s, document.company.value(u"email"_s), 120}, {u"传真："_s, document.company.value(u"fax"_s)}},
    };
    layout.signer = TgrobalsForm::get_print_label1();
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}

void registerReshowPrintRoutine() {
    frames::registerPrintRoutine(TreshowForm::kPrintForm, [](frames::DocumentEntryForm& form) {
        TreshowprintForm printout(orderPrintValues(form));
        if (printout.ok()) printout.preview(&form);
    });
}
