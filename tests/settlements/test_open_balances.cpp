// The open payables and receivables against hand-computed balances: notes, returns and payments of every
// shape (settled, part paid, unpaid, netted to nothing, overpaid, return only), receipts of every sales
// type, the half-to-even totals, a failing stage, and the printout; and a history saved through the entry,
// till, receipt and payment forms, where every document settled in full is settled.
#include "sales/sales_fixture.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include "admin/admin_launchers.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/os/clock.h"
#include "purchasing/cinstore.h"
#include "purchasing/ctogf.h"
#include "sales/cshow.h"
#include "sales/cshow_ls.h"
#include "sales/ctoxf.h"
#include "settlements/open_balances.h"
#include "settlements/settlements_launchers.h"
#include "settlements/tin_fkform.h"
#include "settlements/tshow_skform.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStringDecoder>
#include <QTableView>
#include <array>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class OpenBalances : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        os::Clock::setForTest(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        grobalsForm->setOperator(kSuperUserName);
        sql("insert into userunit(userunit, username) values('本公司', '超级用户')");
        sql("insert into mycompany(address, tel, email, fax) values('东街1号', '0571-1234', 'a@b.cn', '0571-5678')");
    }
    void TearDown() override {
        os::Clock::reset();
        AppFixture::TearDown();
    }
    void supplier(const QString& code, const QString& name) {
        sql("insert into gfdm(code, unitname) values(:c, :n)", {{"c", code}, {"n", name}});
    }
    // A note (or a return) with one line per amount.
    void note(const QString& code, const QString& supplierCode, std::initializer_list<double> lines,
              const QString& kind = u"in"_s) {
        sql(u"insert into %1_name(code, date1, gfdm) values(:c, '2024-01-10', :g)"_s.arg(kind), {{"c", code}, {"g", supplierCode}});
        // One unit at the amount, without tax or discount: the line is worth the amount.
        for (double amount : lines)
            sql(u"insert into %1_all(code, date1, wz_num, wz_price, all_money) values(:c, '2024-01-10', 1, :m, :m)"_s.arg(kind),
                {{"c", code}, {"m", amount}});
    }
    void payment(const QString& number, const QString& noteCode, double amount) {
        sql("insert into in_fk(code, in_code, fk_money, fk_date) values(:n, :i, :m, '2024-02-01')",
            {{"n", number}, {"i", noteCode}, {"m", amount}});
    }
    template <class F>
    F& open() {
        auto made = std::make_unique<F>();
        F& f = *made;
        form = std::move(made);
        f.show();
        return f;
    }
    QStringList listed(const QString& table, const QString& partner) {
        return rows(table, {partner, u"all_money"_s, u"moneyed"_s, u"unmoney"_s});
    }
    QString total(const QString& control) { return findControl<QLineEdit>(form.get(), control)->text(); }

    std::unique_ptr<OpenBalancesForm> form;
};

