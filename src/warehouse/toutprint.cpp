/*
 * Prints the issue note from two sources: the header and lines read back through issueReading, and
 * the totals and words that issuePrintValues takes from the open form. printIssueNote picks the
 * layout and constructs the printout, whose constructor calls IssuePrintout::make to read, lay out
 * and hand over the result. The preview opens only if that reading succeeded.
 */
#include "warehouse/toutprint.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "kinds/issue_money.h"
#include "warehouse/toutform.h"
#include "warehouse/toutprint3.h"

#include <memory>

using namespace Qt::StringLiterals;

// The header table follows the kind, so notes of each kind are read from their own table. Layouts
// can only ask note.field() for the header columns listed here.
frames::PrintReading issueReading(DocumentKindId kind) {
    frames::PrintReading r;
    r.headerTable = documentKind(kind).headerTable;
    r.headerColumns = {u"code"_s, u"store"_s, u"date1"_s, u"input_name"_s, u"name1"_s, u"explain"_s};
    r.lineFields = {
        {u"Wz_code"_s, u"l.Wz_code"_s}, {u"Wz_name"_s, u"l.Wz_name"_s},   {u"Wz_type"_s, u"l.Wz_type"_s},
        {u"Wz_unit"_s, u"l.Wz_unit"_s}, {u"Wz_num"_s, u"l.Wz_num"_s},     {u"Wz_price"_s, u"l.Wz_price"_s},
        {u"Remark"_s, u"l.Remark"_s},
    };
    // The line amount is calculated by the formula behind the form's money total, not read from
    // the scratch column.
    r.amounts = {{u"Wz_money"_s, kinds::amounts::issueLineMoney}};
    return r;
}

IssuePrintValues issuePrintValues(frames::DocumentEntryForm& form) {
    form.All_money11();  // the totals printed are those of the lines printed
    IssuePrintValues values;
    values.kind = form.kind().id;
    // For a form that is not a Toutform the word keeps its default.
    if (const auto* note = qobject_cast<const Toutform*>(&form)) values.word = note->words().word;
    values.code = form.number();
    values.linesTable = form.scratch().tableName();
    // The indexes follow the order of the totals in Toutform::wordsDescriptor: quantity first,
    // then money.
    values.quantityTotal = form.total(0);
    values.moneyTotal = form.total(1);
    values.departmentText = form.department();
    values.date1 = form.documentDate();
    return values;
}

// The layout is built while the note is still whole; only then are its lines moved into the
// printout. note.ok goes along so that a failed reading can be seen through ok().
void IssuePrintout::make(const QString& objectName, const IssuePrintValues& values,
                         frames::PrintLayout (*layout)(const frames::PrintedDocument&, const IssuePrintValues&)) {
    frames::PrintedDocument note = frames::readForPrint(issueReading(values.kind), {values.code, values.linesTable, false});
    frames::PrintLayout built = layout(note, values);
    PrintForm::make(objectName, std::move(built), std::move(note.lines), note.ok);
}

ToutprintForm::ToutprintForm(const IssuePrintValues& values) { make(u"outprintForm"_s, values, layout); }

// Header texts come from the saved note, the two totals from the form's values, which
// issuePrintValues has just recalculated.
frames::PrintLayout ToutprintForm::layout(const frames::PrintedDocument& note, const IssuePrintValues& values) {
    frames::PrintLayout layout;
    layout.caption = u"领料单打印"_s;
    layout.title = frames::printTitle(u"领料单"_s);
    layout.paper = report::Paper::a4Portrait();
    layout.header = {
        {{u"领料单号："_s, note.field(u"code"_s), 70}, {u"领料仓库:"_s, note.field(u"store"_s), 55},
         {u"领料日期："_s, note.field(u"date1"_s)}},
    };
    layout.columns = {
        {u"商品名称"_s, u"wz_name1"_s, 36},
        {u"商品规格"_s, u"wz_type1"_s, 28},
        {u"单位"_s, u"wz_unit"_s, 14},
        {u"数量"_s, u"Wz_num"_s, 20, Qt::AlignRight},
        {u"均价"_s, u"Wz_price"_s, 22, Qt::AlignRight},
        {u"金额"_s, u"Wz_money"_s, 26, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 34},
    };
    layout.totals = {
        {{u"开单人："_s, note.field(u"input_name"_s), 60}, {u"仓管："_s, QString(), 60},
         {u"领料人："_s, note.field(u"name1"_s)}},
        {{u"数量合计："_s, frames::printText(values.quantityTotal), 60},
         {u"合计金额"_s, frames::moneyText(values.moneyTotal) + u"元"_s}},
        {{u"说明："_s, note.field(u"explain"_s)}},
    };
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}

// False means the note could not be read and no preview was shown; true means the preview was
// opened, not that anything was printed. The printout is destroyed on return, so preview() must be
// finished with it by then.
bool printIssueNote(IssueLayout layout, const IssuePrintValues& values, QWidget* parent) {
    std::unique_ptr<IssuePrintout> printout;
    // Every layout value other than A4 gets the smaller "打印3" form.
    if (layout == IssueLayout::A4) printout = std::make_unique<ToutprintForm>(values);
    else printout = std::make_unique<Toutprint3Form>(values);
    if (!printout->ok()) return false;
    printout->preview(parent);
    return true;
}
