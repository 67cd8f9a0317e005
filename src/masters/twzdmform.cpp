/*
 * Builds the goods editor from data and adds what is special to goods: codes numbered by category,
 * barcodes and printing. The constructor passes descriptor() to the base and adds two buttons;
 * pageFields() and saveChecks() are static, so the add dialog can use the same page and tests. An
 * edit of the category box goes through fieldEdited() to wzdmlBoxChange(), which fills empty
 * fields and proposes a code. Look-ups and proposals share the query of grobalsForm, so a result
 * must be read before the next call. dm1 must exist before the editor is made.
 */
#include "twzdmform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "masters/twzdm_cxform.h"
#include "masters/twzdmprintform.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using frames::MasterField;
using kinds::CheckGroup;
using Kind = MasterField::Kind;
using Ime = MasterField::InputMethod;
using Enter = MasterField::Enter;
namespace checks = kinds::checks;

// The add dialog and the finder spell out the same control names themselves, so a rename here has
// to be repeated there.
const QString kTable = u"wzdm"_s;
const QString kCodeEdit = u"wzdmEdit"_s;
const QString kCategoryBox = u"wzdmlBox"_s;

}  // namespace

// descriptor() picks columns of this list by index for the import, so a column inserted in the
// middle shifts the numbers in passOverWhenSaved and inserted.
frames::csv::Format TWzdmform::fileFormat() {
    return {{{u"商品代码"_s, u"code"_s},
             {u"商品名称"_s, u"name"_s},
             {u"商品类别"_s, u"type"_s},
             {u"商品简称"_s, u"short"_s},
             {u"商品规格"_s, u"shape"_s},
             {u"计量单价"_s, u"units"_s},
             {u"商品产地"_s, u"area"_s},
             {u"参考进价"_s, u"ck_inprice"_s},
             {u"进货均价"_s, u"jj_inprice"_s},
             {u"参考售价"_s, u"ck_show"_s},
             {u"销售均价"_s, u"jj_show"_s},
             {u"销售折扣"_s, u"rate_show"_s},
             {u"进货税率"_s, u"rate_in"_s},
             {u"库存上限"_s, u"store_up"_s},
             {u"库存下限"_s, u"store_down"_s},
             {u"库存下限告警点"_s, u"alarm_point"_s},
             {u"库存数量"_s, u"store_num"_s},
             {u"供货信息"_s, u"information"_s},
             {u"用户注解"_s, u"comment"_s},
             {u"条形码"_s, u"txm_code"_s},
             {u"批准文号"_s, u"pz_code"_s},
             {u"商标"_s, u"trademark"_s},
             {u"剂型"_s, u"drug"_s},
             {u"有效期"_s, u"term"_s},
             {u"生产厂家"_s, u"production"_s},
             {u"库存上限告警点"_s, u"alarm_point_hight"_s},
             {u"生产批号"_s, u"produce_ph"_s},
             {u"加工价格"_s, u"rate_jg"_s}},
            u"商品名称"_s};
}

