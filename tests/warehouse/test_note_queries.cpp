// The issue, material return and scrap queries: each kind's notes of a range whose end days hold notes,
// the three filters alone and together, the list printout with the boxes' texts, an empty result, and the
// ways in: the launchers and "查找单据" on each note form, under the query's own right.
#include "note_fixture.h"

#include "core/launchers.h"
#include "warehouse/tbad_cxform.h"
#include "warehouse/tbadform.h"
#include "warehouse/tout_cxform.h"
#include "warehouse/toutform.h"
#include "warehouse/tturn_cxform.h"
#include "warehouse/tturnform.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QTableView>
#include <functional>

using namespace note_test;

namespace {

// One entry describes everything in which the three queries differ, so the tests can loop over the
// kinds with one body. A new note query is covered by adding an entry, and its print class in the
// list printout test.
struct Kind {
    const char* name;
    QString headerTable;
    // Also the key to the kind's printout: the preview is named after it, as in out_cxprintForm,
    // and the list printout test picks the print class by it.
    QString resultTable;
    std::function<std::unique_ptr<frames::DocumentQueryForm>()> make;
    // Without the program's suffix, as it serves twice: followed by the suffix it is the window
    // title, and after the company name it is the heading of the list.
    QString caption;
    QStringList checkBoxes;  // warehouse, department, person
    QString numberTitle;
    QString filterLine;  // the list's line of the three boxes, as the fixture's boxes fill it
};

// The issue query stands first, and the filter test relies on that by taking entry 0 and adding a
// note to out_name. Its check boxes have their own wording, 领料部门 and 领料人, while the other two
// share theirs.
const Kind kKinds[] = {
    {"领料", u"out_name"_s, u"out_cx"_s, [] { return std::make_unique<Tout_cxForm>(); }, u"领料单据查询"_s,
     {u"仓库"_s, u"领料部门"_s, u"领料人"_s}, u"领料单号"_s, u"领料仓库: 总仓 领料部门： 采购部 经手人： 王强"_s},
    {"退料", u"turn_name"_s, u"turn_cx"_s, [] { return std::make_unique<Tturn_cxForm>(); }, u"退料单据查询"_s,
     {u"仓库"_s, u"部门"_s, u"经手人"_s}, u"单号"_s, u"仓库: 总仓 部门： 采购部 经手人： 王强"_s},
    {"报废", u"bad_name"_s, u"bad_cx"_s, [] { return std::make_unique<Tbad_cxForm>(); }, u"报废单据查询"_s,
     {u"仓库"_s, u"部门"_s, u"经手人"_s}, u"报废单号"_s, u"仓库: 总仓 部门： 采购部 经手人： 王强"_s},
};

// The fixture owns one query form at a time. openQuery has to come before filter, which works on
// that form without testing that it exists.
class NoteQueries : public NoteTest {
protected:
    void TearDown() override {
        // The form is destroyed before the base fixture takes down what the form was built on;
        // left to the member's destructor it would go after that.
        query.reset();
        NoteTest::TearDown();
    }
    // Notes on both end days of March 2024 and between them, and one just outside each end, in an order
    // other than their numbers'.
    void notes(const QString& table) {
        // The seven notes give each filter something to separate: one note in the second
        // warehouse, one of another department and person, and one of the same department but
        // another person. 29 February and 1 April lie one day outside the range.
        const char* const made[][5] = {
            {"2403310001", "2024-03-31", "总仓", "采购部", "王强"},
            {"2403010002", "2024-03-01", "二号仓", "采购部", "王强"},
            {"2403010001", "2024-03-01", "总仓", "采购部", "王强"},
            {"2402290001", "2024-02-29", "总仓", "采购部", "王强"},
            {"2403150001", "2024-03-15", "总仓", "仓储部", "李四"},
            {"2404010001", "2024-04-01", "总仓", "采购部", "王强"},
            {"2403200001", "2024-03-20", "总仓", "采购部", "赵六"},
        };
        // Only the table name is put into the text, since it cannot be bound. The Chinese values
        // are turned from UTF-8 explicitly before they are bound.
        for (const auto& n : made)
            sql(u"insert into %1(code, date1, store, department, name1) values(:c, :d, :s, :p, :n)"_s.arg(table),
                {{"c", n[0]}, {"d", n[1]}, {"s", QString::fromUtf8(n[2])}, {"p", QString::fromUtf8(n[3])},
                 {"n", QString::fromUtf8(n[4])}});
    }
    frames::DocumentQueryForm& openQuery(const Kind& kind) {
        // The old form is released before the new one is made; assigning alone would have both
        // alive for a moment. A reference returned by an earlier call is invalid from here on.
        query.reset();
        query = kind.make();
        query->show();
        // Times of day other than midnight on both pickers: the end days count all the same.
        query->DateTimePicker1->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(17, 45)));
        query->DateTimePicker2->setDateTime(QDateTime(QDate(2024, 3, 31), QTime(8, 10)));
        return *query;
    }
    // Tick and text are set together, so a call leaves nothing of the box's earlier state behind.
    // This allows a text without a tick, or a tick without a text, to be tried.
    void filter(const char* checkBox, const char* box, bool ticked, const QString& text) {
        query->checkBox(QLatin1String(checkBox))->setChecked(ticked);
        query->comboBox(QLatin1String(box))->setEditText(text);
    }
    // Reads the result table and not the grid, so it tells what the last search stored; it does
    // not search itself.
    QStringList found(const Kind& kind) { return rows(kind.resultTable, {"Code"}); }
    static QStringList columnTitlesOf(frames::DocumentQueryForm& q) {
        // The titles are read from the grid's model, in column order, so a missing, extra or
        // misplaced column shows up as a difference in the list.
        QStringList titles;
        for (int c = 0; c < q.DBGrid1->model()->columnCount(); ++c)
            titles << q.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        return titles;
    }

    std::unique_ptr<frames::DocumentQueryForm> query;
};

