// The payment and receipt queries as the operator meets them: one row per settlement row over whole days in
// stored order, the filters and when they count, the computed total, the list printouts, and the paper of
// the payment's and the receipt's own printouts.
#include "support/app_fixture.h"
#include "support/controls.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "settlements/settlement_print.h"
#include "settlements/settlement_query.h"
#include "settlements/tin_fkform.h"
#include "settlements/tshow_skform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Drives the two settlement query forms and checks what they find, total and print. The fixture
// stops the clock at 15 March 2024 and stores five payment rows; a query test then opens a form,
// sets its filter boxes, presses findBitBtn and reads the result from the work table behind the
// form (in_fk_cx or show_sk_cx), from totalShown() or from the text of a printout. The list
// printout is built from the open query form, so a search has to run before it. Dialogs are
// scripted before the click that raises them.
const QString kSupplier = u"华星电子有限公司"_s;

// Splits at CRLF and collapses each run of blanks to one, so the expected lines name the words and
// their order but not the column positions of the layout.
QStringList simplified(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u"\r\n"_s)) lines << line.simplified();
    return lines;
}

class SettlementQueries : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The day set here comes back in now_date and in the printed dates, and the receipts are
        // stored under it. It has to be set before a form is opened.
        os::Clock::setForTest(QDateTime(QDate(2024, 3, 15), QTime(15, 30)));
        ASSERT_TRUE(os::writeSideFile("ime.txt", {QString()}));
        grobalsForm->setOperator(kSuperUserName);
        // The unit name stored for the operator heads the printouts, as in 本公司进货付款单据列表.
        sql("insert into userunit(userunit, username) values('本公司', '超级用户')");
        // Supplier and customer codes overlap on purpose of the data: C00001 is kSupplier in gfdm
        // but 华联超市 in xfdm, so a name read from the wrong table shows up at once.
        sql("insert into gfdm(code, unitname) values('C00001', :n), ('C00002', '远方贸易')", {{"n", kSupplier}});
        sql("insert into xfdm(code, unitname) values('C00001', '华联超市'), ('C00002', '散客')");
        sql("insert into department(department) values('采购部'), ('财务部')");
        sql("insert into name(name, department) values('王强', '采购部'), ('李四', '采购部')");
        // Stored out of number order; a payment over three notes is three rows.
        payment(u"2403120001"_s, u"2403010009"_s, 50, u"2024-03-12"_s, u"C00002"_s, u"李四"_s);
        // The three rows of this payment make 100 + 200.5 + 34 = 334.5; with the 50 of the row
        // before them the range totals 384.5.
        payment(u"2403100001"_s, u"2403010001"_s, 100, u"2024-03-10"_s, u"C00001"_s, u"王强"_s);
        payment(u"2403100001"_s, u"2403010002"_s, 200.5, u"2024-03-10"_s, u"C00001"_s, u"王强"_s);
        payment(u"2403100001"_s, u"2403010003"_s, 34, u"2024-03-10"_s, u"C00001"_s, u"王强"_s);
        payment(u"2403160001"_s, u"2403010004"_s, 77, u"2024-03-16"_s, u"C00001"_s, u"王强"_s);  // after the range
    }
    // The clock is put back before the base class tears down, so the fixed day does not reach a
    // later test.
    void TearDown() override {
        os::Clock::reset();
        AppFixture::TearDown();
    }
    // Stores one in_fk row. The note's total is fixed at 500 and the department at 采购部, so a
    // filter on 财务部 would match no row if it counted.
    void payment(const QString& number, const QString& note, double amount, const QString& day, const QString& supplier,
                 const QString& handler) {
        sql("insert into in_fk(code, in_code, all_money, fk_money, fk_date, in_date, gfdm, department, name1) "
            "values(:c, :i, 500, :m, :d, '2024-03-01', :g, '采购部', :h)",
            {{"c", number}, {"i", note}, {"m", amount}, {"d", day}, {"g", supplier}, {"h", handler}});
    }
    // From the 10th, late in the day, to the 15th, early in the day: both days count whole.
    static void range(QWidget& form) {
        // The stored dates carry no time. Were 18:00 compared as well, the rows of the 10th would
        // drop out and the total would fall from 384.5 to 50.
        findControl<QDateTimeEdit>(&form, u"DateTimePicker1"_s)->setDateTime(QDateTime(QDate(2024, 3, 10), QTime(18, 0)));
        findControl<QDateTimeEdit>(&form, u"DateTimePicker2"_s)->setDateTime(QDateTime(QDate(2024, 3, 15), QTime(1, 0)));
    }
    static void tick(QWidget& form, const QString& box) { findControl<QCheckBox>(&form, box)->setChecked(true); }
    // Accepts a line edit or a combo box by name; a control of another kind is left as it is,
    // without a failure. Setting the text from code also works where the box is read-only to the
    // keyboard.
    static void setText(QWidget& form, const QString& name, const QString& text) {
        QWidget* control = findControl<QWidget>(&form, name);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
        else if (auto* box = qobject_cast<QComboBox*>(control)) box->setEditText(text);
    }
    // Reads the headings in model order and skips hidden columns, so a column that is filled but
    // not shown is missing from the result.
    static QStringList titles(QWidget& form) {
        QStringList t;
        auto* grid = findControl<QTableView>(&form, u"DBGrid1"_s);
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) t << grid->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
};