TEST_F(OpenBalances, PayablesAreNotesLessReturnsLessPaymentsPerSupplier) {
    supplier(u"C00001"_s, u"甲商行"_s);
    supplier(u"C00002"_s, u"乙商行"_s);
    supplier(u"C00003"_s, u"丙商行"_s);
    supplier(u"C00004"_s, u"丁商行"_s);
    supplier(u"C00005"_s, u"戊商行"_s);
    supplier(u"C00006"_s, u"己商行"_s);
    // Settled: 100 less a return of 40, paid 60.
    note(u"2401100001"_s, u"C00001"_s, {60, 40});
    note(u"togf2401120001"_s, u"C00001"_s, {40}, u"togf"_s);
    payment(u"2402010001"_s, u"2401100001"_s, 60);
    // Part paid, and unpaid.
    note(u"2401100002"_s, u"C00002"_s, {100});
    payment(u"2402010002"_s, u"2401100002"_s, 30);
    note(u"2401100003"_s, u"C00003"_s, {100});
    // Netted to nothing by a return, though paid: not listed.
    note(u"2401100004"_s, u"C00004"_s, {50});
    note(u"togf2401120002"_s, u"C00004"_s, {50}, u"togf"_s);
    payment(u"2402010003"_s, u"2401100004"_s, 10);
    // Overpaid over two payments.
    note(u"2401100005"_s, u"C00005"_s, {100});
    payment(u"2402010004"_s, u"2401100005"_s, 70);
    payment(u"2402010005"_s, u"2401100005"_s, 50);
    // A return without a note.
    note(u"togf2401120003"_s, u"C00006"_s, {25}, u"togf"_s);
    // A payment on a note no longer stored counts against no supplier.
    payment(u"2402010006"_s, u"2401109999"_s, 999);

    auto& f = open<Tun_fkForm>();
    EXPECT_EQ(f.windowTitle(), u"未付款查询"_s);
    EXPECT_EQ(rows(u"un_fk"_s, {u"gfdm"_s}), QStringList());
    clickButton(&f, u"findBitBtn"_s);
    EXPECT_EQ(f.windowTitle(), TgrobalsForm::withSoftwareName(u"未付款查询"_s));
    EXPECT_EQ(listed(u"un_fk"_s, u"gfdm"_s), (QStringList{u"乙商行|100.00|30.00|70.00"_s, u"丙商行|100.00|0.00|100.00"_s,
                                                         u"戊商行|100.00|120.00|-20.00"_s, u"己商行|-25.00|0.00|-25.00"_s}));
    EXPECT_EQ(total(OpenBalancesForm::kAllMoney), u"275"_s);
    EXPECT_EQ(total(OpenBalancesForm::kMoneyed), u"150"_s);
    EXPECT_EQ(total(OpenBalancesForm::kUnmoney), u"125"_s);
    EXPECT_EQ(findControl<QLabel>(&f, u"tjLabel"_s)->text(), u"统计完毕"_s);
    EXPECT_EQ(findControl<QProgressBar>(&f, u"ProgressBar1"_s)->value(), 12);
    // The same history computed again gives the same list.
    clickButton(&f, u"findBitBtn"_s);
    EXPECT_EQ(scalar("select count(*) from un_fk").toInt(), 4);
    // Closing empties the result.
    f.close();
    EXPECT_EQ(scalar("select count(*) from un_fk").toInt(), 0);
}

TEST_F(OpenBalances, TotalsAreRoundedHalfToEven) {
    struct Case {
        double amount;
        const char* shown;
    };
    const Case cases[] = {{0.125, "0.12"}, {0.135, "0.14"}, {2.5, "2.5"}};
    supplier(u"C00001"_s, u"甲商行"_s);
    auto& f = open<Tun_fkForm>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        sql("delete from in_all");
        sql("delete from in_name");
        note(u"2401100001"_s, u"C00001"_s, {c.amount});
        clickButton(&f, u"findBitBtn"_s);
        EXPECT_EQ(total(OpenBalancesForm::kAllMoney), QString::fromLatin1(c.shown));
        EXPECT_EQ(total(OpenBalancesForm::kUnmoney), QString::fromLatin1(c.shown));
        EXPECT_EQ(total(OpenBalancesForm::kMoneyed), u"0"_s);
    }
}

