// The inbound note's three printouts: what each prints from the stored header, the scratch lines and the
// totals the note form hands over, on which paper and over how many pages, and the preview's text export.
#include "support/app_fixture.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "platform/report/report.h"
#include "purchasing/cinprint.h"
#include "purchasing/cinprint1.h"
#include "purchasing/cinprint3.h"
#include "purchasing/cinstore.h"
#include "support/controls.h"
#include "support/print_checks.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// Splits at CRLF, squeezes runs of blanks to one space and drops blank lines, so the tests compare
// content and order but not column positions. An empty cell leaves no trace: its neighbours simply
// close up. A form feed counts as white space too, so a page break does not spoil the line next to
// it.
QStringList simplifiedLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u"\r\n"_s)) {
        const QString simple = line.simplified();
        if (!simple.isEmpty()) lines << simple;
    }
    return lines;
}

// Text exports are read back as GBK. A file that cannot be opened gives an empty string, which
// then shows up as missing lines in the checks that follow.
QString readGbk(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringDecoder gbk("GBK");
    return gbk.decode(file.readAll());
}

// Fails with the whole text when a line is missing, so the layout can be seen.
::testing::AssertionResult hasLine(const QStringList& lines, const QString& line) {
    // Matches a whole simplified line, not a part of one, so an extra or missing cell fails the
    // check.
    if (lines.contains(line)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no line \"" << line.toStdString() << "\" in:\n"
                                         << lines.join(u'\n').toStdString();
}

}  // namespace

class InboundPrintTest : public AppFixture {
protected:
    // Stores one note header with its company, supplier and goods. The header refers to the
    // supplier by code, C00001, and the name sits in gfdm, so a printed supplier name has to be
    // looked up or handed over.
    void SetUp() override {
        AppFixture::SetUp();
        sql(u"insert into userunit(userunit) values('测试公司')"_s);
        sql(u"insert into mycompany(unitname, address, email, tel, fax) "
            u"values('测试公司', '北京路1号', 'sales@example.com', '020-1234', '020-5678')"_s);
        sql(u"insert into gfdm(code, unitname) values('C00001', '甲供应商')"_s);
        sql(u"insert into wzdm(code, name, shape, units) values('五金-00001', '螺丝钉', 'M6', '个')"_s);
        // The stored all_money, 63.18, is the after-discount total of three scratch lines: 3 x
        // 21.06. The column explain is quoted because the word is an SQL keyword.
        sql(u"insert into in_name(code, date1, input_name, name1, store, gfdm, \"explain\", department, all_money) "
            u"values('2401050001', '2024-01-05', '管理员', '张三', '一号库', 'C00001', '备用', '采购部', 63.18)"_s);
    }

    // Scratch lines as the note form holds them: quantity 2, price 10, tax 17 %, discount to 90 %.
    void scratchLines(int count, const QString& goods = u"五金-00001"_s) {
        for (int i = 0; i < count; ++i) {
            // One line comes to 2 x 10 x 1.17 = 23.4 with tax, and 23.4 x 0.9 = 21.06 after
            // discount. The rows are identical, and a second call adds to those already there.
            sql(u"insert into in1(Code, Wz_code, Wz_price, Wz_num, Tax_rate, Rate, Remark) "
                u"values('2401050001', :goods, 10, 2, 17, 90, '急用')"_s,
                {{u"goods"_s, goods}});
        }
    }

    // What the note form shows for `count` such lines.
    static InboundPrintValues shown(int count, const QString& code = u"2401050001"_s) {
        InboundPrintValues values;
        values.code = code;
        // Rounding to cents removes the binary remainder of the multiplication. Three lines give
        // 70.2 and 63.18, twelve give 280.8 and 252.72.
        values.totalBefore = db::roundHalfEven(23.4 * count, 2);
        values.totalAfter = db::roundHalfEven(21.06 * count, 2);
        // Differs on purpose from the stored name 甲供应商, so a printout shows whether it took the
        // supplier from the form or from the database.
        values.supplierText = u"甲供应商(框)"_s;
        values.departmentText = u"采购部"_s;
        values.date1 = QDate(2024, 1, 5);
        return values;
    }
};

