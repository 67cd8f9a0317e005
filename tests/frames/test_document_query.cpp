// The document query frame on two small kinds of its own whose filters are only descriptors: a transfer
// query with two warehouse filters and a person filter without a check box, and a loan query whose kind
// radio binds its caption as a type word through a hook.
#include "frames/document_query.h"
#include "platform/os/clock.h"
#include "support/app_fixture.h"
#include "support/controls.h"
#include "support/pick_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QRadioButton>
#include <QApplication>
#include <QFocusEvent>

using namespace Qt::StringLiterals;
using frames::QueryColumn;
using frames::QueryDescriptor;
using frames::QueryFilter;

namespace {

// The person filter is given an empty check box name and a second caption and box for the
// department, so it takes part by its text alone. The two warehouse filters each name a check box
// and match a different header column, out_store and in_store.
QueryDescriptor transferQuery() {
    QueryDescriptor d;
    d.objectName = u"chg_cxForm"_s;
    d.caption = u"转仓查询"_s;
    d.kind = &documentKind(DocumentKindId::Chg);
    d.resultTable = u"chg_cx"_s;
    d.filters = {
        {QueryFilter::Control::Warehouse, u"outCheckBox"_s, u"转出仓库"_s, u"out_storeBox"_s, u"out_store"_s},
        {QueryFilter::Control::Warehouse, u"inCheckBox"_s, u"转入仓库"_s, u"in_storeBox"_s, u"in_store"_s},
        {QueryFilter::Control::Person, {}, u"部门"_s, u"name1Box"_s, u"name1"_s, QueryFilter::Binding::Equals,
         u"经手人"_s, u"departmentBox"_s},
    };
    // The first entry is the column's name in the result table, under which the tests read it
    // back, and the last is the header column it is filled from: Out_store in chg_cx comes from
    // out_store.
    d.columns = {{u"Code"_s, u"单号"_s, QueryColumn::Source::Header, u"code"_s},
                 {u"Out_store"_s, u"转出"_s, QueryColumn::Source::Header, u"out_store"_s},
                 {u"In_store"_s, u"转入"_s, QueryColumn::Source::Header, u"in_store"_s},
                 {u"Name1"_s, u"经手人"_s, QueryColumn::Source::Header, u"name1"_s}};
    return d;
}

QueryDescriptor loanQuery() {
    QueryDescriptor d;
    d.objectName = u"loan_cxForm"_s;
    d.caption = u"借出借入查询"_s;
    d.kind = &documentKind(DocumentKindId::LoanOut);
    d.resultTable = u"loan_cx"_s;
    // This filter has neither a check box nor an edit box; its radios alone hold the value.
    QueryFilter kind{QueryFilter::Control::Choice, {}, u"类别"_s, {}, u"type1"_s};
    // Captions and control names pair by position, so loan_outButton shows "借出单" and loan_inButton
    // "借入单". Both lists must keep the same order and length.
    kind.choices = {u"借出单"_s, u"借入单"_s};
    kind.choiceControls = {u"loan_outButton"_s, u"loan_inButton"_s};
    // The stored type1 holds the word without its last character, so binding the caption as shown
    // would match no row.
    kind.boundAs = [](const QString& shown) { return QVariant(shown.chopped(1)); };  // "借出单" -> "借出"
    d.filters = {kind};
    d.columns = {{u"Code"_s, u"单号"_s, QueryColumn::Source::Header, u"code"_s},
                 {u"Type1"_s, u"类别"_s, QueryColumn::Source::Header, u"type1"_s}};
    return d;
}

// Fixture with a fixed day and a few stored headers, whose codes tell at a glance which rows a
// query let through.
class QueryFrame : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The forms are opened on 2024-03-15. T4, dated the day before, is listed by no case even
        // where its warehouses and person match, which shows that the date range also applies.
        os::Clock::setForTest(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        sql("insert into chg_name(code, date1, out_store, in_store, name1) values "
            "('T1', '2024-03-15', '总仓', '二号仓', '李明'), ('T2', '2024-03-15', '二号仓', '总仓', '李明'), "
            "('T3', '2024-03-15', '总仓', '二号仓', '王五'), ('T4', '2024-03-14', '总仓', '二号仓', '李明')");
        sql("insert into loan_name(code, date1, type1) values "
            "('L1', '2024-03-15', '借出'), ('L2', '2024-03-15', '借入'), ('L3', '2024-03-15', '借出')");
    }
    void TearDown() override {
        // The test time is set through a static call and would outlast this fixture, so it is put
        // back before the next test.
        os::Clock::reset();
        AppFixture::TearDown();
    }
    // Presses the find button, then reads the codes from the kind's result table rather than from
    // the grid. Each call runs the query again with whatever the controls hold at that moment.
    QStringList listed(frames::DocumentQueryForm& form) {
        form.findBitBtnClick();
        return rows(form.descriptor().resultTable, {u"Code"_s});
    }
};

