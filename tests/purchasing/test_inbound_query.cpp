// The inbound-note query as the operator meets it: the range of whole days, the supplier, warehouse and
// buyer filters, the supplier pick, the pick lists, and the printed list with its total.
#include "support/app_fixture.h"
#include "support/controls.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "purchasing/cin_cx.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStringDecoder>
#include <QTableView>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// An unreadable file gives an empty string, so a missing export shows up as failed line checks in
// the caller and not as an error here.
QString readGbk(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringDecoder gbk("GBK");
    return gbk.decode(file.readAll());
}

// The text's lines with runs of blanks made one, so a check does not depend on column padding.
QStringList simplifiedLines(const QString& text) {
    QStringList lines;
    // Only CR LF ends a line. simplified() also trims both ends and closes the gap an empty column
    // leaves, so a note without a supplier name reads `2401060001 50 2024-01-06 ...`. It counts a
    // form feed as a blank too, so text of several pages has to be split into pages first.
    for (const QString& line : text.split(u"\r\n"_s)) lines << line.simplified();
    return lines;
}

// What the filters of one query are set to.
struct Filters {
    // The tests fill this struct by position, as in `{at(5), at(7), false, {}, true, u"一号库"_s}`,
    // so the order of the members must stay. A list that stops early leaves the remaining filters
    // unticked and empty.
    QDateTime from;
    QDateTime to;
    bool supplierTicked = false;
    QString supplier = {};
    bool warehouseTicked = false;
    QString warehouse = {};
    // One tick governs both department and person, as the form has a single check box for the
    // pair.
    bool personTicked = false;
    QString department = {};
    QString person = {};
};

}  // namespace

class InboundQueryTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The clock is fixed before a form is built, because the form takes its opening dates from
        // it. The day is one past the latest note below.
        os::Clock::setForTest(QDateTime(QDate(2024, 1, 9), QTime(15, 30)));
        sql(u"insert into userunit(userunit) values('测试公司')"_s);
        sql(u"insert into gfdm(code, unitname) values('C00001', '甲供应商'), ('C00002', '乙供应商')"_s);
        // The third name lacks "库", which lets the pick list test see a warehouse left out.
        sql(u"insert into ck(storename) values('一号库'), ('二号库'), ('三号仓')"_s);
        sql(u"insert into department(department) values('采购部'), ('仓储部')"_s);
        // "张小五" contains "张" but belongs to the other department, so a buyer list that ignored the
        // department would show him.
        sql(u"insert into name(name, department) values('张三', '采购部'), ('李四', '采购部'), "
            u"('张小五', '仓储部'), ('张四', '采购部')"_s);
        // Saved out of number order; one note's supplier code is in no supplier row.
        note(u"2401070001"_s, u"2024-01-07"_s, u"C00001"_s, u"二号库"_s, u"张三"_s, 884.5);
        note(u"2401040001"_s, u"2024-01-04"_s, u"C00001"_s, u"一号库"_s, u"张三"_s, 10);
        note(u"2401050002"_s, u"2024-01-05"_s, u"C00002"_s, u"二号库"_s, u"李四"_s, 200);
        note(u"2401050001"_s, u"2024-01-05"_s, u"C00001"_s, u"一号库"_s, u"张三"_s, 100);
        note(u"2401060001"_s, u"2024-01-06"_s, u"C00009"_s, u"一号库"_s, u"李四"_s, 50);
        note(u"2401080001"_s, u"2024-01-08"_s, u"C00002"_s, u"一号库"_s, u"张三"_s, 20);
    }
    void TearDown() override {
        // The test clock outlives the fixture object, so it is put back before the next test can
        // read it.
        os::Clock::reset();
        AppFixture::TearDown();
    }

    // Writes a stored note straight into `in_name`, past the inbound form and its checks. The
    // department is the same for every note, so a department alone cannot tell notes apart.
    void note(const QString& code, const QString& day, const QString& supplier, const QString& store,
              const QString& buyer, double money) {
        sql(u"insert into in_name(code, date1, gfdm, store, name1, department, all_money) "
            u"values(:code, :day, :gfdm, :store, :name1, '采购部', :money)"_s,
            {{u"code"_s, code}, {u"day"_s, day}, {u"gfdm"_s, supplier}, {u"store"_s, store},
             {u"name1"_s, buyer}, {u"money"_s, money}});
    }

    // Sets every control, including the unticked and empty ones, so a second call on the same form
    // leaves nothing of the first. setEditText() puts the text in without needing it among the
    // items, so no pick list has to be loaded beforehand.
    static void set(Tin_cxForm& form, const Filters& f) {
        findControl<QDateTimeEdit>(&form, u"DateTimePicker1"_s)->setDateTime(f.from);
        findControl<QDateTimeEdit>(&form, u"DateTimePicker2"_s)->setDateTime(f.to);
        findControl<QCheckBox>(&form, u"gfmcCheckBox"_s)->setChecked(f.supplierTicked);
        findControl<QLineEdit>(&form, u"gfmcEdit"_s)->setText(f.supplier);
        findControl<QCheckBox>(&form, u"ckCheckBox"_s)->setChecked(f.warehouseTicked);
        findControl<QComboBox>(&form, u"storeBox"_s)->setEditText(f.warehouse);
        findControl<QCheckBox>(&form, u"departmentCheckBox"_s)->setChecked(f.personTicked);
        findControl<QComboBox>(&form, u"departmentBox"_s)->setEditText(f.department);
        findControl<QComboBox>(&form, u"name1Box"_s)->setEditText(f.person);
    }

    // Opens the query, sets the filters, presses "查询" and answers the numbers listed in `in_cx`.
    QStringList listed(const Filters& filters, bool toldNothingFound = false) {
        Tin_cxForm form;
        QStringList codes;
        // The script is handed over before showModal(), as it has to run while the form is shown.
        // It fills `codes` from `in_cx` after the click, and the local is returned once the form
        // has closed.
        dialogs.expectModal(u"in_cxForm"_s, [&](QDialog&) {
            set(form, filters);
            // Queued before the click, because the message comes up while the click is being
            // handled.
            if (toldNothingFound) dialogs.expectInform(u"没有符合条件的数据"_s);
            clickButton(&form, u"findBitBtn"_s);
            codes = rows(u"in_cx"_s, {u"Code"_s});
        });
        form.showModal();
        return codes;
    }

    // A moment in January 2024. Noon is the default so that tests which are not about the time of
    // day stay away from both ends of the day.
    static QDateTime at(int day, int hour = 12, int minute = 0) {
        return QDateTime(QDate(2024, 1, day), QTime(hour, minute));
    }
};

TEST_F(InboundQueryTest, OpensOnTodayWithAnEmptyResultAndItsCaption) {
    // Gives the opening something to clear; with an empty table the last check here would hold
    // even if the form never emptied it.
    sql(u"insert into in_cx(Code) values('left over')"_s);
    Tin_cxForm form;
    dialogs.expectModal(u"in_cxForm"_s, [&](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), u"进仓单据查询---Quorvel进销存"_s);
        EXPECT_EQ(findControl<QDateTimeEdit>(&form, u"DateTimePicker1"_s)->date(), QDate(2024, 1, 9));
        EXPECT_EQ(findControl<QDateTimeEdit>(&form, u"DateTimePicker2"_s)->date(), QDate(2024, 1, 9));
        EXPECT_TRUE(rows(u"in_cx"_s, {u"Code"_s}).isEmpty());
    });
    form.showModal();
}

TEST_F(InboundQueryTest, TheLauncherOpensTheQuery) {
    Tin_cxForm::registerLauncher();
    grobalsForm->setOperator(kSuperUserName);
    dialogs.expectModal(u"in_cxForm"_s);
    EXPECT_EQ(launchers::run(u"in_cx1"_s, nullptr), launchers::Outcome::Shown);
    // The launcher is run under `in_cx1` but taken out under `in_cx`. It is removed so that later
    // tests in this process do not find it registered.
    launchers::unregisterForm(u"in_cx"_s);
}