TEST_F(OpenBalances, ReceivablesCountEverySalesTypeAndItsReceipts) {
    sql("insert into xfdm(code, unitname) values('C00001', '华联超市'), ('C00002', '散客')");
    // A slip of 2 x 50 at 90 %, a return of 1 x 50 at 90 %, a receipt of 20.
    sql("insert into show_name(code, date1, xfdm, type1) values('2401100001', '2024-01-10', 'C00001', '销售')");
    sql("insert into show_all(code, wz_num, wz_price, rate, type1) values('2401100001', 2, 50, 90, '销售')");
    sql("insert into toxf_name(code, date1, xfdm) values('toxf2401120001', '2024-01-12', 'C00001')");
    sql("insert into toxf_all(code, wz_num, wz_price, rate) values('toxf2401120001', 1, 50, 90)");
    sql("insert into show_sk(code, show_code, sk_money) values('2402010001', '2401100001', 20)");
    // A till slip received in full by its own row, and a cash slip not received.
    sql("insert into show_name(code, date1, xfdm, type1) values('ls001-2401100001', '2024-01-10', 'C00002', '超市'), "
        "('2401100002', '2024-01-10', 'C00002', '现款销售')");
    sql("insert into show_all(code, wz_num, wz_price, rate, type1) values('ls001-2401100001', 3, 10, 100, '超市'), "
        "('2401100002', 1, 12.5, 100, '现款销售')");
    sql("insert into show_sk(code, show_code, sk_money) values('ls001-2401100001', 'ls001-2401100001', 30)");

    auto& f = open<Tun_skForm>();
    clickButton(&f, u"findBitBtn"_s);
    EXPECT_EQ(listed(u"un_sk"_s, u"xfdm"_s), (QStringList{u"华联超市|45.00|20.00|25.00"_s, u"散客|42.50|30.00|12.50"_s}));
    EXPECT_EQ(total(OpenBalancesForm::kUnmoney), u"37.5"_s);
    QStringList titles;
    auto* grid = findControl<QTableView>(&f, u"DBGrid1"_s);
    for (int c = 0; c < grid->model()->columnCount(); ++c) titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{u"客户"_s, u"应收金额"_s, u"已收金额"_s, u"未收金额"_s, u"业务员"_s}));
}

TEST_F(OpenBalances, AFailingStageShowsItsErrorAndNoList) {
    supplier(u"C00001"_s, u"甲商行"_s);
    note(u"2401100001"_s, u"C00001"_s, {100});
    payment(u"2402010001"_s, u"2401100001"_s, 30);
    // The payments' stage fails, after the amounts' stage wrote its rows.
    sql("create trigger refuse before update of moneyed on un_sk begin select raise(abort, 'disk full'); end");
    sql("create trigger refuse_fk before update of moneyed on un_fk begin select raise(abort, 'disk full'); end");
    sql("insert into xfdm(code, unitname) values('C00001', '华联超市')");
    sql("insert into show_name(code, date1, xfdm) values('2401100001', '2024-01-10', 'C00001')");
    sql("insert into show_all(code, wz_num, wz_price, rate) values('2401100001', 1, 10, 100)");
    sql("insert into show_sk(code, show_code, sk_money) values('2402010001', '2401100001', 4)");
    struct Case {
        std::function<OpenBalancesForm&()> make;
        QString failure;
        QString result;
    };
    const Case cases[] = {
        {[&]() -> OpenBalancesForm& { return open<Tun_fkForm>(); }, u"恢复原来数据库"_s, u"un_fk"_s},
        {[&]() -> OpenBalancesForm& { return open<Tun_skForm>(); }, u"数据库出错，恢复原来数据库"_s, u"un_sk"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result.toStdString());
        OpenBalancesForm& f = c.make();
        dialogs.expectInform(c.failure);
        clickButton(&f, u"findBitBtn"_s);
        EXPECT_EQ(scalar(u"select count(*) from %1"_s.arg(c.result)).toInt(), 0);
        EXPECT_EQ(total(OpenBalancesForm::kAllMoney), QString());
        EXPECT_EQ(findControl<QLabel>(&f, u"tjLabel"_s)->text(), QString());
        EXPECT_EQ(findControl<QProgressBar>(&f, u"ProgressBar1"_s)->value(), 0);
        form.reset();
    }
}