// Five of the seven notes lie in the range. They were inserted with 2403310001 first, so the
// expected order can come only from sorting by number, not from the order of entry.
TEST_F(NoteQueries, EachQueryListsItsKindsNotesOfTheRangeBothEndDaysIncludedInNumberOrder) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        notes(kind.headerTable);
        frames::DocumentQueryForm& q = openQuery(kind);
        EXPECT_EQ(q.windowTitle(), kind.caption + u"---Quorvel进销存"_s);
        QStringList boxes;
        for (const char* name : {"ckCheckBox", "departmentCheckBox", "name1CheckBox"})
            boxes << q.checkBox(QLatin1String(name))->text();
        EXPECT_EQ(boxes, kind.checkBoxes);
        // Only the title of the number column differs between the kinds. The other four are the
        // same even where the check boxes are worded differently.
        EXPECT_EQ(columnTitlesOf(q), (QStringList{kind.numberTitle, u"日期"_s, u"仓库"_s, u"部门"_s, u"经手人"_s}));
        clickButton(&q, "findBitBtn");
        EXPECT_EQ(rows(kind.resultTable, {"Code", "Date1", "Store", "department", "Name1"}),
                  (QStringList{u"2403010001|2024-03-01|总仓|采购部|王强"_s, u"2403010002|2024-03-01|二号仓|采购部|王强"_s,
                               u"2403150001|2024-03-15|总仓|仓储部|李四"_s, u"2403200001|2024-03-20|总仓|采购部|赵六"_s,
                               u"2403310001|2024-03-31|总仓|采购部|王强"_s}));
        // The grid is checked besides the table, as it must have been reloaded after the search to
        // show the five rows.
        EXPECT_EQ(q.DBGrid1->model()->rowCount(), 5);
        // A one-day range is that day's notes; a range that finds nothing says nothing.
        q.DateTimePicker2->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        clickButton(&q, "findBitBtn");
        EXPECT_EQ(found(kind), (QStringList{u"2403010001"_s, u"2403010002"_s}));
        // The start, 2 March, is now after the end, 1 March. Such a range is accepted and simply
        // yields no rows: no message is queued for the search, only for the print that follows.
        q.DateTimePicker1->setDateTime(QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
        clickButton(&q, "findBitBtn");
        EXPECT_TRUE(found(kind).isEmpty());
        dialogs.expectInform(u"没有数据，不能打印"_s);
        clickButton(&q, "printBitBtn");
    }
}