TEST_F(QueryFrame, TwoWarehouseFiltersAndAPersonFilterWithoutACheckBox) {
    frames::DocumentQueryForm form(transferQuery());
    form.FormActivate();
    EXPECT_EQ(form.checkBox(u"departmentCheckBox"_s), nullptr);
    struct Case {
        const char* what;
        bool outTicked;
        const char* out;
        bool inTicked;
        const char* in;
        const char* person;
        QStringList codes;
    };
    // T1 and T3 go from 总仓 to 二号仓, T2 the other way. Ticking out 总仓 and in 二号仓 thus gives T1 and
    // T3, while out 总仓 with the person 李明 leaves only T1, as T3 is by 王五. In the first case both
    // boxes hold text but are unticked, so nothing is filtered.
    const Case cases[] = {
        {"nothing ticked", false, "总仓", false, "总仓", "", {u"T1"_s, u"T2"_s, u"T3"_s}},
        {"out of the main store", true, "总仓", false, "总仓", "", {u"T1"_s, u"T3"_s}},
        {"into the main store", false, "总仓", true, "总仓", "", {u"T2"_s}},
        {"both, crossing", true, "总仓", true, "二号仓", "", {u"T1"_s, u"T3"_s}},
        {"a person counts without a box", true, "总仓", false, "", "李明", {u"T1"_s}},
        {"a ticked empty box counts for nothing", true, "", false, "", "", {u"T1"_s, u"T2"_s, u"T3"_s}},
    };
    // One form serves every case, so each pass sets all five controls; a value left from the case
    // before would narrow the next result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.checkBox(u"outCheckBox"_s)->setChecked(c.outTicked);
        form.comboBox(u"out_storeBox"_s)->setEditText(QString::fromUtf8(c.out));
        form.checkBox(u"inCheckBox"_s)->setChecked(c.inTicked);
        form.comboBox(u"in_storeBox"_s)->setEditText(QString::fromUtf8(c.in));
        form.comboBox(u"name1Box"_s)->setEditText(QString::fromUtf8(c.person));
        EXPECT_EQ(listed(form), c.codes);
    }
    // The last case filters nothing, so the first row is T1 and both warehouse columns can be
    // checked against its header.
    EXPECT_EQ(rows(u"chg_cx"_s, {u"Out_store"_s, u"In_store"_s}).first(), u"总仓|二号仓"_s);
}

// A filter over a pick list: its box lists the list's values on entering it, and counts when ticked.
TEST_F(QueryFrame, APickListFilterListsItsValuesAndCountsWhenTicked) {
    // The pick list reads its values from the name table, not from the documents, so the people
    // must be stored there as well.
    sql("insert into name(name) values('李明'), ('王五')");
    QueryDescriptor d = transferQuery();
    QueryFilter person{QueryFilter::Control::ListPick, u"personCheckBox"_s, u"经手人"_s, u"personBox"_s, u"name1"_s};
    person.list = {u"name"_s, u"name"_s};
    d.filters = {person};
    frames::DocumentQueryForm form(std::move(d));
    form.show();
    QComboBox* box = form.comboBox(u"personBox"_s);
    // The focus event is sent straight to the box, so the filling on entry is tested without
    // depending on the window system giving the window focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    EXPECT_GE(box->findText(u"王五"_s), 0);
    box->setEditText(u"王五"_s);
    // The typed name is ignored while the box is unticked; once ticked, the same text leaves only
    // T3.
    EXPECT_EQ(listed(form), (QStringList{u"T1"_s, u"T2"_s, u"T3"_s}));
    form.checkBox(u"personCheckBox"_s)->setChecked(true);
    EXPECT_EQ(listed(form), QStringList{u"T3"_s});
}

