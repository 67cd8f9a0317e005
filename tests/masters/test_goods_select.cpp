// The goods select dialog and the goods add dialog, driven as an operator would from a document.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "masters/twzdm_addform.h"
#include "masters/twzdmselform3.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"
#include "select_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Encodes the expected text as code.txt must hold it. The tests compare raw bytes, so a file
// written in UTF-8 or with other line ends fails even where it would read the same.
QByteArray gbk(const QString& text) {
    QStringEncoder encode("GBK");
    return encode(text);
}

// "饮料-00001" and on: codes that need GBK's double bytes.
QString drinkCode(int n) { return u"饮料-%1"_s.arg(n, 5, 10, QLatin1Char('0')); }

// Builds the select dialog on a fresh database with one category, and a temporary directory as the
// current one for the text files through which the dialog hands over its result. Tests queue
// handlers on dialogs first and then call showModal, which runs them while the dialog is open. A
// handler captures locals by reference, so these must live until showModal returns.
class GoodsSelect : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Stored before the first assertion, because TearDown runs even when SetUp fails and would
        // otherwise switch to an empty path.
        previousDir = QDir::currentPath();
        // The current directory belongs to the whole process. TearDown puts the old one back
        // before the destructor of sideFiles removes the temporary directory.
        ASSERT_TRUE(sideFiles.isValid() && QDir::setCurrent(sideFiles.path()));
        ASSERT_TRUE(os::writeSideFile(u"ime.txt"_s, {u"拼音"_s}));
        // BEFORE is a marker: a refused or failed save in the add dialog must leave it in place,
        // and a successful one replaces it with the new goods code.
        sql(u"insert into userunit (userunit, code) values ('测试公司', 'BEFORE')"_s);
        // The add dialog draws on this row: choosing 饮料 there brings up the short name YL, and 瓶
        // is the unit that a typed one must survive.
        sql(u"insert into wzdml (code, name, unit, short) values ('1', '饮料', '瓶', 'YL')"_s);
        grobalsForm->setOperator(kSuperUserName);
        // The data module comes first, then the add dialog, then the select dialog, and each is
        // published through its global pointer before the next is built. The "add" button of the
        // select dialog opens the second one, so both have to exist together.
        module = std::make_unique<Tdm1>();
        dm1 = module.get();
        adder = std::make_unique<TWzdm_addform>();
        Wzdm_addform = adder.get();
        form = std::make_unique<TwzdmselForm3>();
        wzdmselForm3 = form.get();
    }
    void TearDown() override {
        // Takes things down in the reverse order of SetUp. Each global pointer is cleared before
        // its object is freed, so that code running in a destructor finds null and not a dangling
        // pointer.
        wzdmselForm3 = nullptr;
        form.reset();
        Wzdm_addform = nullptr;
        adder.reset();
        dm1 = nullptr;
        module.reset();
        QDir::setCurrent(previousDir);
        AppFixture::TearDown();
    }

    // Goods 饮料-00001 .. 饮料-<n>, stored in reverse so the list's code order shows.
    void addDrinks(int n) {
        // With n = 0 the loop inserts nothing, which gives the paging test its empty table.
        for (int i = n; i >= 1; --i)
            sql(u"insert into wzdm (code, name, type, shape, units) values (:c, :n, '饮料', :s, '瓶')"_s,
                {{u"c"_s, drinkCode(i)}, {u"n"_s, u"饮品%1"_s.arg(i)}, {u"s"_s, u"%1ml"_s.arg(i)}});
    }

    static QTableWidget* grid(QDialog& d) { return findControl<QTableWidget>(&d, u"wzdmGrid"_s); }
    // Reads a full page of rows whatever the number of goods. QTableWidget::item gives null for a
    // cell that was never set, so this relies on the dialog keeping an item in each cell, blank
    // rows included.
    static QStringList column(QDialog& d, int c) {
        QStringList cells;
        for (int r = 0; r < TwzdmselForm3::PageRows; ++r) cells << grid(d)->item(r, c)->text();
        return cells;
    }
    // The codes shown, without the empty rows below the last item.
    static QStringList codes(QDialog& d) {
        // Strips blanks from the end alone. A blank row between two goods stays in the result and
        // makes the comparison fail, as it should.
        QStringList shown = column(d, 1);
        while (!shown.isEmpty() && shown.last().isEmpty()) shown.removeLast();
        return shown;
    }
    static QString pages(QDialog& d) {
        return findControl<QLabel>(&d, u"page_alllabel"_s)->text() + u" "_s +
               findControl<QLabel>(&d, u"page_nowlabel"_s)->text();
    }
    // Emits the grid's signal directly, without a mouse event, so the current cell does not move.
    // The column sent is 2, the name, which shows that a click outside the tick column toggles the
    // row too.
    static void tick(QDialog& d, int row) { emit grid(d)->cellClicked(row, 2); }

    // Both ends are included, and a range such as 1 to 0 gives an empty list, the expected content
    // of an empty table.
    QStringList drinks(int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i) out << drinkCode(i);
        return out;
    }

    QTemporaryDir sideFiles;
    QString previousDir;
    std::unique_ptr<Tdm1> module;
    std::unique_ptr<TWzdm_addform> adder;
    std::unique_ptr<TwzdmselForm3> form;
};