TEST_F(OpenBalances, ThePrintoutShowsTheFirmTheBalancesAndTheTotalsAndClosesTheForm) {
    supplier(u"C00002"_s, u"乙商行"_s);
    note(u"2401100002"_s, u"C00002"_s, {100});
    payment(u"2402010002"_s, u"2401100002"_s, 30);
    auto& f = open<Tun_fkForm>();
    dialogs.expectInform(u"没有数据，不能打印"_s);
    clickButton(&f, u"printBitBtn"_s);
    clickButton(&f, u"findBitBtn"_s);
    const QString path = QDir::current().filePath(u"balances.txt"_s);
    dialogs.expectModal(u"un_fkprintForm"_s, [&](QDialog& preview) {
        dialogs.expectSaveFile(path);
        preview.findChild<QAction*>(u"exportTextAction"_s)->trigger();
    });
    clickButton(&f, u"printBitBtn"_s);
    EXPECT_FALSE(f.isVisible());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QString& line : QStringDecoder("GBK").decode(file.readAll()).operator QString().split(u"\r\n"_s))
        lines << line.simplified();
    for (const QString& wanted :
         {u"本公司未付款金额汇总表"_s, u"本单位地址： 东街1号 本单位电话： 0571-1234"_s, u"e-mail： a@b.cn 传真： 0571-5678"_s,
          u"打印日期： 2024-03-15"_s, u"供应商 未付金额 应付金额 已付金额"_s, u"乙商行 70 100 30"_s, u"未付金额合计： ￥70元"_s,
          u"应付金额合计： ￥100元"_s, u"已付金额合计： ￥30元"_s, u"页码 1"_s})
        EXPECT_TRUE(lines.contains(wanted)) << wanted.toStdString();
}

TEST_F(OpenBalances, TheLaunchersOpenBothForms) {
    registerOpenBalanceLaunchers();
    for (const QString& key : {u"un_fk"_s, u"un_sk"_s}) {
        std::unique_ptr<QDialog> made = launchers::makeForm(key);
        ASSERT_NE(made, nullptr) << key.toStdString();
        EXPECT_EQ(made->objectName(), key + u"Form"_s);
        launchers::unregisterForm(key);
    }
}

// A history an operator saves through the forms: slips on the sales slip and the till, inbound notes, then
// receipts and payments of what each document shows as open.
class SettledInFull : public sales_test::SalesFormTest<frames::DocumentEntryForm> {
protected:
    void SetUp() override {
        SalesFormTest::SetUp();
        registerSettlementLaunchers();
        registerAdminLaunchers();
        printer = QDir::current().absoluteFilePath(u"till-printer.txt"_s);
        qputenv("QUORVEL_TILL_PRINTER", printer.toLocal8Bit());
        sql("insert into wzdm(code, name, units, ck_show, rate_show) values('食品-00001', '饼干', '包', 9.99, 95)");
        // Three sweets of 0.125 each, at no discount: a till's lines that add up to a tie.
        for (const char* code : {"食品-00002", "食品-00003", "食品-00004"})
            sql("insert into wzdm(code, name, units, ck_show, rate_show, txm_code) values(:c, '糖果', '颗', 0.125, 100, :c)",
                {{"c", QString::fromUtf8(code)}});
        sql("insert into xfdm(code, unitname, card_rate) values('K00001', '李四', 0), ('K00002', '王五', 0), "
            "('K00003', '张三', 0)");
        sql("insert into gfdm(code, unitname) values('C00002', '远方贸易'), ('C00003', '利达公司')");
    }
    void TearDown() override {
        qunsetenv("QUORVEL_TILL_PRINTER");
        form.reset();
        for (const QString& key : {u"in_fk"_s, u"show_sk"_s}) launchers::unregisterForm(key);
        for (const QString& p : {Tshow_skForm::kPrintForm, Tshow_skForm::kPrint22x14Form, Tin_fkForm::kPrintForm,
                                 Tin_fkForm::kPrint22x14Form, TinForm::kPrintForm})
            frames::unregisterPrintRoutine(p);
        SalesFormTest::TearDown();
    }
    template <class F>
    F& openForm() {
        form.reset();  // the form before goes first: forms share their scratch tables
        form = std::make_unique<F>();
        auto& f = static_cast<F&>(*form);
        f.show();
        // A day with documents opens on its first: the operator begins a new one.
        if (f.state() != frames::DocumentEntryForm::State::Entry) clickButton(&f, "appendBitBtn");
        return f;
    }
    // Goods picked on line `row`, a line added for it when the list has none there yet.
    void pickOnLine(int row, const QString& goods) {
        if (gridRows() <= row) clickButton(form.get(), "addBitBtn");
        pickGoods(row, {goods});
    }

