/*
 * Turns an inbound note into a print preview. The values come either from the open entry form
 * (`inboundPrintValues`) or from the stored note (`storedInboundNote`), and both ways end in
 * `printInboundNote`, which picks the printout class. The printout's constructor calls `make`,
 * which reads the note's rows, lets the class's static layout function build the page and hands
 * both to the print form. `registerInboundPrintRoutines` ties the entry form's print buttons to
 * the same path.
 */
#include "purchasing/cinprint.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "platform/db/currency.h"
#include "purchasing/cinprint1.h"
#include "purchasing/cinprint3.h"
#include "purchasing/cinstore.h"
#include "kinds/inbound_money.h"
#include "masters/suppliers.h"

using namespace Qt::StringLiterals;

frames::PrintReading inboundReading() {
    frames::PrintReading r;
    r.headerTable = documentKind(DocumentKindId::In).headerTable;
    r.headerColumns = {u"code"_s, u"store"_s, u"input_name"_s, u"name1"_s, u"explain"_s, u"department"_s, u"date1"_s};
    r.partner = supplierPartner();
    // Each entry pairs the name the layouts use for a column with its expression over the lines
    // table, alias `l`. A layout column finds its values by that name, so a rename here has to
    // reach all three layouts.
    r.lineFields = {
        {u"Code"_s, u"l.Code"_s},         {u"Wz_code"_s, u"l.Wz_code"_s},   {u"WZ_NUM"_s, u"l.Wz_num"_s},
        {u"WZ_PRICE"_s, u"l.Wz_price"_s}, {u"Tax_rate"_s, u"l.Tax_rate"_s},
        // A stored discount of 0 prints as 100, as the note form shows the note again.
        {u"Rate"_s, u"l.Rate"_s, kinds::inboundRateShown(u"l.Rate"_s)},
        {u"Remark"_s, u"l.Remark"_s},
    };
    // The amounts are computed while reading, with the same two functions that `storedInboundNote`
    // totals, so lines and totals follow one rule.
    r.amounts = {{u"Wz_Money"_s, kinds::amounts::inboundBeforeDiscount}, {u"all_money"_s, kinds::amounts::inboundAfterDiscount}};
    return r;
}

// Reads the note for its header texts and totals only. The lines read here are not kept: `make`
// reads them again when the printout is built, guided by the table name and the `storedLines` flag
// set here.
InboundPrintValues storedInboundNote(const QString& code) {
    InboundPrintValues values;
    values.code = code;
    values.linesTable = documentKind(DocumentKindId::In).linesTable;
    values.storedLines = true;
    const frames::PrintedDocument note = frames::readForPrint(inboundReading(), {code, values.linesTable, true});
    values.departmentText = note.field(u"department"_s);
    // An empty or differently written date gives an invalid `QDate`, whose text is empty, so the
    // slip then prints no date.
    values.date1 = QDate::fromString(note.field(u"date1"_s), u"yyyy-MM-dd"_s);
    values.supplierText = note.field(u"partner"_s);
    // The totals as the note form makes them: over the line values, each total rounded once.
    values.totalBefore = frames::printedTotal(*note.lines, kinds::amounts::inboundBeforeDiscount);
    values.totalAfter = frames::printedTotal(*note.lines, kinds::amounts::inboundAfterDiscount);
    return values;
}

void InboundPrintout::make(const QString& objectName, const InboundPrintValues& values,
                           frames::PrintLayout (*layout)(const InboundNoteData&, const InboundPrintValues&)) {
    InboundNoteData note = frames::readForPrint(inboundReading(), {values.code, values.linesTable, values.storedLines});
    // The layout is built before the next call because that call moves the lines out of `note`. A
    // failed read still gets a layout; `note.ok` carries the failure on to the `ok()` test in
    // `printInboundNote`.
    frames::PrintLayout built = layout(note, values);
    PrintForm::make(objectName, std::move(built), std::move(note.lines), note.ok);
}

TinprintForm::TinprintForm(const InboundPrintValues& values) { make(u"inprintForm"_s, values, layout); }