// Runs the filters one by one, each on a form of its own, so that no tick or text carries over
// from the case before.
TEST_F(SettlementQueries, PaymentsAreListedRowByRowInStoredOrderWithTheirTotal) {
    struct Case {
        const char* name;
        std::function<void(QWidget&)> set;
        QStringList listed;  // code|in_code|fk_money|gfmc
        QString total;
    };
    const QStringList all{u"2403120001|2403010009|50.00|远方贸易"_s, u"2403100001|2403010001|100.00|"_s + kSupplier,
                          u"2403100001|2403010002|200.50|"_s + kSupplier, u"2403100001|2403010003|34.00|"_s + kSupplier};
    // The cases fix when a filter counts: a ticked box with no text filters nothing, 华星 finds
    // nothing although kSupplier begins with it, and a department without a handler is ignored.
    // all.mid(1) drops the 远方贸易 row and leaves 334.5.
    const Case cases[] = {
        {"no filter", [](QWidget&) {}, all, u"384.5"_s},
        {"supplier ticked, empty", [](QWidget& f) { tick(f, u"gfmcCheckBox"_s); }, all, u"384.5"_s},
        {"supplier", [](QWidget& f) { tick(f, u"gfmcCheckBox"_s); setText(f, u"gfmcEdit"_s, kSupplier); },
         all.mid(1), u"334.5"_s},
        {"a name no supplier has", [](QWidget& f) { tick(f, u"gfmcCheckBox"_s); setText(f, u"gfmcEdit"_s, u"华星"_s); },
         {}, u"0"_s},
        {"department without handler",
         [](QWidget& f) { tick(f, u"departmentCheckBox"_s); setText(f, u"departmentBox"_s, u"财务部"_s); }, all, u"384.5"_s},
        {"handler", [](QWidget& f) { tick(f, u"departmentCheckBox"_s); setText(f, u"name1Box"_s, u"李四"_s); },
         all.mid(0, 1), u"50"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tin_fk_cxForm f;
        f.show();
        range(f);
        // The filter is set after the range and before the search, since the button reads the form
        // as it stands.
        c.set(f);
        clickButton(&f, u"findBitBtn"_s);  // nothing found shows no message
        // The amounts in the table have two decimals, as in 50.00, while the total drops trailing
        // zeros and shows 50.
        EXPECT_EQ(rows(u"in_fk_cx"_s, {u"code"_s, u"in_code"_s, u"fk_money"_s, u"gfmc"_s}), c.listed);
        EXPECT_EQ(f.totalShown(), c.total);
        EXPECT_TRUE(findControl<QLineEdit>(&f, SettlementQueryForm::kTotal)->isReadOnly());
    }
    Tin_fk_cxForm f;
    f.show();
    EXPECT_EQ(f.windowTitle(), TgrobalsForm::withSoftwareName(u"进仓付款单据查询"_s));
    EXPECT_EQ(titles(f), (QStringList{u"付款单号"_s, u"进仓单号"_s, u"进货日期"_s, u"进货金额"_s, u"本次付款金额"_s,
                                      u"付款日期"_s, u"付款单位"_s, u"付款部门"_s, u"付款人"_s}));
    // A typed supplier code stays as typed: the payment query looks nothing up on Enter.
    auto* supplier = findControl<QLineEdit>(&f, u"gfmcEdit"_s);
    // C00001 is a stored supplier code, so a lookup would have replaced it with the name.
    supplier->setText(u"C00001"_s);
    pressKey(supplier, Qt::Key_Return);
    EXPECT_EQ(supplier->text(), u"C00001"_s);
}

TEST_F(SettlementQueries, ReceiptsAreFilteredByCustomerReceiverAndSalespersonTogether) {
    // The note, the amount of 10 and the day stay the same for each receipt; only the number and
    // the three filtered values vary.
    auto receipt = [&](const QString& number, const QString& customer, const QString& receiver, const QString& seller) {
        sql("insert into show_sk(code, show_code, sk_money, sk_date, xfdm, department, name1, show_name) "
            "values(:c, '2403010001', 10, '2024-03-15', :x, '财务部', :r, :s)",
            {{"c", number}, {"x", customer}, {"r", receiver}, {"s", seller}});
    };
    // The first receipt meets all three filters. The other three each miss one: the salesperson,
    // the customer and the receiver, in that order. A filter that was ignored would let its row
    // through.
    receipt(u"2403150001"_s, u"C00001"_s, u"王强"_s, u"李四"_s);
    receipt(u"2403150002"_s, u"C00001"_s, u"王强"_s, u"王强"_s);
    receipt(u"2403150003"_s, u"C00002"_s, u"王强"_s, u"李四"_s);
    receipt(u"2403150004"_s, u"C00001"_s, u"李四"_s, u"李四"_s);
    Tshow_sk_cxForm f;
    f.show();
    EXPECT_EQ(f.windowTitle(), u"销售收款单据查询"_s);
    EXPECT_EQ(findControl<QLabel>(&f, u"now_date"_s)->text(), u"2024-03-15"_s);
    // The department column is filled, not shown.
    EXPECT_EQ(titles(f), (QStringList{u"收款单号"_s, u"销售单号"_s, u"销售日期"_s, u"销售金额"_s, u"收款金额"_s,
                                      u"收款日期"_s, u"客户名称"_s, u"收款人"_s, u"业务员"_s}));
    // The pick lists take no typing.
    EXPECT_TRUE(findControl<QComboBox>(&f, u"show_nameBox"_s)->lineEdit()->isReadOnly());
    // A typed customer code is looked up on Enter.
    auto* customer = findControl<QLineEdit>(&f, u"xfmcEdit"_s);
    // Typed in lower case although C00001 is stored, so the lookup must not depend on case.
    customer->setText(u"c00001"_s);
    pressKey(customer, Qt::Key_Return);
    EXPECT_EQ(customer->text(), u"华联超市"_s);
    for (const QString& box : {u"xfmcCheckBox"_s, u"departmentCheckBox"_s, u"show_departmentCheckBox"_s}) tick(f, box);
    setText(f, u"name1Box"_s, u"王强"_s);
    setText(f, u"show_nameBox"_s, u"李四"_s);
    // No range is set here: the dates the form opens with already take in the clock's day, on
    // which the receipts are stored.
    clickButton(&f, u"findBitBtn"_s);
    EXPECT_EQ(rows(u"show_sk_cx"_s, {u"code"_s, u"xfmc"_s, u"department"_s, u"name1"_s, u"show_name"_s}),
              QStringList{u"2403150001|华联超市|财务部|王强|李四"_s});
    EXPECT_EQ(f.totalShown(), u"10"_s);
}

TEST_F(SettlementQueries, TheListPrintoutCarriesTheRangeTheBoxesAndTheTotalAsShown) {
    Tin_fk_cxForm f;
    f.show();
    // Nothing has been searched for yet, so printing ends in this message and no preview.
    dialogs.expectInform(u"没有数据，不能打印"_s);
    clickButton(&f, u"printBitBtn"_s);
    range(f);
    tick(f, u"gfmcCheckBox"_s);
    setText(f, u"gfmcEdit"_s, kSupplier);
    // The department and handler boxes are filled but their check box is not ticked; the printout
    // shows their text all the same.
    setText(f, u"departmentBox"_s, u"采购部"_s);
    setText(f, u"name1Box"_s, u"王强"_s);
    clickButton(&f, u"findBitBtn"_s);
    SettlementListPrintout list(f);
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.printout().layout().paper, report::Paper::a4Landscape());
    const QStringList lines = simplified(list.printout().text());
    // Looks for these lines anywhere in the text, so their order is not checked. Amounts print
    // without trailing zeros: the 200.50 of the table appears as 200.5 beside the fixed note total
    // of 500.
    for (const QString& wanted :
         {u"本公司进货付款单据列表"_s, u"查询日期： 从 2024-03-10 到 2024-03-15"_s,
          u"客户： "_s + kSupplier + u" 部门： 采购部 经手人： 王强 2024-03-15"_s,
          u"付款单号 供应商 户 进货单号 总金额 本次付款 付款日期 付款人"_s,
          u"2403100001 "_s + kSupplier + u" 2403010002 500 200.5 2024-03-10 王强"_s, u"合计收款金额： 334.5元"_s,
          u"打印日期： 2024-03-15"_s, u"页码：1"_s})
        EXPECT_TRUE(lines.contains(wanted)) << wanted.toStdString();
}