// Tests the page limits on both sides of a full page: 0 and 19 goods make one page, 20 make two.
// An empty table still counts as page 1 of 1, but both buttons then report that there are no
// records instead of naming the first or last page.
TEST_F(GoodsSelect, PagesOfNineteenWithTheirLabelsAndLimits) {
    struct Case {
        int goods;
        QString labels;
        QString nextOnFirst;  // message of "下一页" on page 1, empty when it turns the page
        QString priorOnFirst;
    };
    const Case cases[] = {
        {0, u"共1页 第1页"_s, u"没有记录"_s, u"没有记录"_s},
        {19, u"共1页 第1页"_s, u"这是最后一页"_s, u"这是第一页"_s},
        {20, u"共2页 第1页"_s, QString(), u"这是第一页"_s},
    };
    // The same form object serves the three cases, so each showModal has to read the goods again
    // and go back to page 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goods);
        sql(u"delete from wzdm"_s);
        addDrinks(c.goods);
        dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
            EXPECT_EQ(codes(d), drinks(1, std::min(c.goods, 19)));
            EXPECT_EQ(pages(d), c.labels);
            clickButton(&d, u"nextBitBtn"_s);
            // Runs for 20 goods alone: page 2 holds the single code 饮料-00020, and one step back
            // returns to page 1. The "prior" click after this block then meets the first-page
            // limit in each of the three cases.
            if (c.nextOnFirst.isEmpty()) {
                EXPECT_EQ(codes(d), drinks(20, c.goods));
                EXPECT_EQ(pages(d), u"共2页 第2页"_s);
                clickButton(&d, u"priorSpeedButton"_s);
            }
            clickButton(&d, u"priorSpeedButton"_s);
            EXPECT_EQ(pages(d), c.labels);
        });
        // The boxes come while the dialog is shown.
        if (!c.nextOnFirst.isEmpty()) dialogs.expectInform(c.nextOnFirst);
        // Messages are queued in the order in which the clicks raise them, so the one for "next",
        // if there is one, has to come before this.
        dialogs.expectInform(c.priorOnFirst);
        EXPECT_EQ(form->showModal(), QDialog::Rejected);
    }
}