TEST_F(InboundQueryTest, TheRangeTakesInBothEndDaysWhateverTheTimeOfDay) {
    // The first picker late in its day, the last one at midnight: both days still count whole.
    EXPECT_EQ(listed({at(5, 23, 59), at(7, 0, 0)}),
              (QStringList{u"2401050001"_s, u"2401050002"_s, u"2401060001"_s, u"2401070001"_s}));
    EXPECT_EQ(listed({at(5, 0, 0), at(5, 23, 59)}), (QStringList{u"2401050001"_s, u"2401050002"_s}));
    // Here the first picker, at 9:00, is later than the last one, at 8:00 on the same day. The
    // note is still found, since only the dates count.
    EXPECT_EQ(listed({at(8, 9), at(8, 8)}), QStringList{u"2401080001"_s});
}

TEST_F(InboundQueryTest, ARangeWithNothingInItTellsTheOperator) {
    // The days themselves are reversed, 8 before 7, so no note can match and the form must say so.
    EXPECT_TRUE(listed({at(8), at(7)}, true).isEmpty());  // first day after the last
}

TEST_F(InboundQueryTest, FiltersCountWhenTickedAndFilled) {
    // The four notes dated the 5th to the 7th, in number order although the last of them was saved
    // first. It is the expected answer wherever a filter must not count.
    const QStringList all{u"2401050001"_s, u"2401050002"_s, u"2401060001"_s, u"2401070001"_s};
    struct Case {
        const char* what;
        Filters filters;
        QStringList expected;
    };
    // Each expected list follows from the notes in SetUp(). For "all three", 2401050001 has the
    // right supplier and buyer but lies in 一号库, so 2401070001 alone is left. "supplier and
    // warehouse" widens the range to the 8th, because the one note of 乙供应商 in 一号库 is dated that
    // day.
    const Case cases[] = {
        {"supplier", {at(5), at(7), true, u"甲供应商"_s}, {u"2401050001"_s, u"2401070001"_s}},
        {"supplier ticked, box empty", {at(5), at(7), true, QString()}, all},
        {"supplier box filled, not ticked", {at(5), at(7), false, u"甲供应商"_s}, all},
        {"warehouse", {at(5), at(7), false, {}, true, u"一号库"_s}, {u"2401050001"_s, u"2401060001"_s}},
        {"warehouse box filled, not ticked", {at(5), at(7), false, {}, false, u"一号库"_s}, all},
        {"buyer", {at(5), at(7), false, {}, false, {}, true, u"采购部"_s, u"李四"_s},
         {u"2401050002"_s, u"2401060001"_s}},
        {"department without a buyer", {at(5), at(7), false, {}, false, {}, true, u"采购部"_s, QString()}, all},
        {"all three", {at(5), at(7), true, u"甲供应商"_s, true, u"二号库"_s, true, u"采购部"_s, u"张三"_s},
         {u"2401070001"_s}},
        {"supplier and warehouse", {at(4), at(8), true, u"乙供应商"_s, true, u"一号库"_s},
         {u"2401080001"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(c.filters), c.expected);
    }
}

TEST_F(InboundQueryTest, ASupplierNameNobodyHasFindsNothing) {
    // The range covers every note of the fixture, so only the supplier name can empty the result.
    // "甲供" begins "甲供应商", which a match on part of the name would have accepted.
    EXPECT_TRUE(listed({at(1), at(31), true, u"甲供"_s}, true).isEmpty());  // a part of a name is no name
}

TEST_F(InboundQueryTest, TheResultRowsCarryTheNoteAndItsSuppliersName) {
    // The returned numbers are not needed: `in_cx` keeps its rows after the form has closed, and
    // they are read from there.
    listed({at(6), at(7)});
    // The first row has nothing between its first two bars: its supplier code C00009 is in no
    // supplier row, yet the note stays in the result with an empty name.
    EXPECT_EQ(rows(u"in_cx"_s, {u"Code"_s, u"Gfmc"_s, u"Date1"_s, u"Money1"_s, u"Store"_s, u"Department"_s,
                                u"Name1"_s}),
              (QStringList{u"2401060001||2024-01-06|50.00|一号库|采购部|李四"_s,
                           u"2401070001|甲供应商|2024-01-07|884.50|二号库|采购部|张三"_s}));
}

// The copy into the result is one statement in which only a column wider than its result column goes through
// the width function: the buyer (10 bytes into 8), cut on a whole character.
TEST_F(InboundQueryTest, TheCopyCutsOnlyTheColumnThatCanBeTooWide) {
    // Five characters take 10 bytes in GBK and the result column holds 8, so four characters
    // remain: 欧阳小明. No other note is dated the 3rd, so the copy below has this row alone.
    note(u"2401030001"_s, u"2024-01-03"_s, u"C00001"_s, u"一号库"_s, u"欧阳小明明"_s, 5);
    QStringList copies;
    // SQLite takes a plain function pointer, so the lambda may capture nothing, and the list
    // travels through the context pointer instead. For a statement event the third argument is the
    // prepared statement.
    auto trace = [](unsigned, void* context, void* statement, void*) {
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        // Keeps only the statements that fill `in_cx`; whatever else the query runs is also traced
        // and is passed over here.
        if (sql.startsWith(u"insert into in_cx"_s, Qt::CaseInsensitive)) static_cast<QStringList*>(context)->append(sql);
        return 0;
    };
    sqlite3_trace_v2(database().handle(), SQLITE_TRACE_STMT, trace, &copies);
    listed({at(3), at(3)});
    // The callback holds the address of the local `copies`, so tracing ends before the first
    // ASSERT can leave the test.
    sqlite3_trace_v2(database().handle(), 0, nullptr, nullptr);
    ASSERT_EQ(copies.size(), 1);
    // One call in the whole statement means that the buyer is the only text column sent through
    // the width function.
    EXPECT_EQ(copies[0].count(u"stored_text("_s), 1) << copies[0].toStdString();
    EXPECT_FALSE(copies[0].contains(u"stored_money("_s)) << copies[0].toStdString();
    EXPECT_EQ(rows(u"in_cx"_s, {u"Code"_s, u"Name1"_s, u"Money1"_s}), QStringList{u"2401030001|欧阳小明|5.00"_s});
}

TEST_F(InboundQueryTest, EachQueryReplacesTheLastOnesRows) {
    Tin_cxForm form;
    dialogs.expectModal(u"in_cxForm"_s, [&](QDialog&) {
        set(form, {at(5), at(7)});
        clickButton(&form, u"findBitBtn"_s);
        set(form, {at(7), at(8)});
        clickButton(&form, u"findBitBtn"_s);
        // 2401070001 lies in both ranges. It must appear once, and the notes of the 5th and 6th
        // must be gone.
        EXPECT_EQ(rows(u"in_cx"_s, {u"Code"_s}), (QStringList{u"2401070001"_s, u"2401080001"_s}));
        // The table being right does not prove that the grid was refreshed, so its model is
        // counted as well.
        EXPECT_EQ(form.DBGrid1->model()->rowCount(), 2);
    });
    form.showModal();
}

TEST_F(InboundQueryTest, PickingASupplierShowsItsNameAndClosesTheBox) {
    Tin_cxForm form;
    dialogs.expectModal(u"in_cxForm"_s, [&](QDialog&) {
        QLineEdit* box = form.gfmcEdit();
        box->setText(u"typed"_s);
        dialogs.expectModal(u"gfdmselForm"_s, [](QDialog&) { return int(QDialog::Rejected); });
        clickButton(&form, u"selegfdmBitBtn"_s);
        EXPECT_EQ(box->text(), u"typed"_s);  // no pick, no change
        EXPECT_FALSE(box->isReadOnly());

        dialogs.expectModal(u"gfdmselForm"_s, [](QDialog&) {
            // The picker hands its choice over in the side file `code.txt`, so the script writes
            // the code before accepting. EXPECT is used because an ASSERT returns without a value,
            // which a lambda returning int does not allow.
            EXPECT_TRUE(os::writeSideFile(u"code.txt"_s, {u"C00002"_s}).ok);
            return int(QDialog::Accepted);
        });
        clickButton(&form, u"selegfdmBitBtn"_s);
        EXPECT_EQ(box->text(), u"乙供应商"_s);
        // Once a supplier is picked the name can no longer be edited by hand, unlike after the
        // rejected pick above.
        EXPECT_TRUE(box->isReadOnly());
    });
    form.showModal();
}

TEST_F(InboundQueryTest, EnterInTheSupplierBoxTurnsACodeIntoTheName) {
    Tin_cxForm form;
    dialogs.expectModal(u"in_cxForm"_s, [&](QDialog&) {
        QLineEdit* box = form.gfmcEdit();
        // The code is stored as C00001, so the lookup has to ignore letter case.
        box->setText(u"c00001"_s);
        pressKey(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), u"甲供应商"_s);
        box->setText(u"C00077"_s);
        pressKey(box, Qt::Key_Return);
        // A code that no supplier has is left as typed.
        EXPECT_EQ(box->text(), u"C00077"_s);
    });
    form.showModal();
}