TEST_F(InboundPrintTest, TheA4LayoutPrintsTheStoredHeaderLinesAndBothTotals) {
    scratchLines(3);
    TinprintForm form(shown(3));
    ASSERT_TRUE(form.ok());
    frames::DocumentPrintout& printout = form.printout();
    EXPECT_EQ(printout.report().paper, report::Paper::a4Portrait());
    EXPECT_EQ(printout.pageCount(), 1);

    const QStringList lines = simplifiedLines(printout.text());
    EXPECT_TRUE(hasLine(lines, u"测试公司进仓单"_s));
    EXPECT_TRUE(hasLine(lines, u"本单位地址： 北京路1号 e-mail： sales@example.com"_s));
    EXPECT_TRUE(hasLine(lines, u"本单位电话： 020-1234 传真： 020-5678"_s));
    // The supplier appears without the (框) suffix of the handed-over text, so this layout prints
    // the name found through the stored code.
    EXPECT_TRUE(hasLine(lines, u"进仓单号 2401050001 进仓仓库： 一号库 进货单位 甲供应商"_s));
    EXPECT_TRUE(hasLine(lines, u"商品名称 商品规格 单位 数量 单价 税率(%) 折扣前金额 折扣(%) 折扣后金额 备注"_s));
    // Counting, rather than looking for one match, catches a line that is dropped or printed
    // twice.
    EXPECT_EQ(lines.count(u"螺丝钉 M6 个 2 10 17 23.4 90 21.06 急用"_s), 3);
    // The amount in words spells out zero digits: 70.2 ends its yuan part with 零 and closes with
    // 零分.
    EXPECT_TRUE(hasLine(lines, u"折扣前金额合计： 70.2 折扣前金额合计(大写)： 柒拾零元贰角零分"_s));
    EXPECT_TRUE(hasLine(lines, u"折扣后金额合计： 63.18 折扣后金额合计(大写)： 陆拾叁元壹角捌分"_s));
    EXPECT_TRUE(hasLine(lines, u"开单人： 管理员 经手人： 张三 备注： 备用"_s));
    EXPECT_TRUE(hasLine(lines, u"页码 1"_s));
}

TEST_F(InboundPrintTest, ANoteNotStoredPrintsItsLinesUnderAnEmptyHeader) {
    scratchLines(1);
    // No header is stored under 2401059999, while the scratch line carries 2401050001. The line
    // still prints, so scratch lines are not filtered by the number handed over.
    TinprintForm form(shown(1, u"2401059999"_s));
    const QStringList lines = simplifiedLines(form.printout().text());
    // Number and supplier stay blank although the values carry both: this layout fills them from
    // the stored header.
    EXPECT_TRUE(hasLine(lines, u"进仓单号 进仓仓库： 进货单位"_s));
    EXPECT_TRUE(hasLine(lines, u"开单人： 经手人： 备注："_s));
    EXPECT_TRUE(hasLine(lines, u"螺丝钉 M6 个 2 10 17 23.4 90 21.06 急用"_s));
}

TEST_F(InboundPrintTest, GoodsTheMasterLacksPrintWithoutNameSpecificationAndUnit) {
    // X-99999 has no row in wzdm. The layout with a goods code column is used here because the
    // code is what still identifies such a line.
    scratchLines(1, u"X-99999"_s);
    Tinprint1Form form(shown(1));
    const QStringList lines = simplifiedLines(form.printout().text());
    // Name, specification and unit are empty and collapse, so the quantity follows the code
    // directly. The remark is absent because this layout has no column for it.
    EXPECT_TRUE(hasLine(lines, u"X-99999 2 10 17 23.4 90 21.06"_s));
}

