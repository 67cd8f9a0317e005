/*
 * Lays out the English invoice over the lines and data that `SalesPrintout` reads. Only the layout
 * is its own, passed to the base as a function so that it runs once the data has been read.
 */
#include "sales/show_eprint.h"

#include "core/grobals/tgrobals.h"

using namespace Qt::StringLiterals;

Tshow_eprintForm::Tshow_eprintForm(const SalesPrintValues& values) : SalesPrintout(u"show_eprintForm"_s, values, layout) {}

frames::PrintLayout Tshow_eprintForm::layout(const SalesPrintData& data, const SalesPrintValues& v) {
    frames::PrintLayout layout;
    layout.caption = u"Invoice print"_s;
    layout.title = u"Invoice"_s;
    layout.paper = report::Paper::a4Portrait();
    layout.pageNumberPrefix = u"Page "_s;
    layout.header = {
        {{u"Company name："_s, v.customer, 110}, {u"Tel："_s, data.companyTel}},
        {{u"Code："_s, v.number, 60}, {u"Date："_s, v.date.toString(u"yyyy-MM-dd"_s), 50}, {u"Reference："_s, v.remark}},
    };
    // `after` is the amount computed during reading, not the `Wz_money` kept in the line. The
    // widths add up to 190.
    layout.columns = {
        {u"Code"_s, u"Wz_code"_s, 30},
        {u"Item"_s, u"wz_name1"_s, 40},
        {u"Color"_s, u"wz_type1"_s, 30},
        {u"Quantity"_s, u"Wz_num"_s, 25, Qt::AlignRight},
        {u"Unit Price"_s, u"Wz_price"_s, 25, Qt::AlignRight},
        {u"Amount"_s, u"after"_s, 40, Qt::AlignRight},
    };
    // With no default currency marked the sign is empty, and the total prints as the bare figure.
    layout.totals = {
        {{u"Total amoun："_s, data.currencySign + frames::moneyText(v.totalAfter)}},
        {{u"my commpany："_s, data.companyName, 80}, {u"My Tel："_s, data.companyTel, 50}, {u"fax："_s, data.companyFax}},
        {{u"Sales："_s, v.person, 80}, {u"Signature："_s, QString()}},
    };
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}