TEST_F(InboundQueryTest, PickListsOfferWhatContainsTheTextAndKeepIt) {
    auto items = [](QComboBox* box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
        return list;
    };
    Tin_cxForm form;
    dialogs.expectModal(u"in_cxForm"_s, [&](QDialog&) {
        form.comboBox(u"storeBox"_s)->setEditText(u"库"_s);
        form.storeBoxEnter();
        EXPECT_EQ(items(form.comboBox(u"storeBox"_s)), (QStringList{u"一号库"_s, u"二号库"_s}));
        // Refilling a combo box can change its edit text, so what the operator typed has to
        // survive the new list.
        EXPECT_EQ(form.comboBox(u"storeBox"_s)->currentText(), u"库"_s);

        form.name1BoxEnter();  // no department: nothing to list
        EXPECT_EQ(form.comboBox(u"name1Box"_s)->count(), 0);
        form.comboBox(u"departmentBox"_s)->setEditText(u"采购部"_s);
        form.comboBox(u"name1Box"_s)->setEditText(u"张"_s);
        form.name1BoxEnter();
        EXPECT_EQ(items(form.comboBox(u"name1Box"_s)), (QStringList{u"张三"_s, u"张四"_s}));
        EXPECT_EQ(form.comboBox(u"name1Box"_s)->currentText(), u"张"_s);
    });
    form.showModal();
}

