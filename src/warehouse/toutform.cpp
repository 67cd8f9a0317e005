/*
 * Enters issue notes, and with other words the notes of a related kind, on the shared document
 * entry form. wordsDescriptor turns the words into the whole form as data: fields, grid, checks,
 * buttons and messages. The base form then drives the work and calls back through the descriptor's
 * functions and beforeGoodsPick. Goods lines live in a scratch table until saved; cal_jj_price
 * reads their codes there and writes average prices back through the draft lines.
 */
#include "warehouse/toutform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "masters/twzdmselform3.h"
#include "platform/db/engine.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"
#include "kinds/issue_money.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;
using frames::EntryDescriptor;
using frames::HeaderField;
using frames::SavedLineColumn;

namespace {

const QString kGoods = u"Wz_code"_s;

}  // namespace

// Labels and messages are put together from the word: "领料" gives "领料单号", "领料仓库" and "领料人". It is
// static because the base class needs the descriptor before a Toutform exists.
EntryDescriptor Toutform::wordsDescriptor(const IssueNoteWords& words) {
    const QString& word = words.word;
    const QString scratch = words.scratchTable;
    EntryDescriptor s;
    s.instanceName = words.instanceName;
    s.caption = word + u"单"_s;
    s.kind = &documentKind(words.kind);
    s.scratchTable = scratch;
    // Without the data module no tables are shared. The descriptor holds addresses of its members,
    // so the module has to outlive the form.
    if (dm1) s.sharedTables = {&dm1->nameTable, &dm1->baseTable, &dm1->userunitTable};

    using R = HeaderField::Role;
    s.headerFields = {
        {u"code"_s, u"CodeEdit"_s, word + u"单号"_s, R::Number},
        {u"date1"_s, u"DateTimePicker1"_s, word + u"日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"store"_s, u"storeBox"_s, word + u"仓库"_s, R::Warehouse},
        {u"department"_s, u"departmentBox"_s, word + u"部门"_s, R::Department},
        {u"name1"_s, u"name1Box"_s, word + u"人"_s, R::Person},
        {u"explain"_s, u"ExplainEdit"_s, u"说明"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
    };

    // Wz_money and all_num are calculated columns. The same issueLineMoney also gives the stored
    // amount, the total and the printed amount, so changing the formula in one place only would
    // make them disagree.
    s.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14},  {u"Wz_name"_s, words.nameTitle, 16}, {u"Wz_type"_s, words.typeTitle, 12},
        {u"Wz_unit"_s, u"计量单位"_s, 8},   {u"Wz_num"_s, u"数量"_s, 8},         {u"Wz_price"_s, words.priceTitle, 9},
        {u"Wz_money"_s, u"金额"_s, 11, kinds::amounts::issueLineMoney},
        {u"Remark"_s, u"备注"_s, 16},       {u"Code"_s, word + u"单号"_s, 12},
        {u"all_num"_s, u"数量值"_s, 8, kinds::amounts::quantity},
    };
    s.blankLineWhenEmpty = false;
    // Kept only on a line that names its goods.
    s.keptWithGoodsOnly = {u"Wz_num"_s, u"Wz_price"_s};
    // Fills the goods' details without proposing a price; a price comes from afterGridPick, from
    // typing or from the repricing.
    s.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::None);
    };
    // The lines picked by a double click on the grid take their goods' reference purchase price; other
    // lines of the goods keep theirs.
    s.afterGridPick = [scratch](frames::DocumentEntryForm&, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(scratch, kGoods, lines, TgrobalsForm::GoodsProposal::PurchasePrice);
    };
    // The pointer is read when the dialog is wanted, not when the descriptor is built, so the
    // dialog may be created later than the form.
    s.goodsDialog = [] { return static_cast<QDialog*>(wzdmselForm3); };

    using L = SavedLineColumn::Source;
    s.savedLineColumns = {
        {u"code"_s, L::Number},
        {u"date1"_s, L::Date},
        {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
        {u"wz_num"_s, L::Scratch, u"Wz_num"_s},
        {u"wz_price"_s, L::Scratch, u"Wz_price"_s},
        // Computed from the line's quantity and price as it is stored, never a stale scratch value.
        {u"wz_money"_s, L::Amount, {}, kinds::amounts::issueLineMoney},
        {u"remark"_s, L::Scratch, u"Remark"_s},
        {u"store"_s, L::Store},
    };

    // The order is relied on elsewhere: issuePrintValues reads total 0 as the quantity and total 1
    // as the money.
    s.totals = {{u"All_numEdit"_s, u"合计数量"_s, kinds::amounts::quantity, false},
                {u"all_moneyEdit"_s, u"合计金额"_s, kinds::amounts::issueLineMoney}};
    namespace checks = kinds::checks;
    s.headerChecks = {
        checks::numberSaved(checks::NumberMatch::ContainsIgnoringCase, u"此%1单号已经存在，不能存盘"_s.arg(word)),
        checks::personEmpty(word + u"人不能为空"_s),
        checks::departmentEmpty(word + u"部门不能为空"_s),
        checks::warehouseEmpty(word + u"仓库不能为空"_s),
        checks::noLines(u"没有数据，不能存盘"_s),
    };
    // At least 5 characters, and 0 sets no upper bound: "1234" is refused for its length, a number
    // of 12 characters is not.
    s.furtherChecks = {
        checks::numberLength(5, 0, word + u"单号长度必须大于4位"_s),
        checks::numberLastFourDigits(word + u"单号最后4位必须为数字"_s),
    };
    s.blankHeaderAfterSave = true;

    s.keyboardLineDelete = true;
    s.deleteMode = EntryDescriptor::DeleteMode::DeleteSaved;
    s.emptiedOnClose = {scratch};
    s.queryFormKey = words.queryFormKey;
    s.printButtons = {
        {u"printBitBtn"_s, u"打印"_s, words.printForm, 0},
        {u"print3BitBtn"_s, u"打印3"_s, words.print3Form, 140},
    };

    // The standard list is built from the descriptor, so the print buttons and other settings come
    // before it and the changes to single buttons after it.
    s.buttons = frames::standardEntryButtons(s);
    // Wraps a Toutform method as a button handler. The cast also accepts derived forms; on any
    // other form the button does nothing.
    auto own = [](void (Toutform::*handler)()) {
        return [handler](frames::DocumentEntryForm& form) {
            if (auto* out = qobject_cast<Toutform*>(&form)) (out->*handler)();
        };
    };
    // "查找单号" here is a second goods picker, not a number look-up; there is no help.
    if (frames::EntryButton* pick = frames::findButton(s.buttons, u"findBitBtn"_s)) {
        // The pointer leads into s.buttons, so it is used up before the erase and insert below can
        // move the elements.
        pick->name = words.pickButton;
        pick->handler = own(&Toutform::BitBtn1Click);
    }
    std::erase_if(s.buttons, [](const frames::EntryButton& b) { return b.name == u"helpBitBtn"_s; });
    // Searched for only after the erase, which would have invalidated the iterator. If there is no
    // quit button this is end(), and "统计" goes last.
    const auto quit = std::find_if(s.buttons.begin(), s.buttons.end(),
                                   [](const frames::EntryButton& b) { return b.name == u"quitBitBtn"_s; });
    s.buttons.insert(quit, {u"tjBitBtn"_s, u"统计"_s, own(&Toutform::tjBitBtnClick)});

    s.texts.noDocuments = u"没有%1单"_s.arg(word);
    s.texts.emptyNumber = word + u"单号不能为空"_s;
    s.texts.notFound = u"没有你要查找的%1单"_s.arg(word);
    s.texts.saveQuestion = u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s;
    return s;
}

