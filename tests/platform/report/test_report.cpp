/*
 * Builds small reports in memory and follows them through each output: text, PDF, preview and
 * printer. The text export serves as the readable form of the layout, and its page count is the
 * measure the other outputs are compared with. SampleReport supplies the common list, and readBack
 * turns its printed text back into numbers, codes and totals. The dialog tests replace the modal
 * windows through PreviewHooks, so that a print set-up is accepted by code and the result lands in
 * a PDF file that can be measured.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/db/gbk.h"
#include "platform/report/datasource.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/textexport.h"
#include "support/print_checks.h"

using namespace report;

namespace {

// A form feed stands between pages and not after the last one, so the number of pieces is the
// number of pages.
QStringList pagesOf(const QString& text) { return text.split(QLatin1Char('\f')); }

QStringList linesOf(const QString& page) {
    QStringList lines = page.split(QStringLiteral("\r\n"));
    // Splitting "a\r\n" gives "a" and an empty piece. Just that one piece is dropped, so blank
    // lines inside the page still count.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();  // after the last line's CR LF
    }
    return lines;
}

QString money(double value) { return QString::number(value, 'f', 2); }

// Goods in three warehouses (12, 15 and 9 rows), listed by warehouse with a subtotal each and a grand total:
// the shape of the program's list printouts.
struct SampleReport {
    // The report keeps a pointer to this member. A copy of the Report alone still reads these rows
    // and must not outlive the sample, and a copy of the whole SampleReport would read the rows of
    // the original.
    MemoryDataSource data{
        {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("store"), QStringLiteral("money")}};
    Report report;

    explicit SampleReport(bool withRows = true) {
        if (withRows) {
            const int perStore[] = {12, 15, 9};
            const char* stores[] = {"一号库", "二号库", "三号库"};
            // The row number runs on across the warehouses, giving codes G000 to G035 and amounts
            // of row + 0.25. The first warehouse has rows 0 to 11, so its subtotal is 66 + 12 ×
            // 0.25 = 69.00. Quarters are exact in binary, so the sums carry no rounding error.
            int row = 0;
            for (int store = 0; store < 3; ++store) {
                for (int i = 0; i < perStore[store]; ++i, ++row) {
                    data.addRow({QStringLiteral("G%1").arg(row, 3, 10, QLatin1Char('0')),
                                 QStringLiteral("商品%1").arg(row), QString::fromUtf8(stores[store]), row + 0.25});
                }
            }
        }
        Report& r = report;
        r.name = QStringLiteral("商品资料");
        r.data = &data;

        r.pageHeader.heightMm = 10;
        r.pageHeader.add(Item::label({0, 0, 190, 10}, QStringLiteral("Quorvel 测试公司")));

        r.title.heightMm = 20;
        r.title.add(Item::label({0, 0, 190, 12}, QStringLiteral("商品资料清单")))
            .align(Qt::AlignHCenter)
            .withFont(FontDescriptor::of(16, true));
        r.title.add(Item::label({130, 12, 60, 8}, QStringLiteral("打印日期：2024-01-02"))).align(Qt::AlignRight);

        r.columnHeader.heightMm = 8;
        r.detail.heightMm = 7;
        // The columns start at 0, 15, 40, 90 and 115 mm. The subtotal and total items below repeat
        // the last two positions, label at 90 and amount at 115 with a width of 30, so that they
        // stand under the money column; a changed column width has to be carried over to them.
        addGrid(r.columnHeader, 0, 8, r.detail, 0, 7, 0,
                {{QStringLiteral("序号"), 15,
                  Expression([](const Context& c) { return QString::number(c.recordNumber()); }), Qt::AlignRight},
                 {QStringLiteral("代码"), 25, QStringLiteral("code")},
                 {QStringLiteral("名称"), 50, QStringLiteral("name")},
                 {QStringLiteral("仓库"), 25, QStringLiteral("store")},
                 {QStringLiteral("金额"), 30, QStringLiteral("money"), Qt::AlignRight}});

        Group byStore = Group::byField(QStringLiteral("store"));
        byStore.header.heightMm = 7;
        byStore.header.add(Item::expressionOf({0, 0, 90, 7}, [](const Context& c) {
            return QStringLiteral("仓库：") + c.value(QStringLiteral("store")).toString();
        }));
        byStore.footer.heightMm = 7;
        byStore.footer.add(Item::label({90, 0, 25, 7}, QStringLiteral("小计：")));
        byStore.footer
            .add(Item::expressionOf({115, 0, 30, 7},
                                    [](const Context& c) { return money(c.groupSum(QStringLiteral("money"))); }))
            .align(Qt::AlignRight);
        // The group is copied into the report here, so its bands must be complete by now.
        r.groups.push_back(byStore);

        r.summary.heightMm = 10;
        r.summary.add(Item::expressionOf(
            {0, 0, 60, 10}, [](const Context& c) { return QStringLiteral("共 %1 条").arg(c.rowCount()); }));
        r.summary.add(Item::label({90, 0, 25, 10}, QStringLiteral("合计：")));
        r.summary
            .add(Item::expressionOf({115, 0, 30, 10},
                                    [](const Context& c) { return money(c.sum(QStringLiteral("money"))); }))
            .align(Qt::AlignRight);

        r.pageFooter.heightMm = 8;
        r.pageFooter.add(Item::line(0, 0, 190));
        r.pageFooter
            .add(Item::expressionOf(
                {120, 1, 70, 7},
                [](const Context& c) {
                    // The total is wanted on the first page already, so the number of pages must
                    // be known before any footer is put out.
                    return QStringLiteral("第 %1 页 共 %2 页").arg(c.pageNumber()).arg(c.pageCount());
                }))
            .align(Qt::AlignRight);
    }
};

// What a sample report's text pages hold, read back from the text.
struct ReadBack {
    QList<int> recordNumbers;
    QStringList codes;
    QStringList subtotals;
    QString total;
};

// Sorts the printed lines by their shape: a number followed by a G code is a detail row, and an
// amount after the subtotal or total label ends its line. The patterns for the amounts are not
// tied to the start of the line, because the summary prints the row count before its total. Lines
// of any other shape are passed over, and a total that is not found stays empty.
ReadBack readBack(const QString& text) {
    static const QRegularExpression detailLine(QStringLiteral(R"(^\s*(\d+)\s+(G\d{3})\s)"));
    static const QRegularExpression subtotalLine(QStringLiteral(R"(小计：\s+(\S+)$)"));
    static const QRegularExpression totalLine(QStringLiteral(R"(合计：\s+(\S+)$)"));
    ReadBack back;
    // The form feeds go first, since one would otherwise stand at the start of the next page's
    // first line.
    for (const QString& line : linesOf(QString(text).remove(QLatin1Char('\f')))) {
        if (const auto m = detailLine.match(line); m.hasMatch()) {
            back.recordNumbers.append(m.captured(1).toInt());
            back.codes.append(m.captured(2));
        } else if (const auto s = subtotalLine.match(line); s.hasMatch()) {
            back.subtotals.append(s.captured(1));
        } else if (const auto t = totalLine.match(line); t.hasMatch()) {
            back.total = t.captured(1);
        }
    }
    return back;
}

}  // namespace

TEST(ReportLayout, SampleFlowsOverPagesWithHeadersFootersGroupsAndTotals) {
    SampleReport sample;
    const QString text = exportText(sample.report);
    const QStringList pages = pagesOf(text);
    ASSERT_EQ(pageCount(sample.report), 2);
    ASSERT_EQ(pages.size(), 2);

    for (int i = 0; i < pages.size(); ++i) {
        const QStringList lines = linesOf(pages[i]);
        // Three lines at least, because the line before the last is read below.
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.first(), QStringLiteral("Quorvel 测试公司")) << "page " << i + 1;
        EXPECT_TRUE(lines.last().endsWith(QStringLiteral("第 %1 页 共 2 页").arg(i + 1))) << lines.last().toStdString();
        // The rule is at the top of the footer band and the page number 1 mm lower, yet they come
        // out as two lines of text, the rule first.
        EXPECT_TRUE(lines[lines.size() - 2].trimmed().startsWith(QStringLiteral("-----"))) << "rule above footer";
        EXPECT_EQ(pages[i].count(QStringLiteral("序号")), 1) << "column titles on every page";
        EXPECT_EQ(pages[i].contains(QStringLiteral("商品资料清单")), i == 0) << "title only on the first page";
    }

    const ReadBack back = readBack(text);
    ASSERT_EQ(back.codes.size(), 36);
    for (int row = 0; row < 36; ++row) {
        EXPECT_EQ(back.recordNumbers[row], row + 1);
        EXPECT_EQ(back.codes[row], QStringLiteral("G%1").arg(row, 3, 10, QLatin1Char('0')));
    }
    // Rows 12 to 26 give 285 + 15 × 0.25 = 288.75, rows 27 to 35 give 279 + 9 × 0.25 = 281.25, and
    // with the first 69.00 the total is 639.00.
    EXPECT_EQ(back.subtotals, (QStringList{"69.00", "288.75", "281.25"}));
    EXPECT_EQ(back.total, QStringLiteral("639.00"));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("共 36 条")));

    // Each warehouse's header comes before its rows and its subtotal right after its last row.
    const QStringList all = linesOf(QString(text).remove(QLatin1Char('\f')));
    const int headerB = all.indexOf(QStringLiteral("仓库：二号库"));
    // Gives the first line that holds the text, so asking for the subtotal label finds the first
    // warehouse's subtotal. It gives -1 when there is none.
    const auto lineWith = [&](const QString& needle) {
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].contains(needle)) {
                return i;
            }
        }
        return -1;
    };
    ASSERT_GT(headerB, 0);
    // These lines are neighbours because the change of warehouse falls inside the first page.
    // After the 20 mm title A4 leaves 231 mm, room for 33 bands of 7 mm, and G011, the subtotal,
    // the next header and G012 are bands 13 to 16. On shorter paper a page footer could come
    // between them.
    EXPECT_EQ(lineWith(QStringLiteral("G011")) + 1, lineWith(QStringLiteral("小计：")));
    EXPECT_EQ(lineWith(QStringLiteral("小计：")) + 1, headerB);
    EXPECT_EQ(headerB + 1, lineWith(QStringLiteral("G012")));
}

TEST(ReportLayout, PaperDecidesThePageCount) {
    struct Case {
        const char* name;
        Paper paper;
        int pages;
    };
    // The page bands take 26 mm and the margins 20 mm. Title, rows, group bands and summary need
    // 20 + 252 + 42 + 10 = 324 mm. Landscape A4 leaves 164 mm a page: the first takes the title
    // and 20 bands of 7 mm, and the second the other 22 bands and the summary, 154 + 10 = 164 mm.
    // At 140 mm height 94 mm are left, so the pages take 10, 13, 13 and 6 bands, the last with the
    // summary.
    const Case cases[] = {
        {"A4 portrait", Paper::a4Portrait(), 2},
        {"A4 landscape, last band fills the second page exactly", Paper::a4Landscape(), 2},
        {"210 x 140", Paper::custom(210, 140), 4},
    };
    for (const Case& c : cases) {
        SampleReport sample;
        sample.report.paper = c.paper;
        const QString text = exportText(sample.report);
        EXPECT_EQ(pageCount(sample.report), c.pages) << c.name;
        EXPECT_EQ(pagesOf(text).size(), c.pages) << c.name;
        const ReadBack back = readBack(text);
        EXPECT_EQ(back.codes.size(), 36) << c.name;
        EXPECT_EQ(back.total, QStringLiteral("639.00")) << c.name;
        // Both markers are %1, and arg replaces every occurrence of the marker it fills.
        EXPECT_TRUE(text.contains(QStringLiteral("第 %1 页 共 %1 页").arg(c.pages))) << c.name;
    }

    // Shortening A4 to 140 mm gives the 210 x 140 layout.
    SampleReport shortened;
    shortened.report.setPaperHeight(140);
    EXPECT_EQ(shortened.report.paper, Paper::custom(210, 140));
    EXPECT_EQ(pageCount(shortened.report), 4);
}

TEST(ReportLayout, GroupHeaderMovesToTheNextPageWithItsFirstRow) {
    MemoryDataSource data({QStringLiteral("k"), QStringLiteral("v")});
    data.addRow({"A", 1});
    data.addRow({"A", 2});
    data.addRow({"B", 3});
    data.addRow({"B", 4});
    Report r;
    r.data = &data;
    r.paper = Paper::custom(100, 40);  // 20 mm of room: a header and two rows, then the next header alone
    Group byK = Group::byField(QStringLiteral("k"));
    byK.header.heightMm = 5;
    byK.header.add(Item::expressionOf({0, 0, 50, 5}, [](const Context& c) {
        return QStringLiteral("组") + c.value(QStringLiteral("k")).toString();
    }));
    r.groups.push_back(byK);
    r.detail.heightMm = 5;
    r.detail.add(Item::fieldOf({0, 0, 50, 5}, QStringLiteral("v")));
    // Header and two rows use 15 of the 20 mm. The second header would fit in the remaining 5 mm
    // but its first row would not, so the form feed comes before the header and not after it.
    EXPECT_EQ(exportText(r), QStringLiteral("组A\r\n1\r\n2\r\n\f组B\r\n3\r\n4\r\n"));
}

TEST(ReportLayout, EmptySourcePrintsTitleSummaryAndFooterOnOnePage) {
    SampleReport empty(false);
    SampleReport noSource;
    noSource.report.data = nullptr;
    // The two cases differ: one source has columns but no rows, while the other report has no
    // source at all, so its expressions for the count and the sum are evaluated without one.
    for (Report* r : {&empty.report, &noSource.report}) {
        const QString text = exportText(*r);
        EXPECT_EQ(pageCount(*r), 1);
        EXPECT_FALSE(text.contains(QLatin1Char('\f')));
        EXPECT_TRUE(text.contains(QStringLiteral("商品资料清单")));
        EXPECT_TRUE(text.contains(QStringLiteral("共 0 条")));
        EXPECT_EQ(readBack(text).total, QStringLiteral("0.00"));
        EXPECT_FALSE(text.contains(QStringLiteral("小计"))) << "no group without rows";
        EXPECT_TRUE(text.contains(QStringLiteral("第 1 页 共 1 页")));
    }
}

// A 400 mm band fits on no A4 page, not even an empty one. It has to be placed regardless once it
// stands at the top of a page, or the layout would go on starting new pages. Three rows give three
// pages, with no blank page before the first.
TEST(ReportLayout, BandTallerThanThePageStillEnds) {
    MemoryDataSource data({QStringLiteral("v")});
    for (int i = 0; i < 3; ++i) {
        data.addRow({i});
    }
    Report r;
    r.data = &data;
    r.detail.heightMm = 400;
    r.detail.add(Item::fieldOf({0, 0, 50, 7}, QStringLiteral("v")));
    EXPECT_EQ(pageCount(r), 3);
    EXPECT_EQ(exportText(r), QStringLiteral("0\r\n\f1\r\n\f2\r\n"));
}

TEST(ReportLayout, NestedGroupsCloseInnerFirstAndCountPerGroup) {
    MemoryDataSource data({QStringLiteral("outer"), QStringLiteral("inner"), QStringLiteral("v")});
    data.addRow({"X", "a", 1});
    data.addRow({"X", "a", 2});
    data.addRow({"X", "b", 3});
    data.addRow({"Y", "b", 4});  // same inner key, new outer group: the inner group starts again
    Report r;
    r.data = &data;
    // The paper is tall enough for the whole report, so no page break mixes with the order of the
    // groups.
    r.paper = Paper::custom(210, 1000);
    auto band = [](Band& b, Expression e) {
        b.heightMm = 5;
        b.add(Item::expressionOf({0, 0, 100, 5}, std::move(e)));
    };
    Group outer = Group::byField(QStringLiteral("OUTER"));  // field names match in any case
    band(outer.header,
         [](const Context& c) { return QStringLiteral("O") + c.value(QStringLiteral("outer")).toString(); });
    band(outer.footer, [](const Context& c) { return QStringLiteral("O=%1").arg(c.groupSum(QStringLiteral("v"))); });
    Group inner = Group::byField(QStringLiteral("inner"));
    // The header prints the number of rows of its group before the first of them is printed, so
    // the count can't come from rows already passed.
    band(inner.header, [](const Context& c) {
        return QStringLiteral("I%1 n%2").arg(c.value(QStringLiteral("inner")).toString()).arg(c.groupRowCount());
    });
    // Without a level groupSum means the band's own group, and level 0 is the outermost one. In a
    // group footer the outer sum covers the whole outer group: the footer of the first inner group
    // shows 6 = 1 + 2 + 3, although the row with 3 is still to come.
    band(inner.footer, [](const Context& c) {
        return QStringLiteral("I=%1 outer %2")
            .arg(c.groupSum(QStringLiteral("v")))
            .arg(c.groupSum(QStringLiteral("v"), 0));
    });
    // The order in the list is the nesting, outermost first, and the levels passed to groupSum
    // count along it.
    r.groups = {outer, inner};
    // In a detail row the sums run up to the row being printed. For the third row the report sum
    // is 1 + 2 + 3 = 6, while the group sum is 3, because the innermost group has just started
    // again. This differs from the footers, which see finished groups.
    band(r.detail, [](const Context& c) {
        return QStringLiteral("D%1 #%2/%3 r%4 g%5")
            .arg(c.value(QStringLiteral("v")).toInt())
            .arg(c.groupRecordNumber())
            .arg(c.groupRowCount())
            .arg(c.sum(QStringLiteral("v")))
            .arg(c.groupSum(QStringLiteral("v")));
    });
    // After the last row the context stays on it, so the summary still sees record number 4 and
    // the full sum of 10.
    band(r.summary, [](const Context& c) {
        return QStringLiteral("S=%1 last #%2").arg(c.sum(QStringLiteral("v"))).arg(c.recordNumber());
    });

    EXPECT_EQ(linesOf(exportText(r)), (QStringList{
                                          "OX",
                                          "Ia n2",
                                          "D1 #1/2 r1 g1",
                                          "D2 #2/2 r3 g3",
                                          "I=3 outer 6",
                                          "Ib n1",
                                          "D3 #1/1 r6 g3",
                                          "I=3 outer 6",
                                          "O=6",
                                          "OY",
                                          "Ib n1",
                                          "D4 #1/1 r10 g4",
                                          "I=4 outer 4",
                                          "O=4",
                                          "S=10 last #4",
                                      }));
}

TEST(ReportLayout, PageBandsSeeTheRowsPrintedSoFar) {
    MemoryDataSource data({QStringLiteral("v")});
    for (int i = 1; i <= 5; ++i) {
        data.addRow({i});
    }
    Report r;
    r.data = &data;
    r.paper = Paper::custom(100, 47);  // 10 mm margins, 5 mm header and footer: three 5 mm rows a page
    r.margins = Margins{10, 10, 10, 10};
    r.pageHeader.heightMm = 5;
    // The page header is evaluated before the first row of its page, so it shows the sum carried
    // over from the pages before: 0 on the first page and 1 + 2 + 3 = 6 on the second.
    r.pageHeader.add(Item::expressionOf(
        {0, 0, 80, 5}, [](const Context& c) { return QStringLiteral("carried %1").arg(c.sum(QStringLiteral("v"))); }));
    r.detail.heightMm = 5;
    r.detail.add(Item::fieldOf({0, 0, 80, 5}, QStringLiteral("v")));
    r.pageFooter.heightMm = 5;
    // The footer is evaluated after the last row of its page, so the same sum now includes that
    // page: 6, then 6 + 4 + 5 = 15.
    r.pageFooter.add(Item::expressionOf({0, 0, 80, 5}, [](const Context& c) {
        return QStringLiteral("page %1/%2 through #%3 sum %4")
            .arg(c.pageNumber())
            .arg(c.pageCount())
            .arg(c.recordNumber())
            .arg(c.sum(QStringLiteral("v")));
    }));
    EXPECT_EQ(exportText(r), QStringLiteral("carried 0\r\n1\r\n2\r\n3\r\npage 1/2 through #3 sum 6\r\n"
                                            "\fcarried 6\r\n4\r\n5\r\npage 2/2 through #5 sum 15\r\n"));
}

TEST(TextExport, ItemsSitAtTheirColumnsAlignedInTheirWidth) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        QString line;
    };
    auto right = [](Item i) { return i.align(Qt::AlignRight); };
    auto centre = [](Item i) { return i.align(Qt::AlignHCenter); };
    // One text column stands for 2 mm. The item at 20 mm covers columns 10 to 19, so the
    // right-aligned "12.5" starts at column 16, 12 blanks after the four columns of the first
    // text. The centred one has 10 columns for a text of two and starts 4 columns in. The overlong
    // name takes 10 columns where its item has two, so the next item moves from column 2 to column
    // 11. The rule from 2 mm with a length of 10 mm gives one blank and five dashes.
    const Case cases[] = {
        {"left, right and centred; a Chinese character is two columns",
         {Item::label({0, 0, 20, 5}, QStringLiteral("商品")),
          right(Item::label({20, 0, 20, 5}, QStringLiteral("12.5"))),
          centre(Item::label({40, 0, 20, 5}, QStringLiteral("中")))},
         QStringLiteral("商品") + QString(12, ' ') + QStringLiteral("12.5") + QString(4, ' ') + QStringLiteral("中")},
        {"a text wider than its item pushes the next one on by a blank, nothing is cut",
         {Item::label({0, 0, 4, 5}, QStringLiteral("很长的名称")),
          Item::label({4, 0, 10, 5}, QStringLiteral("下一项"))},
         QStringLiteral("很长的名称 下一项")},
        {"items are taken by x, not by the order they were added",
         {Item::label({30, 0, 10, 5}, QStringLiteral("B")), Item::label({0, 0, 10, 5}, QStringLiteral("A"))},
         QStringLiteral("A") + QString(14, ' ') + QStringLiteral("B")},
        {"a horizontal rule is dashes, a vertical line nothing, an empty label no blank",
         {Item::line(2, 0, 10), Item::line(30, 0, 0, 5), Item::label({40, 0, 10, 5}, QString())},
         QStringLiteral(" -----")},
    };
    for (const Case& c : cases) {
        // The report has no data source and just a title band, so the text is the one line under
        // test.
        Report r;
        r.title.heightMm = 5;
        r.title.items = c.items;
        EXPECT_EQ(exportText(r), c.line + QStringLiteral("\r\n")) << c.name;
    }
}

TEST(TextExport, ItemsOnOneBandSplitIntoLinesByTheirTops) {
    Report r;
    r.title.heightMm = 20;
    r.title.add(Item::label({0, 0, 40, 6}, QStringLiteral("第一行")));
    r.title.add(Item::label({50, 2, 40, 6}, QStringLiteral("同一行")));  // within half a height: same line
    r.title.add(Item::label({0, 8, 40, 6}, QStringLiteral("第二行")));
    r.title.add(Item::label({0, 14, 40, 6}, QStringLiteral("多行\n文字")));
    // The second label is 2 mm lower than the first, less than half of the 6 mm height, and shares
    // its line. It starts at 50 mm, column 25, which is 19 blanks after the six columns of the
    // first text. A line break inside a label becomes a blank, so one label can't spread over
    // several lines of the export.
    EXPECT_EQ(exportText(r),
              QStringLiteral("第一行") + QString(19, ' ') + QStringLiteral("同一行\r\n第二行\r\n多行 文字\r\n"));
}

TEST(TextExport, FileIsGbkWithCrLf) {
    SampleReport sample;
    const QString path = QStringLiteral("list.txt");
    ASSERT_TRUE(exportTextFile(sample.report, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains(QByteArray("\xBA\xCF\xBC\xC6\xA3\xBA")));  // 合计： in GBK
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts mean that no LF stands without its CR. Counting bytes is enough, since the
    // second byte of a GBK character is 0x40 or higher and can't look like a line end.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    QStringDecoder gbk("GBK");
    // The file must decode to the same text that exportText gives, so the two can't drift apart
    // for characters GBK has.
    EXPECT_EQ(QString(gbk.decode(bytes)), exportText(sample.report));

    EXPECT_FALSE(exportTextFile(sample.report, QStringLiteral("no/such/folder/list.txt")));
}

// A text cut for a six-byte column fills six columns of the text export and six bytes of its file, whatever
// it holds: ASCII, the euro sign, Chinese, and characters GBK lacks (written as a double-byte substitute).
TEST(TextExport, ATextCutForAColumnTakesTheColumnsWidthInTheFile) {
    const QString texts[] = {
        QStringLiteral("中文字段"),
        QStringLiteral("a€中文"),
        QStringLiteral("ß한中文"),
        QStringLiteral("😀中文"),
    };
    const QString path = QStringLiteral("cut.txt");
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // The first text is eight bytes wide and keeps three of its four characters. The emoji is
        // two QChars in the string but counts as one double-byte substitute, so 2 + 2 + 2 fills
        // the six bytes.
        const QString cut = db::cutToGbkWidth(text, 6);
        ASSERT_EQ(db::gbkWidth(cut), 6);
        Report r;
        r.title.heightMm = 5;
        r.title.add(Item::label({0, 0, 12, 5}, cut));  // six columns of 2 mm
        // The bar at 14 mm is column 7, one after the blank. If the cut text were wider in the
        // export than gbkWidth says, the bar would be pushed on.
        r.title.add(Item::label({14, 0, 10, 5}, QStringLiteral("|")));  // after one blank
        ASSERT_TRUE(exportTextFile(r, path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::optional<QByteArray> written = db::toGbk(cut);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->size(), 6);
        // Compares against toGbk as well, so the width count, the database encoding and the text
        // file have to agree on the substitute.
        EXPECT_EQ(bytes, *written + " |\r\n");
    }
}

TEST(PrinterPaper, HeightIsBoundedKeepsA4WidthAndFeedsByHand) {
    struct Case {
        int asked;
        int set;
    };
    // Heights outside 27 to 432 mm are moved to the nearer limit and not refused, and the call
    // returns the height actually set: 10 gives 27 and 500 gives 432. Both limits themselves are
    // accepted.
    for (const Case c : {Case{140, 140}, Case{10, 27}, Case{500, 432}, Case{27, 27}, Case{432, 432}}) {
        EXPECT_EQ(setPrinterPaperHeight(c.asked), c.set);
        EXPECT_EQ(printerPaper(), (Paper{210, double(c.set), true})) << c.asked;
    }

    // A report on the printer's current paper prints from the manual feed.
    setPrinterPaperHeight(140);
    SampleReport sample;
    sample.report.paper = printerPaper();
    EXPECT_EQ(pageCount(sample.report), 4);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("manual.pdf"));
    ASSERT_TRUE(print(sample.report, printer));
    EXPECT_EQ(printer.paperSource(), QPrinter::Manual);
    // The height is kept outside the test's own objects and would reach later users of
    // printerPaper, so it is left at the 297 mm of A4.
    setPrinterPaperHeight(297);
}

TEST(Pdf, ExportWritesEveryPageWithTheChineseFontEmbedded) {
    for (const Paper& paper : {Paper::a4Portrait(), Paper::custom(210, 140)}) {
        SampleReport sample;
        sample.report.paper = paper;
        const QString path = QStringLiteral("list.pdf");
        ASSERT_TRUE(exportPdf(sample.report, path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Latin-1 maps each byte to one character, so the binary parts of the file survive and can
        // be searched as text.
        const QString pdf = QString::fromLatin1(file.readAll());
        EXPECT_TRUE(pdf.startsWith(QStringLiteral("%PDF")));
        // The lookahead leaves out the /Pages nodes of the page tree, which would otherwise be
        // counted as pages.
        static const QRegularExpression pageObject(QStringLiteral(R"(/Type\s*/Page(?!s))"));
        EXPECT_EQ(pdf.count(pageObject), pageCount(sample.report));
        EXPECT_TRUE(pdf.contains(QStringLiteral("WenQuanYi"))) << "report text in the Chinese font";
        const std::vector<QSizeF> pages = print_test::pdfPagesMm(path);
        ASSERT_FALSE(pages.empty());
        for (const QSizeF& page : pages) EXPECT_EQ(page, QSizeF(paper.widthMm, paper.heightMm));
    }
    // The temporary sample lives until the end of the whole expression, so the report's pointer to
    // its rows holds during the call.
    EXPECT_FALSE(exportPdf(SampleReport().report, QStringLiteral("no/such/folder/list.pdf")));
}