// Follows 25 goods over two pages, 19 and 6. On page 2 the row with index r shows item 20 + r, so
// index 5 is item 25 and index 6 is the first blank row.
TEST_F(GoodsSelect, TwentyFiveGoodsWalkForthAndBack) {
    addDrinks(25);
    dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
        EXPECT_EQ(column(d, 0), QStringList(19, QString()));
        EXPECT_EQ(column(d, 2)[0], u"饮品1"_s);
        EXPECT_EQ(column(d, 3)[0], u"1ml"_s);
        EXPECT_EQ(column(d, 4)[0], u"瓶"_s);
        clickButton(&d, u"nextBitBtn"_s);
        EXPECT_EQ(codes(d), drinks(20, 25));
        EXPECT_EQ(pages(d), u"共2页 第2页"_s);
        // Every column of a later page holds its own item's values.
        EXPECT_EQ(column(d, 2).mid(0, 6), (QStringList{u"饮品20"_s, u"饮品21"_s, u"饮品22"_s, u"饮品23"_s, u"饮品24"_s, u"饮品25"_s}));
        EXPECT_EQ(column(d, 3)[5], u"25ml"_s);
        EXPECT_EQ(column(d, 4)[5], u"瓶"_s);
        // Rows below the last item are cleared in every column.
        for (int c = 0; c < 6; ++c) EXPECT_EQ(grid(d)->item(6, c)->text(), QString()) << c;
        // This "next" is refused on the last page and must not move the page counter. If it did,
        // the single "prior" that follows would not bring page 1 back.
        clickButton(&d, u"nextBitBtn"_s);
        clickButton(&d, u"priorSpeedButton"_s);
        EXPECT_EQ(codes(d), drinks(1, 19));
        EXPECT_EQ(pages(d), u"共2页 第1页"_s);
        clickButton(&d, u"priorSpeedButton"_s);
    });
    // The first message belongs to the refused "next" on page 2, the second to the refused "prior"
    // on page 1.
    dialogs.expectInform(u"这是最后一页"_s).expectInform(u"这是第一页"_s);
    form->showModal();
}

// Ticks belong to the page shown: turning the page drops them, so the goods ticked on page 1 are
// missing from the result. The pick comes out in row order and not in click order: rows 3 and 0
// are ticked in that order, yet 饮料-00020 is written before 饮料-00023.
TEST_F(GoodsSelect, TicksLastWithinAPageAndThePickWritesExactlyTheTickedCodes) {
    addDrinks(25);
    // Old content that the pick has to replace. If the dialog appended, OLD would still be the
    // first line of the bytes compared below.
    ASSERT_TRUE(os::writeSideFile(u"code.txt"_s, {u"OLD"_s}));
    dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
        tick(d, 0);
        tick(d, 1);
        tick(d, 1);  // a second click takes the tick away
        tick(d, 2);
        EXPECT_EQ(column(d, 0).mid(0, 3), (QStringList{u"√"_s, QString(), u"√"_s}));
        clickButton(&d, u"nextBitBtn"_s);
        EXPECT_EQ(column(d, 0), QStringList(19, QString()));  // a new page starts without ticks
        tick(d, 3);
        tick(d, 0);
        // Row 10 of page 2 would be item 30, but there are 25 goods. A tick accepted here would
        // add an empty line to code.txt.
        tick(d, 10);  // below the last item: picks nothing
        clickButton(&d, u"okBitBtn"_s);
    });
    ASSERT_EQ(form->showModal(), QDialog::Accepted);
    EXPECT_EQ(form->pickedCodes(), (QStringList{drinkCode(20), drinkCode(23)}));
    EXPECT_EQ(fileBytes(u"code.txt"_s), gbk(drinkCode(20)) + "\r\n" + gbk(drinkCode(23)) + "\r\n");
}

// Whoever opens the dialog can read the result from pickedCodes or from code.txt. The test demands
// that a way out without a pick empties the first and leaves the second as it was, even though the
// same form object had a successful pick just before.
TEST_F(GoodsSelect, EveryWayOutWithoutAPickLeavesCodeTxtAsItWas) {
    addDrinks(3);
    enum class Way { Cancel, Escape, Frame, Add, NothingTickedThenCancel };
    const Way ways[] = {Way::Cancel, Way::Escape, Way::Frame, Way::Add, Way::NothingTickedThenCancel};
    // A first pick, so the dialog also has to forget it.
    dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
        tick(d, 0);
        clickButton(&d, u"okBitBtn"_s);
    });
    ASSERT_EQ(form->showModal(), QDialog::Accepted);
    // Snapshot of a real pick, so the loop can tell an untouched file from one that was emptied or
    // written again.
    const QByteArray before = fileBytes(u"code.txt"_s);
    ASSERT_EQ(before, gbk(drinkCode(1)) + "\r\n");

    for (Way way : ways) {
        SCOPED_TRACE(int(way));
        dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
            // Except in the last case a row is ticked before leaving, so a pending tick is there
            // that could wrongly reach the file.
            if (way != Way::NothingTickedThenCancel) tick(d, 1);
            switch (way) {
            case Way::Cancel: clickButton(&d, u"cancelBitBtn"_s); break;
            case Way::Escape: pressKey(&d, Qt::Key_Escape); break;
            case Way::Frame: d.close(); break;
            case Way::Add:
                // Queued from inside the running handler, just before the click that opens the
                // nested dialog. Cancelling the add dialog still closes the select dialog behind
                // it, and that counts as Rejected.
                dialogs.expectModal(u"TWzdm_addform"_s, [](QDialog& a) { clickButton(&a, u"cancelBitBtn"_s); });
                clickButton(&d, u"addBitBtn"_s);
                break;
            case Way::NothingTickedThenCancel:
                // OK without a tick reports it and keeps the dialog open, so a second step is
                // needed to leave.
                clickButton(&d, u"okBitBtn"_s);
                EXPECT_TRUE(d.isVisible());
                clickButton(&d, u"cancelBitBtn"_s);
                break;
            }
            EXPECT_FALSE(d.isVisible());
        });
        if (way == Way::NothingTickedThenCancel) dialogs.expectInform(u"没有选择商品"_s);
        EXPECT_EQ(form->showModal(), QDialog::Rejected);
        EXPECT_TRUE(form->pickedCodes().isEmpty());
        EXPECT_EQ(fileBytes(u"code.txt"_s), before);
    }
}