    // A sales slip for `customer` of one line per {goods, quantity}.
    void salesSlip(const QString& customer, const std::vector<std::array<QString, 2>>& lines) {
        TshowForm& f = openForm<TshowForm>();
        header(customer);
        for (int row = 0; row < int(lines.size()); ++row) {
            pickOnLine(row, lines[row][0]);
            ASSERT_TRUE(f.typeIntoLine(row, u"Wz_num"_s, lines[row][1]));
        }
        clickButton(&f, "okBitBtn");
    }
    // A till sale of the three sweets to `customer`, received as the cashier takes it.
    void tillSale(const QString& customer) {
        Tshow_lsForm& f = openForm<Tshow_lsForm>();
        ctl<QLineEdit>("tableEdit")->setText(u"1"_s);
        header(customer);
        ctl<QComboBox>("sfk_lxBox")->setEditText(u"货款"_s);
        ctl<QComboBox>("sfkBox")->setEditText(u"现金"_s);
        ctl<QComboBox>("sfk_sourceBox")->setEditText(u"现金"_s);
        QLineEdit* barcode = ctl<QLineEdit>("txm_codeEdit");
        for (const QString& code : {u"食品-00002"_s, u"食品-00003"_s, u"食品-00004"_s}) {
            barcode->clear();
            for (qsizetype n = 1; n <= code.size(); ++n) barcode->setText(code.left(n));
            pressKey(barcode, Qt::Key_Return);
        }
        ASSERT_EQ(text("all_moneyEdit"), u"0.38"_s);
        pressKey(barcode, Qt::Key_Return);
        for (const char* field : {"wz_numEdit", "wz_priceEdit", "show_rateEdit"})
            pressKey(ctl(QString::fromLatin1(field)), Qt::Key_Return);
        ctl<QLineEdit>("sk_moneyEdit")->setText(u"1"_s);
        pressKey(ctl("sk_moneyEdit"), Qt::Key_Return);
        ASSERT_TRUE(f.checkoutShown());
        pressKey(ctl("okBitBtn"), Qt::Key_Return);
    }
    // An inbound note from `supplier` of one line per {goods, quantity, price, rate}.
    void inboundNote(const QString& supplier, const std::vector<std::array<QString, 4>>& lines) {
        TinForm& f = openForm<TinForm>();
        ctl<QComboBox>("departmentBox")->setEditText(u"采购部"_s);
        ctl<QComboBox>("name1Box")->setEditText(u"王强"_s);
        ctl<QComboBox>("storeBox")->setEditText(sales_test::kStore);
        ctl<QLineEdit>("gfmcEdit")->setText(supplier);
        for (int row = 0; row < int(lines.size()); ++row) {
            pickOnLine(row, lines[row][0]);
            ASSERT_TRUE(f.typeIntoLine(row, u"Wz_num"_s, lines[row][1]));
            ASSERT_TRUE(f.typeIntoLine(row, u"Wz_price"_s, lines[row][2]));
            ASSERT_TRUE(f.typeIntoLine(row, u"Rate"_s, lines[row][3]));
        }
        dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
        clickButton(&f, "okBitBtn");
    }
    // A return of `quantity` of the first line of slip or note `document`, taken over on the return's form.
    void salesReturn(const QString& customer, const QString& document, const QString& quantity) {
        TtoxfForm& f = openForm<TtoxfForm>();
        header(customer);
        takeOver("show_codeBox", document);
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, quantity));
        clickButton(&f, "okBitBtn");
    }
    void purchaseReturn(const QString& supplierCode, const QString& document, const QString& quantity) {
        TtogfForm& f = openForm<TtogfForm>();
        ctl<QComboBox>("departmentBox")->setEditText(u"采购部"_s);
        ctl<QComboBox>("name1Box")->setEditText(u"王强"_s);
        ctl<QComboBox>("storeBox")->setEditText(sales_test::kStore);
        expectSupplierPick(supplierCode);
        clickButton(&f, "selegfdmBitBtn");
        takeOver("in_codeBox", document);
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, quantity));
        clickButton(&f, "okBitBtn");
    }
    void takeOver(const char* box, const QString& document) {
        QComboBox* documents = ctl<QComboBox>(QString::fromLatin1(box));
        enter(documents);
        documents->setEditText(document);
    }
    // On the receipt or the payment form, `partner`'s document `code` settled by the open amount the form
    // shows for it, or by `amount` when given.
    void settle(const QString& partner, const QString& code, const QString& amount = {}) {
        const bool receipt = form->objectName() == u"show_skForm"_s;
        ctl<QComboBox>("departmentBox")->setEditText(receipt ? u"销售部"_s : u"采购部"_s);
        ctl<QComboBox>("name1Box")->setEditText(receipt ? u"李娜"_s : u"王强"_s);
        ctl<QComboBox>("sfk_typeBox")->setEditText(u"现金"_s);
        ctl<QComboBox>("sfk_sourceBox")->setEditText(u"现金柜"_s);
        ctl<QComboBox>("sfk_lxBox")->setEditText(u"货款"_s);
        ctl<QLineEdit>(receipt ? u"xfmcEdit"_s : u"gfmcEdit"_s)->setText(partner);
        int row = 0;
        while (row < gridRows() && cell(row, 0) != code) ++row;
        ASSERT_LT(row, gridRows()) << code.toStdString();
        const QString open = cell(row, 4);
        ASSERT_TRUE(form->typeIntoLine(row, u"sfk_money"_s, amount.isEmpty() ? open : amount));
        dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
        clickButton(form.get(), "okBitBtn");
    }
    // What the receipt or the payment form lists open for `partner`: number and open amount per row.
    template <class F>
    QStringList listedOpen(const QString& partner) {
        openForm<F>();
        ctl<QLineEdit>(form->objectName() == u"show_skForm"_s ? u"xfmcEdit"_s : u"gfmcEdit"_s)->setText(partner);
        QStringList listed;
        for (int row = 0; row < gridRows(); ++row) listed << cell(row, 0) + u"|"_s + cell(row, 4);
        return listed;
    }
    // The data check's "数据升级", pressed on its form.
    void upgrade() {
        form.reset();
        dialogs.expectModal(u"Tdatabase_checkForm"_s, [](QDialog& check) { clickButton(&check, u"updateBitBtn"_s); });
        dialogs.expectInform(u"数据升级完毕"_s);
        (void)launchers::run(u"database_check1"_s, nullptr);
    }
    // A money column of every row to the ten-thousandth, as stored.
    QStringList money(const QString& table, const QString& column) {
        return scalar(u"select group_concat(m, ';') from (select printf('%.4f', %1) as m from %2 order by rowid)"_s.arg(
                          column, table))
            .toString()
            .split(u';', Qt::SkipEmptyParts);
    }
    // The listed rows with their amounts to the ten-thousandth, as stored: an open 0.0015 is not 0.00.
    QStringList balances(const QString& table, const QString& partner) {
        return scalar(u"select group_concat(p, ';') from (select %1 || printf('|%.4f|%.4f|%.4f', all_money, moneyed, "
                      u"unmoney) as p from %2 order by rowid)"_s.arg(partner, table))
            .toString()
            .split(u';', Qt::SkipEmptyParts);
    }

    static inline const QString kSaveQuestion = u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s;
    QString printer;
};

