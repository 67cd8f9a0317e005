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
    const SettlementSide& side = form.side();
    if (db::Database* database = TgrobalsForm::vaxol()) {
        db::Query q(*database, u"select input_name from %1 where code=:id1 order by rowid limit 1"_s.arg(side.table()));
        q.bind(u"id1"_s, form.number());
        if (q.exec() && !q.eof()) return q.value(0).asString();
    }
    return form.entryPerson();
}

}  // namespace

SettlementPrintout::SettlementPrintout(SettlementForm& form, bool smallSheet) {
    const SettlementSide& side = form.side();
    const double total = form.paidTotal().toDouble();
    frames::PrintLayout layout;
    layout.caption = side.printName + u"打印"_s;
    layout.title = frames::printTitle(side.printName);
    layout.paper = smallSheet ? frames::kSmallSheet : report::Paper::a4Portrait();
    layout.header = {{{side.partnerLabel + u"："_s, form.partnerName(), 110},
                      {side.word + u"单号："_s, form.number(), 50},
                      {side.word + u"日期："_s, form.documentDate().toString(u"yyyy-MM-dd"_s)}}};
    const QStringList fields{u"code"_s, u"date1"_s, u"all_money"_s, u"moneyed"_s, u"unmoney"_s, u"sfk_money"_s,
                             side.documentPersonColumn};
    for (qsizetype i = 0; i < side.printTitles.size(); ++i)
        layout.columns.push_back({side.printTitles[i], fields[i], i < 2 ? 28.0 : 24.0,
                                  i >= 2 && i < 6 ? Qt::AlignRight : Qt::AlignLeft});
    layout.totals = {
        {{side.printTotal, u"￥"_s + frames::printText(total) + u"元"_s, 80},
         {u"大写金额："_s, TgrobalsForm::SmallTOBig(total)}},
        {{u"开单人："_s, enteredBy(form), 60}, {u"经手人："_s, form.person()}},
        {{u"备注："_s, form.fieldText(side.remarkControl)}},
        {{u"打印日期："_s, os::Clock::today().toString(u"yyyy-MM-dd"_s)}},
    };
    layout.signer = TgrobalsForm::get_print_label1();
    const QStringList read = fields.mid(0, side.printTitles.size());
    const QString base = side.instanceName.chopped(4);  // "in_fkForm": "in_fk"
    makeList(base + (smallSheet ? u"print1Form"_s : u"printForm"_s),
             side.workTable, read, std::move(layout));
}

void registerSettlementPrintRoutines() {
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