// By keys alone: Tab leads from the find box past the category box into the grid, the arrows move, Space
// ticks and unticks the current row, Enter is "确定"; Escape in the grid is "取消" and leaves code.txt alone.
TEST_F(GoodsSelect, TwoGoodsArePickedByKeysAlone) {
    addDrinks(5);
    dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
        // The handler does not set the focus itself, so the two Tabs also prove that an opened
        // dialog starts in the find box.
        pressKeys(d, {Qt::Key_Tab, Qt::Key_Tab});
        // Inside a lambda a failed ASSERT leaves the lambda alone. The test goes on after
        // showModal, where the later checks then fail as well.
        ASSERT_EQ(QApplication::focusWidget(), grid(d));
        // Row 0 is ticked, row 1 ticked and unticked, then two steps down lead to row 3, which is
        // ticked. The last Down and Up pass row 4 to show that moving ticks nothing. Rows 0 and 3
        // are the codes 00001 and 00004.
        pressKeys(d, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Space, Qt::Key_Space, Qt::Key_Down, Qt::Key_Down,
                      Qt::Key_Space, Qt::Key_Down, Qt::Key_Up});
        EXPECT_EQ(column(d, 0).mid(0, 5), (QStringList{u"√"_s, QString(), QString(), u"√"_s, QString()}));
        pressKeys(d, {Qt::Key_Return});
    });
    ASSERT_EQ(form->showModal(), QDialog::Accepted);
    EXPECT_EQ(form->pickedCodes(), (QStringList{drinkCode(1), drinkCode(4)}));
    const QByteArray picked = gbk(drinkCode(1)) + "\r\n" + gbk(drinkCode(4)) + "\r\n";
    EXPECT_EQ(fileBytes(u"code.txt"_s), picked);

    dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
        // A row is ticked before Escape, so the unchanged file proves that the tick was dropped
        // and not that there was nothing to write.
        pressKeys(d, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Space, Qt::Key_Escape});
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(form->showModal(), QDialog::Rejected);
    EXPECT_EQ(fileBytes(u"code.txt"_s), picked);
}