TEST_F(NoteQueries, AFilterCountsWhenTickedAndFilledAndTheyNarrowTogether) {
    const Kind& kind = kKinds[0];
    notes(kind.headerTable);
    // Adds a note that is in the second warehouse and of 仓储部 as well, so that these two filters
    // together have exactly one match.
    sql("insert into out_name(code, date1, store, department, name1) values('2403100001', '2024-03-10', '二号仓', '仓储部', '李四')");
    struct Case {
        const char* name;
        bool storeTicked;
        QString store;
        bool departmentTicked;
        QString department;
        bool personTicked;
        QString person;
        QStringList codes;
    };
    // Six codes: the five in the range and the added one, which takes its place by number between
    // 1 and 15 March.
    const QStringList all{u"2403010001"_s, u"2403010002"_s, u"2403100001"_s, u"2403150001"_s, u"2403200001"_s,
                          u"2403310001"_s};
    // The first two cases show that a tick without a text and a text without a tick both filter
    // nothing. The person case also has an unticked department filled in. In the last case each
    // value matches some note by itself but no note has all three, so filters joined by "or" would
    // be caught.
    const Case cases[] = {
        {"warehouse ticked but empty", true, {}, false, {}, false, {}, all},
        {"warehouse filled but not ticked", false, kSecondStore, false, {}, false, {}, all},
        {"warehouse", true, kSecondStore, false, {}, false, {}, {u"2403010002"_s, u"2403100001"_s}},
        {"department", false, {}, true, u"仓储部"_s, false, {}, {u"2403100001"_s, u"2403150001"_s}},
        {"person", false, {}, false, kDepartment, true, u"赵六"_s, {u"2403200001"_s}},
        {"person and warehouse", true, kStore, false, {}, true, kPerson, {u"2403010001"_s, u"2403310001"_s}},
        {"department and warehouse", true, kSecondStore, true, u"仓储部"_s, false, {}, {u"2403100001"_s}},
        {"all three", true, kStore, true, u"仓储部"_s, true, u"李四"_s, {u"2403150001"_s}},
        {"all three, none matching", true, kSecondStore, true, kDepartment, true, u"李四"_s, {}},
    };
    // One form serves all the cases, so each case sets all three filters; one left out would carry
    // over from the case before.
    openQuery(kind);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        filter("ckCheckBox", "storeBox", c.storeTicked, c.store);
        filter("departmentCheckBox", "departmentBox", c.departmentTicked, c.department);
        filter("name1CheckBox", "name1Box", c.personTicked, c.person);
        clickButton(query.get(), "findBitBtn");
        EXPECT_EQ(found(kind), c.codes);
    }
}

