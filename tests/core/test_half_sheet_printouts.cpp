// Every printout laid out for a half sheet (210 x 140 mm, the sales return's 208 x 140) takes a document of
// five lines on one sheet with its totals and signatures; a longer one breaks between lines and ends with a page
// that holds lines beside the totals, never a page of titles alone.
#include "frames/document_print.h"
#include "platform/report/report.h"
#include "purchasing/cbuy1print.h"
#include "purchasing/cinprint1.h"
#include "purchasing/cinprint3.h"
#include "purchasing/ctogfprint3.h"
#include "sales/showprint3.h"
#include "sales/toxfprint3.h"
#include "settlements/settlement_form.h"
#include "settlements/settlement_print.h"
#include "settlements/tin_fkform.h"
#include "settlements/tshow_skform.h"
#include "support/app_fixture.h"
#include "warehouse/toutprint3.h"

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Lays everything out against a printer paper height of 140 mm. That height is set through a free
// function and outlives the fixture object, so TearDown has to put it back.
class HalfSheetPrintouts : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        sql(u"update userunit set userunit='华南商贸有限公司'"_s);
        // What the note form sets before its two 140 mm layouts.
        report::setPrinterPaperHeight(140);
    }
    // Without the reset to 297, tests that run later in the same process would still lay out for
    // the half sheet. The reset comes before the base class takes its own set-up down.
    void TearDown() override {
        report::setPrinterPaperHeight(297);
        AppFixture::TearDown();
    }
};

// A stored document with full, longish texts in every header field a layout may print.
frames::PrintedDocument wordyDocument() {
    frames::PrintedDocument document;
    document.stored = true;
    // Keyed by field name, so one document can serve several layouts. The texts are long on
    // purpose: a short partner name would not show a header that wraps and pushes lines off the
    // sheet.
    document.header = {
        {u"code"_s, u"2612160001"_s},           {u"store"_s, u"华南第一中心仓库"_s},
        {u"input_name"_s, u"欧阳明月"_s},       {u"name1"_s, u"司马长风"_s},
        {u"explain"_s, u"月结客户，货到付款"_s}, {u"department"_s, u"采购部"_s},
        {u"date1"_s, u"2026-12-16"_s},          {u"partner"_s, u"华南商贸有限公司广州第一分公司"_s},
    };
    document.company = {{u"address"_s, u"广州市天河区天河北路八百八十八号"_s},
                         {u"email"_s, u"sales@example.com"_s},
                         {u"tel"_s, u"020-12345678"_s},
                         {u"fax"_s, u"020-87654321"_s}};
    return document;
}

frames::PurchasePrintValues purchaseValues() {
    frames::PurchasePrintValues values;
    values.number = u"2612160001"_s;
    // The two totals differ, so a layout that prints both has two distinct figures to place.
    values.totals = {123456.78, 120000.5};
    values.partnerText = u"华南商贸有限公司广州第一分公司"_s;
    return values;
}

InboundPrintValues inboundValues() {
    InboundPrintValues values;
    values.code = u"2612160001"_s;
    values.totalBefore = 123456.78;
    values.totalAfter = 120000.5;
    values.supplierText = u"华南商贸有限公司广州第一分公司"_s;
    values.departmentText = u"采购部"_s;
    values.date1 = QDate(2026, 12, 16);
    return values;
}

SettlementPrintValues settlementValues() {
    // Filled by position: partner, number, date, amount, two names, remark. Most members are
    // strings, so two swapped texts would still compile.
    return {u"华南商贸有限公司广州第一分公司"_s, u"2612160001"_s, QDate(2026, 12, 16), 123456.78,
            u"欧阳明月"_s, u"司马长风"_s, u"月结客户，货到付款"_s};
}

// `count` lines, each naming itself ("第7行") in every text column and carrying figures in the others.
std::unique_ptr<report::MemoryDataSource> linesFor(const frames::PrintLayout& layout, int count) {
    // Field names follow the column order of the layout, and the rows below are built by walking
    // the same columns, so value n of a row belongs to field n.
    QStringList fields;
    for (const frames::PrintColumn& column : layout.columns) fields << column.field;
    auto lines = std::make_unique<report::MemoryDataSource>(fields);
    for (int line = 1; line <= count; ++line) {
        QVariantList values;
        // Right-aligned columns count as figures and get 1234.5; the others get the line's own
        // name. The test finds lines by that name, so a layout needs at least one column that is
        // not right-aligned.
        for (const frames::PrintColumn& column : layout.columns)
            values << (column.alignment & Qt::AlignRight ? QVariant(1234.5) : QVariant(u"第%1行"_s.arg(line)));
        lines->addRow(values);
    }
    return lines;
}

