/*
 * Sets up staff editing as data for the shared editor and refills its pick boxes from other
 * tables. descriptor() builds the fields, save tests, usage tests and file import, and the
 * constructor passes it to the base. It takes addresses of tables inside dm1, so the data module
 * must exist before the form is made. Those tables are shared: pickBoxEntered() opens them when
 * needed and moves their current row.
 */
#include "tnameform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/pick_box.h"
#include "platform/db/table.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {

using frames::MasterField;
using kinds::CheckGroup;
using Kind = MasterField::Kind;
using Ime = MasterField::InputMethod;
using Enter = MasterField::Enter;
namespace checks = kinds::checks;

const QString kCodeEdit = u"codeEdit"_s;
const QString kNameEdit = u"nameEdit"_s;

}  // namespace

// The order matters: descriptor() refers to these columns by index, 0 for the name and 1 for the
// staff number. A column put before them means changing passOverWhenSaved too.
frames::csv::Format TNameForm::fileFormat() {
    return {{{u"姓名"_s, u"name"_s},
             {u"工号"_s, u"code"_s},
             {u"性别"_s, u"sex"_s},
             {u"部门"_s, u"department"_s},
             {u"职务"_s, u"duty"_s},
             {u"岗位"_s, u"post"_s},
             {u"学历"_s, u"exprience"_s},
             {u"专业"_s, u"special"_s},
             {u"电话"_s, u"tel"_s},
             {u"移动电话"_s, u"mobil"_s},
             {u"电子邮件"_s, u"email"_s},
             {u"籍贯"_s, u"native"_s},
             {u"职称"_s, u"call"_s},
             {u"身份证"_s, u"idcard"_s},
             {u"住址"_s, u"address"_s},
             {u"入职时间"_s, u"workdate"_s},
             {u"备注"_s, u"remark"_s}},
            u"工号"_s};
}

