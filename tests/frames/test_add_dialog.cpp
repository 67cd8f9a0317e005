// The add dialog frame on its three kinds (goods, suppliers, customers) as start-up makes them: what a save
// compares and stores for a code wider than its column, and how many commits an opening and a save make.
#include "core/grobals/tgrobals.h"
#include "masters/tgfdm_addform.h"
#include "masters/twzdm_addform.h"
#include "masters/txfdm_addform.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

int countCommit(void* counter) {
    ++*static_cast<int*>(counter);
    return 0;
}

struct Kind {
    const char* name;
    std::function<frames::AddDialog*()> dialog;
    QString className, table, codeControl, userunitColumn, duplicateMessage;
    // Fills what a valid new record needs besides its code, the name made unique by `n`.
    std::function<void(QDialog&, int n)> fillValid;
};

const Kind& goods() {
    static const Kind k{"goods",
                        [] { return static_cast<frames::AddDialog*>(Wzdm_addform); },
                        u"TWzdm_addform"_s,
                        u"wzdm"_s,
                        u"wzdmEdit"_s,
                        u"code"_s,
                        u"商品代码重复，请输入正确的商品代码"_s,
                        [](QDialog& a, int n) {
                            // The category first: picking it proposes a code, which the case then types over.
                            findControl<QComboBox>(&a, u"wzdmlBox"_s)->setEditText(u"饮料"_s);
                            findControl<QLineEdit>(&a, u"wzmcEdit"_s)->setText(u"新饮品%1"_s.arg(n));
                        }};
    return k;
}

Kind partner(const char* name, std::function<frames::AddDialog*()> dialog, const QString& className,
             const QString& table) {
    return {name, std::move(dialog), className, table, u"codeEdit"_s, table, u"代码重复，请输入正确的代码"_s,
            [](QDialog& a, int n) { findControl<QLineEdit>(&a, u"unitnameEdit"_s)->setText(u"新单位%1"_s.arg(n)); }};
}

const Kind& suppliers() {
    static const Kind k = partner("suppliers", [] { return static_cast<frames::AddDialog*>(gfdm_addForm); },
                                  u"Tgfdm_addForm"_s, u"gfdm"_s);
    return k;
}

const Kind& customers() {
    static const Kind k = partner("customers", [] { return static_cast<frames::AddDialog*>(xfdm_addForm); },
                                  u"Txfdm_addForm"_s, u"xfdm"_s);
    return k;
}

class AddDialogFrame : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(os::writeSideFile(u"ime.txt"_s, {u"拼音"_s}));
        sql(u"insert into userunit (userunit) values ('测试公司')"_s);
        sql(u"insert into wzdml (code, name, unit, short) values ('1', '饮料', '瓶', 'YL')"_s);
        grobalsForm->setOperator(kSuperUserName);
        ASSERT_TRUE(Wzdm_addform && gfdm_addForm && xfdm_addForm);
    }
    void TearDown() override {
        sqlite3_commit_hook(database().handle(), nullptr, nullptr);
        AppFixture::TearDown();
    }
    QLineEdit* code(QDialog& a, const Kind& kind) { return findControl<QLineEdit>(&a, kind.codeControl); }
};

