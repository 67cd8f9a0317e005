#include "admin/tdatabase_checkform.h"
#include "core/grobals/tgrobals.h"
#include "admin/admin_launchers.h"
#include "core/launchers.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QLabel>
#include <QProgressBar>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

class DatabaseCheckTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        registerAdminLaunchers();
        grobalsForm->setOperator(kSuperUserName);
    }

    // Opens the form through its command and presses `button`; `boxes` scripts what it shows.
    void press(const QString& button, const std::function<void()>& boxes = [] {}) {
        dialogs.expectModal(u"Tdatabase_checkForm"_s, [this, button](QDialog& form) {
            // Opened, the form says nothing runs, as nothing does.
            EXPECT_EQ(findControl<QLabel>(&form, u"tjLabel"_s)->text(), QString());
            EXPECT_EQ(findControl<QProgressBar>(&form, u"ProgressBar1"_s)->value(), -1);
            clickButton(&form, button);
            label = findControl<QLabel>(&form, u"tjLabel"_s)->text();
            progress = findControl<QProgressBar>(&form, u"ProgressBar1"_s)->value();
        });
        boxes();
        (void)launchers::run(u"database_check1"_s, nullptr);
    }

    QString text(const QString& statement) { return scalar(statement).toString(); }

    QString label;
    int progress = -1;
};

}  // namespace

TEST_F(DatabaseCheckTest, UpgradeRecomputesLinesAndHeadersAndRepeatsToTheSameTotals) {
    sql(u"insert into in_name (code, all_money) values ('2412010001', 999), ('2412010002', 5)"_s);
    sql(u"insert into in_all (code, wz_num, wz_price, tax_rate, rate, all_money) values "
        "('2412010001', 10, 2.00, 17, 90, 0), ('2412010001', 1, 3.00, 0, 0, 0)"_s);
    // A sales slip and a cash sale that share a number; lines of 0.125 kept to the cent as 0.12 each.
    sql(u"insert into show_name (code, type1, wz_money) values ('2412010001', '销售', 0), ('2412010001', '现款销售', 0)"_s);
    sql(u"insert into show_all (code, type1, wz_num, wz_price, rate, wz_money) values "
        "('2412010001', '销售', 1, 10.5, 100, 10.5), ('2412010001', '销售', 1, 0.125, 100, 0.12), "
        "('2412010001', '销售', 1, 0.125, 0, 0.12), ('2412010001', '现款销售', 2, 3.5, 100, 7)"_s);
    // 3 x 1.1115, kept as 3.3345.
    sql(u"insert into togf_name (code, all_money) values ('togf2412010001', 0)"_s);
    sql(u"insert into togf_all (CODE, wz_num, wz_price, tax_rate, rate, all_money) values "
        "('togf2412010001', 3, 1.1115, 0, 100, 3.3345), ('togf2412010001', 1, 0.5, 0, 100, 0.5)"_s);
    sql(u"insert into toxf_name (code, all_money) values ('2412010003', 0)"_s);
    sql(u"insert into toxf_all (code, wz_num, wz_price, rate, all_money) values ('2412010003', 2, 4, 100, 8), "
        "('2412010003', 1, 0.125, 100, 0.12), ('2412010003', 1, 0.125, 100, 0.12)"_s);

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        press(u"updateBitBtn"_s, [&] { dialogs.expectInform(u"数据升级完毕"_s); });
        EXPECT_EQ(label, u"数据升级完毕"_s);
        EXPECT_EQ(progress, 5);
        // 10 x 2.00 x 1.17 x 0.9; a rate of 0 is no discount, as on the inbound note.
        EXPECT_EQ(rows(u"in_all"_s, {u"all_money"_s}), (QStringList{u"21.06"_s, u"3.00"_s}));
        EXPECT_EQ(rows(u"in_name"_s, {u"code"_s, u"all_money"_s}),
                  (QStringList{u"2412010001|24.06"_s, u"2412010002|5.00"_s}));  // no lines: left as it was
        // Each header takes its document's total: the unrounded lines' sum rounded once to the cent.
        EXPECT_EQ(rows(u"show_name"_s, {u"type1"_s, u"wz_money"_s}), (QStringList{u"销售|10.75"_s, u"现款销售|7.00"_s}));
        EXPECT_EQ(text(u"select printf('%.4f', all_money) from togf_name"_s), u"3.8300"_s);
        EXPECT_EQ(rows(u"toxf_name"_s, {u"all_money"_s}), QStringList{u"8.25"_s});
    }
}