frames::MasterDescriptor TNameForm::descriptor() {
    frames::MasterDescriptor s;
    s.variant = frames::EditorVariant::FullPage;
    s.instanceName = u"NameForm"_s;
    s.caption = u"员工资料"_s;
    s.table = u"name"_s;
    s.tableObject = &dm1->nameTable;
    s.rightsKey = u"name"_s;
    // Records are keyed by staff number, yet the usage tests below look for the person's name, so
    // both have to stay unique.
    s.keyColumn = u"code"_s;
    s.keyControl = kCodeEdit;
    auto edit = [](QString control, QString label, QString column, Ime ime) {
        return MasterField{.control = std::move(control), .label = std::move(label), .column = std::move(column),
                           .inputMethod = ime};
    };
    // Stored and source column are given apart because they can differ: carlendarBox stores
    // exprience but lists experience, and CallBox stores call but lists dutycall.
    auto box = [](QString control, QString label, QString column, db::Table* source, QString sourceColumn) {
        return MasterField{.control = std::move(control), .label = std::move(label), .column = std::move(column),
                           .kind = Kind::Pick, .enter = Enter::Ignored, .pickTable = source,
                           .pickColumn = std::move(sourceColumn)};
    };
    // In tab order, the order Enter moves in; the remark and the boxes ignore Enter.
    s.fields = {
        edit(kNameEdit, u"姓名"_s, u"name"_s, Ime::Chosen),
        edit(kCodeEdit, u"工号"_s, u"code"_s, Ime::Off),
        edit(u"DutyEdit"_s, u"职务"_s, u"duty"_s, Ime::Chosen),
        edit(u"postEdit"_s, u"岗位"_s, u"post"_s, Ime::Chosen),
        edit(u"specialEdit"_s, u"专业"_s, u"special"_s, Ime::Chosen),
        edit(u"TelEdit"_s, u"电话"_s, u"tel"_s, Ime::Off),
        edit(u"MobilEdit"_s, u"移动电话"_s, u"mobil"_s, Ime::Off),
        edit(u"EmailEdit"_s, u"电子邮件"_s, u"email"_s, Ime::Off),
        edit(u"NativeEdit"_s, u"籍贯"_s, u"native"_s, Ime::Chosen),
        edit(u"IdcardEdit"_s, u"身份证"_s, u"idcard"_s, Ime::Off),
        edit(u"AddressEdit"_s, u"住址"_s, u"address"_s, Ime::Chosen),
        edit(u"WorkdateEdit"_s, u"入职时间"_s, u"workdate"_s, Ime::Off),
        edit(u"RemarkEdit"_s, u"备注"_s, u"remark"_s, Ime::Chosen),
        box(u"sexBox"_s, u"性别"_s, u"sex"_s, &dm1->baseTable, u"sex"_s),
        box(u"departmentBox"_s, u"部门"_s, u"department"_s, &dm1->departmentTable, u"department"_s),
        box(u"carlendarBox"_s, u"学历"_s, u"exprience"_s, &dm1->baseTable, u"experience"_s),
        box(u"CallBox"_s, u"职称"_s, u"call"_s, &dm1->baseTable, u"dutycall"_s),
    };
    // Index 12 is RemarkEdit, the last edit() entry counting from 0. A field added or moved ahead
    // of it shifts the index, and another field would then ignore Enter.
    s.fields[12].enter = Enter::Ignored;
    // The first group reports one missing entry at a time, in the order code, name, department,
    // sex. The duplicate tests wait until it has passed, so they never run on an empty code or
    // name.
    s.checks = {
        {.run = CheckGroup::Run::Always,
         .firstFailureOnly = true,
         .checks = {checks::notEmpty(kCodeEdit, u"工号不能为空"_s), checks::notEmpty(kNameEdit, u"姓名不能为空"_s),
                    checks::notEmpty(u"departmentBox"_s, u"部门不能为空"_s),
                    checks::notEmpty(u"sexBox"_s, u"性别不能为空"_s)}},
        // Renaming counts as well as adding: two rows under one name would lock both out of the log-in.
        {.run = CheckGroup::Run::WhenPassed,
         .firstFailureOnly = true,
         .checks = {checks::notSavedUpperElsewhere(u"code"_s, kCodeEdit, u"工号重复，请输入正确的工号"_s),
                    checks::notSavedUpperElsewhere(u"name"_s, kNameEdit, u"姓名重复，请输入正确的姓名"_s)}},
    };
    // Documents name their handler; such a person is kept without a word.
    s.usage = {{u"in_name"_s, u"name1"_s, u"name"_s}, {u"show_name"_s, u"name1"_s, u"name"_s}};
    frames::MasterCsv file;
    file.format = fileFormat();
    // Positions in fileFormat(), counted from 0: the staff number (1) and the name (0), the same
    // two columns the save tests keep unique.
    file.passOverWhenSaved = {1, 0};
    file.passOverIgnoresCase = true;  // "a01" is the stored "A01", as "存盘" says
    file.doneMessage = u"数据导入完毕"_s;
    s.csv = file;
    s.countTitle = u"员工总数："_s;
    s.positionCounter = false;
    s.showFirstAfterSave = true;
    s.afterDeleteShowsPrior = true;
    s.saveQuestion = u"确定存盘么,一旦存盘就不能修改该条记录了?"_s;
    s.alsoReopened = {&dm1->nametempTable, &dm1->userunitTable};
    return s;
}

TNameForm::TNameForm(QWidget* parent) : frames::MasterEditor(descriptor(), parent) {}

void TNameForm::pickBoxEntered(QComboBox* box, const frames::MasterField& field) {
    if (!field.pickTable) return;
    // Three of the four boxes read the same baseTable, and the loop below leaves it at its end, so
    // no other code may count on its current row.
    db::Table& source = *field.pickTable;
    QStringList values;
    // A table that cannot be opened offers nothing; the box keeps its text all the same.
    if ((source.isActive() || source.open()) && source.first()) {
        // first() already stands on a row, so the value is read before next() is called; the other
        // way round would lose the first row.
        do values << source.value(field.pickColumn).asString();
        while (source.next());
    }
    pickbox::setItems(box, values);
}