// A picked value, typed-over or deleted text and a value added meanwhile: the list always offers every
// value of its source; where the kind narrows by the box's text, the values containing it.
TEST_F(QueryFrame, PickBoxesListTheirSourceOnEnteringAndWhenTheListOpens) {
    sql("insert into ck(storename) values('总仓'), ('二号仓'), ('三号仓')");
    sql("insert into department(department) values('销售部'), ('仓储部')");
    sql("insert into name(name, department) values('李明', '销售部'), ('王五', '销售部'), ('赵六', '仓储部')");
    const QStringList stores{u"总仓"_s, u"二号仓"_s, u"三号仓"_s};
    // Both passes use the same database, and only the narrowing differs. Where a pass changes the
    // tables it must undo this before the next one.
    for (const bool narrows : {false, true}) {
        SCOPED_TRACE(narrows ? "narrowed by the text" : "every value");
        QueryDescriptor d = transferQuery();
        if (narrows) d.filters = frames::narrowingByText(std::move(d.filters));
        frames::DocumentQueryForm form(std::move(d));
        form.show();
        QComboBox* store = form.comboBox(u"out_storeBox"_s);
        // The box is still empty here, so the narrowing form also offers all three. This call also
        // fills the list that the index below picks from.
        EXPECT_EQ(pickListOnEntering(store), stores);
        store->setCurrentIndex(1);  // picked
        ASSERT_EQ(store->currentText(), u"二号仓"_s);
        EXPECT_EQ(pickListOnEntering(store), narrows ? QStringList{u"二号仓"_s} : stores);
        EXPECT_EQ(pickListOpenedByMouse(store), narrows ? QStringList{u"二号仓"_s} : stores);
        EXPECT_EQ(store->currentText(), u"二号仓"_s);  // the text stays
        store->setEditText(QString());  // deleted
        EXPECT_EQ(pickListOpenedByMouse(store), stores);
        sql("insert into ck(storename) values('四号仓')");  // added while the box is open
        // The text is still empty, so both forms show the new store, which proves that opening the
        // list reads the source again without leaving the box.
        EXPECT_EQ(pickListOpenedByKeyboard(store), stores + QStringList{u"四号仓"_s});
        // Without this the second pass would find four stores where it expects three.
        sql("delete from ck where storename='四号仓'");
        // Only 总仓 contains "总", so the narrowing form offers one value; the other form ignores the
        // text.
        store->setEditText(u"总"_s);
        EXPECT_EQ(pickListOpenedByKeyboard(store), narrows ? QStringList{u"总仓"_s} : stores);
        EXPECT_EQ(store->currentText(), u"总"_s);

        QComboBox* department = form.comboBox(u"departmentBox"_s);
        QComboBox* person = form.comboBox(u"name1Box"_s);
        EXPECT_EQ(pickListOnEntering(department), (QStringList{u"销售部"_s, u"仓储部"_s}));
        department->setCurrentIndex(0);
        // The person list follows the chosen department: 销售部 has 李明 and 王五, and 赵六 of 仓储部 is left
        // out.
        EXPECT_EQ(pickListOnEntering(person), (QStringList{u"李明"_s, u"王五"_s}));
        person->setCurrentIndex(1);
        EXPECT_EQ(pickListOpenedByMouse(person), (narrows ? QStringList{u"王五"_s} : QStringList{u"李明"_s, u"王五"_s}));
        department->setCurrentIndex(1);  // another department: its staff when the list opens
        // The old name is cleared first, since a narrowing box still holding 王五 would filter out
        // 赵六.
        person->setEditText(QString());
        EXPECT_EQ(pickListOpenedByKeyboard(person), QStringList{u"赵六"_s});
    }
}

TEST_F(QueryFrame, TheKindRadioBindsItsTypeWord) {
    frames::DocumentQueryForm form(loanQuery());
    form.FormActivate();
    // The first choice is checked from the start, so the first search already narrows to "借出" and
    // gives L1 and L3 without a click.
    EXPECT_TRUE(findControl<QRadioButton>(&form, u"loan_outButton"_s)->isChecked());
    EXPECT_EQ(listed(form), (QStringList{u"L1"_s, u"L3"_s}));
    findControl<QRadioButton>(&form, u"loan_inButton"_s)->click();
    EXPECT_EQ(listed(form), QStringList{u"L2"_s});
    // The result shows the stored word "借入", not the radio's caption "借入单".
    EXPECT_EQ(rows(u"loan_cx"_s, {u"Type1"_s}), QStringList{u"借入"_s});
}

}  // namespace
