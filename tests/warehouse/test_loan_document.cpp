// The loan document: the kind chosen per document and the labels that follow it, each kind posted with its
// sign and reversed exactly, a number unique over both kinds, the day chosen kept through entry and save,
// the save checks in their order, and the two printouts.
#include "purchasing/purchase_fixture.h"

#include "core/launchers.h"
#include "warehouse/tloanform.h"
#include "warehouse/tloanprint.h"
#include "warehouse/warehouse_launchers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace purchase_test;
using State = frames::DocumentEntryForm::State;

namespace {

// The tests drive the form through its widgets' object names and read the outcome back from the
// database: loan_name holds the document headers, loan_all their lines, loan1 the lines being
// edited, and kc_name_all the stock. A message, question or preview is queued on dialogs before
// the click that raises it.
class LoanDocument : public DocumentFormTest<TloanForm> {
protected:
    // The base fixture goes first, then the warehouse launchers are registered, since the last
    // test looks them up by key.
    void SetUp() override {
        DocumentFormTest<TloanForm>::SetUp();
        registerWarehouseLaunchers();
    }
    void header(const QString& department, const QString& person, const QString& store) {
        ctl<QComboBox>("departmentBox")->setEditText(department);
        ctl<QComboBox>("name1Box")->setEditText(person);
        ctl<QComboBox>("storeBox")->setEditText(store);
    }
    // A line of goods A with `num`, the header filled.
    void fill(TloanForm& f, const QString& num) {
        // The header goes in before the goods are picked, so the line is added to a document whose
        // warehouse is already set. The ASSERT below leaves only this helper when typing fails;
        // the calling test carries on with its next step.
        header(u"采购部"_s, u"王强"_s, kStore);
        pickGoods(0, {kGoodsA});
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, num));
    }
    // Looks for a label with exactly this text anywhere below the form, so a caption is found
    // whichever label carries it. It compares the text alone and does not ask whether the label is
    // visible.
    bool labelShown(const QString& text) {
        const QList<QLabel*> labels = form->findChildren<QLabel*>();
        return std::ranges::any_of(labels, [&text](QLabel* l) { return l->text() == text; });
    }
    // A click, not setChecked: click() emits clicked as a user's press does, while setChecked
    // emits toggled alone, and a handler tied to clicked would not run.
    void choose(const char* radio) { ctl<QRadioButton>(QLatin1String(radio))->click(); }
    // Append is pressed before the number is set, and the answer to the question is queued before
    // the delete button is clicked. The kind is not chosen here: the form must already stand on
    // the kind that saved the number, or the delete is refused.
    void deleteNumber(TloanForm& f, const QString& number) {
        clickButton(&f, "appendBitBtn");
        f.setNumber(number);
        dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
        clickButton(&f, "deleteBitBtn1");
    }
    // Gives one string per goods and warehouse, such as "电子-00001|总仓|-3". Stock may go below zero,
    // as it does when goods are lent out of an empty warehouse.
    QStringList stock() { return rows("kc_name_all", {"code1", "store", "num"}); }
};