Toutform::Toutform(QWidget* parent) : Toutform(IssueNoteWords(), parent) {}

// The base is constructed first, so the descriptor is made from the parameter; words_ is not yet
// set at that point.
Toutform::Toutform(const IssueNoteWords& words, QWidget* parent)
    : frames::DocumentEntryForm(wordsDescriptor(words), parent), words_(words) {}

Toutform::~Toutform() = default;

void Toutform::beforeGoodsPick() {
    // The dialog shows the stock of the file's warehouse; a missing file stays missing.
    const QString file = QLatin1String(os::kCode1File);
    if (!QFileInfo::exists(os::sideFilePath(file))) return;
    // The file is rewritten with the warehouse as its single line. A failed write is told to the
    // operator, but the pick is not stopped.
    const os::Status written = os::writeSideFile(file, {store()});
    if (!written) ui::Dialogs::current().inform(written.error);
}

// Lines picked this way do not take the reference purchase price that afterGridPick gives.
void Toutform::BitBtn1Click() { pickFromGoodsDialog(false); }

// Works in three steps: collect the codes, fetch all their prices, then reprice the lines. Nothing
// is written until both reads have succeeded, so a failed read leaves the old prices standing.
bool Toutform::cal_jj_price() {
    db::Database* scratchDb = scratch().database();
    if (!scratchDb) return false;
    const QString& scratchTable = descriptor().scratchTable;
    const QString file = scratchTable + u".db"_s;
    // Goods on three lines are asked for once, and lines without a code are left out. The table
    // name goes in by arg() because SQL cannot bind a name as a parameter.
    db::Query goods(*scratchDb,
                    u"select distinct Wz_code from %1 where Wz_code <> '' order by Wz_code"_s.arg(scratchTable));
    if (!goods.exec()) {
        grobalsForm->error_db(file);
        return false;
    }
    QStringList codes;
    // The query already stands on its first row after exec(), so the loop tests eof() first;
    // starting with next() would skip that row.
    for (bool row = !goods.eof(); row; row = goods.next()) codes << goods.value(0).asString();
    if (!goods.errorText().isEmpty()) {  // the rows stopped short
        grobalsForm->error_db(file);
        return false;
    }
    if (codes.isEmpty()) return true;  // no goods, nothing to price
    QHash<QString, double> prices;
    if (!grobalsForm->jj_prices(codes, prices)) return false;
    // Every line of an item gets its price, four-decimal money, in one action.
    QList<QPair<QString, double>> priced;
    // A code missing from the hash is priced 0, the default that QHash::value returns.
    for (const QString& code : codes) priced.append({code, prices.value(code)});
    return tell(draftLines().reprice(priced));
}

// Does nothing while the lines may not be edited, so a note that is only shown keeps its prices.
void Toutform::tjBitBtnClick() {
    if (!linesEditable()) return;
    setCurrentLine(0);
    (void)cal_jj_price();  // a failure is told and prices no line
}