// The list shows the boxes' texts as they stand, ticked or not, under each kind's labels.
TEST_F(NoteQueries, TheListPrintoutShowsTheRangeTheBoxesAndTheRows) {
    sql("update userunit set userunit='测试公司'");
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        notes(kind.headerTable);
        frames::DocumentQueryForm& q = openQuery(kind);
        // Warehouse and department are filled but not ticked, so only the person narrows the list:
        // 王强 has three notes in the range. One of them is in 二号仓, although the list's heading line
        // prints 总仓 from the box.
        filter("ckCheckBox", "storeBox", false, kStore);
        filter("departmentCheckBox", "departmentBox", false, kDepartment);
        filter("name1CheckBox", "name1Box", true, kPerson);
        clickButton(&q, "findBitBtn");
        // An ASSERT, because the rows compared below depend on these three notes having been
        // found.
        ASSERT_EQ(found(kind).size(), 3);
        std::unique_ptr<NoteListPrintout> list;
        // The three printouts are separate classes that take the same labels, so they are held by
        // their common base and chosen by result table. The last branch takes whatever is neither
        // out_cx nor turn_cx.
        if (kind.resultTable == u"out_cx"_s) list = std::make_unique<Tout_cxprintForm>(NoteListPrintout::labelsOf(q));
        else if (kind.resultTable == u"turn_cx"_s) list = std::make_unique<Tturn_cxprintForm>(NoteListPrintout::labelsOf(q));
        else list = std::make_unique<Tbad_cxprintForm>(NoteListPrintout::labelsOf(q));
        ASSERT_TRUE(list->ok());
        EXPECT_EQ(list->printout().report().paper, report::Paper::a4Portrait());
        EXPECT_TRUE(hasLines(list->printout().text(),
                             {u"测试公司"_s + kind.caption, u"查询日期： 从 2024-03-01 到 2024-03-31"_s, kind.filterLine,
                              u"日期 单据号 仓库 部 门 经手人"_s, u"2024-03-01 2403010001 总仓 采购部 王强"_s,
                              u"2024-03-01 2403010002 二号仓 采购部 王强"_s, u"2024-03-31 2403310001 总仓 采购部 王强"_s,
                              u"打印日期： 2024-03-15"_s, u"页码 1"_s}));
        // The click on print is checked only for opening the right preview; the contents were
        // compared on the printout built above.
        dialogs.expectModal(kind.resultTable + u"printForm"_s);
        clickButton(&q, "printBitBtn");
    }
}

TEST_F(NoteQueries, TheLaunchersAndEachNoteFormsFindDocumentsOpenTheQueryUnderItsOwnRight) {
    // The forms are queued in the same order in which the keys below are run. The launcher keys
    // end in 1, as out_cx1, while the right for the same query is out_cx.
    for (const char* form : {"Tout_cxForm", "Tturn_cxForm", "Tbad_cxForm"}) dialogs.expectModal(QLatin1String(form));
    for (const char* key : {"out_cx1", "turn_cx1", "bad_cx1"})
        EXPECT_EQ(launchers::run(QLatin1String(key), nullptr), launchers::Outcome::Shown) << key;

    struct Entry {
        // The return type is written out because a lambda would otherwise return by value, and a
        // form cannot be copied. The capture of this is needed to call the fixture's openNote.
        std::function<frames::DocumentEntryForm&()> open;
        QString query;
        QString right;
    };
    const Entry entries[] = {
        {[this]() -> frames::DocumentEntryForm& { return openNote<Toutform>(); }, u"Tout_cxForm"_s, u"out_cx"_s},
        {[this]() -> frames::DocumentEntryForm& { return openNote<TturnForm>(); }, u"Tturn_cxForm"_s, u"turn_cx"_s},
        {[this]() -> frames::DocumentEntryForm& { return openNote<TbadForm>(); }, u"Tbad_cxForm"_s, u"bad_cx"_s},
    };
    // The super user is let through.
    for (const Entry& e : entries) {
        // No rights have been inserted by this test so far, so the super user gets in by who he is
        // and not by a row in empowers.
        dialogs.expectModal(e.query);
        clickButton(&e.open(), "seek_cxBitBtn");
    }
    // An operator with the notes' entry rights alone is refused each query, and let into the one he holds.
    for (const char* key : {"out", "turn", "bad"})
        sql("insert into empowers(name, menu2, empowers) values('张三', :k, '录入')", {{"k", QString::fromLatin1(key)}});
    sql("update userunit set username='张三'");
    grobalsForm->setOperator(u"张三"_s);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.right.toStdString());
        // The same form is used for the refusal and for the success, with the right added in
        // between, so the button has to read the rights at each click. The rights add up over the
        // loop: 张三 already holds out_cx when turn_cx is refused, which shows that one query's
        // right does not open another.
        frames::DocumentEntryForm& f = e.open();
        dialogs.expectInform(u"对不起,你无权使用"_s);
        clickButton(&f, "seek_cxBitBtn");
        sql("insert into empowers(name, menu2, empowers) values('张三', :k, '查询')", {{"k", e.right}});
        dialogs.expectModal(e.query);
        clickButton(&f, "seek_cxBitBtn");
    }
}

}  // namespace