TEST_F(InboundQueryTest, AnEmptyListIsNotPrinted) {
    Tin_cxForm form;
    dialogs.expectModal(u"in_cxForm"_s, [&](QDialog&) {
        // No query was run, so `in_cx` is still empty. The message takes the place of the preview,
        // and no preview is scripted.
        dialogs.expectInform(u"没有数据，不能打印"_s);
        clickButton(&form, u"printBitBtn"_s);
    });
    form.showModal();
}

TEST_F(InboundQueryTest, TheListPrintsWithItsTotalInFiguresAndCapitals) {
    const QString path = QDir::current().filePath(u"list.txt"_s);
    Tin_cxForm form;
    dialogs.expectModal(u"in_cxForm"_s, [&](QDialog&) {
        // The boxes print as they show, ticked or not.
        set(form, {at(5), at(7), false, u"甲供应商"_s, false, u"二号库"_s, false, u"采购部"_s, u"张三"_s});
        // All three filters are unticked, so the four notes of the range are listed although the
        // boxes name one supplier, warehouse and buyer.
        clickButton(&form, u"findBitBtn"_s);
        dialogs.expectModal(u"in_cxprintForm"_s, [&](QDialog& preview) {
            EXPECT_EQ(preview.windowTitle(), u"进仓单查询列表"_s);
            auto* exportText = preview.findChild<QAction*>(u"exportTextAction"_s);
            // Inside the lambda a failed ASSERT leaves only the lambda; the line checks at the end
            // of the test still run.
            ASSERT_NE(exportText, nullptr);
            dialogs.expectSaveFile(path);
            exportText->trigger();
        });
        clickButton(&form, u"printBitBtn"_s);
    });
    form.showModal();

    const QStringList lines = simplifiedLines(readGbk(path));
    EXPECT_TRUE(lines.contains(u"测试公司进仓单据查询列表"_s)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"查询日期： 从 2024-01-05 到 2024-01-07"_s));
    EXPECT_TRUE(lines.contains(u"储存仓库: 二号库 业务员： 张三 进货单位： 甲供应商"_s));
    EXPECT_TRUE(lines.contains(u"单据号 进货单位 进货金额 日期 仓库 经手人"_s));
    // Amounts are printed without trailing zeros: the result row's 100.00 becomes 100.
    EXPECT_TRUE(lines.contains(u"2401050001 甲供应商 100 2024-01-05 一号库 张三"_s));
    EXPECT_TRUE(lines.contains(u"2401060001 50 2024-01-06 一号库 李四"_s));  // no such supplier
    // 100 + 200 + 50 + 884.5
    EXPECT_TRUE(lines.contains(u"进货金额合计 : ￥1234.5元"_s));
    // 1234.5 has no fen, and the capitals spell that zero out as 零分.
    EXPECT_TRUE(lines.contains(u"进货金额合计(大写) : 壹千贰百叁拾肆元伍角零分"_s));
    EXPECT_TRUE(lines.contains(u"打印日期： 2024-01-09"_s));
    EXPECT_TRUE(lines.contains(u"页码 1"_s));
}