TEST_F(DatabaseCheckTest, UpgradeGivesAnOldRunningStockOneRowPerItemAndWarehouse) {
    sql(u"drop index kc_name_all_code1_store"_s);
    sql(u"create index kc_old on kc_name_all (code1, store)"_s);
    // B's rows sum to a binary remainder: the merged row keeps the quantity's figure, 0.
    sql(u"insert into kc_name_all (code1, store, num, wz_name) values ('A', '一库', 2, '螺丝'), ('B', '一库', 0.3, '螺母'), "
        "('A', '一库', 3, '螺丝'), ('A', '二库', 4, '螺丝'), ('A', '一库', -1, '螺丝'), ('B', '一库', -0.1, '螺母'), "
        "('B', '一库', -0.2, '螺母')"_s);

    press(u"database_checkBitBtn"_s, [&] { dialogs.expectAnyInform(); });
    EXPECT_TRUE(dialogs.texts().last().contains(u"kc_name_all 的 (code1, store) 索引不是唯一索引"_s))
        << dialogs.texts().last().toStdString();

    press(u"updateBitBtn"_s, [&] { dialogs.expectInform(u"数据升级完毕"_s); });
    EXPECT_EQ(rows(u"kc_name_all"_s, {u"code1"_s, u"store"_s, u"num"_s, u"wz_name"_s}),
              (QStringList{u"A|一库|4|螺丝"_s, u"B|一库|0|螺母"_s, u"A|二库|4|螺丝"_s}));
    EXPECT_EQ(scalar(u"select \"unique\" from pragma_index_list('kc_name_all') where name = 'kc_name_all_code1_store'"_s).toInt(), 1);
    EXPECT_FALSE(scalar(u"select 1 from pragma_index_list('kc_name_all') where name = 'kc_old'"_s).isValid());

    // The posting's upsert now finds its row, and the check has nothing more to say.
    sql(u"insert into kc_name_all (code1, store, num) values ('A', '一库', 1) "
        "on conflict (code1, store) do update set num = num + excluded.num"_s);
    EXPECT_EQ(text(u"select num from kc_name_all where code1 = 'A' and store = '一库'"_s), u"5"_s);
    press(u"database_checkBitBtn"_s);
    EXPECT_EQ(label, u"数据校验完毕"_s);
    EXPECT_EQ(progress, 5);
}

TEST_F(DatabaseCheckTest, CheckListsWhereTablesDifferFromTheDeliveredStructure) {
    press(u"database_checkBitBtn"_s);  // a delivered database: no box
    EXPECT_EQ(label, u"数据校验完毕"_s);
    EXPECT_EQ(progress, 5);

    // Differences the check finds are its result: the run is whole.
    sql(u"alter table in_name add column extra1 DOUBLE"_s);
    sql(u"alter table show_all drop column remark"_s);
    sql(u"create table show_all_2 (code VARCHAR(16))"_s);
    database().close();  // the layer reads the altered definitions afresh, as after a restart
    press(u"database_checkBitBtn"_s, [&] { dialogs.expectAnyInform(); });
    QString told = dialogs.texts().last();
    for (const QString& line : {u"表 in_name 多出字段 extra1 DOUBLE"_s, u"表 show_all 缺少字段 remark VARCHAR(30)"_s,
                                u"多出表 show_all_2"_s})
        EXPECT_TRUE(told.contains(line)) << line.toStdString() << " in " << told.toStdString();
    EXPECT_EQ(label, u"数据校验完毕"_s);
    EXPECT_EQ(progress, 5);

    // A table of the list that cannot be opened stops the check short: nothing says it ran to its end.
    sql(u"drop table show_sktemp"_s);
    press(u"database_checkBitBtn"_s, [&] { dialogs.expectAnyInform(); });
    told = dialogs.texts().last();
    for (const QString& line : {u"show_sktemp: "_s, u"缺少表 show_sktemp"_s, u"表 in_name 多出字段 extra1 DOUBLE"_s})
        EXPECT_TRUE(told.contains(line)) << line.toStdString() << " in " << told.toStdString();
    EXPECT_EQ(label, QString());
    EXPECT_EQ(progress, -1);
}

TEST_F(DatabaseCheckTest, AFailedUpgradeClearsWhatItSaidAndChangesNothing) {
    sql(u"insert into in_all (code, wz_num, wz_price, tax_rate, rate, all_money) values ('2412010001', 10, 2, 0, 100, 7)"_s);
    sql(u"create trigger refuse before update on togf_name begin select raise(abort, 'refused'); end"_s);
    sql(u"insert into togf_name (code, all_money) values ('togf2412010001', 0)"_s);
    sql(u"insert into togf_all (CODE, all_money) values ('togf2412010001', 4.5)"_s);
    press(u"updateBitBtn"_s, [&] { dialogs.expectAnyInform(); });
    EXPECT_TRUE(dialogs.texts().last().startsWith(u"数据升级未完成,原有数据未改动"_s)) << dialogs.texts().last().toStdString();
    EXPECT_EQ(label, QString());
    EXPECT_EQ(progress, -1);
    EXPECT_EQ(rows(u"in_all"_s, {u"all_money"_s}), QStringList{u"7.00"_s});
}
