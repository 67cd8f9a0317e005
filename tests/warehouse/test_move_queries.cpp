// The transfer, loan and stock-taking queries: their filters (the kind radios giving the type words, the
// person box filtering without a check box in the loan family), both end days counted, the list printouts
// with the boxes as they stand, and "查找单据" opening a query only under the right on its key.
#include "purchasing/purchase_fixture.h"

#include "core/launchers.h"
#include "warehouse/tchg_cx.h"
#include "warehouse/tchgform.h"
#include "warehouse/tcheck_cx.h"
#include "warehouse/tloan_cx.h"
#include "warehouse/warehouse_launchers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace purchase_test;

namespace {

// Each test builds its query form itself on the documents seeded here, calls the form's find
// handler through listed, and compares the codes left in the form's result table. The seeded dates
// lie on and just outside the range that march sets, so a wrong bound changes the list.
class MoveQueries : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The clock is fixed because the printouts carry the day of printing, which the tests
        // compare as 2024-03-15.
        os::Clock::setForTest(QDateTime(kToday, QTime(9, 30)));
        sql("insert into userunit(userunit, username, superuser) values('测试公司', :u, :u)", {{"u", kSuperUserName}});
        sql("insert into department(department) values('仓储部')");
        sql("insert into name(name, department) values('李明', '仓储部'), ('王五', '仓储部')");
        grobalsForm->setOperator(kSuperUserName);
        registerWarehouseLaunchers();
        // T1 lies on the first day of the range, T2 and T3 on the last, and T4 one day before it.
        // T2 goes the opposite way between the two warehouses, which tells the "out" filter from
        // the "in" filter.
        sql("insert into chg_name(code, date1, out_store, in_store, department, name1) values "
            "('T1', '2024-03-01', '总仓', '二号仓', '仓储部', '李明'), ('T2', '2024-03-15', '二号仓', '总仓', '仓储部', '李明'), "
            "('T3', '2024-03-15', '总仓', '二号仓', '仓储部', '王五'), ('T4', '2024-02-29', '总仓', '二号仓', '仓储部', '李明')");
        for (const char* table : {"loan_name", "check_name"}) {
            // Both tables get the same four documents and differ only in the type words, so one
            // test body can expect the same codes from both queries. D4 lies one day after the
            // range.
            const bool loan = QLatin1String(table) == "loan_name"_L1;
            // The table name is put in with arg because SQL parameters can stand for values only;
            // the type words are bound.
            sql(u"insert into %1(code, date1, store, department, name1, type1) values "
                u"('D1', '2024-03-01', '总仓', '仓储部', '李明', :a), ('D2', '2024-03-15', '总仓', '仓储部', '王五', :b), "
                u"('D3', '2024-03-15', '二号仓', '仓储部', '李明', :b), ('D4', '2024-03-16', '总仓', '仓储部', '李明', :a)"_s
                    .arg(QLatin1String(table)),
                {{"a", loan ? u"借出"_s : u"盘赢"_s}, {"b", loan ? u"借入"_s : u"盘亏"_s}});
        }
    }
    void TearDown() override {
        // The test clock is set through a static call and would outlive this fixture, so it is put
        // back before the base tears down.
        os::Clock::reset();
        AppFixture::TearDown();
    }
    // 1 to 15 March, the pickers at times of day that a bare comparison would get wrong.
    static void march(frames::DocumentQueryForm& form) {
        // At 23:59 the start is later than midnight of its own day, so comparing a document's date
        // with the full date and time would drop those of 1 March.
        form.DateTimePicker1->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(23, 59)));
        form.DateTimePicker2->setDateTime(QDateTime(QDate(2024, 3, 15), QTime(0, 1)));
    }
    static void tick(frames::DocumentQueryForm& form, const QString& box, bool on) { form.checkBox(box)->setChecked(on); }
    static void set(frames::DocumentQueryForm& form, const QString& box, const QString& text) {
        form.comboBox(box)->setEditText(text);
    }
    // The result table's name comes from the form's descriptor, so this one helper serves the
    // transfer, loan and stock-taking forms. Each call runs a new search, so the list reflects the
    // boxes as they are at that moment.
    QStringList listed(frames::DocumentQueryForm& form) {
        form.findBitBtnClick();
        return rows(form.descriptor().resultTable, {u"Code"_s});
    }
};

