/*
 * Builds the printed sheet of a settlement from the form that shows it and opens the preview. A
 * registered routine receives the form and makes a SettlementPrintout, whose constructor copies
 * the shown values into a SettlementPrintValues and hands them to the static layout. Heading and
 * totals thus come from the form, while the rows are read from the side's working table.
 */
#include "settlements/settlement_print.h"

#include "core/grobals/tgrobals.h"
#include "frames/purchase_print.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "settlements/tin_fkform.h"
#include "settlements/tshow_skform.h"

using namespace Qt::StringLiterals;

namespace {

// Who entered the settlement: as stored with its first row, else the operator who would store it.
QString enteredBy(SettlementForm& form) {
    // Every row of a settlement repeats the header, so the one with the lowest rowid is enough.
    // Without a database, on a failed query or for a number not yet stored, the form's entry
    // person is used.
    const SettlementSide& side = form.side();
    if (db::Database* database = TgrobalsForm::vaxol()) {
        db::Query q(*database, u"select input_name from %1 where code=:id1 order by rowid limit 1"_s.arg(side.table()));
        q.bind(u"id1"_s, form.number());
        if (q.exec() && !q.eof()) return q.value(0).asString();
    }
    return form.entryPerson();
}

}  // namespace

QStringList SettlementPrintout::printedFields(const SettlementSide& side) {
    const QStringList fields{u"code"_s, u"date1"_s, u"all_money"_s, u"moneyed"_s, u"unmoney"_s, u"sfk_money"_s,
                             side.documentPersonColumn};
    // The number of titles decides the columns: six titles drop the person column, a seventh keeps
    // it. The result is never longer than printTitles, which layout relies on when it indexes both
    // with i.
    return fields.mid(0, side.printTitles.size());
}

frames::PrintLayout SettlementPrintout::layout(const SettlementSide& side, const SettlementPrintValues& v, bool smallSheet) {
    frames::PrintLayout layout;
    layout.caption = side.printName + u"打印"_s;
    layout.title = frames::printTitle(side.printName);
    layout.paper = smallSheet ? frames::kSmallSheet : report::Paper::a4Portrait();
    layout.header = {{{side.partnerLabel + u"："_s, v.partner, 110},
                      {side.word + u"单号："_s, v.number, 50},
                      {side.word + u"日期："_s, v.date.toString(u"yyyy-MM-dd"_s)}}};
    const QStringList fields = printedFields(side);
    // Indexes 2 to 5 are the four amounts and align right; code, date and person align left.
    for (qsizetype i = 0; i < fields.size(); ++i)
        layout.columns.push_back({side.printTitles[i], fields[i], i < 2 ? 28.0 : 24.0,
                                  i >= 2 && i < 6 ? Qt::AlignRight : Qt::AlignLeft});
    layout.totals = {
        {{side.printTotal, u"￥"_s + frames::printText(v.total) + u"元"_s, 80},
         {u"大写金额："_s, TgrobalsForm::SmallTOBig(v.total)}},
        {{u"开单人："_s, v.enteredBy, 60}, {u"经手人："_s, v.person}},
        {{u"备注："_s, v.remark}},
        {{u"打印日期："_s, os::Clock::today().toString(u"yyyy-MM-dd"_s)}},
    };
    layout.signer = TgrobalsForm::get_print_label1();
    return layout;
}

SettlementPrintout::SettlementPrintout(SettlementForm& form, bool smallSheet) {
    const SettlementSide& side = form.side();
    SettlementPrintValues values;
    values.partner = form.partnerName();
    values.number = form.number();
    values.date = form.documentDate();
    values.total = form.paidTotal().toDouble();
    values.enteredBy = enteredBy(form);
    values.person = form.person();
    values.remark = form.fieldText(side.remarkControl);
    // The last four letters must be "Form": "in_fk" then gives "in_fkprintForm", or
    // "in_fkprint1Form" for the small sheet.
    const QString base = side.instanceName.chopped(4);  // "in_fkForm": "in_fk"
    makeList(base + (smallSheet ? u"print1Form"_s : u"printForm"_s), side.workTable, printedFields(side),
             layout(side, values, smallSheet));
}

void registerSettlementPrintRoutines() {
    // The cast is unchecked, so a key registered below must belong to a form derived from
    // SettlementForm.
    const auto routine = [](bool smallSheet) {
        return [smallSheet](frames::DocumentEntryForm& form) {
            SettlementPrintout printout(static_cast<SettlementForm&>(form), smallSheet);
            if (printout.ok()) printout.preview(&form);
        };
    };
    frames::registerPrintRoutine(Tin_fkForm::kPrintForm, routine(false));
    frames::registerPrintRoutine(Tin_fkForm::kPrint22x14Form, routine(true));
    frames::registerPrintRoutine(Tshow_skForm::kPrintForm, routine(false));
    frames::registerPrintRoutine(Tshow_skForm::kPrint22x14Form, routine(true));
}
