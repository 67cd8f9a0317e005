// The open payables and receivables against hand-computed balances: notes, returns and payments of every
// shape (settled, part paid, unpaid, netted to nothing, overpaid, return only), receipts of every sales
// type, the half-to-even totals, a failing stage, and the printout.
#include "support/app_fixture.h"
#include "support/controls.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/os/clock.h"
#include "settlements/open_balances.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStringDecoder>
#include <QTableView>
#include <memory>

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
        for (double amount : lines)
            sql(u"insert into %1_all(code, date1, all_money) values(:c, '2024-01-10', :m)"_s.arg(kind),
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

}  // namespace
