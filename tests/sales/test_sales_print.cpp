/*
 * Checks the printed sheets of a sales slip: the text of each layout, the room its fields have,
 * the storing that printing brings with it, and the PDF pages that come out. A slip is typed into
 * the form, salesPrintValues gathers what the form shows, and a layout object builds its report
 * from those values together with rows it reads from the database. Tests that build a layout
 * directly look at its report or text, while tests that press a print button go through the
 * routines registered in the set-up. A button that opens a dialog needs its expectation queued
 * before the click.
 */
#include "sales_fixture.h"

#include "sales/cshow.h"
#include "sales/cshow_xk.h"
#include "sales/show_eprint.h"
#include "sales/showprint.h"
#include "sales/showprint3.h"
#include "support/print_checks.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QTableView>

using namespace Qt::StringLiterals;
using namespace sales_test;

namespace {

// The slip form with one line: quantity 2, price 10, discount 85.5 (goods B repriced), customer C00001.
class SalesPrint : public SalesFormTest<TshowForm> {
protected:
    // The dollar is added as a currency marked 否, that is, not the default. The ￥ expected in the
    // totals therefore shows that the sign is chosen by yes1 and not taken from whichever row is
    // found.
    void SetUp() override {
        SalesFormTest<TshowForm>::SetUp();
        registerSalesPrintRoutines();
        sql("insert into rmb(name1, sign, yes1) values('美元', '$', '否')");
    }
    // The print routines are registered through free functions and not held by the fixture, so
    // they are taken out here under the same three keys; otherwise they would still be there for
    // the next test.
    void TearDown() override {
        for (const QString& f : {TshowForm::kPrintForm, TshowForm::kPrint3Form, TshowForm::kPrintEForm})
            frames::unregisterPrintRoutine(f);
        SalesFormTest<TshowForm>::TearDown();
    }
    // Returns the slip typed but not stored; a test that needs its stored header presses okBitBtn
    // itself. The line gives 2 x 10 = 20 before discount and 20 x 85.5 / 100 = 17.1 after it.
    TshowForm& slipWithOneLine(const QString& customer = kCustomer) {
        TshowForm& f = open();
        header(customer);
        ctl<QComboBox>("sfkBox")->setEditText(u"现金"_s);
        ctl<QComboBox>("sk_nameBox")->setEditText(u"李娜"_s);
        ctl<QLineEdit>("checkcodeEdit")->setText(u"ZP-9"_s);
        ctl<QLineEdit>("ExplainEdit")->setText(u"月结"_s);
        // The pick comes first because it puts the goods' own price and discount on the line,
        // which would replace figures typed earlier.
        pickGoods(0, {kGoodsB});
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a function that returns a reference.
        EXPECT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, u"10"_s));
        EXPECT_TRUE(f.typeIntoLine(0, u"Rate"_s, u"85.5"_s));
        EXPECT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
        return f;
    }
};

