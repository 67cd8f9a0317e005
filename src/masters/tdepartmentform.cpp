/*
 * Describes departments and warehouses to the shared master record editor. Both lists start from
 * twoFieldList() and add their table, key, two fields, checks and grid columns; the constructor
 * picks one by the `List` value. dm1 must be set before either descriptor is built, since both
 * take the address of a table in it.
 */
#include "tdepartmentform.h"

#include "core/datamodel1/datamodel1.h"

using namespace Qt::StringLiterals;

namespace {

using frames::MasterField;
using Ime = MasterField::InputMethod;
using Enter = MasterField::Enter;
namespace checks = kinds::checks;

// Holds what both lists have in common, so a setting changed here changes both editors.
frames::MasterDescriptor twoFieldList() {
    frames::MasterDescriptor s;
    s.variant = frames::EditorVariant::Grid;
    s.escapeDeletes = true;
    return s;
}

}  // namespace

frames::MasterDescriptor TdepartmentForm::departments() {
    frames::MasterDescriptor s = twoFieldList();
    s.instanceName = u"departmentForm"_s;
    s.caption = u"部门资料"_s;
    s.table = u"department"_s;
    s.tableObject = &dm1->departmentTable;
    s.rightsKey = u"department"_s;
    s.keyColumn = u"department"_s;
    s.keyControl = u"departmentEdit"_s;
    // Enter leads from the name to the short name and from there to the save button, so a
    // department can be typed and stored from the keyboard.
    s.fields = {
        {.control = u"departmentEdit"_s, .label = u"部门"_s, .column = u"department"_s,
         .inputMethod = Ime::OnChosen, .enter = Enter::ToControl, .enterTarget = u"shortEdit"_s},
        {.control = u"shortEdit"_s, .label = u"简称"_s, .column = u"short"_s, .inputMethod = Ime::Off,
         .enter = Enter::ToControl, .enterTarget = frames::MasterEditor::kSave},
    };
    // In the first group only the first failure is shown, so an empty name is not also reported
    // for its short name; the other groups are judged on their own. The limit of 4 counts bytes,
    // so fewer Chinese characters fit than Latin letters.
    s.checks = {
        {.firstFailureOnly = true,
         .checks = {checks::notEmpty(u"departmentEdit"_s, u"部门不能为空"_s),
                    checks::notEmpty(u"shortEdit"_s, u"简称不能为空"_s),
                    checks::notSavedOnce(u"department"_s, u"departmentEdit"_s, u"部门重复,请重新输入部门"_s)}},
        {.checks = {checks::notSavedOnce(u"short"_s, u"shortEdit"_s, u"简称重复,请重新输入简称"_s)}},
        {.checks = {checks::atMostBytes(u"shortEdit"_s, 4, u"简称不能超过4个字节"_s)}},
    };
    s.gridColumns = {{u"department"_s, u"部门"_s}, {u"short"_s, u"简称"_s}};
    return s;
}

frames::MasterDescriptor TdepartmentForm::warehouses() {
    frames::MasterDescriptor s = twoFieldList();
    s.instanceName = u"ckForm"_s;
    s.caption = u"仓库资料"_s;
    s.table = u"ck"_s;
    s.tableObject = &dm1->ckTable;
    s.rightsKey = u"ck"_s;
    s.keyColumn = u"storename"_s;
    s.keyControl = u"ckEdit"_s;
    s.fields = {
        {.control = u"ckEdit"_s, .label = u"仓库名称"_s, .column = u"storename"_s, .inputMethod = Ime::Off,
         .enter = Enter::ToControl, .enterTarget = u"placeEdit"_s},
        {.control = u"placeEdit"_s, .label = u"位置"_s, .column = u"storeplace"_s, .inputMethod = Ime::Off,
         .enter = Enter::ToControl, .enterTarget = frames::MasterEditor::kSave},
    };
    // Only the name is required not to be empty; the location is just checked for a repeat.
    s.checks = {
        {.firstFailureOnly = true,
         .checks = {checks::notEmpty(u"ckEdit"_s, u"仓库名称不能为空"_s),
                    checks::notSavedOnce(u"storename"_s, u"ckEdit"_s, u"仓库名称重复,请重新输入仓库名称"_s)}},
        {.checks = {checks::notSavedOnce(u"storeplace"_s, u"placeEdit"_s, u"位置重复,请重新输入位置"_s)}},
        // The running stock keeps each warehouse under its name in 10 bytes.
        {.checks = {checks::atMostBytes(u"ckEdit"_s, 10, u"仓库名称不能超过10个字节"_s)}},
    };
    s.gridColumns = {{u"storename"_s, u"仓库名"_s}, {u"storeplace"_s, u"位置"_s}};
    return s;
}

// The descriptor functions have to be static, because one of them runs before the base class is
// constructed.
TdepartmentForm::TdepartmentForm(List list, QWidget* parent)
    : frames::MasterEditor(list == List::Departments ? departments() : warehouses(), parent) {}