TEST_F(AddDialogFrame, ACodeWiderThanItsColumnIsCutWhereTypedAndTestedAsStored) {
    // Saved codes at their columns' full widths: goods 18 bytes, suppliers and customers 10.
    sql(u"insert into wzdm (code, name, type) values ('ABCDEFGHIJKLMNOPQR', '旧饮品', '饮料')"_s);
    sql(u"insert into gfdm (code, unitname) values ('LONGCODE12', '旧单位')"_s);
    sql(u"insert into xfdm (code, unitname) values ('甲乙丙丁戊', '旧单位')"_s);
    struct Case {
        const Kind& kind;
        QString typed;
        QString shown;  // the field after typing: cut to the column, whole characters
        bool duplicate;
    };
    const Case cases[] = {
        {goods(), u"abcdefghijklmnopqrS"_s, u"abcdefghijklmnopqr"_s, true},
        {goods(), u"饮料饮料饮料饮料饮X"_s, u"饮料饮料饮料饮料饮"_s, false},
        {goods(), u"饮料饮料饮料饮料A饮"_s, u"饮料饮料饮料饮料A"_s, false},  // 17 bytes: no half character
        {suppliers(), u"longcode12X"_s, u"longcode12"_s, true},
        {suppliers(), u"新码新码新X"_s, u"新码新码新"_s, false},
        {customers(), u"甲乙丙丁戊己"_s, u"甲乙丙丁戊"_s, true},
        {customers(), u"客码客码客码"_s, u"客码客码客"_s, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name + (u" "_s + c.typed).toStdString());
        const int count = scalar(u"select count(*) from %1"_s.arg(c.kind.table)).toInt();
        ++n;
        dialogs.expectModal(c.kind.className, [&](QDialog& a) {
            c.kind.fillValid(a, n);
            code(a, c.kind)->clear();
            typeText(code(a, c.kind), c.typed);
            EXPECT_EQ(code(a, c.kind)->text(), c.shown);
            clickButton(&a, u"okBitBtn"_s);
            EXPECT_EQ(a.isVisible(), c.duplicate);
            if (a.isVisible()) a.close();
        });
        if (c.duplicate) dialogs.expectInform(c.kind.duplicateMessage);
        const int result = c.kind.dialog()->showModal();
        EXPECT_EQ(result == QDialog::Accepted, !c.duplicate);
        if (c.duplicate) {
            EXPECT_EQ(scalar(u"select count(*) from %1"_s.arg(c.kind.table)).toInt(), count);
        } else {
            EXPECT_EQ(scalar(u"select code from %1 order by rowid desc limit 1"_s.arg(c.kind.table)).toString(),
                      c.shown);
            EXPECT_EQ(c.kind.dialog()->addedCode(), c.shown);
            // userunit keeps 16 bytes of it, which no operation reads back.
            EXPECT_EQ(rows(u"userunit"_s, {c.kind.userunitColumn}),
                      QStringList{database().storedText(u"userunit"_s, c.kind.userunitColumn, c.shown)});
        }
    }

    // A code set as a whole past the limit (as a program would) is still tested as it will be stored.
    dialogs.expectModal(u"Tgfdm_addForm"_s, [&](QDialog& a) {
        suppliers().fillValid(a, 99);
        code(a, suppliers())->setValidator(nullptr);
        code(a, suppliers())->setText(u"LONGCODE12-2"_s);
        clickButton(&a, u"okBitBtn"_s);
        EXPECT_TRUE(a.isVisible());
        a.close();
    });
    dialogs.expectInform(u"代码重复，请输入正确的代码"_s);
    EXPECT_EQ(gfdm_addForm->showModal(), QDialog::Rejected);
}

TEST_F(AddDialogFrame, CustomerFieldsTakeTheCustomerColumnsWidths) {
    dialogs.expectModal(u"Txfdm_addForm"_s, [&](QDialog& a) {
        auto* unitname = findControl<QLineEdit>(&a, u"unitnameEdit"_s);
        typeText(unitname, QString(20, u'长'));  // 40 bytes: a supplier's full name holds them, a customer's 30
        EXPECT_EQ(unitname->text(), QString(15, u'长'));
        a.close();
    });
    xfdm_addForm->showModal();
}

TEST_F(AddDialogFrame, AnOpeningAndASaveAreOneCommitEach) {
    struct Case {
        const Kind& kind;
        int openingCommits;  // the partners' scratch row; the goods dialog writes nothing as it opens
    };
    const Case cases[] = {{goods(), 0}, {suppliers(), 1}, {customers(), 1}};
    int commits = 0;
    sqlite3_commit_hook(database().handle(), countCommit, &commits);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name);
        commits = 0;
        dialogs.expectModal(c.kind.className, [&](QDialog& a) {
            EXPECT_EQ(commits, c.openingCommits);
            c.kind.fillValid(a, 1);
            code(a, c.kind)->setText(u"K1"_s);
            commits = 0;
            // The record, the emptied scratch row and the code noted in userunit.
            clickButton(&a, u"okBitBtn"_s);
            EXPECT_EQ(commits, 1);
        });
        ASSERT_EQ(c.kind.dialog()->showModal(), QDialog::Accepted);
        EXPECT_EQ(rows(u"userunit"_s, {c.kind.userunitColumn}), QStringList{u"K1"_s});
    }
    EXPECT_EQ(rows(u"gfdmtemp"_s, {u"code"_s}), QStringList());
}

}  // namespace