TEST_F(SalesPrint, TheThreeLayoutsPrintLinesAndTotalsInFiguresAndCapitals) {
    TshowForm& f = slipWithOneLine();
    clickButton(&f, "okBitBtn");  // stored: the customer's details come from its stored header
    // The values are read from the form as it stands, so the slip just stored, the only one there
    // is, is shown again first.
    f.firstBitBtnClick();
    const SalesPrintValues values = salesPrintValues(f);
    EXPECT_EQ(values.totalAfter, 17.1);
    EXPECT_EQ(values.totalBefore, 20.0);

    TshowprintForm a4(values);
    ASSERT_TRUE(a4.ok());
    EXPECT_EQ(a4.printout().report().paper, report::Paper::a4Portrait());
    // The capitals write out the places down to 分 even when they are zero: 20 becomes 贰拾零元零角零分 and
    // 17.1 becomes 壹拾柒元壹角零分, while the figures drop trailing zeros.
    EXPECT_TRUE(hasLines(a4.printout().text(),
                         {u"本公司销售单"_s,
                          u"销售单号： 2403150001 销售日期： 2024-03-15 出仓仓库： 总仓 业务员： 李娜 收款人： 李娜"_s,
                          u"客户单位: 华南商贸有限公司 客户地址: 广州路8号 收款方式： 现金"_s,
                          u"电话传真: 020-8888/020-9999 联系人: 陈经理 支票号： ZP-9"_s,
                          u"货场电话: 020-7777 货场名称: 一号货场 开单人： 超级用户"_s,
                          u"货场地址: 货场路1号"_s,
                          u"商品名称 商品规格 单位 数量 单价 折扣前金额 折扣(%) 折扣后金额 备注"_s,
                          u"电容 10uF 只 2 10 20 85.5 17.1"_s,
                          u"折扣后金额合计(大写)： 壹拾柒元壹角零分 折扣后金额合计： ￥17.1元"_s,
                          u"折扣前金额合计(大写)： 贰拾零元零角零分 折扣前金额合计： ￥20元"_s,
                          u"备注： 月结"_s, u"本单位地址： 北京路1号 e-mail： sales@example.com"_s,
                          u"本单位电话： 020-1234 传真： 020-5678"_s, u"页码 1"_s}));

    Tshowprint3Form small(values);
    EXPECT_EQ(small.printout().report().paper, report::Paper::custom(210, 140));
    const QString smallText = small.printout().text();
    EXPECT_TRUE(hasLines(smallText, {u"电容 10uF 只 2 10 20 85.5 17.1"_s,
                                     u"折扣前大写金额： 贰拾零元零角零分 折扣前金额合计： ￥20元"_s,
                                     u"折扣后大写金额： 壹拾柒元壹角零分 折扣后金额合计： ￥17.1元"_s,
                                     u"收货单位： 送货单位： 审核人："_s}));
    // Built from the same values as the A4 sheet, which does print the 货场 fields, so their absence
    // belongs to this layout and not to the data.
    EXPECT_FALSE(smallText.contains(u"货场"_s));

    Tshow_eprintForm invoice(values);
    // The invoice has no discount column: its amount is the one after discount, so 2 at 10 stands
    // beside 17.1. Its reference is the slip's remark.
    EXPECT_TRUE(hasLines(invoice.printout().text(),
                         {u"Invoice"_s, u"Company name： 华南商贸有限公司 Tel： 020-1234"_s,
                          u"Code： 2403150001 Date： 2024-03-15 Reference： 月结"_s,
                          u"Code Item Color Quantity Unit Price Amount"_s, u"电子-00002 电容 10uF 2 10 17.1"_s,
                          u"Total amoun： ￥17.1"_s, u"my commpany： 本公司 My Tel： 020-1234 fax： 020-5678"_s,
                          u"Sales： 李娜 Signature："_s, u"Page 1"_s}));

    // Without a default currency the total has no sign; a customer without fax prints the telephone alone.
    sql("update rmb set yes1='否'");
    // The same values are printed again after these updates. The new text shows that the currency
    // sign and the customer's fax are read when a layout is built and are not carried in
    // SalesPrintValues.
    sql("update xfdm set fax=null");
    EXPECT_TRUE(hasLines(Tshow_eprintForm(values).printout().text(), {u"Total amoun： 17.1"_s}));
    EXPECT_TRUE(hasLines(TshowprintForm(values).printout().text(), {u"电话传真: 020-8888 联系人: 陈经理 支票号： ZP-9"_s}));
}

