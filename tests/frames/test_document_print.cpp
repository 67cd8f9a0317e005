// The printout frame's lines of captioned fields: a field whose text runs longer than its field pushes what
// follows to after its text; a field that fits leaves the next one in its place.
#include "frames/document_print.h"
#include "support/print_checks.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

frames::PrintLayout layoutWithNarrowFields() {
    frames::PrintLayout layout;
    layout.caption = u"单据打印"_s;
    layout.title = u"本公司单据"_s;
    layout.header = {
        // A day in a field just wide enough for its caption, a warehouse, then what the line leaves.
        {{u"日期："_s, u"2026-12-16"_s, 14}, {u"仓库："_s, u"总仓"_s, 30}, {u"备注："_s, u"一段很长的备注文字"_s}},
        {{u"单号："_s, u"1"_s, 40}, {u"经手人："_s, u"李娜"_s}},
        {{u"很长很长的说明标题："_s, QString(), 10}, {u"客户："_s, u"华南商贸有限公司"_s}},
        // Longer than the paper together, with no room left unused: the last goes to a line below.
        {{u"地址："_s, u"广州市天河区天河北路八百八十八号大院"_s, 60}, {u"联系地址："_s, u"深圳市南山区科技园南区高新南一道九号"_s, 60},
         {u"电话："_s, u"020-88888888/020-99999999"_s}},
    };
    layout.columns = {{u"商品名称"_s, u"name"_s, 60}, {u"数量"_s, u"num"_s, 20, Qt::AlignRight}};
    layout.totals = {{{u"合计："_s, u"￥123456789.12元"_s, 16}, {u"大写："_s, u"壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分"_s}}};
    return layout;
}

TEST(DocumentPrint, AFieldsTextNeverRunsIntoTheNextCaption) {
    auto lines = std::make_unique<report::MemoryDataSource>(QStringList{u"name"_s, u"num"_s});
    lines->addRow({u"电容"_s, 2});
    frames::DocumentPrintout printout(u"printForm"_s, layoutWithNarrowFields(), std::move(lines));
    const report::Report& r = printout.report();
    EXPECT_TRUE(print_test::fieldsKeepClear(r.columnHeader, 190));
    EXPECT_TRUE(print_test::fieldsKeepClear(r.summary, 190));

    // Pushed: after the day's printed text and a gap, not at the 14 mm the field was given.
    const double dayAt = print_test::leftOf(r.columnHeader, u"2026-12-16"_s);
    const double dayText = report::textWidthMm(u"2026-12-16"_s, report::FontDescriptor::of(10));
    EXPECT_GE(print_test::leftOf(r.columnHeader, u"仓库："_s), dayAt + dayText + 1.0);
    EXPECT_GT(print_test::leftOf(r.columnHeader, u"仓库："_s), 14.0);
    // A caption longer than its field pushes the same way.
    EXPECT_GT(print_test::leftOf(r.columnHeader, u"客户："_s), 10.0);
    // Wrapped: at the left on a line of its own, and the column titles below it.
    const auto item = [&r](const QString& text) {
        for (const report::Item& i : r.columnHeader.items)
            if (i.text == text) return i.rectMm;
        return QRectF();
    };
    EXPECT_EQ(item(u"电话："_s).left(), 0.0);
    EXPECT_GT(item(u"电话："_s).top(), item(u"联系地址："_s).top());
    EXPECT_GE(item(u"商品名称"_s).top(), item(u"电话："_s).bottom());
    // Fitting: the next field keeps its place.
    EXPECT_DOUBLE_EQ(print_test::leftOf(r.columnHeader, u"经手人："_s), 40.0);

    // The text export keeps the fields apart as the paper does.
    QStringList exported;
    for (const QString& line : printout.text().split(u"\r\n"_s)) exported << line.simplified();
    EXPECT_TRUE(exported.contains(u"日期： 2026-12-16 仓库： 总仓 备注： 一段很长的备注文字"_s)) << exported.join(u'\n').toStdString();
    // A page to look at.
    EXPECT_TRUE(printout.exportPdf(qEnvironmentVariable("QUORVEL_SHOTS", QDir::currentPath()) + u"/narrow_fields.pdf"_s));
}

}  // namespace