TEST_F(InboundPrintTest, TheSmallLayoutsPrintOnA140MillimetrePage) {
    struct Case {
        InboundLayout layout;
        const char* objectName;
        QString columns;
    };
    // The order matters: the checks after the loop pick the column titles by index, 0 for Small
    // and 1 for SmallUse.
    const Case cases[] = {
        {InboundLayout::Small, "inprint1Form",
         u"商品代码 商品名称 商品规格 单位 数量 单价 税率(%) 折扣前金额 折扣(%) 折扣后金额"_s},
        {InboundLayout::SmallUse, "inprint3Form", u"商品名称 商品规格 单位 数量 单价 金额 备注"_s},
    };
    scratchLines(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectName);
        // Set again on every pass, otherwise the 140 left by the first layout would let the second
        // one pass without setting its own paper.
        report::setPrinterPaperHeight(297);  // whatever the printer held before
        // The expectation is queued before the print call, because the preview is modal and is
        // handled while that call is still running.
        dialogs.expectModal(QString::fromLatin1(c.objectName), [&](QDialog& preview) {
            EXPECT_EQ(preview.windowTitle(), u"进仓单打印"_s);
            EXPECT_EQ(report::printerPaper(), (report::Paper{210, 140, true}));
        });
        EXPECT_TRUE(printInboundNote(c.layout, shown(3)));
    }
    // The page holds the header, a few lines and the totals; more lines run on to further pages.
    Tinprint1Form three(shown(3));
    EXPECT_EQ(three.printout().report().paper, (report::Paper{210, 140, true}));
    EXPECT_EQ(three.printout().pageCount(), 1);
    EXPECT_TRUE(hasLine(simplifiedLines(three.printout().text()), cases[0].columns));
    Tinprint3Form slip(shown(3));
    EXPECT_EQ(slip.printout().pageCount(), 1);
    EXPECT_TRUE(hasLine(simplifiedLines(slip.printout().text()), cases[1].columns));

    // The three lines from above are still in the table, so nine more make the twelve that
    // shown(12) totals.
    scratchLines(9);  // twelve lines
    Tinprint1Form twelve(shown(12));
    EXPECT_EQ(twelve.printout().pageCount(), 2);
    // Pages are separated by a form feed in the text. The size is asserted, not just expected,
    // because the loop below indexes both parts.
    const QStringList pages = twelve.printout().text().split(u'\f');
    ASSERT_EQ(pages.size(), 2);
    // Title, column titles and page number have to repeat on both pages.
    for (int page = 0; page < 2; ++page) {
        const QStringList lines = simplifiedLines(pages[page]);
        EXPECT_TRUE(hasLine(lines, u"测试公司进仓单"_s));
        EXPECT_TRUE(hasLine(lines, cases[0].columns));
        EXPECT_TRUE(hasLine(lines, u"页码 %1"_s.arg(page + 1)));
    }
    // The totals stand on the last page and cover both: 12 x 21.06 = 252.72.
    EXPECT_TRUE(hasLine(simplifiedLines(pages[1]), u"折扣后金额合计： 252.72 折扣后金额合计(大写)： 贰百伍拾贰元柒角贰分"_s));
    // The same twelve lines fit one A4 page, so the second page above comes from the paper height
    // and not from the number of lines alone.
    TinprintForm a4(shown(12));
    EXPECT_EQ(a4.printout().pageCount(), 1);
}

TEST_F(InboundPrintTest, PrintedFromThePreviewEachLayoutKeepsItsPaper) {
    struct Case {
        InboundLayout layout;
        const char* objectName;
        QSizeF page;
    };
    scratchLines(3);
    // A4 comes last, after two 140 mm layouts, so a page height left over from them would show in
    // its PDF.
    for (const Case& c : {Case{InboundLayout::Small, "inprint1Form", {210, 140}},
                          Case{InboundLayout::SmallUse, "inprint3Form", {210, 140}},
                          Case{InboundLayout::A4, "inprintForm", {210, 297}}}) {
        SCOPED_TRACE(c.objectName);
        const QString path = QDir::current().filePath(QString::fromLatin1(c.objectName) + u".pdf"_s);
        // Two dialogs are queued in the order they open: pressing print in the preview brings up
        // the print set-up, which sends the output to the PDF at path.
        dialogs.expectModal(QString::fromLatin1(c.objectName), [](QDialog& preview) { print_test::pressPrint(preview); })
            .expectModal(u"printDialog"_s, [&](QDialog& setUp) { return print_test::acceptPrintSetUp(setUp, path); });
        EXPECT_TRUE(printInboundNote(c.layout, shown(3)));
        // Comparing with a one-element vector checks the number of pages as well as the size.
        EXPECT_EQ(print_test::pdfPagesMm(path), std::vector<QSizeF>{c.page});
    }
}

TEST_F(InboundPrintTest, TheSlipOfUsePrintsTheFormsBoxesAndATotalThatAddsUp) {
    scratchLines(3);
    Tinprint3Form form(shown(3));
    const QStringList lines = simplifiedLines(form.printout().text());
    // Here the supplier does carry the (框) suffix: the slip prints the text handed over by the
    // form, unlike the A4 layout, which looks the name up.
    EXPECT_TRUE(hasLine(lines, u"进仓单号 2401050001 进货单位： 甲供应商(框)"_s));
    EXPECT_TRUE(hasLine(lines, u"进仓仓库： 一号库 部门： 采购部 日期： 2024-01-05"_s));
    EXPECT_TRUE(hasLine(lines, u"用途： 备用"_s));
    // The slip has a single amount column, so 21.06 follows the price directly, with no tax rate,
    // discount or 23.4 between them.
    EXPECT_EQ(lines.count(u"螺丝钉 M6 个 2 10 21.06 急用"_s), 3);
    // The lines carry the amount after discount, and so does the total under them.
    EXPECT_TRUE(hasLine(lines, u"合计金额 陆拾叁元壹角捌分 ￥63.18元"_s));
    EXPECT_TRUE(hasLine(lines, u"主管： 仓管员： 经手人： 张三"_s));
}

