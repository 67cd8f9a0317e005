/*
 * Prints a loan document in one of two layouts, chosen by the kind the form shows. Both share the
 * header columns to read and the goods grid, and take number, date, warehouse, person, remark and
 * quantity total from the form's values. printLoan is the entry point called for the form.
 */
#include "warehouse/tloanprint.h"

using namespace Qt::StringLiterals;
using warehouse_moves::MovePrintValues;

namespace {

// The rest of the heading comes from the form, so only the number and the entry person are read
// from the saved header.
const QStringList kHeaderColumns{u"code"_s, u"input_name"_s};

// Builds a fresh list at each call, with the remark column last, so both layouts have the same
// grid.
std::vector<frames::PrintColumn> loanColumns() {
    std::vector<frames::PrintColumn> columns = warehouse_moves::goodsColumns(true, u"商品规格"_s);
    columns.push_back({u"备                 注"_s, u"Remark"_s, 42});
    return columns;
}

// An invalid date gives an empty text.
QString dayText(const QDate& day) { return day.toString(u"yyyy-MM-dd"_s); }

}  // namespace

Tloan_inprintForm::Tloan_inprintForm(const MovePrintValues& values)
    : MovePrintout(u"loan_inprintForm"_s, documentKind(DocumentKindId::LoanIn), kHeaderColumns, false, values, layout) {}

frames::PrintLayout Tloan_inprintForm::layout(const frames::PrintedDocument& loan, const MovePrintValues& values) {
    frames::PrintLayout layout;
    layout.caption = u"仓库借入单"_s;
    layout.title = frames::printTitle(u"仓库借入单"_s);
    layout.header = {{{u"归还单号："_s, values.number, 60}, {u"归还日期："_s, dayText(values.date1), 50},
                      {u"储存仓库:"_s, values.store}}};
    layout.columns = loanColumns();
    // The entry person is the one text here taken from the saved header.
    layout.totals = {
        {{u"开单人："_s, loan.field(u"input_name"_s), 60}, {u"仓管："_s, QString(), 60}, {u"经手人："_s, values.person}},
        {{u"数量合计："_s, frames::printText(values.quantityTotal), 60}, {u"备注："_s, values.explain}},
    };
    return layout;
}

Tloan_outprintForm::Tloan_outprintForm(const MovePrintValues& values)
    : MovePrintout(u"loan_outprintForm"_s, documentKind(DocumentKindId::LoanOut), kHeaderColumns, false, values, layout) {}

// The saved header is left unnamed because this layout prints no entry person; the signature still
// has to match what MovePrintout expects.
frames::PrintLayout Tloan_outprintForm::layout(const frames::PrintedDocument&, const MovePrintValues& values) {
    frames::PrintLayout layout;
    layout.caption = u"仓库借出单"_s;
    layout.title = frames::printTitle(u"仓库借出单"_s);
    layout.header = {{{u"借出单号："_s, values.number, 60}, {u"借出日期："_s, dayText(values.date1), 50},
                      {u"仓库:"_s, values.store}}};
    layout.columns = loanColumns();
    layout.totals = {
        {{u"仓管："_s, QString(), 60}, {u"经手人："_s, values.person}},
        {{u"数量合计："_s, frames::printText(values.quantityTotal), 60}, {u"说明："_s, values.explain}},
    };
    return layout;
}

// The order of the template arguments matters: the in-printout stands second and goes with LoanIn,
// the out-printout serves the other kind.
void printLoan(frames::DocumentEntryForm& form) {
    warehouse_moves::printChosenKind<Tloan_outprintForm, Tloan_inprintForm>(form, DocumentKindId::LoanIn);
}