TEST_F(SettledInFull, OnlyThePartSettledPartnersAreListedToTheCent) {
    // 3 x 9.99 at 95 %: the line is worth 28.4715, the slip shows 28.47; 1 x 9.99 at 95 %: 9.4905, shows 9.49.
    salesSlip(u"李四"_s, {{u"食品-00001"_s, u"3"_s}});
    salesSlip(u"张三"_s, {{u"食品-00001"_s, u"1"_s}});
    // Three lines of 0.125: the till's subtotal and receipt row are 0.38.
    tillSale(u"王五"_s);
    EXPECT_EQ(rows(u"show_name"_s, {u"xfdm"_s, u"wz_money"_s}),
              (QStringList{u"K00001|28.47"_s, u"K00003|9.49"_s, u"K00002|0.38"_s}));
    EXPECT_EQ(rows(u"show_sk"_s, {u"sk_money"_s}), QStringList{u"0.38"_s});
    // 1 x 1.1918 at 17 % tax and 90 %: 1.2549654, kept as 1.2550, shown 1.25 (not the 1.26 of the kept line);
    // 3 x 5.5 at 95 %: 15.675, shown 15.68.
    inboundNote(purchase_test::kSupplier, {{purchase_test::kGoodsA, u"1"_s, u"1.1918"_s, u"90"_s}});
    inboundNote(u"远方贸易"_s, {{purchase_test::kGoodsB, u"3"_s, u"5.5"_s, u"95"_s}});
    inboundNote(u"利达公司"_s, {{purchase_test::kGoodsA, u"1"_s, u"1.1918"_s, u"90"_s},
                               {purchase_test::kGoodsB, u"3"_s, u"5.5"_s, u"95"_s}});
    EXPECT_EQ(rows(u"in_name"_s, {u"gfdm"_s, u"all_money"_s}),
              (QStringList{u"C00001|1.25"_s, u"C00002|15.68"_s, u"C00003|16.93"_s}));

    // Returns of one of the slip's 3 (9.4905, shown 9.49) and of one of the note's 3 (5.225, shown 5.22).
    const QStringList slips = rows(u"show_name"_s, {u"code"_s});
    const QStringList notes = rows(u"in_name"_s, {u"code"_s});
    salesReturn(u"李四"_s, slips.value(0), u"1"_s);
    purchaseReturn(u"C00002"_s, notes.value(1), u"1"_s);
    EXPECT_EQ(rows(u"toxf_name"_s, {u"xfdm"_s, u"show_code"_s, u"all_money"_s}), QStringList{u"K00001|"_s + slips.value(0) + u"|9.49"_s});
    EXPECT_EQ(rows(u"togf_name"_s, {u"gfdm"_s, u"in_code"_s, u"all_money"_s}), QStringList{u"C00002|"_s + notes.value(1) + u"|5.22"_s});

    // Each document received or paid as the form shows it open; 张三's slip and 利达公司's note in part.
    openForm<Tshow_skForm>();
    settle(u"李四"_s, slips.value(0));
    settle(u"张三"_s, slips.value(1), u"5"_s);
    openForm<Tin_fkForm>();
    settle(purchase_test::kSupplier, notes.value(0));
    settle(u"远方贸易"_s, notes.value(1));
    settle(u"利达公司"_s, notes.value(2), u"10"_s);
    EXPECT_EQ(rows(u"show_sk"_s, {u"show_code"_s, u"sk_money"_s}),
              (QStringList{slips.value(2) + u"|0.38"_s, slips.value(0) + u"|18.98"_s, slips.value(1) + u"|5.00"_s}));
    EXPECT_EQ(rows(u"in_fk"_s, {u"in_code"_s, u"fk_money"_s}),
              (QStringList{notes.value(0) + u"|1.25"_s, notes.value(1) + u"|10.46"_s, notes.value(2) + u"|10.00"_s}));

    form.reset();
    Tun_skForm receivables;
    receivables.show();
    clickButton(&receivables, u"findBitBtn"_s);
    EXPECT_EQ(balances(u"un_sk"_s, u"xfdm"_s), QStringList{u"张三|9.4900|5.0000|4.4900"_s});
    EXPECT_EQ(findControl<QLineEdit>(&receivables, OpenBalancesForm::kUnmoney)->text(), u"4.49"_s);
    Tun_fkForm payables;
    payables.show();
    clickButton(&payables, u"findBitBtn"_s);
    EXPECT_EQ(balances(u"un_fk"_s, u"gfdm"_s), QStringList{u"利达公司|16.9300|10.0000|6.9300"_s});
    EXPECT_EQ(findControl<QLineEdit>(&payables, OpenBalancesForm::kUnmoney)->text(), u"6.93"_s);
}