// The stock of goods A is followed through the whole test: lending 3 gives -3, borrowing 5 gives
// 2, deleting the borrowed document gives -3 again, and deleting the lent one gives 0. A wrong
// sign in either posting or either reversal would show at the next check.
TEST_F(LoanDocument, EachKindPostsWithItsSignANumberServesOneKindAndIsReversedByItsOwn) {
    TloanForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"借出/借入---Quorvel进销存"_s);
    EXPECT_TRUE(ctl<QRadioButton>("loan_outButton")->isChecked());
    EXPECT_TRUE(labelShown(u"借出日期"_s) && labelShown(u"借出单号"_s));
    EXPECT_EQ(columnTitles(), (QStringList{u"商品代码"_s, u"商品名称"_s, u"商品规格"_s, u"单位"_s, u"数量"_s,
                                           u"备注"_s, u"单号"_s}));
    // The number is the day as yyMMdd and a four-digit counter: 15 March 2024 gives 240315, and
    // the first document of the day 0001.
    EXPECT_EQ(text("codeedit"), u"2403150001"_s);
    dialogs.expectInform(u"没有借出/归还单"_s);
    clickButton(&f, "nextBitBtn");

    fill(f, u"3"_s);
    clickButton(&f, "okBitBtn");  // no question asked
    EXPECT_EQ(rows("loan_name", {"code", "type1", "store", "name1", "input_name", "department"}),
              QStringList{u"2403150001|借出|总仓|王强|超级用户|采购部"_s});
    EXPECT_EQ(rows("loan_all", {"code", "wz_code", "wz_num", "type1", "store"}),
              QStringList{u"2403150001|电子-00001|3|借出|总仓"_s});
    EXPECT_EQ(stock(), QStringList{u"电子-00001|总仓|-3"_s});
    // A save moves the form on to the next free number by itself, so the following document needs
    // no button first.
    EXPECT_EQ(text("codeedit"), u"2403150002"_s);

    // Borrowed in: the labels follow; the day's first borrowed number follows the lent-out one.
    choose("loan_inButton");
    EXPECT_TRUE(labelShown(u"借入日期"_s) && labelShown(u"借入单号"_s));
    EXPECT_EQ(text("codeedit"), u"2403150002"_s);
    EXPECT_EQ(f.state(), State::Entry);
    // One row with an empty goods code: the edit table holds a single blank line, not none, when a
    // document has just been started.
    EXPECT_EQ(rows("loan1", {"Wz_code"}), QStringList{QString()});
    fill(f, u"5"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("loan_name", {"code", "type1"}), (QStringList{u"2403150001|借出"_s, u"2403150002|借入"_s}));
    EXPECT_EQ(stock(), QStringList{u"电子-00001|总仓|2"_s});

    // The lent-out number looked up as borrowed in: a new, editable document of that number, none of its
    // lines; its own kind shows it saved.
    f.setNumber(u"2403150001"_s);
    clickButton(&f, "findBitBtn");
    EXPECT_EQ(f.state(), State::Entry);
    EXPECT_EQ(rows("loan1", {"Wz_code"}), QStringList{QString()});
    EXPECT_TRUE(enabled("okBitBtn"));
    choose("loan_outButton");
    // The number is set again after the kind is chosen, so the lookup does not depend on what the
    // switch of kind leaves in the box.
    f.setNumber(u"2403150001"_s);
    clickButton(&f, "findBitBtn");
    EXPECT_EQ(f.state(), State::Saved);
    // Columns count from 0 in the order of the titles checked above, so column 4 is 数量, the
    // quantity.
    EXPECT_EQ(cell(0, 4), u"3"_s);

    // A number of the other kind, looked up (an empty, editable document), is not deleted from here: told,
    // nothing changed, in either direction.
    for (const auto& [radio, number] : {std::pair{"loan_outButton", u"2403150002"_s}, std::pair{"loan_inButton", u"2403150001"_s}}) {
        SCOPED_TRACE(radio);
        choose(radio);
        // The helper is given the header and the line table, so that both can be compared for a
        // number the chosen kind does not own.
        expectOtherKindsNumberKept(f, number, u"loan_name"_s, u"loan_all"_s);
    }

    // Its own kind deletes it, its posting reversed by its own sign.
    deleteNumber(f, u"2403150002"_s);
    EXPECT_EQ(rows("loan_name", {"code"}), QStringList{u"2403150001"_s});
    EXPECT_EQ(stock(), QStringList{u"电子-00001|总仓|-3"_s});
    choose("loan_outButton");
    deleteNumber(f, u"2403150001"_s);
    // Counts cannot be negative, so a sum of 0 proves both tables empty: the lines went with their
    // header.
    EXPECT_EQ(scalar("select count(*) from loan_name").toInt() + scalar("select count(*) from loan_all").toInt(), 0);
    // The stock row stays with a quantity of 0; the reversal adjusts the row and does not remove
    // it.
    EXPECT_EQ(stock(), QStringList{u"电子-00001|总仓|0"_s});
}

// Numbers are unique over both kinds: a kind's first document of a day, and each one after, takes the number after
// the day's highest, whichever kind saved it.
TEST_F(LoanDocument, EachKindFollowsTheOtherKindsNumbersOfTheDay) {
    // Both directions are run, because a counter kept per kind could pass in one of them by
    // chance. The tables are emptied before the form is opened, as it takes its number on opening
    // and each pass has to begin at 0001. Stock is left as it is, since this test does not look at
    // it.
    for (const auto& [first, second] : {std::pair{"loan_outButton", "loan_inButton"}, std::pair{"loan_inButton", "loan_outButton"}}) {
        SCOPED_TRACE(first);
        sql("delete from loan_name");
        sql("delete from loan_all");
        TloanForm& f = open();
        choose(first);
        fill(f, u"1"_s);
        clickButton(&f, "okBitBtn");
        // The day holds only the first kind's document.
        choose(second);
        // The first kind has taken 0001. A counter that looked only at the second kind's own
        // documents would offer 0001 again.
        EXPECT_EQ(text("codeedit"), u"2403150002"_s);
        fill(f, u"1"_s);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(text("codeedit"), u"2403150003"_s);
        // Alternately on the same day.
        for (const char* kind : {first, second}) {
            choose(kind);
            // Append and add are pressed before filling, so these numbers are reached through the
            // buttons and not only through the form's own step after a save.
            clickButton(&f, "appendBitBtn");
            clickButton(&f, "addBitBtn");
            fill(f, u"1"_s);
            clickButton(&f, "okBitBtn");
        }
        EXPECT_EQ(dialogs.pending(), 0);
        // The type words are read from the radios' captions, so one expected list serves both
        // directions. In the first pass a is 借出 and b is 借入, in the second they change places.
        const QString a = ctl<QRadioButton>(QLatin1String(first))->text(), b = ctl<QRadioButton>(QLatin1String(second))->text();
        EXPECT_EQ(rows("loan_name", {"code", "type1"}), (QStringList{u"2403150001|"_s + a, u"2403150002|"_s + b,
                                                                     u"2403150003|"_s + a, u"2403150004|"_s + b}));
    }
}

