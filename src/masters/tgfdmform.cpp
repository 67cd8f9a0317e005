/*
 * Describes the full-page supplier editor and adds the steps a descriptor does not hold: filling
 * the region box, proposing a code and making the finder. fileFormat() and pageFields() name the
 * supplier columns in different orders, one for the file and one for the page, and descriptor()
 * joins them with the checks, the usage rule and the messages. The finder builds on pageFields()
 * too, so a change there reaches both forms.
 */
#include "tgfdmform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "masters/tgfdm_cxform.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {

using frames::MasterField;
using kinds::CheckGroup;
using Ime = MasterField::InputMethod;
using Enter = MasterField::Enter;
namespace checks = kinds::checks;

}  // namespace

// The order of the pairs counts: descriptor() refers to the first two, code and name, by position.
frames::csv::Format TgfdmForm::fileFormat() {
    return {{{u"供应商代码"_s, u"code"_s},   {u"供应商名称"_s, u"unitname"_s}, {u"简称"_s, u"short"_s},
             {u"联系人"_s, u"name"_s},       {u"地址"_s, u"address"_s},        {u"所属地区"_s, u"region"_s},
             {u"电话"_s, u"tel"_s},          {u"移动电话"_s, u"mobil"_s},      {u"传真"_s, u"fax"_s},
             {u"电子邮箱"_s, u"email"_s},    {u"qq号"_s, u"qq"_s},             {u"单位网址"_s, u"unitnet"_s},
             {u"邮编"_s, u"post"_s},         {u"开户银行"_s, u"bankname"_s},   {u"银行账号"_s, u"bankcode"_s},
             {u"纳税号"_s, u"taxcode"_s},    {u"货场电话"_s, u"hc_tel"_s},     {u"货场地址"_s, u"hc_address"_s},
             {u"货场名称"_s, u"hc_unitname"_s}, {u"备注"_s, u"remark"_s}},
            u"供应商名称"_s};
}

std::vector<MasterField> TgfdmForm::pageFields() {
    struct Row {
        const char* label;
        const char* column;
        Ime ime;
    };
    // In tab order, the order Enter moves in.
    const Row rows[] = {
        {"代码", "code", Ime::Off},          {"全称", "unitname", Ime::Chosen},   {"简称", "short", Ime::Chosen},
        {"联系人", "name", Ime::Chosen},     {"所属地区", "region", Ime::Unchanged}, {"电话", "tel", Ime::Off},
        {"移动电话", "mobil", Ime::Off},     {"传真", "fax", Ime::Off},           {"电子邮箱", "email", Ime::Off},
        {"单位网址", "unitnet", Ime::Off},   {"纳税号", "taxcode", Ime::Off},     {"开户银行", "bankname", Ime::Chosen},
        {"银行账号", "bankcode", Ime::Off},  {"QQ号", "qq", Ime::Off},            {"地址", "address", Ime::Chosen},
        {"货场电话", "hc_tel", Ime::Off},    {"货场地址", "hc_address", Ime::Chosen},
        {"货场名称", "hc_unitname", Ime::Chosen}, {"邮编", "post", Ime::Off},     {"备注", "remark", Ime::Chosen},
    };
    std::vector<MasterField> fields;
    for (const Row& r : rows) {
        const QString column = QLatin1String(r.column);
        // The control name is the column plus "Edit", so "tel" gives "telEdit", and the checks
        // find their fields by these names. The region field gets kRegionBox instead, the name
        // regionBoxEnter() asks for.
        MasterField f{.control = column + u"Edit"_s, .label = QString::fromUtf8(r.label), .column = column,
                      .inputMethod = r.ime};
        // Code and full name are the two values that tell suppliers apart, the same two the
        // duplicate checks look up.
        f.identity = column == u"code"_s || column == u"unitname"_s;
        if (column == u"region"_s) {
            f.control = kRegionBox;
            f.kind = MasterField::Kind::Pick;
            f.enter = Enter::Ignored;
            // Without dm1 the box has no table to pick from, but the field list can still be
            // built.
            f.pickTable = dm1 ? &dm1->regionTable : nullptr;
            f.pickColumn = u"region"_s;
        }
        // From the last field Enter goes on to the buttons, "存盘" first.
        if (column == u"remark"_s) {
            f.enter = Enter::ToControl;
            f.enterTarget = frames::MasterEditor::kSave;
        }
        fields.push_back(f);
    }
    return fields;
}

