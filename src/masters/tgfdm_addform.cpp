/*
 * Describes the dialog that adds one supplier. fields() builds the field list from a table of
 * labels and columns, and descriptor() adds the tables, checks and messages the shared add dialog
 * works from. The control names written in descriptor() are the ones fields() derives, so the two
 * must change together.
 */
#include "tgfdm_addform.h"

#include "core/datamodel1/datamodel1.h"

using namespace Qt::StringLiterals;

Tgfdm_addForm* gfdm_addForm = nullptr;

namespace {

// The fifteen fields in tab order.
std::vector<frames::MasterField> fields() {
    using Ime = frames::MasterField::InputMethod;
    using Enter = frames::MasterField::Enter;
    struct Row {
        const char* label;
        const char* column;
        bool chosen;  // the operator's chosen input method
    };
    const Row rows[] = {
        {"简称", "short", true},        {"全称", "unitname", true},     {"联系人", "name", true},
        {"电话", "tel", false},         {"移动电话", "mobil", false},   {"传真", "fax", false},
        {"电子邮箱", "email", false},   {"单位网址", "unitnet", false}, {"邮编", "post", false},
        {"开户银行", "bankname", true}, {"银行账号", "bankcode", false}, {"纳税号", "taxcode", false},
        {"备注", "remark", true},       {"代码", "code", false},        {"qq号", "qq", false},
    };
    std::vector<frames::MasterField> out;
    for (const Row& r : rows) {
        // Column names are plain ASCII, while the Chinese labels need decoding as UTF-8. The
        // control name is the column plus "Edit": "code" gives "codeEdit", the name the checks
        // use.
        const QString column = QLatin1String(r.column);
        // Enter presses the default button "存盘" rather than moving on.
        out.push_back({.control = column + u"Edit"_s,
                       .label = QString::fromUtf8(r.label),
                       .column = column,
                       .inputMethod = r.chosen ? Ime::Chosen : Ime::Off,
                       .enter = Enter::Ignored});
    }
    return out;
}

}  // namespace

frames::AddDialogDescriptor Tgfdm_addForm::descriptor() {
    namespace checks = kinds::checks;
    frames::AddDialogDescriptor d;
    d.objectName = u"gfdm_addForm"_s;
    d.caption = u"供应商资料"_s;
    d.table = u"gfdm"_s;
    d.fields = fields();
    d.fieldsOpenClosed = true;
    d.codeControl = u"codeEdit"_s;
    d.firstFocus = u"unitnameEdit"_s;
    // Both tests for empty fields come before the lookups among stored suppliers, and only the
    // first failure is shown: with code and full name both empty, just the code is reported.
    d.checks = {{.firstFailureOnly = true,
                 .checks = {checks::notEmpty(u"codeEdit"_s, u"代码不能为空"_s),
                            checks::notEmpty(u"unitnameEdit"_s, u"全称不能为空"_s),
                            checks::notSavedUpper(u"code"_s, u"codeEdit"_s, u"代码重复，请输入正确的代码"_s),
                            checks::notSavedUpper(u"unitname"_s, u"unitnameEdit"_s, u"全称重复，请输入正确的全称"_s)}}};
    d.userunitColumn = u"gfdm"_s;
    // Looked up at each call instead of fixed here, so the descriptor can be built while dm1 is
    // still null.
    d.masterObject = [] { return dm1 ? &dm1->gfdmTable : nullptr; };
    d.rereadFailure = u"物资代码重复,恢复原来数据库"_s;
    d.scratchTable = u"gfdmtemp"_s;
    d.scratchObject = [] { return dm1 ? &dm1->gfdmtempTable : nullptr; };
    d.partnerCode = true;
    d.insertFailure = u"写数据库出错,恢复原来数据库"_s;
    d.enterSaves = true;
    return d;
}

Tgfdm_addForm::Tgfdm_addForm(QWidget* parent) : frames::AddDialog(descriptor(), parent) {}
