#include "twzdmlform.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"

#include <QComboBox>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using frames::MasterField;
using kinds::CheckGroup;
using Kind = MasterField::Kind;
using Ime = MasterField::InputMethod;
using Enter = MasterField::Enter;
namespace checks = kinds::checks;

const QString kTable = u"wzdml"_s;
const QString kCodeEdit = u"codeEdit"_s;

// The code after `code`: one shorter than four characters keeps its own width ("1" gives "2"), a longer
// one steps its last four digits. A code beginning with "0", which the save refuses, is passed over to the
// first of its width that does not; where the "0" stands before the stepped digits none can be reached.
// False when `code` cannot be continued.
bool nextCategoryCode(const QString& code, QString& next) {
    QString n;
    if (!code.isEmpty() && code.size() < 4) {
        if (!std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return false;
        n = QString::number(code.toInt() + 1).rightJustified(code.size(), u'0');
    } else if (!grobalsForm->codenext(code, n)) {
        return false;
    }
    if (n.startsWith(u'0')) {
        if (n.size() > 4) return false;
        n = u'1' + QString(n.size() - 1, u'0');
    }
    next = n;
    return true;
}

}  // namespace

frames::csv::Format TwzdmlForm::fileFormat() {
    return {{{u"商品类别代码"_s, u"code"_s},
             {u"商品类别名称"_s, u"name"_s},
             {u"简称"_s, u"short"_s},
             {u"计量单位"_s, u"unit"_s},
             {u"备注"_s, u"remark"_s}},
            u"商品类别名称"_s};
}

frames::MasterDescriptor TwzdmlForm::descriptor() {
    frames::MasterDescriptor s;
    s.variant = frames::EditorVariant::Grid;
    s.instanceName = u"wzdmlForm"_s;
    s.caption = u"商品类别"_s;
    s.table = kTable;
    s.tableObject = &dm1->wzdmlTable;
    s.rightsKey = u"wzdml"_s;
    s.keyColumn = u"code"_s;
    s.keyControl = kCodeEdit;
    // In tab order: code, short name, remark, name, unit; Enter follows its own path through them.
    s.fields = {
        {.control = kCodeEdit, .label = u"代码"_s, .column = u"code"_s, .inputMethod = Ime::Off,
         .enter = Enter::ToControl, .enterTarget = u"nameEdit"_s, .required = true},
        {.control = u"shortEdit"_s, .label = u"简称"_s, .column = u"short"_s, .inputMethod = Ime::Off,
         .storeUpperCase = true, .required = true},
        {.control = u"remarksEdit"_s, .label = u"备注"_s, .column = u"remark"_s, .inputMethod = Ime::OnChosen,
         .enter = Enter::ToControl, .enterTarget = frames::MasterEditor::kSave},
        {.control = u"nameEdit"_s, .label = u"名称"_s, .column = u"name"_s, .inputMethod = Ime::OnChosen,
         .enter = Enter::ToControl, .enterTarget = u"shortEdit"_s, .required = true},
        {.control = u"unitBox"_s, .label = u"单位"_s, .column = u"unit"_s, .kind = Kind::Pick,
         .enter = Enter::Ignored, .pickTable = &dm1->unitsTable, .pickColumn = u"units"_s},
    };
    s.checks = {
        {.firstFailureOnly = true,
         .checks = {checks::notEmpty(u"nameEdit"_s, u"名称不能为空"_s), checks::notEmpty(kCodeEdit, u"单号不能为空"_s),
                    checks::notEmpty(u"shortEdit"_s, u"简称不能为空"_s)}},
        {.checks = {checks::notSavedOnce(u"code"_s, kCodeEdit, u"单号重复,请重新输入一个单号"_s)}},
        {.checks = {{u"单号第一位不能为0"_s, [](const kinds::Draft& d) { return d.field(kCodeEdit).startsWith(u'0'); },
                     kCodeEdit}}},
    };
    // Goods name their category by its name.
    s.usage = {{u"wzdm"_s, u"type"_s, u"name"_s}};
    s.inUseMessage = u"该代码已经在商品资料里使用过，不能删除"_s;
    for (const Tdm1::GridField& f : dm1->gridFields(dm1->wzdmlTable))
        s.gridColumns.push_back({f.field.toLower(), f.title, f.displayWidth});
    s.alsoReopened = {&dm1->unitsTable, &dm1->userunitTable};
    s.keyChangeRule = true;
    s.note = u"注：可以用enter 键移动光标  每次修改数据时，必须存盘，* 表示该项必须填写   "_s;
    frames::MasterCsv file;
    file.format = fileFormat();
    file.passOverWhenSaved = {0, 1};
    s.csv = file;
    return s;
}

TwzdmlForm::TwzdmlForm(QWidget* parent) : frames::MasterEditor(descriptor(), parent) {}

void TwzdmlForm::unitBoxEnter() {
    if (QComboBox* box = comboBox(u"unitBox"_s)) pickBoxEntered(box, *field(u"unitBox"_s));
}

// The code after the one shown, stepping past codes already stored. A shown code that does not end in
// digits gives no proposal: the operator types the code.
void TwzdmlForm::proposeKey(const QString& keyShownBefore) {
    QString proposal;
    if (!nextCategoryCode(keyShownBefore, proposal)) return;
    while (!proposal.isEmpty() && grobalsForm->seek11(kTable, u"code"_s, proposal)) {
        QString next;
        if (!nextCategoryCode(proposal, next)) return;
        proposal = next;
    }
    setText(kCodeEdit, proposal);
}

frames::csv::RowVerdict TwzdmlForm::insettowzdml(const QStringList& values) {
    const frames::csv::RowVerdict verdict = frames::MasterEditor::importRow(values);
    // A row the database refuses is told as it is met; the import goes on with the next line.
    if (verdict.outcome == frames::csv::RowOutcome::Failed) grobalsForm->error_db(kTable);
    return verdict;
}