// The dialog reads the warehouse name from code1.txt and shows the stock of that warehouse in
// column 5. Item 1 lies in both warehouses, item 2 in the second one, item 3 in neither, so a
// single run shows the choice of the right row, a missing row and no stock at all.
TEST_F(GoodsSelect, StockColumnShowsTheWarehouseNamedInCode1Txt) {
    addDrinks(3);
    sql(u"insert into kc_name_all (code1, store, num) values (:c, '一号库', 5)"_s, {{u"c"_s, drinkCode(1)}});
    sql(u"insert into kc_name_all (code1, store, num) values (:c, '二号库', 7.5)"_s, {{u"c"_s, drinkCode(1)}});
    sql(u"insert into kc_name_all (code1, store, num) values (:c, '二号库', 3)"_s, {{u"c"_s, drinkCode(2)}});
    struct Case {
        std::optional<QString> code1;  // nothing: the file is missing
        QStringList stock;             // of items 1, 2, 3
    };
    const Case cases[] = {
        {std::nullopt, {u"5"_s, u"3"_s, u"0"_s}},  // no warehouse: the item's first stock row
        {QString(), {u"5"_s, u"3"_s, u"0"_s}},
        {u"二号库"_s, {u"7.5"_s, u"3"_s, u"0"_s}},
        {u"一号库"_s, {u"5"_s, u"0"_s, u"0"_s}},  // stock elsewhere does not count
        {u"一号"_s, {u"0"_s, u"0"_s, u"0"_s}},    // the name must match whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code1.value_or(u"(missing)"_s).toStdString());
        // The form is shared by the cases, and so is the directory. Removing the file keeps the
        // name written by one case from reaching the next.
        ASSERT_TRUE(os::removeSideFile(u"code1.txt"_s));
        // A missing file and an empty name are separate cases that must show the same stock. The
        // first writes nothing here, the second writes a file with one empty line.
        if (c.code1) {
            ASSERT_TRUE(os::writeSideFile(u"code1.txt"_s, {*c.code1}));
        }
        dialogs.expectModal(u"TwzdmselForm3"_s,
                            [&](QDialog& d) { EXPECT_EQ(column(d, 5).mid(0, 3), c.stock); });
        form->showModal();
        if (!c.code1) {
            EXPECT_EQ(fileBytes(u"code1.txt"_s), QByteArray());  // made, empty
        }
    }
}

// Find text and category do not narrow each other: whichever was used last decides the list. The
// three biscuits differ in where "abc" stands: in the barcode of the first, in the name of the
// second, and nowhere in the third.
TEST_F(GoodsSelect, FindTextAndCategoryEachReplaceTheList) {
    sql(u"insert into wzdml (code, name) values ('2', '饼干')"_s);
    sql(u"insert into wzdm (code, name, type, txm_code) values ('饼干-00001', '苏打', '饼干', 'X69ABC')"_s);
    sql(u"insert into wzdm (code, name, type) values ('饼干-00002', 'abc夹心', '饼干')"_s);
    sql(u"insert into wzdm (code, name, type) values ('饼干-00003', '曲奇', '饼干')"_s);
    addDrinks(2);
    dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
        auto* find = findControl<QLineEdit>(&d, u"findEdit"_s);
        // Matches without regard to case, once through the barcode X69ABC and once through the
        // name abc夹心.
        find->setText(u"aBc"_s);
        EXPECT_EQ(codes(d), (QStringList{u"饼干-00001"_s, u"饼干-00002"_s}));
        // Taken as a pattern, a%c would match "abc" and bring both goods back, so the empty list
        // proves that the percent sign is escaped or compared literally.
        find->setText(u"a%c"_s);  // no wildcard: a literal text
        EXPECT_EQ(codes(d), QStringList());
        find->setText(u"饼"_s);
        clickButton(&d, u"nextBitBtn"_s);  // 共1页: tells, keeps the list
        find->clear();
        EXPECT_EQ(codes(d).size(), 3);  // deleting the text leaves the list

        auto* box = findControl<QComboBox>(&d, u"wzdmlBox"_s);
        // The category box fills its list on receiving the focus. Sending the event directly does
        // this at once, without depending on the window being active.
        QFocusEvent enter(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &enter);
        ASSERT_EQ(box->count(), 2);
        EXPECT_EQ(box->itemText(1), u"饼干"_s);
        box->setCurrentIndex(0);
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the
        // test has to emit it.
        emit box->activated(0);
        EXPECT_EQ(codes(d), drinks(1, 2));
        // 曲奇 belongs to 饼干 while the box still shows 饮料, so finding it proves that the text search
        // ignores the chosen category.
        find->setText(u"曲"_s);
        EXPECT_EQ(codes(d), QStringList{u"饼干-00003"_s});
    });
    dialogs.expectInform(u"这是最后一页"_s);
    form->showModal();

    // A new opening lists every item; the find text stays without being applied.
    dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
        EXPECT_EQ(codes(d).size(), 5);
        EXPECT_EQ(findControl<QLineEdit>(&d, u"findEdit"_s)->text(), u"曲"_s);
        EXPECT_EQ(findControl<QComboBox>(&d, u"wzdmlBox"_s)->currentText(), QString());
    });
    form->showModal();
}

