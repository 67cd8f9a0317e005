// The rights matrix: the list of staff who may log in, the boxes loaded for whatever row is current (the
// keyboard included), and a save replacing the rights of that row's person and kind only.
#include "admin_fixture.h"

#include "admin/tempower1form.h"
#include "core/datamodel1/datamodel1.h"
#include "core/launchers.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QSet>
#include <QTabWidget>
#include <QTableView>

using namespace admin_test;

namespace {

class RightsMatrix : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        staff(u"001"_s, u"张三"_s, {});
        staff(u"002"_s, u"李四"_s, {});
        staff(u"003"_s, u"王五"_s, {}, u"否"_s);
        right(u"001"_s, u"张三"_s, u"in"_s, u"录入"_s);
        right(u"001"_s, u"张三"_s, u"tj_turn_lsz"_s, u"录入"_s);
        right(u"002"_s, u"李四"_s, u"kc_mx"_s, u"查询"_s);
        right(u"003"_s, u"王五"_s, u"in"_s, u"录入"_s);
        grobalsForm->setOperator(kSuperUserName);
    }
    void right(const QString& code, const QString& name, const QString& key, const QString& kind) {
        sql("insert into empowers(code, name, menu1, menu2, empowers) values(:c, :n, 'x', :k, :e)",
            {{"c", code}, {"n", name}, {"k", key}, {"e", kind}});
    }
    QStringList ticked(Tempower1Form& form) {
        QStringList keys;
        for (const RightsBox& b : rightsBoxes())
            if (form.box(b.key)->isChecked()) keys << b.key;
        return keys;
    }
    QStringList rightsOf(const QString& code, const QString& kind) {
        QStringList out;
        db::Query q(database(), u"select name, menu1, menu2 from empowers where code=:c and empowers=:e order by rowid"_s);
        q.bind(u"c"_s, code).bind(u"e"_s, kind);
        EXPECT_TRUE(q.exec());
        for (; !q.eof(); (void)q.next())
            out << u"%1|%2|%3"_s.arg(q.value(0).asString(), q.value(1).asString(), q.value(2).asString());
        return out;
    }
};

TEST_F(RightsMatrix, BoxesFollowTheCurrentRowAndSaveOnlyItsRights) {
    Tempower1Form form;
    form.show();
    QTableView* grid = findControl<QTableView>(&form, u"DBGrid1"_s);
    QAbstractItemModel* list = grid->model();
    QStringList listed;
    for (int r = 0; r < list->rowCount(); ++r)
        listed << list->index(r, 0).data().toString() + u'|' + list->index(r, 1).data().toString() + u'|' +
                      list->index(r, 2).data().toString();
    // Only those who may log in, the entry row first; the super user never.
    EXPECT_EQ(listed, (QStringList{u"001|张三|录入"_s, u"001|张三|查询"_s, u"002|李四|录入"_s, u"002|李四|查询"_s}));
    EXPECT_EQ(ticked(form), (QStringList{u"in"_s, u"tj_turn_lsz"_s}));

    // The arrow keys alone move the row, and the boxes with it.
    grid->setFocus();
    pressKey(grid, Qt::Key_Down);
    EXPECT_TRUE(ticked(form).isEmpty());
    pressKey(grid, Qt::Key_Down);
    pressKey(grid, Qt::Key_Down);
    ASSERT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(ticked(form), QStringList{u"kc_mx"_s});

    form.box(u"bom"_s)->setChecked(true);
    clickButton(&form, u"okBitBtn"_s);
    EXPECT_EQ(rightsOf(u"002"_s, u"查询"_s), (QStringList{u"李四|base|bom"_s, u"李四|ck_zj2|kc_mx"_s}));
    EXPECT_EQ(ticked(form), (QStringList{u"bom"_s, u"kc_mx"_s}));  // the boxes stay as saved

    // Boxes ticked on one row and not saved never reach another: moving on reloads them.
    form.box(u"backup"_s)->setChecked(true);
    pressKey(grid, Qt::Key_Up);
    EXPECT_TRUE(ticked(form).isEmpty());
    clickButton(&form, u"okBitBtn"_s);
    EXPECT_TRUE(rightsOf(u"002"_s, u"录入"_s).isEmpty());

    // Everything ticked on 李四's entry row: every key of that kind, the query rights untouched.
    clickButton(&form, u"allBitBtn"_s);
    clickButton(&form, u"okBitBtn"_s);
    const QStringList all = rightsOf(u"002"_s, u"录入"_s);
    ASSERT_EQ(all.size(), qsizetype(rightsBoxes().size()));
    EXPECT_EQ(all.front(), u"李四|base|mycompany"_s);
    EXPECT_EQ(all.back(), u"李四|Maintenance|kc_name_all"_s);
    EXPECT_EQ(rightsOf(u"002"_s, u"查询"_s).size(), 2);
    EXPECT_TRUE(grobalsForm->seek3(u"李四"_s, u"delete_record"_s, u"录入"_s));

    // Nothing ticked on 张三's entry row takes his entry rights away; 王五, not listed, keeps his rows.
    grid->setCurrentIndex(list->index(0, 0));
    EXPECT_EQ(ticked(form), (QStringList{u"in"_s, u"tj_turn_lsz"_s}));
    clickButton(&form, u"noallBitBtn"_s);
    EXPECT_TRUE(ticked(form).isEmpty());
    clickButton(&form, u"okBitBtn"_s);
    EXPECT_TRUE(rightsOf(u"001"_s, u"录入"_s).isEmpty());
    EXPECT_EQ(rightsOf(u"003"_s, u"录入"_s), QStringList{u"王五|x|in"_s});
}