TEST_F(InboundQueryTest, ALongListRunsOverPagesWithItsHeadingsOnEach) {
    for (int i = 1; i <= 60; ++i) {
        // The counter is padded to five digits, giving 2401100001 to 2401100060. No fixture note
        // is dated the 10th, so the query finds exactly these 60.
        note(u"24011%1"_s.arg(i, 5, 10, QChar(u'0')), u"2024-01-10"_s, u"C00001"_s, u"一号库"_s, u"张三"_s, 1);
    }
    Tin_cxForm form;
    dialogs.expectModal(u"in_cxForm"_s, [&](QDialog&) {
        set(form, {at(10), at(10)});
        clickButton(&form, u"findBitBtn"_s);
    });
    form.showModal();
    // The list is built directly, without the preview. The form has closed but still exists, which
    // matters because the labels are read from its controls.
    Tin_cxprintForm list(Tin_cxprintForm::labelsOf(form));
    ASSERT_TRUE(list.ok());
    const int pages = list.printout().pageCount();
    EXPECT_GE(pages, 2);
    const QStringList texts = list.printout().text().split(u'\f');
    // Pages are parted by a form feed, with none after the last, so the pieces must equal the page
    // count. ASSERT protects the indexing in the loop below.
    ASSERT_EQ(texts.size(), pages);
    for (int page = 0; page < pages; ++page) {
        const QStringList lines = simplifiedLines(texts[page]);
        EXPECT_TRUE(lines.contains(u"单据号 进货单位 进货金额 日期 仓库 经手人"_s));
        EXPECT_TRUE(lines.contains(u"页码 %1"_s.arg(page + 1)));
    }
    // The total belongs to the whole list and not to one page: 60 notes of 1 each.
    EXPECT_TRUE(simplifiedLines(texts.last()).contains(u"进货金额合计 : ￥60元"_s));
}