TEST(Preview, ShowsTheReportOnItsPaperAndOffersTextExport) {
    SampleReport sample;
    sample.report.paper = Paper::custom(210, 140);
    int exports = 0;
    PreviewHooks hooks;
    hooks.exportText = [&] { ++exports; };
    // The dialog has no parent, so the unique_ptr is its owner.
    std::unique_ptr<QPrintPreviewDialog> dialog(makePreviewDialog(sample.report, nullptr, hooks));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("商品资料"));
    const QRectF page = dialog->printer()->pageLayout().fullRect(QPageLayout::Millimeter);
    EXPECT_NEAR(page.width(), 210, 0.5);
    EXPECT_NEAR(page.height(), 140, 0.5);

    auto* preview = dialog->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    // Makes the widget request its pages again. Its page count comes from that drawing, so the
    // count is read after it.
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), 4);

    // A page set-up in the window lays the report out again on the paper chosen there.
    dialog->printer()->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
    preview->updatePreview();
    // The count drops from 4 to 2 although the report still says 210 x 140: the printer's page
    // layout decides, not the paper stored in the report.
    EXPECT_EQ(preview->pageCount(), 2);

    auto* action = dialog->findChild<QAction*>(QStringLiteral("exportTextAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("导出文本"));
    action->trigger();
    EXPECT_EQ(exports, 1);

    // Without an exportText hook the action is not created at all, so callers that can't export
    // show no dead command.
    std::unique_ptr<QPrintPreviewDialog> plain(makePreviewDialog(sample.report, nullptr));
    EXPECT_EQ(plain->findChild<QAction*>(QStringLiteral("exportTextAction")), nullptr);
}

// The caller's hook draws the pages of the preview and of its print, told how many there are and each page
// as it is done (a long list shows its progress so).
TEST(Preview, PagesOfThePreviewAndOfItsPrintAreDrawnThroughTheCallersHook) {
    SampleReport sample;
    sample.report.paper = Paper::custom(210, 140);
    const QString path = QStringLiteral("hooked.pdf");
    std::vector<std::pair<Drawing, int>> drawings;
    PreviewHooks hooks;
    // Stands in for running the dialog modally, which would block the test. Its return value is
    // taken as the dialog's result.
    hooks.showModal = [&](QDialog& dialog) { return print_test::acceptPrintSetUp(dialog, path); };
    // The hook gets the drawing as a function and must call it, or no page is drawn. The callback
    // passed to it is told the pages done so far: one call for each page, the numbers not falling
    // and the last equal to the total.
    hooks.drawing = [&](Drawing what, int pages, const DrawPages& draw) {
        std::vector<int> drawn;
        draw([&](int done) { drawn.push_back(done); });
        EXPECT_EQ(int(drawn.size()), pages);
        EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()) && !drawn.empty() && drawn.back() == pages);
        drawings.emplace_back(what, pages);
    };
    std::unique_ptr<QPrintPreviewDialog> dialog(makePreviewDialog(sample.report, nullptr, hooks));
    auto* preview = dialog->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), 4);
    print_test::pressPrint(*dialog);
    // Exactly one drawing each: the preview is not drawn a second time by updatePreview or for the
    // print.
    EXPECT_EQ(drawings, (std::vector<std::pair<Drawing, int>>{{Drawing::Preview, 4}, {Drawing::Print, 4}}));
    EXPECT_EQ(print_test::pdfPagesMm(path).size(), 4u);
}