// The boxes are one table: six pages, one box per key, every key read back under the text it is written as.
TEST_F(RightsMatrix, EveryBoxIsWrittenAndReadUnderItsKey) {
    Tempower1Form form;
    form.show();
    auto* pages = findControl<QTabWidget>(&form, u"PageControl1"_s);
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i) titles << pages->tabText(i);
    EXPECT_EQ(titles, (QStringList{u"基本资料"_s, u"进仓管理"_s, u"销售单"_s, u"仓库/资金管理"_s, u"统计管理"_s, u"维护管理"_s}));
    QSet<QString> keys;
    for (const RightsBox& b : rightsBoxes()) keys.insert(b.key);
    EXPECT_EQ(keys.size(), qsizetype(rightsBoxes().size()));
    EXPECT_EQ(form.box(u"out_lsz"_s)->text(), form.box(u"tj_turn_lsz"_s)->text());

    // Every key a command of the main form tests, that a box can grant, has its box.
    for (const launchers::Command& c : launchers::table().commands)
        if (c.rule == launchers::Rule::Key && !QStringList{u"database_check"_s, u"show1"_s}.contains(c.key)) {
            EXPECT_NE(form.box(c.key), nullptr) << c.key.toStdString();
        }

    // 李四's query row, everything ticked, saved, then loaded again.
    QTableView* grid = findControl<QTableView>(&form, u"DBGrid1"_s);
    grid->setCurrentIndex(grid->model()->index(3, 0));
    clickButton(&form, u"allBitBtn"_s);
    clickButton(&form, u"okBitBtn"_s);
    grid->setCurrentIndex(grid->model()->index(2, 0));
    grid->setCurrentIndex(grid->model()->index(3, 0));
    EXPECT_EQ(ticked(form).size(), qsizetype(rightsBoxes().size()));
}

}  // namespace

namespace {

// Boxes that could not be loaded for a row are not that person's rights: "存盘" writes nothing over them.
TEST_F(RightsMatrix, BoxesThatCouldNotBeLoadedAreNeverSaved) {
    Tempower1Form form;
    form.show();
    QTableView* grid = findControl<QTableView>(&form, u"DBGrid1"_s);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    dm1->empowersTable.close();
    sql("alter table empowers rename to empowers_away");
    dialogs.expectInform(u"数据重复,恢复原来数据库"_s).expectInform(u"恢复原来数据库"_s);
    grid->setCurrentIndex(grid->model()->index(0, 0));  // 张三's entry rights cannot be read
    EXPECT_TRUE(ticked(form).isEmpty());
    sql("alter table empowers_away rename to empowers");

    dialogs.expectInform(u"恢复原来数据库"_s);
    clickButton(&form, u"okBitBtn"_s);
    EXPECT_EQ(rightsOf(u"001"_s, u"录入"_s), (QStringList{u"张三|x|in"_s, u"张三|x|tj_turn_lsz"_s}));
}

}  // namespace