// Three forms build on this page: the editor, the add dialog, which passes null and fills the
// category list itself, and the finder, which selects fields by column name. Each call returns a
// fresh vector, so a caller may alter its copy.
std::vector<frames::MasterField> TWzdmform::pageFields(db::Table* categories) {
    // In tab order, the order Enter moves in; the batch number alone ignores Enter.
    return {
        {.control = kCodeEdit, .label = u"商品代码"_s, .column = u"code"_s, .identity = true, .inputMethod = Ime::Off},
        {.control = u"wzmcEdit"_s, .label = u"商品名称"_s, .column = u"name"_s, .identity = true,
         .inputMethod = Ime::OnChosen},
        {.control = kCategoryBox, .label = u"商品类别"_s, .column = u"type"_s, .kind = Kind::Pick,
         .pickTable = categories, .pickColumn = u"name"_s},
        {.control = u"shapeEdit"_s, .label = u"规格型号"_s, .column = u"shape"_s, .identity = true,
         .inputMethod = Ime::Off},
        {.control = u"unitEdit"_s, .label = u"计量单位"_s, .column = u"units"_s, .identity = true,
         .inputMethod = Ime::Chosen},
        {.control = u"txm_codeedit"_s, .label = u"条形码"_s, .column = u"txm_code"_s, .identity = true,
         .inputMethod = Ime::Off},
        {.control = u"addressEdit"_s, .label = u"商品产地"_s, .column = u"area"_s, .inputMethod = Ime::Chosen},
        {.control = u"priceEdit"_s, .label = u"参考进价"_s, .column = u"ck_inprice"_s, .kind = Kind::Money,
         .blank = u"0"_s, .inputMethod = Ime::Off},
        {.control = u"Alarm_point_hightEdit"_s, .label = u"库存上限告警点"_s, .column = u"alarm_point_hight"_s,
         .kind = Kind::Number, .blank = u"10000"_s, .emptyShows = u"0"_s, .inputMethod = Ime::Off},
        {.control = u"pz_codeEdit"_s, .label = u"批准文号"_s, .column = u"pz_code"_s, .inputMethod = Ime::Chosen},
        {.control = u"showEdit"_s, .label = u"参考售价"_s, .column = u"ck_show"_s, .kind = Kind::Money,
         .blank = u"0"_s, .inputMethod = Ime::Off},
        {.control = u"alarm_pointEdit"_s, .label = u"库存下限告警点"_s, .column = u"alarm_point"_s,
         .kind = Kind::Number, .blank = u"0"_s, .emptyShows = u"0"_s, .inputMethod = Ime::Off},
        {.control = u"trademarkEdit"_s, .label = u"商标"_s, .column = u"trademark"_s, .inputMethod = Ime::Chosen},
        {.control = u"rate_showEdit"_s, .label = u"销售折扣"_s, .column = u"rate_show"_s, .kind = Kind::Number,
         .blank = u"100"_s, .emptyShows = u"100"_s, .zeroShowsAsEmpty = true, .inputMethod = Ime::Off},
        {.control = u"rate_inEdit"_s, .label = u"进货税率(%)"_s, .column = u"rate_in"_s, .kind = Kind::Number,
         .blank = u"0"_s, .emptyShows = u"0"_s, .inputMethod = Ime::Off},
        {.control = u"drugEdit"_s, .label = u"剂型"_s, .column = u"drug"_s, .inputMethod = Ime::Chosen},
        {.control = u"informationEdit"_s, .label = u"供货信息"_s, .column = u"information"_s,
         .inputMethod = Ime::Chosen},
        {.control = u"termEdit"_s, .label = u"有效期"_s, .column = u"term"_s, .inputMethod = Ime::Off},
        {.control = u"commentEdit"_s, .label = u"用户注解"_s, .column = u"comment"_s, .inputMethod = Ime::Chosen},
        {.control = u"productionEdit"_s, .label = u"生产厂家"_s, .column = u"production"_s,
         .inputMethod = Ime::Chosen},
        {.control = u"produce_phEdit"_s, .label = u"生产批号"_s, .column = u"produce_ph"_s,
         .inputMethod = Ime::Chosen, .enter = Enter::Ignored},
        {.control = u"rate_jgEdit"_s, .label = u"加工单价"_s, .column = u"rate_jg"_s, .kind = Kind::Number,
         .blank = u"0"_s, .emptyShows = u"0"_s, .inputMethod = Ime::Off},
        {.control = u"shortEdit"_s, .label = u"商品简称"_s, .column = u"short"_s, .identity = true,
         .inputMethod = Ime::Chosen},
    };
}