TEST_F(LoanDocument, TheDayChosenStaysThroughKindEntryAndSave) {
    TloanForm& f = open();
    auto* picker = ctl<QDateEdit>("DateTimePicker1");
    // A day other than the test's today, 15 March, so that a picker falling back to today at any
    // step would be noticed.
    const QDate day(2024, 3, 10);
    picker->setDate(day);
    // Changing the day renumbers the document at once: 240310 replaces 240315, and the counter
    // starts at 0001 because that day has no documents.
    EXPECT_EQ(text("codeedit"), u"2403100001"_s);
    choose("loan_inButton");
    EXPECT_EQ(picker->date(), day);
    fill(f, u"2"_s);
    EXPECT_EQ(picker->date(), day);
    clickButton(&f, "okBitBtn");
    // date1 is the day chosen and input_date the day of entry, so a document entered late keeps
    // both. The number follows date1.
    EXPECT_EQ(rows("loan_name", {"code", "date1", "input_date", "type1"}),
              QStringList{u"2403100001|2024-03-10|2024-03-15|借入"_s});
    EXPECT_EQ(rows("loan_all", {"date1"}), QStringList{u"2024-03-10"_s});
    EXPECT_EQ(picker->date(), day);
    // The next document stays on the chosen day too, so several late documents can be entered
    // without setting the picker again.
    EXPECT_EQ(text("codeedit"), u"2403100002"_s);
    EXPECT_EQ(stock(), QStringList{u"电子-00001|总仓|2"_s});
}