TEST(Print, PrinterGetsTheReportsPaper) {
    SampleReport sample;
    sample.report.paper = Paper::a4Landscape();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("printed.pdf"));
    ASSERT_TRUE(print(sample.report, printer));
    // Landscape is kept as A4 plus an orientation and not as a custom size of 297 x 210, so a
    // printer can still recognise the sheet.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.docName(), QStringLiteral("商品资料"));
    EXPECT_TRUE(QFile::exists(QStringLiteral("printed.pdf")));
}

TEST(Print, ThePreviewsPrintGoesOnThePageThePreviewShows) {
    struct Case {
        Paper paper;
        QSizeF page;  // as the file holds it
        bool pageSetUp;  // the operator chose A4 in the window's page set-up first
    };
    for (const Case& c : {Case{Paper::custom(210, 140), {210, 140}, false}, Case{Paper::a4Portrait(), {210, 297}, false},
                          Case{Paper::a4Landscape(), {297, 210}, false}, Case{Paper::custom(210, 140), {210, 297}, true}}) {
        SCOPED_TRACE(c.paper.heightMm);
        SampleReport sample;
        sample.report.paper = c.paper;
        const QString path = QStringLiteral("previewed.pdf");
        // Removes the file of the previous round, which could otherwise be measured in place of
        // one that was not written.
        QFile::remove(path);
        QStringList told;
        PreviewHooks hooks;
        hooks.showModal = [&](QDialog& dialog) { return print_test::acceptPrintSetUp(dialog, path); };
        hooks.tell = [&](const QString& text) { told << text; };
        std::unique_ptr<QPrintPreviewDialog> dialog(makePreviewDialog(sample.report, nullptr, hooks));
        if (c.pageSetUp)
            dialog->printer()->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)));
        print_test::pressPrint(*dialog);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);  // printed, the preview closes
        EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
        const std::vector<QSizeF> pages = print_test::pdfPagesMm(path);
        // The page set-up changes the printer's page and leaves the report's paper alone, so the
        // expected number of pages comes from a copy of the report put on A4. The copy reads the
        // same rows.
        Report onPage = sample.report;
        if (c.pageSetUp) onPage.paper = Paper::a4Portrait();
        ASSERT_EQ(int(pages.size()), pageCount(onPage));
        for (const QSizeF& page : pages) EXPECT_EQ(page, c.page);
    }
}