TEST_F(SettledInFull, ADocumentSettledInFullStaysSettledAfterTheUpgrade) {
    // 3 x 1.1115: the line is kept as 3.3345, the note shows 3.33. Two sweets of 0.125: each line is kept as
    // 0.12, the slip shows 0.25. A second note and a second slip stay unpaid.
    inboundNote(u"远方贸易"_s, {{purchase_test::kGoodsB, u"3"_s, u"1.1115"_s, u"100"_s}});
    inboundNote(u"远方贸易"_s, {{purchase_test::kGoodsB, u"1"_s, u"2.5"_s, u"100"_s}});
    salesSlip(u"李四"_s, {{u"食品-00002"_s, u"1"_s}, {u"食品-00003"_s, u"1"_s}});
    salesSlip(u"李四"_s, {{u"食品-00004"_s, u"1"_s}});
    const QStringList notes = rows(u"in_name"_s, {u"code"_s});
    const QStringList slips = rows(u"show_name"_s, {u"code"_s});
    ASSERT_EQ(money(u"in_all"_s, u"all_money"_s), (QStringList{u"3.3345"_s, u"2.5000"_s}));
    ASSERT_EQ(money(u"show_all"_s, u"wz_money"_s), (QStringList{u"0.1200"_s, u"0.1200"_s, u"0.1200"_s}));

    openForm<Tin_fkForm>();
    settle(u"远方贸易"_s, notes.value(0), u"3.33"_s);
    openForm<Tshow_skForm>();
    settle(u"李四"_s, slips.value(0), u"0.25"_s);

    for (int upgrades = 0; upgrades <= 2; ++upgrades) {
        SCOPED_TRACE(upgrades);
        if (upgrades > 0) upgrade();
        // The headers keep the totals the documents show, run after run.
        EXPECT_EQ(money(u"in_name"_s, u"all_money"_s), (QStringList{u"3.3300"_s, u"2.5000"_s}));
        EXPECT_EQ(money(u"show_name"_s, u"wz_money"_s), (QStringList{u"0.2500"_s, u"0.1200"_s}));
        // Only the unpaid documents are open, on the settlement forms and in the balances alike.
        EXPECT_EQ(listedOpen<Tin_fkForm>(u"远方贸易"_s), QStringList{notes.value(1) + u"|2.5"_s});
        EXPECT_EQ(listedOpen<Tshow_skForm>(u"李四"_s), QStringList{slips.value(1) + u"|0.12"_s});
        form.reset();
        Tun_skForm receivables;
        receivables.show();
        clickButton(&receivables, u"findBitBtn"_s);
        EXPECT_EQ(balances(u"un_sk"_s, u"xfdm"_s), QStringList{u"李四|0.3700|0.2500|0.1200"_s});
        Tun_fkForm payables;
        payables.show();
        clickButton(&payables, u"findBitBtn"_s);
        EXPECT_EQ(balances(u"un_fk"_s, u"gfdm"_s), QStringList{u"远方贸易|5.8300|3.3300|2.5000"_s});
    }
}

}  // namespace
