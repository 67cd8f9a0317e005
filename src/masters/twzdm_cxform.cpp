/*
 * Describes the goods finder to the shared finder form as data: which columns are searched, which
 * fields are shown and tested, and what blocks a delete. The fields come from
 * TWzdmform::pageFields(), so a change there reaches the finder as well. They are then put in
 * another order, given two other labels and made to ignore Enter.
 */
#include "twzdm_cxform.h"

#include "core/datamodel1/datamodel1.h"
#include "masters/twzdmform.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {
const QString kCategoryBox = u"wzdmlBox"_s;
}

frames::FinderDescriptor TWzdm_cxform::descriptor() {
    using frames::MasterField;
    namespace checks = kinds::checks;
    frames::FinderDescriptor d;
    d.instanceName = u"Wzdm_cxform"_s;
    d.caption = u"商品名称  "_s;
    d.softwareNameInCaption = true;
    d.table = u"wzdm"_s;
    // Without a data module this and the category source below are null, so the descriptor can
    // still be built.
    d.tableObject = dm1 ? &dm1->wzdmTable : nullptr;
    d.rightsKey = u"wzdm"_s;
    d.keyControl = u"wzdmEdit"_s;
    // The editor's fields without the processing price, which a save leaves as stored.
    d.fields = frames::fieldsInOrder(
        TWzdmform::pageFields(dm1 ? &dm1->wzdmlTable : nullptr),
        {u"code"_s, u"name"_s, u"short"_s, u"shape"_s, u"units"_s, u"area"_s, u"ck_inprice"_s, u"ck_show"_s,
         u"alarm_point"_s, u"rate_show"_s, u"rate_in"_s, u"information"_s, u"comment"_s, u"type"_s, u"txm_code"_s,
         u"pz_code"_s, u"drug"_s, u"trademark"_s, u"term"_s, u"production"_s, u"alarm_point_hight"_s,
         u"produce_ph"_s});
    // These are the finder's own copies; the editor's page keeps its labels and Enter handling.
    for (MasterField& f : d.fields) {
        f.enter = MasterField::Enter::Ignored;
        if (f.column == u"shape"_s) f.label = u"商品型号"_s;
        if (f.column == u"rate_in"_s) f.label = u"进货税率"_s;
    }
    d.searchColumns = {u"code"_s, u"name"_s, u"type"_s, u"short"_s, u"shape"_s, u"txm_code"_s};
    // Prices are tested as plain numbers, as in the editor; rate_jgEdit has no test because this
    // page leaves that field out.
    d.checks = {checks::notEmpty(u"wzdmEdit"_s, u"商品代码不能为空"_s),
                checks::notEmpty(u"wzmcEdit"_s, u"商品名称不能为空"_s),
                checks::notEmpty(kCategoryBox, u"商品类别不能为空"_s),
                checks::number(u"priceEdit"_s, u"请输入正确的参考进价"_s),
                checks::number(u"showEdit"_s, u"请输入正确的参考零售价"_s),
                checks::number(u"alarm_pointEdit"_s, u"请输入正确的库存告警点"_s),
                checks::number(u"rate_inEdit"_s, u"请输入正确的预定税率"_s),
                checks::number(u"rate_showEdit"_s, u"请输入正确的预定折扣"_s)};
    d.deleteButton = true;
    d.usage = {{u"in_all"_s, u"wz_code"_s}, {u"show_all"_s, u"wz_code"_s}};
    d.showSavedRecord = true;
    d.inertButtons = {{u"addBitBtn"_s, u"增加"_s}, {u"printBitBtn"_s, u"打印"_s}};
    d.cancelButton = true;
    return d;
}

TWzdm_cxform::TWzdm_cxform(QWidget* parent) : frames::Finder(descriptor(), parent) {}

void TWzdm_cxform::wzdmlBoxEnter() {
    // The field is dereferenced only once the box of the same name has been found.
    if (QComboBox* box = comboBox(kCategoryBox)) pickBoxEntered(box, *field(kCategoryBox));
}
