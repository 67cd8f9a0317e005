/*
 * Describes the scrap note to the shared document entry form, which runs entirely on this
 * descriptor. Lines are typed into the scratch table bad1, and a save copies the listed columns
 * from there together with the note's number, date and warehouse. The checks are grouped into
 * first, header, further and last lists, each with its own refusal text except the stock check.
 * The button list is derived from the descriptor itself, so it is built near the end.
 */
#include "warehouse/tbadform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "masters/twzdmselform3.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using frames::EntryDescriptor;
using frames::HeaderField;
using frames::SavedLineColumn;

namespace {

// Names both the table the grid edits and the one emptied on closing, so the two cannot drift
// apart.
const QString kScratch = u"bad1"_s;

}  // namespace

EntryDescriptor TbadForm::entryDescriptor() {
    EntryDescriptor s;
    s.instanceName = u"badForm"_s;
    s.caption = u"报废单"_s;
    s.kind = &documentKind(DocumentKindId::Bad);
    s.scratchTable = kScratch;
    s.scratchDatabase = &TgrobalsForm::vaxol;
    // Without the data module the list of shared tables is simply left as it was.
    if (dm1) s.sharedTables = {&dm1->nameTable, &dm1->baseTable, &dm1->userunitTable};

    using R = HeaderField::Role;
    s.headerFields = {
        {u"code"_s, u"CodeEdit"_s, u"报废单号"_s, R::Number},
        {u"date1"_s, u"DateTimePicker1"_s, u"报废日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"store"_s, u"storeBox"_s, u"存储仓库"_s, R::Warehouse},
        {u"department"_s, u"departmentBox"_s, u"报废部门"_s, R::Department},
        {u"name1"_s, u"name1Box"_s, u"经手人"_s, R::Person},
        {u"explain"_s, u"ExplainEdit"_s, u"说明"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
    };
    // all_num is computed by the quantity expression and is not among the columns saved below.
    s.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14}, {u"Wz_name"_s, u"商品名称"_s, 16}, {u"Wz_type"_s, u"物资类型"_s, 12},
        {u"Wz_unit"_s, u"计量单位"_s, 8},  {u"Wz_num"_s, u"数量"_s, 8},       {u"Remark"_s, u"备注"_s, 16},
        {u"all_num"_s, u"合计数量"_s, 8, kinds::amounts::quantity}, {u"Code"_s, u"报废单号"_s, 12},
    };
    // Kept only on a line that names its goods.
    s.keptWithGoodsOnly = {u"Wz_num"_s};
    // grobalsForm is looked up when the lambda runs, not when the descriptor is built; None asks
    // for no proposal along with the goods.
    s.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::None);
    };
    // The global is read at each call, so a dialog created after this descriptor is still found;
    // the cast fixes the lambda's return type as QDialog*.
    s.goodsDialog = [] { return static_cast<QDialog*>(wzdmselForm3); };

    using L = SavedLineColumn::Source;
    // Goods name, type and unit are left out of the saved line; the goods code is what identifies
    // them later.
    s.savedLineColumns = {
        {u"code"_s, L::Number},
        {u"date1"_s, L::Date},
        {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
        {u"wz_num"_s, L::Scratch, u"Wz_num"_s},
        {u"remark"_s, L::Scratch, u"Remark"_s},
        {u"store"_s, L::Store},
    };
    // The note's only total, hence index 0, which TbadprintForm::valuesOf reads; a total put
    // before it would be printed as the quantity.
    s.totals = {{u"All_numEdit"_s, u"合计数量"_s, kinds::amounts::quantity, false}};
    namespace checks = kinds::checks;
    s.firstChecks = {checks::noLines(u"没有数据,不能存盘"_s)};
    s.headerChecks = {
        checks::numberSaved(checks::NumberMatch::ContainsIgnoringCase, u"此报废单号已经存在，不能存盘"_s),
        checks::personEmpty(u"经手人空，不能存盘"_s),
        checks::departmentEmpty(u"报废部门空，不能存盘"_s),
        checks::warehouseEmpty(u"存储仓库空，不能存盘"_s),
        checks::noLines(u"没有数据，不能存盘"_s),
    };
    // By these rules "B0012" passes with five characters and four closing digits, while "0012" is
    // too short and "B001X" does not end in four digits.
    s.furtherChecks = {
        checks::numberEmpty(u"报废单号空，不能存盘"_s),
        checks::numberLength(5, 0, u"报废单号长度必须大于4位"_s),
        checks::numberLastFourDigits(u"报废单号最后4位必须为数字"_s),
    };
    s.lastChecks = {checks::linesWithinStock()};
    s.blankHeaderAfterSave = true;

    s.keyboardLineDelete = true;
    s.deleteMode = EntryDescriptor::DeleteMode::DeleteSaved;
    s.emptiedOnClose = {kScratch};
    s.queryFormKey = u"bad_cx"_s;
    s.printButtons = {{u"printBitBtn"_s, u"打印"_s, kPrintForm, 0}};
    // Takes the descriptor as filled so far, so the settings the buttons draw on belong above this
    // line.
    s.buttons = frames::standardEntryButtons(s);
    // Removes the help button by name; the other standard buttons keep their order.
    std::erase_if(s.buttons, [](const frames::EntryButton& b) { return b.name == u"helpBitBtn"_s; });

    s.texts.noDocuments = u"没有报废单"_s;
    s.texts.emptyNumber = u"报废单号不能为空"_s;
    s.texts.notFound = u"没有你要查找的报废单"_s;
    s.texts.lineDbError = u"写数据库出错,恢复原来数据库"_s;
    return s;
}

TbadForm::TbadForm(QWidget* parent) : frames::DocumentEntryForm(entryDescriptor(), parent) {}

TbadForm::~TbadForm() = default;