frames::MasterDescriptor TgfdmForm::descriptor() {
    frames::MasterDescriptor s;
    s.variant = frames::EditorVariant::FullPage;
    s.instanceName = u"gfdmForm"_s;
    s.caption = u"供应商资料"_s;
    s.table = u"gfdm"_s;
    s.tableObject = dm1 ? &dm1->gfdmTable : nullptr;
    s.rightsKey = u"gfdm"_s;
    s.keyColumn = u"code"_s;
    s.keyControl = kCodeEdit;
    s.fields = pageFields();
    if (dm1) s.alsoReopened = {&dm1->userunitTable};
    // The duplicate lookups run only for a new supplier; for a stored one its own row would count
    // as the repeat. They also wait until the first group has passed, so an empty code is not
    // looked up.
    s.checks = {
        {.run = CheckGroup::Run::Always,
         .checks = {checks::notEmpty(kCodeEdit, u"代码不能为空"_s),
                    checks::notEmpty(u"unitnameEdit"_s, u"全称不能为空"_s)}},
        {.run = CheckGroup::Run::WhenPassedWhileAdding,
         .firstFailureOnly = true,
         .checks = {checks::notSavedUpper(u"code"_s, kCodeEdit, u"代码重复，请输入正确的代码"_s),
                    checks::notSavedUpper(u"unitname"_s, u"unitnameEdit"_s, u"全称重复，请输入正确的全称"_s)}},
    };
    // Inbound note headers keep the supplier; orders and returns do not.
    s.usage = {{u"in_name"_s, u"gfdm"_s}};
    s.inUseMessage = u"该代码已经使用过，不能删除"_s;
    frames::MasterCsv file;
    file.format = fileFormat();
    // Positions in fileFormat(): 0 is the code and 1 the name, so a new order there needs new
    // numbers here.
    file.passOverWhenSaved = {0, 1};
    file.doneMessage = u"数据导入完毕"_s;
    s.csv = file;
    s.countTitle = u"供应商总数："_s;
    s.findButton = true;
    s.exportNeedsEntryRight = true;
    s.findRights = frames::MasterDescriptor::FindRights{u"gfdm_cx"_s, u"gfdm_cx"_s, u"对不起,你无权使用"_s};
    s.escapeDeletes = true;
    s.proposeKeyWhenEmpty = true;
    s.note = u"注：可以用enter 键移动光标  每次修改数据时，必须存盘"_s;
    return s;
}

TgfdmForm::TgfdmForm(QWidget* parent) : TgfdmForm(descriptor(), parent) {}

// Takes the descriptor by value, so a derived editor can pass its own and keep the methods below.
TgfdmForm::TgfdmForm(frames::MasterDescriptor descriptor, QWidget* parent)
    : frames::MasterEditor(std::move(descriptor), parent) {}

void TgfdmForm::regionBoxEnter() {
    // Does nothing when the page has no region box.
    if (QComboBox* box = comboBox(kRegionBox)) pickBoxEntered(box, *field(kRegionBox));
}

void TgfdmForm::proposeKey(const QString&) {
    QString code;
    // The base's descriptor() is named in full because the static one of this class hides it. It
    // gives the table the form was built on, so an editor with another descriptor gets codes for
    // its own table. When no next code is found, the field keeps its text.
    if (grobalsForm->codenext_gxfdm(masterTable(), MasterEditor::descriptor().table, code)) setText(kCodeEdit, code);
}

// The caller owns the finder through the unique_ptr; `this` is passed as its parent, and deleting
// a Qt child first also takes it off the parent's list.
std::unique_ptr<ui::Form> TgfdmForm::makeFinder() { return std::make_unique<Tgfdm_cxForm>(this); }