// On the sales slip's two Chinese layouts and the cash slip's, every header and total field keeps its text in
// its box and clear of the caption after it: the day 2026-12-16 before "出仓仓库：", and long texts everywhere.
TEST_F(SalesPrint, EveryHeaderFieldKeepsItsTextClearOfTheNextCaption) {
    TshowForm& f = slipWithOneLine();
    clickButton(&f, "okBitBtn");
    f.firstBitBtnClick();
    SalesPrintValues shown = salesPrintValues(f);
    shown.date = QDate(2026, 12, 16);
    SalesPrintValues wordy = shown;
    wordy.number = u"ls001-2612160001"_s;
    wordy.store = u"华南第一中心仓库"_s;
    wordy.person = u"欧阳明月"_s;
    wordy.receiver = u"司马长风"_s;
    wordy.payment = u"银行转账"_s;
    // Nine digits before the point and two after it make the totals long both in figures and in
    // capitals.
    wordy.totalAfter = wordy.totalBefore = 123456789.12;
    sql("update xfdm set unitname='华南商贸有限公司广州第一分公司', address='广州市天河区天河北路八百八十八号' where code='C00001'");
    for (const SalesPrintValues& values : {shown, wordy}) {
        SCOPED_TRACE(values.store.toStdString());
        TshowprintForm a4(values);
        Tshowprint3Form small(values);
        SalesPrintout cash(u"showprintForm"_s, values, Tshow_xkForm::printLayout);
        // The list type is spelled out because the three addresses have different types, from
        // which the loop could not deduce one.
        for (SalesPrintout* printout : std::initializer_list<SalesPrintout*>{&a4, &small, &cash}) {
            ASSERT_TRUE(printout->ok());
            const report::Report& r = printout->printout().report();
            // The printable width is the paper less both side margins.
            const double width = r.paper.widthMm - r.margins.leftMm - r.margins.rightMm;
            EXPECT_TRUE(print_test::fieldsKeepClear(r.columnHeader, width)) << r.name.toStdString();
            EXPECT_TRUE(print_test::fieldsKeepClear(r.summary, width)) << r.name.toStdString();
            // The caption must start to the right of where the date starts plus the width of the
            // date's own text at size 10. Both sets of values carry the same day, so the fixed
            // text measured here is the one printed.
            EXPECT_GT(print_test::leftOf(r.columnHeader, u"出仓仓库："_s),
                      print_test::leftOf(r.columnHeader, values.date.toString(u"yyyy-MM-dd"_s)) +
                          report::textWidthMm(u"2026-12-16"_s, report::FontDescriptor::of(10)));
        }
    }
    // Pages to look at.
    const QString shots = qEnvironmentVariable("QUORVEL_SHOTS", QDir::currentPath());
    // The pages go to the directory named by QUORVEL_SHOTS, or to the working directory when it is
    // not set.
    EXPECT_TRUE(TshowprintForm(shown).printout().exportPdf(shots + u"/sales_slip_a4.pdf"_s));
    EXPECT_TRUE(SalesPrintout(u"showprintForm"_s, wordy, Tshow_xkForm::printLayout).printout().exportPdf(shots + u"/cash_slip_wordy.pdf"_s));
}

TEST_F(SalesPrint, PrintingANewSlipStoresItOnceAndANumberWithoutHeaderPrintsTheNameAsTyped) {
    TshowForm& f = slipWithOneLine();
    dialogs.expectModal(u"showprintForm"_s);
    // Printed without pressing okBitBtn first, so the one header counted next was stored by the
    // print button itself.
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(scalar("select count(*) from show_name").toInt(), 1);
    EXPECT_EQ(f.state(), frames::DocumentEntryForm::State::Saved);
    dialogs.expectModal(u"show_eprintForm"_s);
    clickButton(&f, "print_eBitBtn");
    // The second print finds the slip already saved; storing it again would show as a second
    // header or line.
    EXPECT_EQ(scalar("select count(*) from show_all").toInt(), 1);

    // Lines of a number with no stored header: the customer as typed, its details empty.
    sql("delete from show_name");
    // The form still shows the slip although its header row is gone. The name is replaced in the
    // values alone, so finding it on the sheet proves where the layout takes it from.
    SalesPrintValues values = salesPrintValues(f);
    values.customer = u"手写客户"_s;
    // The payment still prints because it travels in the values, while the cheque number ZP-9
    // disappears together with the stored header.
    EXPECT_TRUE(hasLines(TshowprintForm(values).printout().text(),
                         {u"客户单位: 手写客户 客户地址: 收款方式： 现金"_s, u"电话传真: 联系人: 支票号："_s}));

    // Nothing to print: each layout's own message.
    f.appendBitBtnClick();
    dialogs.expectInform(u"没有数据，不能打印"_s).expectInform(u"not data，Can not Print"_s);
    clickButton(&f, "print3BitBtn");
    clickButton(&f, "print_eBitBtn");
}