// The page set-up opens on the page the preview shows, whatever its size, and accepted as it opens it keeps
// that page: the preview and the print that follows stay on it.
TEST(Print, ThePageSetUpOpensOnThePreviewsPageAndKeepsIt) {
    struct Case {
        Paper paper;
        QSizeF page;  // as the set-up shows it and the file holds it
        bool portrait;
    };
    // The first and third papers are wider than high and still count as portrait, because a custom
    // size is given as it stands. The orientation turns just the A4 sheet. A set-up that derived
    // the orientation from the two sides would swap them.
    for (const Case& c : {Case{Paper::custom(210, 140), {210, 140}, true}, Case{Paper::a4Landscape(), {297, 210}, false},
                          Case{Paper::custom(210, 93), {210, 93}, true}}) {
        SCOPED_TRACE(c.paper.heightMm);
        SampleReport sample;
        sample.report.paper = c.paper;
        // Four different margins, so that two swapped sides show up in the comparison.
        sample.report.margins = Margins{12, 8, 10, 9};
        const QString path = QStringLiteral("set-up.pdf");
        QFile::remove(path);
        std::map<std::string, double> shown;
        bool portrait = false;
        PreviewHooks hooks;
        hooks.showModal = [&](QDialog& dialog) {
            // The same hook serves both windows of the test. Anything but the page set-up is taken
            // as the print set-up and accepted into the file.
            if (!qobject_cast<QPageSetupDialog*>(&dialog)) return print_test::acceptPrintSetUp(dialog, path);
            // The boxes are found by their object names in the dialog. One that is not found
            // leaves no entry in the map, so the comparison with all six values fails rather than
            // passing unnoticed.
            for (const char* box : {"pageWidth", "pageHeight", "leftMargin", "topMargin", "rightMargin", "bottomMargin"})
                if (auto* spin = dialog.findChild<QDoubleSpinBox*>(QLatin1String(box))) shown[box] = spin->value();
            if (auto* radio = dialog.findChild<QRadioButton*>(QStringLiteral("portrait"))) portrait = radio->isChecked();
            return print_test::acceptPageSetUpAsItOpens(dialog);
        };
        std::unique_ptr<QPrintPreviewDialog> dialog(makePreviewDialog(sample.report, nullptr, hooks));
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        print_test::pressPageSetUp(*dialog);
        // The values are read while the dialog is open, before it is accepted, so they show what
        // the operator would see.
        EXPECT_EQ(shown, (std::map<std::string, double>{{"pageWidth", c.page.width()},
                                                        {"pageHeight", c.page.height()},
                                                        {"leftMargin", 12},
                                                        {"topMargin", 8},
                                                        {"rightMargin", 10},
                                                        {"bottomMargin", 9}}));
        EXPECT_EQ(portrait, c.portrait);
        const QRectF page = dialog->printer()->pageLayout().fullRect(QPageLayout::Millimeter);
        EXPECT_NEAR(page.width(), c.page.width(), 0.5);
        EXPECT_NEAR(page.height(), c.page.height(), 0.5);
        EXPECT_EQ(preview->pageCount(), pageCount(sample.report));

        print_test::pressPrint(*dialog);
        EXPECT_EQ(print_test::pdfPagesMm(path), std::vector<QSizeF>(size_t(pageCount(sample.report)), c.page));
    }
}