// Choosing goods must leave the database alone. With 40 goods page 2 is full, items 20 to 38, so a
// whole page of ticks goes through the pick.
TEST_F(GoodsSelect, AFindAPageTurnAndAPickOfAWholePageCommitNothing) {
    addDrinks(40);
    int commits = 0;
    // Installed after the goods are inserted, so their commits are not counted. The callback ends
    // in 0 because SQLite turns a commit into a rollback when its commit hook returns anything
    // else.
    sqlite3_commit_hook(
        database().handle(), [](void* counter) { return ++*static_cast<int*>(counter), 0; }, &commits);
    dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
        findControl<QLineEdit>(&d, u"findEdit"_s)->setText(u"饮品"_s);
        clickButton(&d, u"nextBitBtn"_s);
        for (int row = 0; row < TwzdmselForm3::PageRows; ++row) tick(d, row);
        clickButton(&d, u"okBitBtn"_s);
    });
    EXPECT_EQ(form->pick(), drinks(20, 38));
    // The hook points at a local counter and has to be removed before that goes out of scope. The
    // fixture may still commit while it takes the database down.
    sqlite3_commit_hook(database().handle(), nullptr, nullptr);
    EXPECT_EQ(commits, 0);
}

// The right is tested in two places: the select dialog disables its button, and the add dialog
// refuses the save when it is opened directly. Granting the right then enables the button on the
// next opening of the same form, so the answer must not be kept from the first.
TEST_F(GoodsSelect, AddingNeedsTheGoodsEntryRight) {
    const QString clerk = u"张三"_s;
    grobalsForm->setOperator(clerk);
    dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
        EXPECT_FALSE(findControl<QPushButton>(&d, u"addBitBtn"_s)->isEnabled());
    });
    form->showModal();

    // Called past the select dialog, the add dialog refuses the save as well.
    dialogs.expectModal(u"TWzdm_addform"_s, [&](QDialog& a) {
        findControl<QLineEdit>(&a, u"wzdmEdit"_s)->setText(u"X-00001"_s);
        clickButton(&a, u"okBitBtn"_s);
        EXPECT_TRUE(a.isVisible());
    });
    dialogs.expectInform(u"对不起,你无权使用"_s);
    EXPECT_EQ(adder->showModal(), QDialog::Rejected);
    EXPECT_EQ(scalar(u"select count(*) from wzdm"_s).toInt(), 0);

    sql(u"insert into empowers (name, menu2, empowers) values (:n, 'wzdm', '录入')"_s, {{u"n"_s, clerk}});
    dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
        EXPECT_TRUE(findControl<QPushButton>(&d, u"addBitBtn"_s)->isEnabled());
    });
    form->showModal();
}

// ---- The goods add dialog ----

class GoodsAdd : public GoodsSelect {
protected:
    // Fills what a valid new item needs.
    static void fillValid(QDialog& a, const QString& name) {
        // Setting the category text makes the dialog propose the next code of that category, so
        // the code needs no value here. A test that wants another code has to set it after this
        // call.
        findControl<QComboBox>(&a, u"wzdmlBox"_s)->setEditText(u"饮料"_s);
        findControl<QLineEdit>(&a, u"wzmcEdit"_s)->setText(name);
    }
    static QString text(QDialog& a, const QString& field) { return findControl<QLineEdit>(&a, field)->text(); }
};