// The caller chooses the price test: the editor passes checks::number, the add dialog
// checks::amount. The second group runs only while adding and after the first has passed, and it
// stops at its first failure. Name and specification are tested as a pair, so one name may be
// saved with two specifications, but not twice with the same one.
std::vector<kinds::CheckGroup> TWzdmform::saveChecks(kinds::Check (*price)(QString control, QString message)) {
    return {
        {.run = CheckGroup::Run::Always,
         .checks = {checks::notEmpty(kCodeEdit, u"商品代码不能为空"_s),
                    checks::notEmpty(u"wzmcEdit"_s, u"商品名称不能为空"_s),
                    checks::notEmpty(kCategoryBox, u"商品类别不能为空"_s),
                    price(u"priceEdit"_s, u"请输入正确的参考进价"_s),
                    price(u"showEdit"_s, u"请输入正确的参考零售价"_s),
                    checks::number(u"alarm_pointEdit"_s, u"请输入正确的库存告警点"_s),
                    checks::number(u"rate_inEdit"_s, u"请输入正确的预定税率"_s),
                    checks::number(u"rate_showEdit"_s, u"请输入正确的预定折扣"_s),
                    checks::number(u"rate_jgEdit"_s, u"请输入正确的加工价格"_s)}},
        {.run = CheckGroup::Run::WhenPassedWhileAdding,
         .firstFailureOnly = true,
         .checks = {checks::notSavedUpper(u"code"_s, kCodeEdit, u"商品代码重复，请输入正确的商品代码"_s),
                    checks::pairNotSaved(u"name"_s, u"wzmcEdit"_s, u"shape"_s, u"shapeEdit"_s,
                                          u"商品名称+规格重复,请重新输入"_s),
                    checks::notSavedUpper(u"txm_code"_s, u"txm_codeedit"_s, u"条形码重复，请输入正确的条形码"_s,
                                           true)}},
    };
}