// Prints each layout as text with 5 and with 23 lines, cuts the text into pages and follows the
// numbered lines from page to page. Five lines must give one page and 23 more than one, with lines
// on each page and the closing captions on the last.
TEST_F(HalfSheetPrintouts, FiveLinesTakeOneSheetAndALongerDocumentEndsWithLinesBesideItsTotals) {
    using MakeLayout = std::function<frames::PrintLayout(const frames::PrintedDocument&)>;
    // The layout is a function of the shared document, so that printouts with different value
    // types fit one table. Lambdas that take their data elsewhere leave the argument unnamed.
    struct Case {
        const char* printout;
        MakeLayout layout;
    };
    const Case cases[] = {
        {"inbound note 打印(22X14)", [](const auto& d) { return Tinprint1Form::layout(d, inboundValues()); }},
        {"inbound note 打印3", [](const auto& d) { return Tinprint3Form::layout(d, inboundValues()); }},
        {"purchase order", [](const auto& d) { return Tbuy1printForm::layout(d, purchaseValues()); }},
        {"purchase return", [](const auto& d) { return Ttogfprint3Form::layout(d, purchaseValues()); }},
        {"sales slip and cash slip",
         [](const auto&) {
             // The sales layout takes its own data type instead of PrintedDocument, so the long
             // customer and company texts are set again here.
             SalesPrintData data;
             data.stored = true;
             data.customerName = u"华南商贸有限公司广州第一分公司"_s;
             data.address = u"广州市天河区天河北路八百八十八号"_s;
             data.tel = u"020-88888888/020-99999999"_s;
             data.contact = u"陈经理"_s;
             data.checkCode = u"ZP-20261216"_s;
             data.companyAddress = u"深圳市南山区科技园南区高新南一道九号"_s;
             data.companyEmail = u"sales@example.com"_s;
             data.companyTel = u"020-12345678"_s;
             data.companyFax = u"020-87654321"_s;
             SalesPrintValues values;
             values.number = u"2612160001"_s;
             values.date = QDate(2026, 12, 16);
             values.store = u"华南第一中心仓库"_s;
             values.person = u"欧阳明月"_s;
             values.receiver = u"司马长风"_s;
             values.payment = u"银行转账"_s;
             values.operatorName = u"超级用户"_s;
             values.remark = u"月结客户，货到付款"_s;
             values.totalBefore = 123456.78;
             values.totalAfter = 120000.5;
             return Tshowprint3Form::layout(data, values);
         }},
        {"sales return",
         [](const auto& d) {
             // The braces fill the first three members in declaration order; the total is set by
             // name afterwards.
             ReturnPrintValues values{u"2612160001"_s, u"华南商贸有限公司广州第一分公司"_s, u"质量问题退货"_s};
             values.total = 123456.78;
             return ReturnPrintout::layout(d, values, Ttoxfprint3Form::kSheet);
         }},
        {"supplier payment",
         [](const auto&) { return SettlementPrintout::layout(Tin_fkForm::paymentSide(), settlementValues(), true); }},
        {"customer receipt",
         [](const auto&) { return SettlementPrintout::layout(Tshow_skForm::receiptSide(), settlementValues(), true); }},
        {"issue note 打印3",
         [](const auto& d) {
             IssuePrintValues values;
             values.moneyTotal = 123456.78;
             values.departmentText = u"生产一部"_s;
             values.date1 = QDate(2026, 12, 16);
             return Toutprint3Form::layout(d, values);
         }},
    };
    const frames::PrintedDocument document = wordyDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printout);
        const frames::PrintLayout layout = c.layout(document);
        // Guards the meaning of the test: on a taller sheet five lines would fit without proving
        // anything about the half sheet.
        ASSERT_LE(layout.paper.heightMm, 140.0);
        // Every caption of the totals, the signature places among them.
        QStringList closing;
        // Totals are rows of fields. Fields without a caption are left out, because a search for
        // an empty text succeeds on any page.
        for (const frames::PrintLine& line : layout.totals)
            for (const frames::PrintField& field : line)
                if (!field.caption.isEmpty()) closing << field.caption;
        // With no captions collected, the last loop of the test would check nothing and still
        // pass.
        ASSERT_FALSE(closing.isEmpty());

        for (const int count : {5, 23}) {
            SCOPED_TRACE(count);
            frames::DocumentPrintout printout(u"printForm"_s, layout, linesFor(layout, count));
            // Form feeds separate the pages, so three pages hold two of them. A trailing one would
            // add an empty page and break the count compared next.
            const QStringList pages = printout.text().split(u'\f');
            ASSERT_EQ(pages.size(), printout.pageCount());
            // Compares two conditions, so it fails both when five lines spill onto a second page
            // and when 23 lines are squeezed onto one.
            EXPECT_EQ(pages.size() == 1, count == 5) << pages.size() << " pages";
            int printed = 0;
            for (const QString& page : pages) {
                int lines = 0;
                for (int line = printed + 1; line <= count && page.contains(u"第%1行"_s.arg(line)); ++line) ++lines;
                EXPECT_GT(lines, 0) << "a page without lines:\n" << page.toStdString();
                printed += lines;
            }
            EXPECT_EQ(printed, count) << "every line once, in order";
            for (const QString& caption : closing)
                EXPECT_TRUE(pages.last().contains(caption)) << caption.toStdString() << " on the last page";
        }
    }
}

}  // namespace