TEST_F(InboundPrintTest, WithoutDiscountBothTotalsAgree) {
    // Four at 3 with no tax and a rate of 100 give 12 before and after discount. No remark is
    // stored, so the printed line ends with the amount.
    sql(u"insert into in1(Code, Wz_code, Wz_price, Wz_num, Tax_rate, Rate) values('2401050001', '五金-00001', 3, 4, 0, 100)"_s);
    // A count of zero supplies the header values with zero totals, which the next line replaces by
    // 12.
    InboundPrintValues values = shown(0);
    values.totalBefore = values.totalAfter = 12;
    TinprintForm form(values);
    const QStringList lines = simplifiedLines(form.printout().text());
    EXPECT_TRUE(hasLine(lines, u"螺丝钉 M6 个 4 3 0 12 100 12"_s));
    EXPECT_TRUE(hasLine(lines, u"折扣前金额合计： 12 折扣前金额合计(大写)： 壹拾贰元零角零分"_s));
    EXPECT_TRUE(hasLine(lines, u"折扣后金额合计： 12 折扣后金额合计(大写)： 壹拾贰元零角零分"_s));
}

TEST_F(InboundPrintTest, AStoredNotePrintsByNumberAsTheNoteFormShowsIt) {
    // One discounted line, and one imported without a discount rate, which the form shows as 100.
    sql(u"insert into in_all(code, date1, wz_code, wz_num, wz_price, rate, tax_rate, store) values "
        u"('2401050001', '2024-01-05', '五金-00001', 2, 10, 90, 17, '一号库'), "
        u"('2401050001', '2024-01-05', '五金-00001', 1, 5, 0, 0, '一号库'), "
        u"('2401050002', '2024-01-05', '五金-00001', 9, 9, 100, 0, '一号库')"_s);
    // Must run before the form is built. This test inserts no scratch lines itself, so the lines
    // printed below are those this call made available from in_all.
    const InboundPrintValues values = storedInboundNote(u"2401050001"_s);
    // 23.4 + 5 = 28.4 before discount and 21.06 + 5 = 26.06 after it. Taking the rate of 0
    // literally would leave the second total at 21.06. The comparison is exact, so an unrounded
    // remainder would fail it.
    EXPECT_EQ(values.totalBefore, 28.4);
    EXPECT_EQ(values.totalAfter, 26.06);
    // With no form to read from, the supplier text is the plain name from gfdm.
    EXPECT_EQ(values.supplierText, u"甲供应商"_s);
    EXPECT_EQ(values.departmentText, u"采购部"_s);
    EXPECT_EQ(values.date1, QDate(2024, 1, 5));

    TinprintForm form(values);
    const QStringList lines = simplifiedLines(form.printout().text());
    EXPECT_TRUE(hasLine(lines, u"螺丝钉 M6 个 2 10 17 23.4 90 21.06"_s));
    EXPECT_TRUE(hasLine(lines, u"螺丝钉 M6 个 1 5 0 5 100 5"_s));
    EXPECT_FALSE(lines.contains(u"螺丝钉 M6 个 9 9 0 81 100 81"_s));  // another note's line
    EXPECT_TRUE(hasLine(lines, u"折扣后金额合计： 26.06 折扣后金额合计(大写)： 贰拾陆元零角陆分"_s));
}

TEST_F(InboundPrintTest, ThePreviewExportsTheTextWithTheSignatureLine) {
    // Set before the export and removed after it, since the environment is shared by the whole
    // test process.
    qputenv("QUORVEL_SIGNATURE_LINE", "技术支持：某某工作室");
    scratchLines(2);
    const QString path = QDir::current().filePath(u"note.txt"_s);
    dialogs.expectModal(u"inprintForm"_s, [&](QDialog& preview) {
        auto* exportText = preview.findChild<QAction*>(u"exportTextAction"_s);
        // A failed assertion leaves just this lambda, which is enough to avoid triggering a null
        // action.
        ASSERT_NE(exportText, nullptr);
        // Queued before the trigger, because the save dialog opens while the trigger is running.
        dialogs.expectSaveFile(path);
        exportText->trigger();
    });
    EXPECT_TRUE(printInboundNote(InboundLayout::A4, shown(2)));
    qunsetenv("QUORVEL_SIGNATURE_LINE");

    const QStringList lines = simplifiedLines(readGbk(path));
    EXPECT_TRUE(hasLine(lines, u"技术支持：某某工作室"_s));
    EXPECT_EQ(lines.count(u"螺丝钉 M6 个 2 10 17 23.4 90 21.06 急用"_s), 2);
}

