// The supplier select dialog and the supplier add dialog, driven as an operator would from a document.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "masters/tgfdm_addform.h"
#include "masters/tgfdmselform.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"
#include "select_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Runs the two dialogs against a small seeded supplier table and a scratch folder, then checks
// what was picked, what the tables hold and what code.txt contains. A test first queues a script
// for a dialog through dialogs, then calls showModal, which runs the script and returns accepted
// or rejected. The forms reach each other and the data module through global pointers, which the
// fixture fills in SetUp and clears in TearDown. The add dialog is tested both from inside the
// select dialog, by a nested script, and on its own.
class SupplierSelect : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Saved before the first assertion below, because TearDown runs even when SetUp stops at a
        // failed one and must still have a folder to return to.
        previousDir = QDir::currentPath();
        ASSERT_TRUE(sideFiles.isValid() && QDir::setCurrent(sideFiles.path()));
        ASSERT_TRUE(os::writeSideFile(u"ime.txt"_s, {u"拼音"_s}));
        // A marker no pick can produce: a test that finds it unchanged knows that nothing wrote
        // the file.
        ASSERT_TRUE(os::writeSideFile(u"code.txt"_s, {u"BEFORE"_s}));
        // C09999 belongs to no seeded supplier, so a save that records its own code here shows at
        // once, and so does a refused save that leaves it alone.
        sql(u"insert into userunit (userunit, gfdm) values ('测试公司', 'C09999')"_s);
        sql(u"insert into gfdm (code, unitname, region) values ('C00001', '北方商贸', '华北')"_s);
        sql(u"insert into gfdm (code, unitname, region) values ('C00002', 'Acme 公司', '华南')"_s);
        // The one supplier with 华北 in its name; C00001 has it only as region. The pair tells a
        // search by name from a search by region.
        sql(u"insert into gfdm (code, unitname, region) values ('X7', '华北粮油', '华北')"_s);
        for (const char* r : {"华北", "华南", "东北"})
            sql(u"insert into region (region) values (:r)"_s, {{u"r"_s, QString::fromUtf8(r)}});
        grobalsForm->setOperator(kSuperUserName);
        // The globals only borrow these objects; the unique_ptr members own them. The data module
        // comes first, so that it exists before either form is built.
        module = std::make_unique<Tdm1>();
        dm1 = module.get();
        adder = std::make_unique<Tgfdm_addForm>();
        gfdm_addForm = adder.get();
        form = std::make_unique<TgfdmselForm>();
        gfdmselForm = form.get();
    }
    void TearDown() override {
        // Runs in the reverse order of SetUp, and clears each global before its object is
        // destroyed, so that no destructor can reach a dead form or module through it.
        gfdmselForm = nullptr;
        form.reset();
        gfdm_addForm = nullptr;
        adder.reset();
        dm1 = nullptr;
        module.reset();
        // Leaves the scratch folder before sideFiles, destroyed with the fixture after TearDown,
        // removes it; otherwise the process would stand in a deleted folder.
        QDir::setCurrent(previousDir);
        AppFixture::TearDown();
    }

    static QTableWidget* grid(QDialog& d) { return findControl<QTableWidget>(&d, u"gfdmGrid"_s); }
    static QStringList listed(QDialog& d) { return listedCodes(d, u"gfdmGrid"_s); }
    static void enter(QWidget* w) { enterControl(w); }
    static QLineEdit* field(QDialog& a, const char* column) { return partnerField(a, column); }

    QTemporaryDir sideFiles;
    QString previousDir;
    std::unique_ptr<Tdm1> module;
    std::unique_ptr<Tgfdm_addForm> adder;
    std::unique_ptr<TgfdmselForm> form;
};

TEST_F(SupplierSelect, PickWritesTheCodeUnderTheCursorAsTheOnlyLine) {
    dialogs.expectModal(u"TgfdmselForm"_s, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"供应商选择 ---Quorvel进销存"_s);
        EXPECT_EQ(listed(d), (QStringList{u"C00001"_s, u"C00002"_s, u"X7"_s}));
        EXPECT_EQ(grid(d)->item(1, 1)->text(), u"Acme 公司"_s);
        // Rows count from 0, so row 1 is the second supplier, C00002. A pick that ignored the
        // cursor and took the first row would give C00001.
        grid(d)->setCurrentCell(1, 1);
        clickButton(&d, u"okBitBtn"_s);
    });
    ASSERT_EQ(form->showModal(), QDialog::Accepted);
    EXPECT_EQ(form->pickedCode(), u"C00002"_s);
    EXPECT_EQ(fileBytes(u"code.txt"_s), QByteArray("C00002\r\n"));
}