frames::PrintLayout TinprintForm::layout(const InboundNoteData& note, const InboundPrintValues& values) {
    frames::PrintLayout layout;
    layout.caption = u"进仓单打印"_s;
    layout.title = frames::printTitle(u"进仓单"_s);
    layout.paper = report::Paper::a4Portrait();
    layout.header = {
        {{u"本单位地址："_s, note.company.value(u"address"_s), 120}, {u"e-mail："_s, note.company.value(u"email"_s)}},
        {{u"本单位电话："_s, note.company.value(u"tel"_s), 120}, {u"传真："_s, note.company.value(u"fax"_s)}},
        {{u"进仓单号"_s, note.field(u"code"_s), 70}, {u"进仓仓库："_s, note.field(u"store"_s), 50}, {u"进货单位"_s, note.field(u"partner"_s)}},
    };
    // The widths add up to 190, the same sum as in the `Tinprint3Form` layout.
    layout.columns = {
        {u"商品名称"_s, u"wz_name1"_s, 30},
        {u"商品规格"_s, u"wz_type1"_s, 22},
        {u"单位"_s, u"wz_unit"_s, 12},
        {u"数量"_s, u"WZ_NUM"_s, 15, Qt::AlignRight},
        {u"单价"_s, u"WZ_PRICE"_s, 17, Qt::AlignRight},
        {u"税率(%)"_s, u"Tax_rate"_s, 15, Qt::AlignRight},
        {u"折扣前金额"_s, u"Wz_Money"_s, 22, Qt::AlignRight},
        {u"折扣(%)"_s, u"Rate"_s, 15, Qt::AlignRight},
        {u"折扣后金额"_s, u"all_money"_s, 22, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 20},
    };
    // The totals come from `values` and are not summed from the printed rows, so a note printed
    // from the entry form shows the form's own totals. Figures and capitals are made from the same
    // number.
    layout.totals = {
        {{u"折扣前金额合计："_s, frames::moneyText(values.totalBefore), 75},
         {u"折扣前金额合计(大写)："_s, TgrobalsForm::SmallTOBig(values.totalBefore)}},
        {{u"折扣后金额合计："_s, frames::moneyText(values.totalAfter), 75},
         {u"折扣后金额合计(大写)："_s, TgrobalsForm::SmallTOBig(values.totalAfter)}},
        {{u"开单人："_s, note.field(u"input_name"_s), 60}, {u"经手人："_s, note.field(u"name1"_s), 60}, {u"备注："_s, note.field(u"explain"_s)}},
    };
    layout.signer = TgrobalsForm::get_print_label1();
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}

bool printInboundNote(InboundLayout layout, const InboundPrintValues& values, QWidget* parent) {
    // Starts out null and is used right after the switch, so a new `InboundLayout` value needs its
    // own case there.
    std::unique_ptr<InboundPrintout> printout;
    switch (layout) {
        case InboundLayout::A4:
            printout = std::make_unique<TinprintForm>(values);
            break;
        case InboundLayout::Small:
            // The height has to be set before the printout is constructed: the constructor builds
            // the layout, and the layout takes the printer's paper as it is at that moment. The A4
            // case brings its own fixed paper and needs no such step.
            TgrobalsForm::SetPaperHeight(140);
            printout = std::make_unique<Tinprint1Form>(values);
            break;
        case InboundLayout::SmallUse:
            TgrobalsForm::SetPaperHeight(140);
            printout = std::make_unique<Tinprint3Form>(values);
            break;
    }
    if (!printout->ok()) {
        return false;
    }
    // The printout is owned by this function and destroyed on return, so the preview has to be
    // closed before this call comes back.
    printout->preview(parent);
    return true;
}

bool printStoredInboundNote(InboundLayout layout, const QString& code, QWidget* parent) {
    return printInboundNote(layout, storedInboundNote(code), parent);
}

InboundPrintValues inboundPrintValues(frames::DocumentEntryForm& form) {
    InboundPrintValues values;
    values.code = form.number();
    // `storedLines` keeps its default of false, because the scratch table holds just the note
    // being edited.
    values.linesTable = form.scratch().tableName();
    // The indexes follow the order of `totals` in `TinForm::entryDescriptor`: 0 is before
    // discount, 1 is after.
    values.totalBefore = form.total(0);
    values.totalAfter = form.total(1);
    values.supplierText = form.partnerName();
    values.departmentText = form.department();
    values.date1 = form.documentDate();
    return values;
}

void registerInboundPrintRoutines() {
    const std::pair<QString, InboundLayout> routines[] = {
        {TinForm::kPrintForm, InboundLayout::A4},
        {TinForm::kPrint22x14Form, InboundLayout::Small},
        {TinForm::kPrint3Form, InboundLayout::SmallUse},
    };
    for (const auto& [printForm, layout] : routines) {
        // The layout is captured by value, since the loop variable is gone by the time a button
        // calls the routine. The note's values are collected inside the routine, so each print
        // takes the form as it stands then.
        frames::registerPrintRoutine(printForm, [layout](frames::DocumentEntryForm& form) {
            printInboundNote(layout, inboundPrintValues(form), &form);
        });
    }
}
