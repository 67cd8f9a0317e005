#include "purchasing/ctogfprint3.h"

using namespace Qt::StringLiterals;

Ttogfprint3Form::Ttogfprint3Form(const frames::PurchasePrintValues& values)
    : frames::PurchasePrintout(u"togfprint3Form"_s, values, layout) {}

frames::PrintLayout Ttogfprint3Form::layout(const frames::PrintedDocument& data,
                                            const frames::PurchasePrintValues& values) {
    // The A4 layout on the smaller sheet: the goods code first, the goods model column under its own title, and
    // no remark column.
    frames::PrintLayout layout = TtogfprintForm::layout(data, values);
    layout.paper = frames::kSmallSheet;
    layout.columns.pop_back();
    layout.columns[1].title = u"商品规格"_s;
    layout.columns.insert(layout.columns.begin(), {u"商品代码"_s, u"Wz_code"_s, 22});
    return layout;
}