// Follows a new item through both dialogs: it is added and saved, the select dialog closes without
// a pick, and the item is there to be ticked when the dialog opens again. OLD must survive the
// first part, because adding an item does not pick it.
TEST_F(GoodsAdd, AddedFromTheSelectDialogAndPickedOnTheNextOpening) {
    addDrinks(2);
    ASSERT_TRUE(os::writeSideFile(u"code.txt"_s, {u"OLD"_s}));
    dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
        dialogs.expectModal(u"TWzdm_addform"_s, [&](QDialog& a) {
            EXPECT_EQ(a.windowTitle(), u"商品名称  ---Quorvel进销存"_s);
            // The blank values of a new item.
            const QStringList numeric = {u"priceEdit"_s, u"Alarm_point_hightEdit"_s, u"showEdit"_s,
                                         u"alarm_pointEdit"_s, u"rate_showEdit"_s, u"rate_inEdit"_s,
                                         u"rate_jgEdit"_s};
            QStringList blanks;
            for (const QString& f : numeric) blanks << text(a, f);
            EXPECT_EQ(blanks, (QStringList{u"0"_s, u"10000"_s, u"0"_s, u"0"_s, u"100"_s, u"0"_s, u"0"_s}));
            EXPECT_EQ(findControl<QLabel>(&a, u"all_numLabel"_s)->text(), u"产品目录总数：2"_s);

            // Typed before the category is chosen, since the category brings its own unit 瓶 and
            // must not overwrite an entry already made.
            findControl<QLineEdit>(&a, u"unitEdit"_s)->setText(u"箱"_s);
            fillValid(a, u"新饮品"_s);
            EXPECT_EQ(text(a, u"wzdmEdit"_s), drinkCode(3));  // the category's next code
            EXPECT_EQ(text(a, u"unitEdit"_s), u"箱"_s);       // a typed unit stays
            EXPECT_EQ(text(a, u"shortEdit"_s), u"YL"_s);
            findControl<QLineEdit>(&a, u"priceEdit"_s)->setText(u"12.5"_s);
            // Text that is no number does not stop the save in this field: the row is stored with
            // 0. A bad price, by contrast, is refused in the next test.
            findControl<QLineEdit>(&a, u"Alarm_point_hightEdit"_s)->setText(u"many"_s);
            clickButton(&a, u"okBitBtn"_s);
            EXPECT_FALSE(a.isVisible());
        });
        clickButton(&d, u"addBitBtn"_s);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(form->showModal(), QDialog::Rejected);
    EXPECT_EQ(fileBytes(u"code.txt"_s), QByteArray("OLD\r\n"));
    EXPECT_EQ(adder->addedCode(), drinkCode(3));
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s, u"name"_s, u"type"_s, u"units"_s, u"short"_s, u"ck_inprice"_s,
                               u"alarm_point_hight"_s, u"rate_show"_s}).last(),
              drinkCode(3) + u"|新饮品|饮料|箱|YL|12.50|0|100"_s);
    // The BEFORE marker from SetUp has given way to the code just added.
    EXPECT_EQ(rows(u"userunit"_s, {u"code"_s}), QStringList{drinkCode(3)});

    dialogs.expectModal(u"TwzdmselForm3"_s, [&](QDialog& d) {
        EXPECT_EQ(codes(d), drinks(1, 3));
        tick(d, 2);
        clickButton(&d, u"okBitBtn"_s);
    });
    ASSERT_EQ(form->showModal(), QDialog::Accepted);
    EXPECT_EQ(fileBytes(u"code.txt"_s), gbk(drinkCode(3)) + "\r\n");
}