// The header checks stop at the first thing missing, while the length and digit checks of the
// number still run after it. The eleven-character case shows this: warehouse, person and
// department are all empty, yet only the warehouse is told, followed by the length.
TEST_F(LoanDocument, TheSaveChecksInTheirOrder) {
    TloanForm& f = open();
    struct Case {
        const char* what;
        const char* radio;
        QString number, store, person, department;
        // False leaves the edit table empty for the case that must be refused for having no lines.
        bool lines;
        QStringList messages;
    };
    const QString a = u"采购部"_s, p = u"王强"_s;
    // More than 4 and fewer than 11 characters means 5 to 10. "2403x" has 5 and passes the length,
    // but its last four, "403x", are not all digits. "24031500001" has 11 and fails the length
    // alone.
    const QString badLength = u"单号长度必须大于4位,小于11位"_s, badDigits = u"单号最后4位必须为数字"_s;
    const Case cases[] = {
        {"lent out, no number", "loan_outButton", {}, kStore, p, a, true, {u"借出单号不能为空"_s, badLength, badDigits}},
        {"borrowed in, no number", "loan_inButton", {}, kStore, p, a, true, {u"借入单号不能为空"_s, badLength, badDigits}},
        {"eleven characters, no warehouse", "loan_outButton", u"24031500001"_s, {}, {}, {}, true,
         {u"存储仓库空，不能存盘"_s, badLength}},
        {"no person", "loan_outButton", u"2403x"_s, kStore, {}, {}, true, {u"经手人空，不能存盘"_s, badDigits}},
        {"no department", "loan_outButton", u"2403150001"_s, kStore, p, {}, true, {u"经手部门空，不能存盘"_s}},
        {"no lines", "loan_outButton", u"2403150001"_s, kStore, p, a, false, {u"没有数据，不能存盘"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose(c.radio);
        // The lines are written straight into the edit table and then reloaded by refreshLines, so
        // each case starts from exactly one line or none, whatever the case before left there.
        sql("delete from loan1");
        if (c.lines) sql("insert into loan1(Code, Wz_code, Wz_num) values('x', :g, 1)", {{"g", kGoodsA}});
        f.refreshLines();
        f.setNumber(c.number);
        // Empty values are set as well, which clears what the previous case typed.
        header(c.department, c.person, c.store);
        // The messages are queued in the order they must appear, so a check moved ahead of another
        // fails the case.
        for (const QString& m : c.messages) dialogs.expectInform(m);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(scalar("select count(*) from loan_name").toInt(), 0);
    }
    // Ten characters are accepted; a number a saved one contains is refused, whichever kind saved it.
    sql("insert into loan1(Code, Wz_code, Wz_num) values('x', :g, 1)", {{"g", kGoodsA}});
    f.refreshLines();
    f.setNumber(u"2403150001"_s);
    header(a, p, kStore);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows("loan_name", {"code", "type1"}), QStringList{u"2403150001|借出"_s});
    choose("loan_inButton");
    sql("insert into loan1(Code, Wz_code, Wz_num) values('x', :g, 1)", {{"g", kGoodsA}});
    f.refreshLines();
    // "50001" is the tail of the saved 2403150001. It passes the length and digit checks, so the
    // refusal comes from one number being contained in another, although the two are not equal and
    // the kinds differ.
    f.setNumber(u"50001"_s);
    header(a, p, kStore);
    dialogs.expectInform(u"此单号已经存在，不能存盘"_s);
    clickButton(&f, "okBitBtn");
    EXPECT_EQ(scalar("select count(*) from loan_name").toInt(), 1);
}

TEST_F(LoanDocument, EachKindPrintsItsOwnLayoutAndPrintingSavesOnlyASoundDocument) {
    TloanForm& f = open();
    fill(f, u"3"_s);
    // Printing goes through the save checks first. With the warehouse empty the user gets the same
    // message as on saving, no preview is queued, and no document is stored.
    ctl<QComboBox>("storeBox")->setEditText(QString());
    dialogs.expectInform(u"存储仓库空，不能存盘"_s);
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(scalar("select count(*) from loan_name").toInt(), 0);

    sql("update userunit set userunit='测试公司'");
    ctl<QComboBox>("storeBox")->setEditText(kStore);
    ctl<QLineEdit>("ExplainEdit")->setText(u"展会用"_s);
    dialogs.expectModal(u"loan_outprintForm"_s, [](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), u"仓库借出单"_s); });
    clickButton(&f, "printBitBtn");
    // One click has saved the document and shown the preview, and the form stays on the saved
    // document instead of moving on to the next number as after a plain save.
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(rows("loan_name", {"code", "type1", "explain"}), QStringList{u"2403150001|借出|展会用"_s});
    EXPECT_EQ(stock(), QStringList{u"电子-00001|总仓|-3"_s});
    // The printout is built a second time from the form, which still shows the saved document, so
    // that its text can be compared line by line. The queued preview was checked for its title
    // only.
    Tloan_outprintForm out(warehouse_moves::movePrintValues(f));
    EXPECT_TRUE(hasLines(out.printout().text(),
                         {u"测试公司仓库借出单"_s, u"借出单号： 2403150001 借出日期： 2024-03-15 仓库: 总仓"_s,
                          u"商品代码 商品名称 商品规格 单位 数量 备 注"_s, u"电子-00001 电阻 1K 只 3"_s,
                          u"仓管： 经手人： 王强"_s, u"数量合计： 3 说明： 展会用"_s, u"页码 1"_s}));

    choose("loan_inButton");
    // Printing left the form on a saved document, so append and add are needed to start another
    // one.
    clickButton(&f, "appendBitBtn");
    clickButton(&f, "addBitBtn");
    fill(f, u"4"_s);
    ctl<QLineEdit>("ExplainEdit")->setText(u"归还"_s);
    dialogs.expectModal(u"loan_inprintForm"_s, [](QDialog& preview) { EXPECT_EQ(preview.windowTitle(), u"仓库借入单"_s); });
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(stock(), QStringList{u"电子-00001|总仓|1"_s});
    Tloan_inprintForm in(warehouse_moves::movePrintValues(f));
    // The borrowed layout has its own wording: the paper says 归还单号 and 归还日期 where the form's
    // labels say 借入, and it adds the person who made out the document. The lent-out layout cannot
    // stand in for it.
    EXPECT_TRUE(hasLines(in.printout().text(),
                         {u"测试公司仓库借入单"_s, u"归还单号： 2403150002 归还日期： 2024-03-15 储存仓库: 总仓"_s,
                          u"电子-00001 电阻 1K 只 4"_s, u"开单人： 超级用户 仓管： 经手人： 王强"_s,
                          u"数量合计： 4 备注： 归还"_s}));
}

TEST_F(LoanDocument, TheLaunchersOpenTheDocumentAndItsQuery) {
    // The forms are registered under loan and loan_cx, while the launcher run below has the key
    // loan1. The modal form is queued before that call, because run shows it before returning.
    for (const char* key : {"loan", "loan_cx"}) EXPECT_TRUE(launchers::hasForm(QLatin1String(key))) << key;
    dialogs.expectModal(u"TloanForm"_s, [](QDialog& d) { EXPECT_EQ(d.windowTitle(), u"借出/借入---Quorvel进销存"_s); });
    EXPECT_EQ(launchers::run(u"loan1"_s, nullptr), launchers::Outcome::Shown);
}

}  // namespace