// Through the page set-up, accepted as it opens, and the printer set-up.
TEST_F(SalesPrint, The22x14SlipPrintedFromThePreviewKeepsItsPaper) {
    TshowForm& f = slipWithOneLine();
    clickButton(&f, "okBitBtn");
    f.firstBitBtnClick();
    const QString path = QDir::current().filePath(u"slip22x14.pdf"_s);
    // The expectations stand in the order the dialogs open. The preview's callback presses page
    // set-up and then print, and each press opens a further dialog while the preview is still up,
    // answered by the next expectation.
    dialogs
        .expectModal(u"showprint3Form"_s,
                     [](QDialog& preview) {
                         print_test::pressPageSetUp(preview);
                         print_test::pressPrint(preview);
                     })
        .expectModal(u"pageSetupDialog"_s, print_test::acceptPageSetUpAsItOpens)
        .expectModal(u"printDialog"_s, [&](QDialog& setUp) { return print_test::acceptPrintSetUp(setUp, path); });
    clickButton(&f, "print3BitBtn");
    // Measured in the PDF written, not in the report: a single entry means a single page, and its
    // size shows that accepting the page set-up left the paper of the layout in force.
    EXPECT_EQ(print_test::pdfPagesMm(path), std::vector<QSizeF>{QSizeF(210, 140)});
}

TEST_F(SalesPrint, ScreenshotsOfTheSlipAndTheInvoice) {
    TshowForm& f = slipWithOneLine();
    expectGoodsPick({kGoodsA});
    doubleClickLine(0);
    f.addBitBtnClick();
    pickGoods(1, {kGoodsB});
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"3"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"5"_s));
    // A fixed size keeps the picture independent of the size the window opens with.
    f.resize(1100, 620);
    const QString dir = QDir::currentPath();
    const QString shot = qEnvironmentVariable("QUORVEL_SHOTS", dir);
    ASSERT_TRUE(f.grab().save(shot + u"/sales_slip.png"_s));
    // Four lines on the half sheet: one sheet, lines, totals and signatures.
    for (int line : {2, 3}) {
        f.addBitBtnClick();
        pickGoods(line, {line == 2 ? kGoodsA : kGoodsB});
        ASSERT_TRUE(f.typeIntoLine(line, u"Wz_num"_s, QString::number(line)));
    }
    // This slip has not been stored, so the four rows come from the lines being entered. The
    // values are gathered after the last figure is typed.
    Tshowprint3Form halfSheet(salesPrintValues(f));
    EXPECT_EQ(halfSheet.printout().lines().rowCount(), 4);
    EXPECT_EQ(halfSheet.printout().pageCount(), 1);
    ASSERT_TRUE(halfSheet.printout().exportPdf(shot + u"/sales_slip_22x14.pdf"_s));
    Tshow_eprintForm invoice(salesPrintValues(f));
    const QString pdf = shot + u"/invoice.pdf"_s;
    ASSERT_TRUE(invoice.printout().exportPdf(pdf));
    EXPECT_EQ(invoice.printout().pageCount(), 1);
    // Only a lower bound that tells a written page from an empty file; the look of the page is
    // left to the eye.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

}  // namespace