// Each case breaks one rule or several, and each broken rule brings its own message in the order
// listed. After a refusal the typed name and code must still stand in the dialog, and neither wzdm
// nor userunit may have changed.
TEST_F(GoodsAdd, RefusedSavesKeepTheDialogOpenWithTheTypedValues) {
    addDrinks(1);
    // Runs before ABC-00001 is inserted, so the update without a condition reaches the one drink
    // and the barcode AB12 stays unique.
    sql(u"update wzdm set txm_code='AB12'"_s);
    struct Case {
        const char* what;
        std::function<void(QDialog&)> fill;
        QStringList messages;
    };
    const Case cases[] = {
        {"empty name and a bad price",
         [](QDialog& a) {
             fillValid(a, QString());
             findControl<QLineEdit>(&a, u"priceEdit"_s)->setText(u"12元"_s);
         },
         {u"商品名称不能为空"_s, u"请输入正确的参考进价"_s}},
        {"a price the money type cannot hold",
         [](QDialog& a) {
             fillValid(a, u"贵饮品"_s);
             findControl<QLineEdit>(&a, u"priceEdit"_s)->setText(u"1e16"_s);
         },
         {u"请输入正确的参考进价"_s}},
        {"everything empty",
         [](QDialog& a) {
             for (const char* f : {"priceEdit", "showEdit", "alarm_pointEdit", "rate_inEdit", "rate_showEdit",
                                   "rate_jgEdit"})
                 findControl<QLineEdit>(&a, QLatin1String(f))->clear();
         },
         {u"商品代码不能为空"_s, u"商品名称不能为空"_s, u"商品类别不能为空"_s, u"请输入正确的参考进价"_s,
          u"请输入正确的参考零售价"_s, u"请输入正确的库存告警点"_s, u"请输入正确的预定税率"_s,
          u"请输入正确的预定折扣"_s, u"请输入正确的加工价格"_s}},
        {"code of another letter case",
         [](QDialog& a) {
             fillValid(a, u"别的"_s);
             findControl<QLineEdit>(&a, u"wzdmEdit"_s)->setText(u"abc-00001"_s);
         },
         {u"商品代码重复，请输入正确的商品代码"_s}},
        {"same name and specification",
         [](QDialog& a) {
             fillValid(a, u"饮品1"_s);
             findControl<QLineEdit>(&a, u"shapeEdit"_s)->setText(u"1ml"_s);
         },
         {u"商品名称+规格重复,请重新输入"_s}},
        {"same name, both without specification",
         [](QDialog& a) { fillValid(a, u"无规格"_s); },
         {u"商品名称+规格重复,请重新输入"_s}},
        {"barcode of another letter case",
         [](QDialog& a) {
             fillValid(a, u"别的"_s);
             findControl<QLineEdit>(&a, u"txm_codeedit"_s)->setText(u"ab12"_s);
         },
         {u"条形码重复，请输入正确的条形码"_s}},
    };
    // Has neither specification nor barcode, so both columns are null. The case without
    // specification compares this null with an empty field and still has to find a duplicate.
    sql(u"insert into wzdm (code, name, type) values ('ABC-00001', '无规格', '饮料')"_s);
    const QStringList before = rows(u"wzdm"_s, {u"code"_s, u"name"_s});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.expectModal(u"TWzdm_addform"_s, [&](QDialog& a) {
            c.fill(a);
            // Read after the fill and before the save, so the later checks compare with what stood
            // there, the proposed code included.
            const QString name = text(a, u"wzmcEdit"_s), code = text(a, u"wzdmEdit"_s);
            clickButton(&a, u"okBitBtn"_s);
            EXPECT_TRUE(a.isVisible());
            EXPECT_EQ(text(a, u"wzmcEdit"_s), name);
            EXPECT_EQ(text(a, u"wzdmEdit"_s), code);
            clickButton(&a, u"exitBitBtn"_s);
        });
        for (const QString& m : c.messages) dialogs.expectInform(m);
        EXPECT_EQ(adder->showModal(), QDialog::Rejected);
        EXPECT_TRUE(adder->addedCode().isEmpty());
    }
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s, u"name"_s}), before);
    EXPECT_EQ(rows(u"userunit"_s, {u"code"_s}), QStringList{u"BEFORE"_s});
}

// Here the input passes the dialog's own tests and the database refuses the row. The save must
// then stop before the new code reaches userunit, and the dialog has to stay open with the name
// still typed.
TEST_F(GoodsAdd, AFailedInsertKeepsTheDialogOpenAndRecordsNoCode) {
    sql(u"create trigger refuse_goods before insert on wzdm begin select raise(abort, 'refused'); end"_s);
    dialogs.expectModal(u"TWzdm_addform"_s, [&](QDialog& a) {
        fillValid(a, u"新饮品"_s);
        clickButton(&a, u"okBitBtn"_s);
        EXPECT_TRUE(a.isVisible());
        EXPECT_EQ(text(a, u"wzmcEdit"_s), u"新饮品"_s);
        clickButton(&a, u"cancelBitBtn"_s);
    });
    dialogs.expectAnyInform();  // the engine's own error
    EXPECT_EQ(adder->showModal(), QDialog::Rejected);
    EXPECT_TRUE(adder->addedCode().isEmpty());
    EXPECT_EQ(scalar(u"select count(*) from wzdm"_s).toInt(), 0);
    EXPECT_EQ(rows(u"userunit"_s, {u"code"_s}), QStringList{u"BEFORE"_s});
    // The text raised by the trigger has to reach the operator, so the message must carry the
    // engine's error and not a general phrase.
    EXPECT_TRUE(dialogs.texts().last().contains(u"refused"_s)) << dialogs.texts().join(u'|').toStdString();
}

}  // namespace