frames::MasterDescriptor TWzdmform::descriptor() {
    frames::MasterDescriptor s;
    s.variant = frames::EditorVariant::FullPage;
    s.instanceName = u"Wzdmform"_s;
    s.caption = u"商品名称  "_s;
    s.table = kTable;
    // dm1 is used here without a null test, unlike in the finder's descriptor.
    s.tableObject = &dm1->wzdmTable;
    s.rightsKey = u"wzdm"_s;
    s.keyColumn = u"code"_s;
    s.keyControl = kCodeEdit;
    s.fields = pageFields(&dm1->wzdmlTable);
    s.checks = saveChecks(checks::number);
    // Inbound note lines and sales lines keep the goods; other documents do not.
    s.usage = {{u"in_all"_s, u"wz_code"_s}, {u"show_all"_s, u"wz_code"_s}};
    s.inUseMessage = u"该代码已经使用过，不能删除"_s;
    frames::MasterCsv file;
    file.format = fileFormat();
    // Indexes into fileFormat() count from 0, while the column numbers in the next comment count
    // from 1. The positions missing from inserted are therefore 8, 10, 13, 14 and 16: jj_inprice,
    // jj_show, store_up, store_down and store_num. A row is passed over by column 0, the goods
    // code.
    file.passOverWhenSaved = {0};
    // Every column but the averages (9, 11), the stock limits (14, 15) and the stock quantity (17).
    file.inserted = {0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
    s.csv = file;
    s.countTitle = u"产品目录总数："_s;
    s.countTitleAfterDelete = u"商品目录总数："_s;
    s.findButton = true;
    s.cancelButton = true;
    return s;
}

TWzdmform::TWzdmform(QWidget* parent) : frames::MasterEditor(descriptor(), parent) {
    QPushButton* txm = addButton(u"txmBitBtn"_s, u"生成条形码"_s);
    connect(txm, &QPushButton::clicked, this, &TWzdmform::txmBitBtnClick);
    QPushButton* print = addButton(u"printBitBtn"_s, u"打印"_s);
    connect(print, &QPushButton::clicked, this, &TWzdmform::printBitBtnClick);
}

// Only the category box has a follow-up; the setText() calls it leads to concern other fields, so
// they do not start it again.
void TWzdmform::fieldEdited(const frames::MasterField& field) {
    if (field.control == kCategoryBox) wzdmlBoxChange(text(kCategoryBox));
}

void TWzdmform::wzdmlBoxEnter() {
    if (QComboBox* box = comboBox(kCategoryBox)) pickBoxEntered(box, *field(kCategoryBox));
}

void TWzdmform::wzdmlBoxChange(const QString& category) {
    if (category.isEmpty()) return;
    if (grobalsForm->seek1(u"wzdml"_s, u"name"_s, category)) {
        // Read the category before the code proposal reuses the look-up's query.
        const QString unit = grobalsForm->Query1().value(u"unit"_s).asString();
        const QString shortName = grobalsForm->Query1().value(u"short"_s).asString();
        // Only empty fields are filled. A unit typed by hand stays, and so does one taken from an
        // earlier category when the user switches to another.
        if (text(u"unitEdit"_s).isEmpty()) setText(u"unitEdit"_s, unit);
        if (text(u"shortEdit"_s).isEmpty()) setText(u"shortEdit"_s, shortName);
    }
    // The code of a stored item never changes.
    if (!isAdding()) return;
    QString code;
    // This runs even when no category matched above. A successful proposal replaces whatever code
    // the field holds; a failed one leaves the field alone.
    if (grobalsForm->codenext_wzdm(kTable, category, code)) setText(kCodeEdit, code);
}

// Returning true with an empty code means the category has no goods to continue from, which is not
// a failure. Callers have to tell this apart from false, where code is left as it came.
bool TWzdmform::codenext_wzdm_txm(const QString& category, QString& code) {
    if (!grobalsForm->seek11(kTable, u"type"_s, category)) {
        code.clear();
        return true;
    }
    // Only the goods of this very category count: a longer category name that contains this one
    // would continue another category's numbers.
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return false;
    // The highest code in the column's own order is the one continued. With text codes of equal
    // length, A0012 sorts above A0009 and is taken; with unequal lengths, A10 would sort below A9.
    db::Query q(*database, u"select code from wzdm where type = :id1 order by code desc limit 1"_s);
    q.bind(u"id1"_s, category);
    if (!q.exec()) {
        grobalsForm->error_db(kTable);
        return false;
    }
    // The exact match can find no row even though the look-up above succeeded, so the empty case
    // is handled a second time.
    if (q.eof()) {
        code.clear();
        return true;
    }
    // The stored code is handed on as text, and a refusal by codenext() becomes the result of this
    // method.
    return grobalsForm->codenext(q.value(u"code"_s).asString(), code);
}

void TWzdmform::txmBitBtnClick() {
    if (!isAdding()) return;
    QString code;
    // On failure neither field is touched. On success both are overwritten with the same code;
    // when it is empty, the test for an empty goods code holds up the save until one is typed.
    if (!codenext_wzdm_txm(text(kCategoryBox), code)) return;
    setText(kCodeEdit, code);
    setText(u"txm_codeedit"_s, code);
}

void TWzdmform::printBitBtnClick() {
    // The count is tested here and not in print1(), so a direct call of print1() skips the
    // message.
    if (recordCount() == 0) {
        ui::Dialogs::current().inform(u"没有数据，不能打印"_s);
        return;
    }
    print1();
}

void TWzdmform::print1() {
    // The printout lives on the stack for this call alone, so nothing may keep a pointer to it
    // after preview() returns. When open() fails, the method ends without a message of its own.
    TwzdmprintForm printout;
    if (!printout.open()) return;
    printout.preview(this);
}

// Each call makes a new finder that the caller owns, with this editor as its parent.
std::unique_ptr<ui::Form> TWzdmform::makeFinder() { return std::make_unique<TWzdm_cxform>(this); }