// Margins changed in the page set-up lay the report out again within them.
TEST(Print, MarginsOfThePageLayTheReportOutWithinThem) {
    SampleReport sample;
    sample.report.paper = Paper::custom(210, 140);
    Report shorter = sample.report;
    shorter.margins.bottomMm = 40;
    // Guards the last check: if both layouts had the same number of pages, it could not tell
    // whether the new margin was used. The room for bands falls from 94 to 64 mm a page, so the
    // first page takes 6 bands of 7 mm after the title where it took 10.
    ASSERT_GT(pageCount(shorter), pageCount(sample.report));
    QPrinter printer;
    ASSERT_TRUE(applyPaper(sample.report, printer));
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
    // Changes the margin on the printer alone. The report still has 10 mm on each side, so the
    // printed pages can match the shorter layout just by following the printer.
    ASSERT_TRUE(printer.setPageMargins(QMarginsF(10, 10, 10, 40), QPageLayout::Millimeter));  // as a set-up leaves it
    const QString path = QStringLiteral("margins.pdf");
    PreviewHooks hooks;
    hooks.showModal = [&](QDialog& dialog) { return print_test::acceptPrintSetUp(dialog, path); };
    ASSERT_TRUE(printAfterSetUp(sample.report, printer, nullptr, hooks));
    EXPECT_EQ(int(print_test::pdfPagesMm(path).size()), pageCount(shorter));
}