TEST_F(MoveQueries, TheTransferQueryFiltersByEitherWarehouseAndThePersonWhenTicked) {
    Tchg_cxForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), u"转仓单据查询---Quorvel进销存"_s);
    march(form);
    EXPECT_EQ(listed(form), (QStringList{u"T1"_s, u"T2"_s, u"T3"_s}));  // both end days, whatever the time
    EXPECT_EQ(rows(u"chg_cx"_s, {u"Date1"_s, u"Out_store"_s, u"In_store"_s, u"Department"_s, u"Name1"_s}).first(),
              u"2024-03-01|总仓|二号仓|仓储部|李明"_s);

    set(form, u"name1Box"_s, u"李明"_s);
    // In this form the person is tied to the "部门" check box. The name typed above changes nothing
    // until that box is ticked.
    EXPECT_EQ(listed(form).size(), 3);  // "部门" not ticked
    tick(form, u"departmentCheckBox"_s, true);
    tick(form, u"out_ckCheckBox"_s, true);
    set(form, u"out_ckBox"_s, u"总仓"_s);
    // Of the documents of 李明, T1 and T2, only T1 leaves from 总仓.
    EXPECT_EQ(listed(form), QStringList{u"T1"_s});
    tick(form, u"departmentCheckBox"_s, false);
    tick(form, u"in_ckCheckBox"_s, true);
    set(form, u"in_ckBox"_s, QString());  // ticked and empty: no filter
    // With "部门" unticked the person no longer counts and T3 of 王五 comes back. T2 stays out because
    // it leaves from 二号仓.
    EXPECT_EQ(listed(form), (QStringList{u"T1"_s, u"T3"_s}));
    set(form, u"in_ckBox"_s, u"总仓"_s);
    // Both warehouse filters apply together, and no document goes from 总仓 to 总仓.
    EXPECT_EQ(listed(form), QStringList{});

    // The list shows the boxes as they stand.
    tick(form, u"out_ckCheckBox"_s, false);
    set(form, u"departmentBox"_s, u"仓储部"_s);
    EXPECT_EQ(listed(form), QStringList{u"T2"_s});
    // The outgoing warehouse is unticked by now and "部门" too, yet the list still prints 总仓 and 李明:
    // the labels copy the box texts, not the filters in force. The single row, T2, follows the
    // filters.
    Tchg_cxprintForm list(Tchg_cxprintForm::labelsOf(form));
    EXPECT_TRUE(hasLines(list.printout().text(),
                         {u"测试公司转仓仓单据查询列表"_s,
                          u"查询日期： 从 2024-03-01 到 2024-03-15"_s,
                          u"转出仓库: 总仓 转入仓库: 总仓 部门： 仓储部 经手人： 李明"_s,
                          u"日期 单据号 转出仓库 转入仓库 部 门 经手人"_s, u"2024-03-15 T2 二号仓 总仓 仓储部 李明"_s,
                          u"打印日期： 2024-03-15"_s, u"页码 1"_s}));
}