// By keys alone: Tab leads into the list, the arrows move the cursor, Enter is "确定".
TEST_F(SupplierSelect, ASupplierIsPickedByKeysAlone) {
    dialogs.expectModal(u"TgfdmselForm"_s, [&](QDialog& d) {
        pressKeys(d, {Qt::Key_Tab, Qt::Key_Tab});
        ASSERT_EQ(QApplication::focusWidget(), grid(d));
        // From the first row the arrows go to rows 1, 2 and back to 1, which is C00002. Space must
        // not change the pick before Enter takes it.
        pressKeys(d, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Space, Qt::Key_Return});
    });
    ASSERT_EQ(form->showModal(), QDialog::Accepted);
    EXPECT_EQ(form->pickedCode(), u"C00002"_s);
    EXPECT_EQ(fileBytes(u"code.txt"_s), QByteArray("C00002\r\n"));
}

// One form and one code.txt serve all five rounds, so a pick left over from an earlier round or a
// stray write would also show.
TEST_F(SupplierSelect, EveryWayOutWithoutAPickLeavesCodeTxtAsItWas) {
    enum class Way { Cancel, Escape, Frame, Add, EmptyList };
    for (Way way : {Way::Cancel, Way::Escape, Way::Frame, Way::Add, Way::EmptyList}) {
        SCOPED_TRACE(int(way));
        dialogs.expectModal(u"TgfdmselForm"_s, [&](QDialog& d) {
            switch (way) {
            case Way::Cancel: clickButton(&d, u"cancelBitBtn"_s); break;
            case Way::Escape: pressKey(&d, Qt::Key_Escape); break;
            case Way::Frame: d.close(); break;
            case Way::Add:
                // The inner script has to be queued before the click, since the click opens the
                // add dialog. Cancelling there closes the select dialog as well, as the visibility
                // check after the switch demands.
                dialogs.expectModal(u"Tgfdm_addForm"_s, [](QDialog& a) { clickButton(&a, u"cancelBitBtn"_s); });
                clickButton(&d, u"addBitBtn"_s);
                break;
            case Way::EmptyList:
                // A find text with no match lists nothing, and nothing can be picked from it.
                findControl<QLineEdit>(&d, u"findEdit"_s)->setText(u"没有这家"_s);
                EXPECT_EQ(listed(d), QStringList());
                EXPECT_FALSE(findControl<QPushButton>(&d, u"okBitBtn"_s)->isEnabled());
                // Calls the handler directly, because a click on the disabled button would not
                // reach it. The handler itself must refuse an empty list and leave the dialog
                // open.
                form->okBitBtnClick();
                EXPECT_TRUE(d.isVisible());
                clickButton(&d, u"cancelBitBtn"_s);
                break;
            }
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(form->showModal(), QDialog::Rejected);
        EXPECT_TRUE(form->pickedCode().isEmpty());
        EXPECT_EQ(fileBytes(u"code.txt"_s), QByteArray("BEFORE\r\n"));
    }
}

TEST_F(SupplierSelect, FindTextAndRegionEachReplaceTheList) {
    dialogs.expectModal(u"TgfdmselForm"_s, [&](QDialog& d) {
        auto* find = findControl<QLineEdit>(&d, u"findEdit"_s);
        find->setText(u"c0000"_s);
        EXPECT_EQ(listed(d), (QStringList{u"C00001"_s, u"C00002"_s}));
        find->setText(u"ACME"_s);
        EXPECT_EQ(listed(d), QStringList{u"C00002"_s});
        find->setText(u"c%"_s);  // literal: no code or name holds "C%"
        EXPECT_EQ(listed(d), QStringList());
        // Matches X7 by name alone; C00001 lies in the region 华北 but is not listed, so the find
        // text does not look at regions.
        find->setText(u"华北"_s);
        find->clear();
        EXPECT_EQ(listed(d), QStringList{u"X7"_s});  // deleting the text brings nobody back

        auto* region = findControl<QComboBox>(&d, u"regionBox"_s);
        enter(region);
        enter(region);
        QStringList items;
        for (int i = 0; i < region->count(); ++i) items << region->itemText(i);
        EXPECT_EQ(items, (QStringList{u"华北"_s, u"华南"_s, u"东北"_s}));  // a refill, not a second helping
        // Text already in the box narrows the refill: of the three regions only 华南 contains 南. The
        // typed text must survive the refill.
        region->setEditText(u"南"_s);
        enter(region);
        EXPECT_EQ(region->count(), 1);
        EXPECT_EQ(region->currentText(), u"南"_s);
        region->setCurrentIndex(0);
        // Emitted by hand because setCurrentIndex does not send activated, which Qt keeps for a
        // choice made by the user. The list then goes from X7 to C00002, so the region replaces
        // the earlier result instead of narrowing it.
        emit region->activated(0);
        EXPECT_EQ(listed(d), QStringList{u"C00002"_s});
    });
    form->showModal();

    // Reopening lists everybody; the box texts stay.
    dialogs.expectModal(u"TgfdmselForm"_s, [&](QDialog& d) {
        // All three are listed although the region box still shows 华南: the kept text does not
        // filter until it is used again.
        EXPECT_EQ(listed(d).size(), 3);
        EXPECT_EQ(findControl<QComboBox>(&d, u"regionBox"_s)->currentText(), u"华南"_s);
    });
    form->showModal();
}

TEST_F(SupplierSelect, ASupplierAddedThroughItIsPickedOnTheNextOpening) {
    dialogs.expectModal(u"TgfdmselForm"_s, [&](QDialog& d) {
        dialogs.expectModal(u"Tgfdm_addForm"_s, [&](QDialog& a) {
            EXPECT_EQ(a.windowTitle(), u"供应商资料---Quorvel进销存"_s);
            // The proposed code follows C00002, the highest of its form among the suppliers;
            // neither X7 nor the C09999 in userunit moves it.
            EXPECT_EQ(field(a, "code")->text(), u"C00003"_s);
            // While the dialog is open, the scratch table holds its one row.
            EXPECT_EQ(rows(u"gfdmtemp"_s, {u"code"_s}), QStringList{u"C00003"_s});
            field(a, "unitname")->setText(u"南方电器"_s);
            field(a, "short")->setText(u"南电"_s);
            field(a, "qq")->setText(u"12345"_s);
            field(a, "remark")->setText(u"月结"_s);
            pressKey(field(a, "tel"), Qt::Key_Return);  // Enter saves
            EXPECT_FALSE(a.isVisible());
        });
        clickButton(&d, u"addBitBtn"_s);
        EXPECT_FALSE(d.isVisible());
    });
    // Adding is not picking: the select dialog ends as rejected and code.txt keeps its marker,
    // while the new code is handed over through addedCode.
    EXPECT_EQ(form->showModal(), QDialog::Rejected);
    EXPECT_EQ(fileBytes(u"code.txt"_s), QByteArray("BEFORE\r\n"));
    EXPECT_EQ(adder->addedCode(), u"C00003"_s);
    EXPECT_EQ(rows(u"gfdm"_s, {u"code"_s, u"unitname"_s, u"short"_s, u"qq"_s, u"remark"_s, u"region"_s}).last(),
              u"C00003|南方电器|南电|12345|月结|"_s);
    EXPECT_EQ(rows(u"userunit"_s, {u"gfdm"_s}), QStringList{u"C00003"_s});
    EXPECT_EQ(rows(u"gfdmtemp"_s, {u"code"_s}), QStringList());

    dialogs.expectModal(u"TgfdmselForm"_s, [&](QDialog& d) {
        // Only the new supplier matches 南方, and "确定" takes it without a row being chosen first.
        findControl<QLineEdit>(&d, u"findEdit"_s)->setText(u"南方"_s);
        EXPECT_EQ(listed(d), QStringList{u"C00003"_s});
        clickButton(&d, u"okBitBtn"_s);
    });
    ASSERT_EQ(form->showModal(), QDialog::Accepted);
    EXPECT_EQ(form->pickedCode(), u"C00003"_s);
    EXPECT_EQ(fileBytes(u"code.txt"_s), QByteArray("C00003\r\n"));
}

TEST_F(SupplierSelect, AFailedInsertKeepsTheAddDialogOpenAndRecordsNoCode) {
    // Makes the database itself refuse the row, so the save gets past the dialog's own tests and
    // fails only at the insert.
    sql(u"create trigger refuse_supplier before insert on gfdm begin select raise(abort, 'refused'); end"_s);
    dialogs.expectModal(u"Tgfdm_addForm"_s, [&](QDialog& a) {
        field(a, "unitname")->setText(u"南方电器"_s);
        clickButton(&a, u"okBitBtn"_s);
        EXPECT_TRUE(a.isVisible());
        EXPECT_EQ(field(a, "unitname")->text(), u"南方电器"_s);
        EXPECT_EQ(field(a, "code")->text(), u"C00003"_s);
        EXPECT_EQ(rows(u"gfdmtemp"_s, {u"code"_s}), QStringList{u"C00003"_s});
        pressKey(&a, Qt::Key_Escape);
    });
    // Queued here, before showModal, because both messages come up while it runs; they are
    // expected in this order.
    dialogs.expectInform(u"写数据库出错,恢复原来数据库"_s).expectInform(u"恢复原来数据库"_s);
    EXPECT_EQ(adder->showModal(), QDialog::Rejected);
    EXPECT_TRUE(adder->addedCode().isEmpty());
    EXPECT_EQ(scalar(u"select count(*) from gfdm"_s).toInt(), 3);
    // The failed save must not leave its code behind in userunit either, so the seeded value is
    // still there.
    EXPECT_EQ(rows(u"userunit"_s, {u"gfdm"_s}), QStringList{u"C09999"_s});
    EXPECT_EQ(rows(u"gfdmtemp"_s, {u"code"_s}), QStringList());
}

TEST_F(SupplierSelect, RefusedSavesKeepTheTypedValues) {
    struct Case {
        QString code, unitname, message;
    };
    // Each row passes the tests before the one it is meant to fail: Z1 is a free code, so only the
    // name can be refused. The two duplicates differ from the stored C00001 and Acme 公司 in letter
    // case alone.
    const Case cases[] = {
        {QString(), QString(), u"代码不能为空"_s},  // only the first failure is told
        {u"C00009"_s, QString(), u"全称不能为空"_s},
        {u"c00001"_s, u"新公司"_s, u"代码重复，请输入正确的代码"_s},
        {u"Z1"_s, u"acme 公司"_s, u"全称重复，请输入正确的全称"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        dialogs.expectModal(u"Tgfdm_addForm"_s, [&](QDialog& a) {
            // Overwrites the proposed code, with an empty text in the first case, so that the
            // empty code test can fail at all.
            field(a, "code")->setText(c.code);
            field(a, "unitname")->setText(c.unitname);
            field(a, "name")->setText(u"王五"_s);
            clickButton(&a, u"okBitBtn"_s);
            EXPECT_TRUE(a.isVisible());
            EXPECT_EQ(field(a, "code")->text(), c.code);
            EXPECT_EQ(field(a, "name")->text(), u"王五"_s);
            a.close();
        });
        dialogs.expectInform(c.message);
        EXPECT_EQ(adder->showModal(), QDialog::Rejected);
    }
    EXPECT_EQ(scalar(u"select count(*) from gfdm"_s).toInt(), 3);
    EXPECT_EQ(rows(u"userunit"_s, {u"gfdm"_s}), QStringList{u"C09999"_s});
    EXPECT_EQ(rows(u"gfdmtemp"_s, {u"code"_s}), QStringList());  // emptied by the window frame too
}

TEST_F(SupplierSelect, FieldsTakeNoMoreThanTheirColumnAndAnyCodeFormIsAccepted) {
    dialogs.expectModal(u"Tgfdm_addForm"_s, [&](QDialog& a) {
        field(a, "post")->setText(u"1234567890"_s);
        EXPECT_EQ(field(a, "post")->text(), u"12345678"_s);
        // A Chinese character counts as two bytes here, so 40 bytes hold 20 of the 25 typed.
        field(a, "unitname")->setText(QString(25, u'长'));  // 50 bytes into 40
        EXPECT_EQ(field(a, "unitname")->text(), QString(20, u'长'));
        field(a, "code")->setText(u"自编1"_s);
        clickButton(&a, u"okBitBtn"_s);
    });
    ASSERT_EQ(adder->showModal(), QDialog::Accepted);
    EXPECT_EQ(rows(u"gfdm"_s, {u"code"_s, u"post"_s}).last(), u"自编1|12345678"_s);
}

TEST_F(SupplierSelect, AddingNeedsTheSupplierEntryRight) {
    const QString clerk = u"李四"_s;
    grobalsForm->setOperator(clerk);
    dialogs.expectModal(u"TgfdmselForm"_s, [&](QDialog& d) {
        EXPECT_FALSE(findControl<QPushButton>(&d, u"addBitBtn"_s)->isEnabled());
        EXPECT_TRUE(findControl<QPushButton>(&d, u"okBitBtn"_s)->isEnabled());
    });
    form->showModal();

    // Opened directly, past the disabled button, the add dialog must check the right itself when
    // saving.
    dialogs.expectModal(u"Tgfdm_addForm"_s, [&](QDialog& a) {
        field(a, "unitname")->setText(u"南方电器"_s);
        clickButton(&a, u"okBitBtn"_s);
        EXPECT_TRUE(a.isVisible());
    });
    dialogs.expectInform(u"对不起,你无权使用"_s);
    EXPECT_EQ(adder->showModal(), QDialog::Rejected);
    EXPECT_EQ(scalar(u"select count(*) from gfdm"_s).toInt(), 3);

    // The same form and the same operator are used again, so the new right has to be looked up
    // afresh and not remembered from the earlier opening.
    sql(u"insert into empowers (name, menu2, empowers) values (:n, 'gfdm', '录入')"_s, {{u"n"_s, clerk}});
    dialogs.expectModal(u"TgfdmselForm"_s, [&](QDialog& d) {
        EXPECT_TRUE(findControl<QPushButton>(&d, u"addBitBtn"_s)->isEnabled());
    });
    form->showModal();
}

}  // namespace