// Prints a receipt form with nothing entered, once per layout: small selects the custom paper of
// 210 by 140, otherwise A4 portrait. Title, print date and page number must appear even without
// lines.
TEST_F(SettlementQueries, TheDocumentPrintoutsAreA4AndLaidOutFor22By14) {
    for (bool small : {false, true}) {
        SCOPED_TRACE(small);
        Tshow_skForm receipt;
        receipt.show();
        SettlementPrintout printout(receipt, small);
        ASSERT_TRUE(printout.ok());
        EXPECT_EQ(printout.printout().layout().paper,
                  small ? report::Paper::custom(210, 140) : report::Paper::a4Portrait());
        const QStringList lines = simplified(printout.printout().text());
        for (const QString& wanted : {u"本公司销售收款单"_s, u"打印日期： 2024-03-15"_s, u"页码 1"_s})
            EXPECT_TRUE(lines.contains(wanted)) << wanted.toStdString();
    }
}

TEST_F(SettlementQueries, TheLaunchersAndTheFindButtonsOpenTheQueries) {
    // Registers both query forms by key; the test takes the same keys out again at its end, after
    // the last form has been opened.
    registerSettlementQueryLaunchers();
    for (const QString& key : {u"in_fk_cx"_s, u"show_sk_cx"_s}) {
        std::unique_ptr<QDialog> made = launchers::makeForm(key);
        ASSERT_NE(made, nullptr) << key.toStdString();
        // The object name is the key followed by Form, the same name by which expectModal
        // recognises the dialog below.
        EXPECT_EQ(made->objectName(), key + u"Form"_s);
    }
    Tin_fkForm payment;
    payment.show();
    dialogs.expectModal(u"in_fk_cxForm"_s);
    clickButton(&payment, u"seek_cxBitBtn"_s);
    for (const QString& key : {u"in_fk_cx"_s, u"show_sk_cx"_s}) launchers::unregisterForm(key);
}

}  // namespace