TEST_F(MoveQueries, TheLoanAndStockTakingQueriesFilterByKindWarehouseAndThePersonChosen) {
    struct Case {
        const char* what;
        // A factory, not a form, so that each case builds its own form inside the loop and it is
        // gone before the next case starts.
        std::function<std::unique_ptr<frames::DocumentQueryForm>()> make;
        QString secondRadio, secondWord, listTitle;
    };
    const Case cases[] = {
        {"loan", [] { return std::make_unique<Tloan_cxForm>(); }, u"loan_inRadioButton"_s, u"借入"_s,
         u"测试公司借出/归还单据列表"_s},
        {"stock-taking", [] { return std::make_unique<Tcheck_cxForm>(); }, u"check_lossRadioButton"_s, u"盘亏"_s,
         u"测试公司盘点单据查询列表"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<frames::DocumentQueryForm> form = c.make();
        form->show();
        march(*form);
        const QString table = form->descriptor().resultTable;
        EXPECT_EQ(listed(*form), (QStringList{u"D1"_s, u"D2"_s, u"D3"_s}));
        // The kind counts only with "方式" ticked; the second radio ("归还" for a loan) gives its word.
        findControl<QRadioButton>(form.get(), c.secondRadio)->click();
        EXPECT_EQ(listed(*form).size(), 3);
        tick(*form, u"typeCheckBox"_s, true);
        // D2 and D3 carry the second type word; D1 has the first.
        EXPECT_EQ(listed(*form), (QStringList{u"D2"_s, u"D3"_s}));
        EXPECT_EQ(rows(table, {u"Type1"_s}), (QStringList{c.secondWord, c.secondWord}));
        // The person chosen filters with no box ticked; cleared, it filters no more.
        set(*form, u"name1Box"_s, u"李明"_s);
        // D3 is the only one of the two that belongs to 李明. It lies in 二号仓, so adding the
        // warehouse 总仓 below leaves nothing, and clearing the person then brings back D2.
        EXPECT_EQ(listed(*form), QStringList{u"D3"_s});
        tick(*form, u"ckCheckBox"_s, true);
        set(*form, u"storeBox"_s, u"总仓"_s);
        EXPECT_EQ(listed(*form), QStringList{});
        set(*form, u"name1Box"_s, QString());
        EXPECT_EQ(listed(*form), QStringList{u"D2"_s});

        // The kind word is printed only when "方式" is ticked; the boxes as they stand.
        set(*form, u"departmentBox"_s, u"仓储部"_s);
        // The labels are taken twice, before and after unticking, because they are a snapshot and
        // do not follow the form.
        KindListPrintout::Labels labels = KindListPrintout::labelsOf(*form);
        EXPECT_EQ(labels.kind, c.secondWord);
        tick(*form, u"typeCheckBox"_s, false);
        tick(*form, u"ckCheckBox"_s, false);
        labels = KindListPrintout::labelsOf(*form);
        EXPECT_TRUE(labels.kind.isEmpty());
        // The preview's name is the query's own name with its last four characters replaced by
        // printForm.
        dialogs.expectModal(form->descriptor().objectName.chopped(4) + u"printForm"_s, [&](QDialog&) {});
        form->printBitBtnClick();
        // The first branch is converted to the base pointer by hand: two unique_ptr of different
        // derived types have no common type, and the conditional would not compile.
        const std::unique_ptr<frames::PrintForm> list =
            c.secondWord == u"借入"_s ? std::unique_ptr<frames::PrintForm>(std::make_unique<Tloan_cxprintForm>(labels))
                                      : std::make_unique<Tcheck_cxprintForm>(labels);
        // The kind is blank in the filter line because "方式" is unticked, while the row for D2
        // still prints its own type word from the result table.
        EXPECT_TRUE(hasLines(list->printout().text(),
                             {c.listTitle, u"查询日期： 从 2024-03-01 到 2024-03-15"_s, u"仓库: 总仓 部门： 仓储部 经手人： 方式："_s,
                              u"日期 单据号 仓库 部 门 经手人 方式"_s, u"2024-03-15 D2 总仓 仓储部 王五 "_s + c.secondWord,
                              u"打印日期： 2024-03-15"_s}));

        sql(u"delete from %1"_s.arg(table));
        form->findBitBtnClick();
        tick(*form, u"typeCheckBox"_s, true);
        set(*form, u"name1Box"_s, u"无此人"_s);
        // A person without documents leaves the result empty, and printing then only informs; no
        // preview is queued for it.
        form->findBitBtnClick();
        dialogs.expectInform(u"没有数据，不能打印"_s);
        form->printBitBtnClick();
    }
}

// 张三 may enter transfers (chg) but at first has no right to query them (chg_cx), so the first
// click is refused. The right is then added while the same form stays open and the second click
// succeeds: the right is looked up at each click, not once when the form opens.
TEST_F(MoveQueries, FindingDocumentsOpensTheQueryOnlyUnderItsRight) {
    sql("insert into name(name, department, empowers) values('张三', '仓储部', '是')");
    sql("insert into empowers(name, menu2, empowers) values('张三', 'chg', '录入')");
    grobalsForm->setOperator(u"张三"_s);
    // The user name stored in userunit is changed along with the operator, so that both name the
    // ordinary user and neither the super user.
    sql("update userunit set username='张三'");
    ASSERT_TRUE(os::writeSideFile(QLatin1String(os::kImeFile), {QString()}).ok);
    Tchgform entry;
    entry.show();
    dialogs.expectInform(u"对不起,你无权使用"_s);
    clickButton(&entry, "seek_cxBitBtn");
    sql("insert into empowers(name, menu2, empowers) values('张三', 'chg_cx', '查询')");
    dialogs.expectModal(u"Tchg_cxForm"_s, [](QDialog& d) { EXPECT_EQ(d.windowTitle(), u"转仓单据查询---Quorvel进销存"_s); });
    clickButton(&entry, "seek_cxBitBtn");
}

}  // namespace
