/*
 * Builds three descriptors and hands each to a thin subclass of frames::MasterEditor, which gets
 * its table, fields, save checks and texts from that data. Overrides add what data cannot express:
 * the goods editor proposes a code for a chosen category and makes a finder, the category editor
 * proposes the next free code. The descriptors hold addresses of tables inside dm1, so dm1 must
 * exist before an editor is made and outlive it. The code proposals also need grobalsForm.
 */
#pragma once
// Small member editors made only for the tests of the master record editor: a goods editor on `wzdm`
// (full page), a department editor (grid) and a category editor (grid with the key-change rule). Each is
// data plus the hooks its kind differs in, as the real members are.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "frames/master_editor.h"

#include <QComboBox>
#include <QLineEdit>

namespace testmembers {

using frames::MasterField;
using frames::SaveCheckGroup;
using Kind = MasterField::Kind;
using Ime = MasterField::InputMethod;
using Enter = MasterField::Enter;
namespace checks = frames::checks;

// Pairs each heading of the goods file with its column in wzdm. The order matters: goodsDescriptor
// refers to these pairs by position counted from zero, so 7 is ck_inprice and 17 is information. A
// pair added in the middle shifts the positions after it, and the lists there must follow.
inline frames::csv::Format goodsFormat() {
    return {{{"商品代码", "code"},        {"商品名称", "name"},        {"商品类别", "type"},
             {"商品简称", "short"},       {"商品规格", "shape"},       {"计量单价", "units"},
             {"商品产地", "area"},        {"参考进价", "ck_inprice"},  {"进货均价", "jj_inprice"},
             {"参考售价", "ck_show"},     {"销售均价", "jj_show"},     {"销售折扣", "rate_show"},
             {"进货税率", "rate_in"},     {"库存上限", "store_up"},    {"库存下限", "store_down"},
             {"库存下限告警点", "alarm_point"}, {"库存数量", "store_num"}, {"供货信息", "information"},
             {"用户注解", "comment"},     {"条形码", "txm_code"},      {"批准文号", "pz_code"},
             {"商标", "trademark"},       {"剂型", "drug"},            {"有效期", "term"},
             {"生产厂家", "production"},  {"库存上限告警点", "alarm_point_hight"},
             {"生产批号", "produce_ph"},  {"加工价格", "rate_jg"}},
            "商品名称"};
}

// Controls are tied together by name alone: wzdmEdit appears as the key control, in the fields, in
// the checks and in TestGoodsEditor. A name changed in one place still compiles, so change all of
// them together.
inline frames::MasterDescriptor goodsDescriptor() {
    frames::MasterDescriptor s;
    s.variant = frames::EditorVariant::FullPage;
    s.instanceName = "Wzdmform";
    s.caption = "商品名称  ";
    s.table = "wzdm";
    s.tableObject = &dm1->wzdmTable;
    s.rightsKey = "wzdm";
    s.keyColumn = "code";
    s.keyControl = "wzdmEdit";
    // Designated initializers must follow the order in which MasterField declares its members, and
    // a member left out takes its default. blank and emptyShows are separate settings:
    // Alarm_point_hightEdit has 10000 and 0, while rate_showEdit has 100 for both. The spelling
    // alarm_point_hight is the column's own, as in goodsFormat.
    s.fields = {
        {.control = "wzdmEdit", .label = "商品代码", .column = "code", .identity = true, .inputMethod = Ime::Off},
        {.control = "wzmcEdit", .label = "商品名称", .column = "name", .identity = true,
         .inputMethod = Ime::OnChosen},
        {.control = "wzdmlBox", .label = "商品类别", .column = "type", .kind = Kind::Pick,
         .pickTable = &dm1->wzdmlTable, .pickColumn = "name"},
        {.control = "shapeEdit", .label = "规格型号", .column = "shape", .identity = true, .inputMethod = Ime::Off},
        {.control = "unitEdit", .label = "计量单位", .column = "units", .identity = true, .inputMethod = Ime::Chosen},
        {.control = "txm_codeedit", .label = "条形码", .column = "txm_code", .identity = true,
         .inputMethod = Ime::Off},
        {.control = "priceEdit", .label = "参考进价", .column = "ck_inprice", .kind = Kind::Money, .blank = "0",
         .inputMethod = Ime::Off},
        {.control = "Alarm_point_hightEdit", .label = "库存上限告警点", .column = "alarm_point_hight",
         .kind = Kind::Number, .blank = "10000", .emptyShows = "0", .inputMethod = Ime::Off},
        {.control = "alarm_pointEdit", .label = "库存下限告警点", .column = "alarm_point", .kind = Kind::Number,
         .blank = "0", .emptyShows = "0", .inputMethod = Ime::Off},
        {.control = "rate_showEdit", .label = "销售折扣", .column = "rate_show", .kind = Kind::Number,
         .blank = "100", .emptyShows = "100", .zeroShowsAsEmpty = true, .inputMethod = Ime::Off},
        {.control = "produce_phEdit", .label = "生产批号", .column = "produce_ph", .inputMethod = Ime::Chosen,
         .enter = Enter::Ignored},
        {.control = "shortEdit", .label = "商品简称", .column = "short", .identity = true,
         .inputMethod = Ime::Chosen},
    };
    // Missing or malformed values are dealt with before the search for repeats. The repeat checks
    // are limited to adding, since an edited record would find its own stored code. Name and shape
    // are tested as a pair, so two goods may share a name if their shapes differ.
    s.checks = {
        {.run = SaveCheckGroup::Run::Always,
         .checks = {checks::notEmpty("wzdmEdit", "商品代码不能为空"),
                    checks::notEmpty("wzmcEdit", "商品名称不能为空"),
                    checks::notEmpty("wzdmlBox", "商品类别不能为空"),
                    checks::number("priceEdit", "请输入正确的参考进价"),
                    checks::number("alarm_pointEdit", "请输入正确的库存告警点"),
                    checks::number("rate_showEdit", "请输入正确的预定折扣")}},
        {.run = SaveCheckGroup::Run::WhenPassedWhileAdding,
         .firstFailureOnly = true,
         .checks = {checks::notStoredUpper("code", "wzdmEdit", "商品代码重复，请输入正确的商品代码"),
                    checks::pairNotStored("name", "wzmcEdit", "shape", "shapeEdit", "商品名称+规格重复,请重新输入"),
                    checks::notStoredUpper("txm_code", "txm_codeedit", "条形码重复，请输入正确的条形码", true)}},
    };
    // Goods are referred to by code in both tables, so either one can hold back a delete.
    s.usage = {{"in_all", "wz_code"}, {"show_all", "wz_code"}};
    s.inUseMessage = "该代码已经使用过，不能删除";
    frames::MasterCsv file;
    file.format = goodsFormat();
    // Positions count from zero in goodsFormat's order, so 0 is the code. The list below leaves
    // out 8, 10, 13, 14 and 16; the comment above it gives the same columns counted from one, as
    // 9, 11, 14, 15 and 17.
    file.passOverWhenStored = {0};
    // Every column but the averages (9, 11), the stock limits (14, 15) and the stock quantity (17).
    file.inserted = {0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
    file.doneMessage = "数据导入完毕";
    // The department and category descriptors leave csv unset.
    s.csv = file;
    s.countTitle = "产品目录总数：";
    // Not the same words as countTitle: 产品 becomes 商品 after a delete, so a test must expect the
    // text that fits the moment.
    s.countTitleAfterDelete = "商品目录总数：";
    s.findButton = true;
    s.cancelButton = true;
    return s;
}

// A finder stand-in: shown modally by "查找".
class TestFinder : public ui::Form {
public:
    using ui::Form::Form;
};

class TestGoodsEditor : public frames::MasterEditor {
public:
    explicit TestGoodsEditor(QWidget* parent = nullptr) : frames::MasterEditor(goodsDescriptor(), parent) {}

    // Counts the calls of makeFinder, so a test can tell whether a finder was made, and how often.
    int findersMade = 0;

protected:
    // Picking or typing a category while adding proposes the category's next code.
    void fieldEdited(const MasterField& f) override {
        // Outside adding, the code belongs to a stored record and must not be replaced. The test
        // on the control also ends the matter if setting wzdmEdit below is itself reported as an
        // edit.
        if (f.control != "wzdmlBox" || !isAdding() || text("wzdmlBox").isEmpty()) return;
        QString code;
        // When no next code can be worked out, wzdmEdit keeps what it shows.
        if (grobalsForm->codenext_wzdm("wzdm", text("wzdmlBox"), code)) setText("wzdmEdit", code);
    }
    std::unique_ptr<ui::Form> makeFinder() override {
        ++findersMade;
        auto finder = std::make_unique<TestFinder>();
        // TestFinder declares no Q_OBJECT and so carries its base's class name; the object name is
        // what tells it apart. The caller owns the finder returned.
        finder->setObjectName("TestFinder");
        return finder;
    }
};

// The department's name is itself the key; the table is edited without a separate code.
inline frames::MasterDescriptor departmentDescriptor() {
    frames::MasterDescriptor s;
    s.variant = frames::EditorVariant::Grid;
    s.caption = "部门资料";
    s.table = "department";
    s.tableObject = &dm1->departmentTable;
    s.rightsKey = "department";
    s.keyColumn = "department";
    s.keyControl = "departmentEdit";
    // Enter leads from departmentEdit to shortEdit and on to okBitBtn, so a record can be entered
    // and saved from the keyboard.
    s.fields = {
        {.control = "departmentEdit", .label = "部门", .column = "department", .inputMethod = Ime::OnChosen,
         .enter = Enter::ToControl, .enterTarget = "shortEdit"},
        {.control = "shortEdit", .label = "简称", .column = "short", .inputMethod = Ime::Off,
         .enter = Enter::ToControl, .enterTarget = "okBitBtn"},
    };
    // The first group stops at its first failure, so an empty department is not looked up as a
    // repeat as well. The last limit counts bytes, not characters, so Chinese text reaches it with
    // fewer than four characters.
    s.checks = {
        {.firstFailureOnly = true,
         .checks = {checks::notEmpty("departmentEdit", "部门不能为空"), checks::notEmpty("shortEdit", "简称不能为空"),
                    checks::notStoredOnce("department", "departmentEdit", "部门重复,请重新输入部门")}},
        {.checks = {checks::notStoredOnce("short", "shortEdit", "简称重复,请重新输入简称")}},
        {.checks = {checks::atMostBytes("shortEdit", 4, "简称不能超过4个字节")}},
    };
    s.gridColumns = {{"department", "部门"}, {"short", "简称"}};
    return s;
}

// Needs no hooks: the key is a typed name, so there is no next code to propose.
class TestDepartmentEditor : public frames::MasterEditor {
public:
    explicit TestDepartmentEditor(QWidget* parent = nullptr) : frames::MasterEditor(departmentDescriptor(), parent) {}
};

inline frames::MasterDescriptor categoryDescriptor() {
    frames::MasterDescriptor s;
    s.variant = frames::EditorVariant::Grid;
    s.caption = "商品类别";
    s.table = "wzdml";
    s.tableObject = &dm1->wzdmlTable;
    s.rightsKey = "wzdml";
    s.keyColumn = "code";
    s.keyControl = "codeEdit";
    // The list order is not the cursor's order. Enter goes from codeEdit to nameEdit, which stands
    // fourth here, and from there to shortEdit, which names no target of its own. The three fields
    // marked required are the ones the notEmpty checks below cover; keep the two in step.
    s.fields = {
        {.control = "codeEdit", .label = "代码", .column = "code", .inputMethod = Ime::Off,
         .enter = Enter::ToControl, .enterTarget = "nameEdit", .required = true},
        {.control = "shortEdit", .label = "简称", .column = "short", .inputMethod = Ime::Off,
         .storeUpperCase = true, .required = true},
        {.control = "remarksEdit", .label = "备注", .column = "remark", .inputMethod = Ime::OnChosen,
         .enter = Enter::ToControl, .enterTarget = "okBitBtn"},
        {.control = "nameEdit", .label = "名称", .column = "name", .inputMethod = Ime::OnChosen,
         .enter = Enter::ToControl, .enterTarget = "shortEdit", .required = true},
        {.control = "unitBox", .label = "单位", .column = "unit", .kind = Kind::Pick, .enter = Enter::Ignored,
         .pickTable = &dm1->unitsTable, .pickColumn = "units"},
    };
    // With name and code both empty, only the name's message appears, as it comes first in a group
    // that stops at one failure. The function in the last group returns true for a bad value:
    // "012" gives true and brings up its message, "12" gives false.
    s.checks = {
        {.firstFailureOnly = true,
         .checks = {checks::notEmpty("nameEdit", "名称不能为空"), checks::notEmpty("codeEdit", "单号不能为空"),
                    checks::notEmpty("shortEdit", "简称不能为空")}},
        {.checks = {checks::notStoredOnce("code", "codeEdit", "单号重复,请重新输入一个单号")}},
        {.checks = {{"单号第一位不能为0", [](frames::MasterEditor& e) { return e.text("codeEdit").startsWith('0'); }}}},
    };
    // The third part is needed because wzdm.type holds the category's name, not its code: the
    // goods editor above fills it from the name column of wzdml. Searching by the key would miss
    // goods in use.
    s.usage = {{"wzdm", "type", "name"}};
    s.inUseMessage = "该代码已经在商品资料里使用过，不能删除";
    s.gridColumns = {{"code", "代码"}, {"name", "商品类别"}, {"unit", "计量单位"}, {"short", "简称"}, {"remark", "备注"}};
    // unitsTable supplies the choices of unitBox.
    s.alsoReopened = {&dm1->unitsTable, &dm1->userunitTable};
    s.keyChangeRule = true;
    // The asterisk explained here stands for the fields marked required above.
    s.note = "注：可以用enter 键移动光标  每次修改数据时，必须存盘，* 表示该项必须填写   ";
    return s;
}

class TestCategoryEditor : public frames::MasterEditor {
public:
    explicit TestCategoryEditor(QWidget* parent = nullptr) : frames::MasterEditor(categoryDescriptor(), parent) {}

protected:
    // The code after the one shown, skipping codes already stored.
    void proposeKey(const QString& shown) override {
        // If codenext turns 5 into 6 and 6 is stored, the loop asks again, gets 7 and, when that
        // is free, proposes 7.
        QString proposal;
        if (!grobalsForm->codenext(shown, proposal)) return;
        // An empty proposal ends the search too, and codeEdit is then set to empty.
        while (!proposal.isEmpty() && grobalsForm->seek11("wzdml", "code", proposal)) {
            QString next;
            // When no further code can be made, codeEdit is left as it was; a code known to be
            // taken is never proposed.
            if (!grobalsForm->codenext(proposal, next)) return;
            proposal = next;
        }
        setText("codeEdit", proposal);
    }
};

}  // namespace testmembers
