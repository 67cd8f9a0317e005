/*
 * Describes the company form to the shared editor as data and adds one step to a save. The
 * constructor hands over descriptor(); recordWritten() then copies the stored company name into
 * the print title.
 */
#include "tmycompanyform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"

using namespace Qt::StringLiterals;

frames::MasterDescriptor TmycompanyForm::descriptor() {
    using Ime = frames::MasterField::InputMethod;
    frames::MasterDescriptor s;
    s.variant = frames::EditorVariant::FullPage;
    s.instanceName = u"mycompanyForm"_s;
    s.caption = u"公司信息"_s;
    s.table = u"mycompany"_s;
    s.tableObject = &dm1->mycompanyTable;
    s.rightsKey = u"mycompany"_s;
    s.keyColumn = u"unitname"_s;
    s.keyControl = u"unitnameEdit"_s;
    const std::pair<QString, QString> fields[] = {
        {u"unitname"_s, u"公司名称"_s}, {u"tel"_s, u"电话"_s},         {u"fax"_s, u"传真"_s},
        {u"address"_s, u"地址"_s},      {u"post"_s, u"邮编"_s},        {u"email"_s, u"电子邮箱"_s},
        {u"unitnet"_s, u"单位网址"_s},  {u"bankname"_s, u"开户银行"_s}, {u"bankcode"_s, u"银行账号"_s},
        {u"taxcode"_s, u"纳税号"_s}};
    // The control name is the column plus "Edit": unitname gives unitnameEdit, the name that
    // keyControl and recordWritten() rely on.
    for (const auto& [column, label] : fields)
        s.fields.push_back({.control = column + u"Edit"_s, .label = label, .column = column, .inputMethod = Ime::Off});
    s.fieldColumns = 2;
    s.singleRecord = true;
    s.firstRecord = {{u"unitname"_s, u"zuzer"_s}};
    return s;
}

TmycompanyForm::TmycompanyForm(QWidget* parent) : frames::MasterEditor(descriptor(), parent) {}

// The result of the title update is passed back to the base as the result of this step.
bool TmycompanyForm::recordWritten() {
    // The title as the company record now stores it.
    return grobalsForm->update1(u"userunit"_s, u"userunit"_s, storedText(u"unitname"_s, u"unitnameEdit"_s));
}