TEST_F(InboundPrintTest, TheNoteFormsPrintButtonsPrintTheNoteItShows) {
    registerInboundPrintRoutines();
    // The note number comes from this date: 2024-01-06 gives 2401060001. The fixture's own note is
    // numbered for the day before, so counting starts at 0001.
    os::Clock::setForTest(QDateTime(QDate(2024, 1, 6), QTime(9, 0)));
    ASSERT_TRUE(os::writeSideFile(QLatin1String(os::kImeFile), {QString()}).ok);
    // The user name and the super user are both set to the constant that is made the operator
    // below.
    sql(u"update userunit set username=:u, superuser=:u"_s, {{u"u"_s, kSuperUserName}});
    sql(u"insert into ck(storename) values('一号库')"_s);
    sql(u"insert into department(department) values('采购部')"_s);
    sql(u"insert into name(name, department) values('张三', '采购部')"_s);
    // Price and tax rate of the new line come from the goods master. The test types just the
    // quantity and the discount, yet expects 10 and 17 in print.
    sql(u"update wzdm set ck_inprice=10, rate_in=17"_s);
    grobalsForm->setOperator(kSuperUserName);

    TinForm form;
    form.show();
    findControl<QComboBox>(&form, u"departmentBox"_s)->setEditText(u"采购部"_s);
    findControl<QComboBox>(&form, u"name1Box"_s)->setEditText(u"张三"_s);
    findControl<QComboBox>(&form, u"storeBox"_s)->setEditText(u"一号库"_s);
    findControl<QLineEdit>(&form, u"gfmcEdit"_s)->setText(u"甲供应商"_s);
    // Stands in for the user's choice in the goods dialog: the chosen code travels through a side
    // file, and accepting the dialog makes the form take it up.
    dialogs.expectModal(u"TwzdmselForm3"_s, [](QDialog&) -> int {
        EXPECT_TRUE(os::writeSideFile(QLatin1String(os::kCodeFile), {u"五金-00001"_s}));
        return QDialog::Accepted;
    });
    QTableView* grid = findControl<QTableView>(&form, u"DBGrid1"_s);
    // Double-clicking the first cell opens the goods dialog expected above, which fills the line
    // before quantity and discount can be typed into it.
    emit grid->doubleClicked(grid->model()->index(0, 0));
    ASSERT_TRUE(form.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
    ASSERT_TRUE(form.typeIntoLine(0, u"Rate"_s, u"90"_s));

    struct Case {
        const char* button;
        const char* preview;
        QString line;
    };
    // No remark was typed, so the lines of the first and third layout end with the amount.
    const Case cases[] = {
        {"printBitBtn", "inprintForm", u"螺丝钉 M6 个 2 10 17 23.4 90 21.06"_s},
        {"print2BitBtn", "inprint1Form", u"五金-00001 螺丝钉 M6 个 2 10 17 23.4 90 21.06"_s},
        {"print3BitBtn", "inprint3Form", u"螺丝钉 M6 个 2 10 21.06"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const QString path = QDir::current().filePath(QString::fromLatin1(c.preview) + u".txt"_s);
        dialogs.expectModal(QString::fromLatin1(c.preview), [&](QDialog& preview) {
            dialogs.expectSaveFile(path);
            preview.findChild<QAction*>(u"exportTextAction"_s)->trigger();
        });
        clickButton(&form, QString::fromLatin1(c.button));  // the first print stores the note
        const QStringList lines = simplifiedLines(readGbk(path));
        EXPECT_TRUE(hasLine(lines, c.line));
        // The same number is expected after all three clicks, so printing again must not store the
        // note under a new one. A substring is searched because the rest of that line differs
        // between the layouts.
        EXPECT_TRUE(lines.join(u'\n').contains(u"进仓单号 2401060001"_s)) << lines.join(u'\n').toStdString();
    }
    // The stored total is the amount after discount, 21.06, not 23.4.
    EXPECT_EQ(rows(u"in_name"_s, {u"code"_s, u"all_money"_s}).last(), u"2401060001|21.06"_s);
    // The print routines and the clock are global state, so they are put back for the tests that
    // follow.
    frames::unregisterPrintRoutine(TinForm::kPrintForm);
    frames::unregisterPrintRoutine(TinForm::kPrint22x14Form);
    frames::unregisterPrintRoutine(TinForm::kPrint3Form);
    os::Clock::reset();
}