// The printer the operator chooses in the set-up: one that takes A4 sheets only, either way round, and keeps
// its A4 for any other page.
class A4OnlyPrinter : public QPrinter {
public:
    A4OnlyPrinter() { setOutputFormat(QPrinter::PdfFormat); }
    // Called once the set-up is accepted, to put the printer in the state a newly chosen one would
    // have: on A4 portrait, with the preview's page lost. The base class is called directly, so
    // this step doesn't pass through the override below.
    void chosen() {
        QPrinter::setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        a4Only_ = true;
    }
    // Refuses any other size by returning false before the base class is reached, so the current
    // layout stays. Just the size id is compared, which lets A4 through in both orientations.
    bool setPageLayout(const QPageLayout& layout) override {
        return (!a4Only_ || layout.pageSize().id() == QPageSize::A4) && QPrinter::setPageLayout(layout);
    }

private:
    bool a4Only_ = false;
};

TEST(Print, APrinterThatCannotTakeThePaperIsToldAndPrintsNothing) {
    SampleReport sample;
    for (const Paper& paper : {Paper::custom(210, 140), Paper::a4Landscape()}) {
        SCOPED_TRACE(paper.heightMm);
        sample.report.paper = paper;
        const bool a4 = paper == Paper::a4Landscape();
        const QString path = QStringLiteral("chosen.pdf");
        QFile::remove(path);
        A4OnlyPrinter printer;
        // The printer takes any size at this point, since the restriction starts with chosen().
        ASSERT_TRUE(applyPaper(sample.report, printer));  // the preview's page, before the set-up
        QStringList told;
        PreviewHooks hooks;
        hooks.showModal = [&](QDialog& dialog) {
            const int result = print_test::acceptPrintSetUp(dialog, path);
            // Comes after the acceptance, so the page set before the dialog is gone when
            // printAfterSetUp goes on. It has to apply the page again and notice whether the
            // printer took it.
            printer.chosen();
            return result;
        };
        hooks.tell = [&](const QString& text) { told << text; };
        // Landscape A4 is restored by turning the sheet and prints; 210 x 140 is refused, and the
        // function reports that by returning false.
        EXPECT_EQ(printAfterSetUp(sample.report, printer, nullptr, hooks), a4);
        if (a4) {
            EXPECT_TRUE(told.isEmpty());
            EXPECT_EQ(print_test::pdfPagesMm(path), std::vector<QSizeF>(size_t(pageCount(sample.report)), QSizeF(297, 210)));
        } else {
            EXPECT_EQ(told, QStringList{QStringLiteral("所选打印机不能使用210×140毫米的纸张，没有打印")});
            // No file at all, so the refusal comes before drawing starts and not after a first
            // page on the wrong paper.
            EXPECT_FALSE(QFile::exists(path));
            // Printed straight, it refuses the paper as well.
            EXPECT_FALSE(applyPaper(sample.report, printer));
            EXPECT_FALSE(print(sample.report, printer));
        }
    }
}

TEST(PlainText, NumbersDatesAndNulls) {
    struct Case {
        QVariant value;
        QString text;
    };
    // Numbers are written for reading: 0.1 + 0.2 is slightly more than 0.3 in binary and prints as
    // 0.3, negative zero loses its sign, and very large and very small values are written out
    // without an exponent. An invalid QVariant and a null one of string type both give an empty
    // text.
    const Case cases[] = {
        {1234.5, "1234.5"},
        {0.1 + 0.2, "0.3"},
        {-0.0, "0"},
        {1e20, "100000000000000000000"},
        {0.00000012, "0.00000012"},
        {QVariant(42), "42"},
        {QDate(2024, 3, 5), "2024-03-05"},
        {QVariant(), ""},
        {QVariant(QMetaType(QMetaType::QString)), ""},
        {QStringLiteral("商品"), "商品"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plainText(c.value), c.text) << c.text.toStdString();
    }
}
