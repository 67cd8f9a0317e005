/*
 * Builds the entry descriptors of the quantity documents and the printouts of their lines.
 * moveDescriptor sets what the forms share, and chosenKindDescriptor starts from it and adds the
 * kind choices, header fields and saved line columns. For a printout, movePrintValues takes the
 * form's values first; MovePrintout then reads the rows by that number and scratch table and gives
 * both to the layout function.
 */
#include "warehouse/warehouse_moves.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "masters/twzdmselform3.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace warehouse_moves {

bool namesOnly(const QString& scratchTable, const QString& goodsField, const db::RowidSet& lines) {
    return grobalsForm->fillGoodsLines(scratchTable, goodsField, lines, TgrobalsForm::GoodsProposal::None);
}

frames::EntryDescriptor moveDescriptor(const MoveWords& words) {
    frames::EntryDescriptor d;
    d.instanceName = words.instanceName;
    d.caption = words.caption;
    d.kind = &documentKind(words.kind);
    d.scratchTable = words.scratchTable;
    // The pointers refer to members of dm1, so they hold only while that object lives; without a
    // data module the list keeps its default.
    if (dm1) d.sharedTables = {&dm1->nameTable, &dm1->userunitTable};
    d.fillGoods = namesOnly;
    // The global is read when the dialog is asked for, so one created after the descriptor is
    // still found.
    d.goodsDialog = [] { return static_cast<QDialog*>(wzdmselForm3); };
    d.blankHeaderAfterSave = true;
    d.keyboardLineDelete = true;
    d.deleteMode = frames::EntryDescriptor::DeleteMode::DeleteSaved;
    // Copied from the field set above, so the scratch table must be assigned before this line.
    d.emptiedOnClose = {d.scratchTable};
    d.queryFormKey = words.queryFormKey;
    d.printButtons = {{u"printBitBtn"_s, u"打印"_s, words.printRoutine, 0}};
    return d;
}

std::vector<frames::EntryButton> buttonsWithoutHelp(const frames::EntryDescriptor& descriptor) {
    std::vector<frames::EntryButton> buttons = frames::standardEntryButtons(descriptor);
    // Matched by control name; the other standard buttons keep their order.
    std::erase_if(buttons, [](const frames::EntryButton& b) { return b.name == u"helpBitBtn"_s; });
    return buttons;
}

frames::EntryDescriptor chosenKindDescriptor(const MoveWords& words, std::vector<frames::KindChoice> choices,
                                             const ChosenKindLabels& labels, bool withPrice) {
    frames::EntryDescriptor d = moveDescriptor(words);
    d.kindChoices = std::move(choices);
    using R = frames::HeaderField::Role;
    // The last two fields have no control and no label, only a column and the role that says what
    // goes into it.
    d.headerFields = {
        {u"date1"_s, u"DateTimePicker1"_s, labels.date, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"code"_s, labels.numberControl, labels.number, R::Number},
        {u"department"_s, u"departmentBox"_s, labels.department, R::Department},
        {u"name1"_s, u"name1Box"_s, u"经手人"_s, R::Person},
        {u"store"_s, u"storeBox"_s, labels.warehouse, R::Warehouse},
        {u"explain"_s, u"ExplainEdit"_s, u"说明"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
        {u"type1"_s, {}, {}, R::TypeWord},
    };
    using L = frames::SavedLineColumn::Source;
    d.savedLineColumns = {{u"code"_s, L::Number}, {u"date1"_s, L::Date}, {u"wz_code"_s, L::Scratch, u"Wz_code"_s}};
    // The price belongs between goods code and quantity, hence the list built in steps. Without it
    // the columns run code, date1, wz_code, wz_num, remark, type1, store.
    if (withPrice) d.savedLineColumns.push_back({u"wz_price"_s, L::Scratch, u"Wz_price"_s, costPriceOrZero});
    d.savedLineColumns.insert(d.savedLineColumns.end(), {{u"wz_num"_s, L::Scratch, u"Wz_num"_s, quantityOrZero},
                                                         {u"remark"_s, L::Scratch, u"Remark"_s},
                                                         {u"type1"_s, L::TypeWord},
                                                         {u"store"_s, L::Store}});
    return d;
}

MovePrintValues movePrintValues(frames::DocumentEntryForm& form) {
    form.All_money11();  // the totals printed are those of the lines printed
    MovePrintValues values;
    values.number = form.number();
    values.linesTable = form.scratch().tableName();
    values.date1 = form.documentDate();
    values.store = form.store();
    values.person = form.person();
    values.explain = form.explain();
    values.quantityTotal = form.total(0);
    // A form with a single total leaves moneyTotal empty rather than 0, and index 1 is not
    // touched.
    if (form.descriptor().totals.size() > 1) values.moneyTotal = form.total(1);
    return values;
}

MovePrintout::MovePrintout(const QString& objectName, const DocumentKind& kind, const QStringList& headerColumns,
                           bool withPrice, const MovePrintValues& values, Layout layout) {
    frames::PrintReading reading;
    reading.headerTable = kind.headerTable;
    reading.headerColumns = headerColumns;
    reading.lineFields = {{u"Wz_code"_s, u"l.Wz_code"_s}, {u"Wz_num"_s, u"l.Wz_num"_s}, {u"Remark"_s, u"l.Remark"_s}};
    // A layout that prints Wz_price or Wz_money needs withPrice, as neither is read otherwise.
    if (withPrice) {
        reading.lineFields.push_back({u"Wz_price"_s, u"l.Wz_price"_s});
        // The line's money as the grid shows it, computed here rather than written into the lines first.
        reading.amounts = {{u"Wz_money"_s, costMoney}};
    }
    frames::PrintedDocument document = frames::readForPrint(reading, {values.number, values.linesTable, false});
    frames::PrintLayout built = layout(document, values);
    // Set after the layout has run, so it replaces any footer the layout gave.
    built.footer = TgrobalsForm::get_print_label();
    // The lines are moved out only now because the layout function still needed the whole
    // document. A failed read also gets this far and is passed on as document.ok.
    make(objectName, std::move(built), std::move(document.lines), document.ok);
}

// The widths add up to 98 without the goods code and 128 with it, which limits what a caller can
// append on the same page.
std::vector<frames::PrintColumn> goodsColumns(bool withCode, const QString& typeTitle) {
    std::vector<frames::PrintColumn> columns;
    if (withCode) columns.push_back({u"商品代码"_s, u"Wz_code"_s, 30});
    columns.insert(columns.end(), {{u"商品名称"_s, u"wz_name1"_s, 36},
                                   {typeTitle, u"wz_type1"_s, 28},
                                   {u"单位"_s, u"wz_unit"_s, 14},
                                   {u"数量"_s, u"Wz_num"_s, 20, Qt::AlignRight}});
    return columns;
}

}  // namespace warehouse_moves
