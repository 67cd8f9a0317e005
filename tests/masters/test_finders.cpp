// The finders of goods, suppliers and customers, driven as an operator would: what a search finds, walking
// the found set, saving a correction to the record shown, the customer's card and discount rules, the goods
// finder's delete, and who may save.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "masters/tgfdm_cxform.h"
#include "masters/twzdm_cxform.h"
#include "masters/twzdmform.h"
#include "masters/txfdm_cxform.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Drives the three finders through one base type. The helpers store records, type and click a
// search, and walk what was found, so the tests can compare the found set by its codes.
class Finders : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(os::writeSideFile(u"ime.txt"_s, {u"拼音"_s}));
        grobalsForm->setOperator(kSuperUserName);
    }
    void TearDown() override {
        form.reset();
        AppFixture::TearDown();
    }

    // Destroys the old finder before building the new one, so the two never exist together and a
    // reference from an earlier call is dead from here on. One test relies on this to open a
    // finder for each operator in turn.
    template <class F>
    F& open() {
        form.reset();
        auto made = std::make_unique<F>();
        F& f = *made;
        form = std::move(made);
        f.show();
        return f;
    }
    void supplier(const QString& code, const QString& name, const QString& contact, const QString& address,
                  const QString& tel = {}) {
        sql(u"insert into gfdm(code, unitname, name, address, tel) values(:c, :n, :p, :a, :t)"_s,
            {{u"c"_s, code}, {u"n"_s, name}, {u"p"_s, contact}, {u"a"_s, address}, {u"t"_s, tel}});
    }
    // An empty card is bound as null, not as an empty text that several customers would share. The
    // rate 90 differs from every discount the tests save, so a write always shows.
    void customer(const QString& code, const QString& name, const QString& card = {}) {
        sql(u"insert into xfdm(code, unitname, card, card_rate) values(:c, :n, :k, 90)"_s,
            {{u"c"_s, code}, {u"n"_s, name}, {u"k"_s, card.isEmpty() ? QVariant() : QVariant(card)}});
    }
    // The barcode is null when left out, as with the card. rate_jg gets 0.5 because the goods
    // finder has no field for it: a save that touched it would change the value.
    void goods(const QString& code, const QString& name, const QString& barcode = {}) {
        sql(u"insert into wzdm(code, name, type, txm_code, ck_inprice, ck_show, rate_jg) "
            u"values(:c, :n, '五金', :t, 2, 3, 0.5)"_s,
            {{u"c"_s, code}, {u"n"_s, name}, {u"t"_s, barcode.isEmpty() ? QVariant() : QVariant(barcode)}});
    }
    // The right is a row of operator, key and kind; the tests use the kinds 查询 and 录入.
    void grant(const QString& name, const QString& key, const QString& kind) {
        sql(u"insert into empowers(name, menu2, empowers) values(:n, :k, :e)"_s,
            {{u"n"_s, name}, {u"k"_s, key}, {u"e"_s, kind}});
    }
    // The search runs on the click, not while the text is set. A notice it will bring has to be
    // expected before this call.
    static void find(frames::Finder& f, const QString& text) {
        f.setText(frames::Finder::kFindEdit, text);
        clickButton(&f, frames::Finder::kFind);
    }
    // The codes of the found set, walked from the first with "下一条".
    QStringList walked(frames::Finder& f, const QString& codeControl) {
        QStringList codes;
        // With an empty found set the walk buttons are disabled, so there is nothing to click.
        if (f.matchCount() == 0) return codes;
        clickButton(&f, frames::Finder::kFirst);
        codes << f.text(codeControl);
        // Takes one step fewer than there are records. Another "下一条" on the last one would bring
        // the notice 这是最后一条记录, which callers do not expect.
        for (int i = 1; i < f.matchCount(); ++i) {
            clickButton(&f, frames::Finder::kNext);
            codes << f.text(codeControl);
        }
        return codes;
    }
    static bool enabled(frames::Finder& f, const QString& b) { return f.button(b)->isEnabled(); }

    std::unique_ptr<frames::Finder> form;
};

TEST_F(Finders, TheSupplierFinderMatchesSeveralColumnsIgnoringCaseAndListsARecordOnce) {
    supplier(u"C00001"_s, u"东方五金"_s, u"张三"_s, u"北京东路"_s);
    supplier(u"C00002"_s, u"Acme Tools"_s, u"李四"_s, u"上海"_s);
    supplier(u"C00003"_s, u"西部电料"_s, u"王东"_s, u"成都"_s);
    supplier(u"C00004"_s, u"南方电器"_s, u"赵六"_s, u"广州"_s);
    supplier(u"C00005"_s, u"百分之百_商行"_s, u"钱七"_s, u"杭州"_s);
    Tgfdm_cxForm& f = open<Tgfdm_cxForm>();
    EXPECT_EQ(f.windowTitle(), u"供应商资料"_s);
    struct Case {
        QString text;
        QStringList found;
    };
    // The text is matched literally and anywhere in a column: c0000 is part of all five codes,
    // while "%" stands in no record and finds nothing, where as a wildcard it would find all five.
    const Case cases[] = {
        {u"东"_s, {u"C00001"_s, u"C00003"_s}},  // full name and address of one, contact of another: each once
        {u"acme"_s, {u"C00002"_s}},
        {u"c0000"_s, {u"C00001"_s, u"C00002"_s, u"C00003"_s, u"C00004"_s, u"C00005"_s}},
        {u"上海"_s, {u"C00002"_s}},
        {u"之百_"_s, {u"C00005"_s}},  // "_" is no wildcard
        {u"%"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Expected before the search, because the notice comes up during the click.
        if (c.found.isEmpty()) dialogs.expectInform(u"没有符合条件的数据"_s);
        find(f, c.text);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(f.matchCount(), c.found.size());
        EXPECT_EQ(walked(f, u"codeEdit"_s), c.found);
    }
    // Nothing found: blank fields, and without a code shown the walk, "刷新" and "存盘" are closed.
    EXPECT_EQ(f.text(u"codeEdit"_s), QString());
    for (const QString& b : {u"firstBitBtn"_s, u"priorSpeedButton"_s, u"nextBitBtn"_s, u"lastBitBtn"_s,
                             u"refreshBitBtn"_s, u"okBitBtn"_s})
        EXPECT_FALSE(enabled(f, b)) << b.toStdString();

    find(f, u"东"_s);
    EXPECT_TRUE(f.lineEdit(u"codeEdit"_s)->isReadOnly());
    EXPECT_TRUE(f.lineEdit(u"unitnameEdit"_s)->isReadOnly());
    dialogs.expectInform(u"这是第一条记录"_s);
    clickButton(&f, u"priorSpeedButton"_s);
    clickButton(&f, u"lastBitBtn"_s);
    dialogs.expectInform(u"这是最后一条记录"_s);
    // At the end the walk stays on C00003: it neither wraps round to the first record nor blanks
    // the fields.
    clickButton(&f, u"nextBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"C00003"_s);
    // An empty find box is told, and the found set stays.
    dialogs.expectInform(u"请输入要查找的代码"_s);
    find(f, QString());
    EXPECT_EQ(f.matchCount(), 2);
}

TEST_F(Finders, ASavedCorrectionIsToldAndTheFoundSetShowsItOnlyAfterARefresh) {
    supplier(u"C00001"_s, u"东方五金"_s, u"张三"_s, u"北京"_s, u"010-1"_s);
    supplier(u"C00002"_s, u"东方电料"_s, u"李四"_s, u"北京"_s, u"010-2"_s);
    Tgfdm_cxForm& f = open<Tgfdm_cxForm>();
    find(f, u"东方"_s);
    f.setText(u"telEdit"_s, u"010-9"_s);
    dialogs.expectInform(u"存盘成功"_s);
    clickButton(&f, u"okBitBtn"_s);
    // Just the record shown was written; the other one in the found set keeps 010-2.
    EXPECT_EQ(rows(u"gfdm"_s, {u"code"_s, u"tel"_s}), (QStringList{u"C00001|010-9"_s, u"C00002|010-2"_s}));
    // Walking away and back shows 010-1, the value read by the search, though the table already
    // holds 010-9. "刷新" is what reads the record again.
    clickButton(&f, u"nextBitBtn"_s);
    clickButton(&f, u"priorSpeedButton"_s);
    EXPECT_EQ(f.text(u"telEdit"_s), u"010-1"_s);
    clickButton(&f, u"refreshBitBtn"_s);
    EXPECT_EQ(f.text(u"telEdit"_s), u"010-9"_s);

    // A record no longer stored under its code is not written; an empty full name is refused.
    f.setText(u"unitnameEdit"_s, QString());
    dialogs.expectInform(u"全称不能为空"_s);
    clickButton(&f, u"okBitBtn"_s);
    // The record moves to another code behind the finder's back. The save still goes by C00001,
    // which no row carries now, so 000 is written nowhere and no notice is expected.
    sql(u"update gfdm set code = 'C00009' where code = 'C00001'"_s);
    f.setText(u"unitnameEdit"_s, u"东方五金"_s);
    f.setText(u"telEdit"_s, u"000"_s);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(scalar(u"select count(*) from gfdm where tel = '000'"_s).toInt(), 0);

    // The database refusing the write: told, and nothing stored.
    sql(u"update gfdm set code = 'C00001' where code = 'C00009'"_s);
    sql(u"create trigger refuse_supplier before update on gfdm begin select raise(abort, 'refused'); end"_s);
    dialogs.expectInform(u"存盘不成功"_s);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows(u"gfdm"_s, {u"tel"_s}), (QStringList{u"010-9"_s, u"010-2"_s}));
}

TEST_F(Finders, OnlyAnOperatorWithTheEntryRightSavesAFoundRecord) {
    supplier(u"C00001"_s, u"东方五金"_s, u"张三"_s, u"北京"_s, u"010-1"_s);
    // 甲 has the entry right under gfdm_cx but just the query right under gfdm, and may not save.
    // So the suppliers' key gfdm decides, not the one of the finder.
    grant(u"甲"_s, u"gfdm"_s, u"查询"_s);
    grant(u"甲"_s, u"gfdm_cx"_s, u"录入"_s);
    grant(u"乙"_s, u"gfdm"_s, u"录入"_s);
    for (const QString& name : {u"甲"_s, u"乙"_s}) {
        SCOPED_TRACE(name.toStdString());
        grobalsForm->setOperator(name);
        Tgfdm_cxForm& f = open<Tgfdm_cxForm>();
        find(f, u"东方"_s);
        EXPECT_TRUE(enabled(f, u"nextBitBtn"_s));
        EXPECT_EQ(enabled(f, u"okBitBtn"_s), name == u"乙"_s);
        // The operator's own name is typed as the telephone number, so the stored value tells
        // whose save went through.
        f.setText(u"telEdit"_s, name);
        if (name == u"乙"_s) dialogs.expectInform(u"存盘成功"_s);
        // Called directly to get past the disabled button: for 甲 the handler itself must refuse,
        // without a notice.
        f.okBitBtnClick();
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(rows(u"gfdm"_s, {u"tel"_s}), QStringList{u"乙"_s});
}

TEST_F(Finders, TheCustomerFinderHoldsTheCardAndTheDiscountToTheEditorsRules) {
    customer(u"C00001"_s, u"东方百货"_s, u"VIP-001"_s);
    customer(u"C00002"_s, u"东方超市"_s, u"VIP-002"_s);
    customer(u"C00003"_s, u"东方商行"_s);
    Txfdm_cxForm& f = open<Txfdm_cxForm>();
    EXPECT_EQ(f.windowTitle(), u"客户资料---Quorvel进销存"_s);
    // The discount stands at 100 before any search has been made, rather than blank.
    EXPECT_EQ(f.text(u"card_rateEdit"_s), u"100"_s);
    find(f, u"东方"_s);
    ASSERT_EQ(f.matchCount(), 3);
    struct Case {
        QString code, card, discount;
        QStringList messages;  // none: "存盘成功"
    };
    // The cases run on the same rows, so later ones see what earlier ones saved. A card is
    // compared with those of other customers, ignoring letter case: vip-002 clashes with VIP-002,
    // but C00001 may keep its own. For the discount 0 and 100 are accepted, 150 and 九折 refused.
    const Case cases[] = {
        {u"C00001"_s, u"VIP-001"_s, u"85"_s, {}},  // its own card
        {u"C00001"_s, u"vip-002"_s, u"85"_s, {u"卡号重复，请输入正确的卡号"_s}},
        {u"C00003"_s, u"Vip-001"_s, u"85"_s, {u"卡号重复，请输入正确的卡号"_s}},
        {u"C00003"_s, u"VIP-003"_s, u"150"_s, {u"请输入正确的会员折扣"_s}},
        {u"C00003"_s, u"VIP-003"_s, u"九折"_s, {u"请输入正确的会员折扣"_s}},
        {u"C00003"_s, u"VIP-003"_s, u"0"_s, {}},
        {u"C00002"_s, QString(), u"100"_s, {}},  // no card: never a duplicate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.code + u' ' + c.card + u' ' + c.discount).toStdString());
        // Starts from the first record in each round and steps until the code is shown. The walk
        // ends in no other way, so every code in the cases has to be in the found set.
        clickButton(&f, u"firstBitBtn"_s);
        while (f.text(u"codeEdit"_s) != c.code) clickButton(&f, u"nextBitBtn"_s);
        f.setText(u"cardEdit"_s, c.card);
        f.setText(u"card_rateEdit"_s, c.discount);
        // Taken anew for each case, since the earlier ones may have changed the rows; a refused
        // save must leave exactly this.
        const QStringList before = rows(u"xfdm"_s, {u"code"_s, u"card"_s, u"card_rate"_s});
        for (const QString& m : c.messages) dialogs.expectInform(m);
        if (c.messages.isEmpty()) dialogs.expectInform(u"存盘成功"_s);
        clickButton(&f, u"okBitBtn"_s);
        EXPECT_EQ(dialogs.pending(), 0);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(rows(u"xfdm"_s, {u"code"_s, u"card"_s, u"card_rate"_s}), before);
        }
    }
    EXPECT_EQ(rows(u"xfdm"_s, {u"code"_s, u"card"_s, u"card_rate"_s}),
              (QStringList{u"C00001|VIP-001|85"_s, u"C00002||100"_s, u"C00003|VIP-003|0"_s}));
}

TEST_F(Finders, TheGoodsFinderFindsByBarcodeAndSavesAllButTheProcessingPrice) {
    goods(u"WJ-00001"_s, u"十字螺丝"_s, u"6901234567890"_s);
    goods(u"WJ-00002"_s, u"垫圈"_s);
    TWzdm_cxform& f = open<TWzdm_cxform>();
    EXPECT_EQ(f.windowTitle(), u"商品名称  ---Quorvel进销存"_s);
    EXPECT_EQ(f.field(u"shapeEdit"_s)->label, u"商品型号"_s);
    // No field exists for the processing price, so the operator cannot change it here; the 0.5
    // must come through the save below untouched.
    EXPECT_EQ(f.field(u"rate_jgEdit"_s), nullptr);
    // A piece from the middle of 6901234567890 is enough. The second item has a null barcode and
    // is not found.
    find(f, u"12345"_s);
    EXPECT_EQ(walked(f, u"wzdmEdit"_s), QStringList{u"WJ-00001"_s});
    find(f, u"wj-0000"_s);
    EXPECT_EQ(f.matchCount(), 2);
    EXPECT_EQ(f.text(u"showEdit"_s), u"3"_s);

    // The price is valid, but the save is refused for the other two fields, so 4.5 is stored only
    // by the second click.
    f.setText(u"showEdit"_s, u"4.5"_s);
    f.setText(u"rate_showEdit"_s, u"x"_s);
    f.setText(u"wzdmlBox"_s, QString());
    dialogs.expectInform(u"商品类别不能为空"_s).expectInform(u"请输入正确的预定折扣"_s);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    f.setText(u"rate_showEdit"_s, u"95"_s);
    f.setText(u"wzdmlBox"_s, u"五金"_s);
    clickButton(&f, u"okBitBtn"_s);  // no message: the item is shown again as stored
    // The stored price reads 4.50, with two decimals, while the field shows 4.5. The second item
    // keeps 3.00 and an empty discount, as just the item shown is written.
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s, u"ck_show"_s, u"rate_show"_s, u"rate_jg"_s}),
              (QStringList{u"WJ-00001|4.50|95|0.5"_s, u"WJ-00002|3.00||0.5"_s}));
    EXPECT_EQ(f.text(u"showEdit"_s), u"4.5"_s);

    // "增加" and "打印" do nothing.
    clickButton(&f, u"addBitBtn"_s);
    clickButton(&f, u"printBitBtn"_s);
    EXPECT_EQ(f.text(u"wzdmEdit"_s), u"WJ-00001"_s);
    EXPECT_EQ(scalar(u"select count(*) from wzdm"_s).toInt(), 2);
}

TEST_F(Finders, TheGoodsFinderDeletesOnlyAnItemNoLineHoldsAndThenCloses) {
    goods(u"WJ-00001"_s, u"十字螺丝"_s);
    goods(u"WJ-00002"_s, u"垫圈"_s);
    // Its code begins with WJ-00002, the item deleted below, so a delete by partial match would
    // take this one as well.
    goods(u"WJ-000021"_s, u"垫圈大"_s);
    // This inbound line holds WJ-00001 and is what bars its deletion.
    sql(u"insert into in_all(code, wz_code) values('2401010001', 'WJ-00001')"_s);
    TWzdmform editor;
    dialogs.expectModal(u"Wzdmform"_s, [&](QDialog&) {
        // Moves off the first item beforehand; otherwise the check after the finder closes could
        // not tell a reopened list from one left as it was.
        clickButton(&editor, u"lastBitBtn"_s);
        dialogs.expectModal(u"Wzdm_cxform"_s, [&](QDialog& d) {
            auto& f = static_cast<TWzdm_cxform&>(d);
            find(f, u"WJ"_s);
            EXPECT_FALSE(enabled(f, u"deleteBitBtn"_s));  // on an inbound note
            // The direct call gets past the disabled button. The question is even answered with
            // Ok, and the item stays, so the handler tests for lines holding it on its own
            // account.
            dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
            f.deleteBitBtnClick();  // asked all the same: nothing happens
            EXPECT_TRUE(f.isVisible());
            clickButton(&f, u"nextBitBtn"_s);
            dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Cancel);
            clickButton(&f, u"deleteBitBtn"_s);
            EXPECT_TRUE(f.isVisible());
            dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
            clickButton(&f, u"deleteBitBtn"_s);
            EXPECT_FALSE(f.isVisible());
        });
        // Opens the finder and returns once its script has closed it, so the next check sees the
        // editor after the deletion.
        clickButton(&editor, u"seek_cxBitBtn"_s);
        EXPECT_EQ(editor.text(u"wzdmEdit"_s), u"WJ-00001"_s);  // opened again on the first item
    });
    // Both scripts run inside this call; the checks below see the finished state.
    editor.showModal();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s}), (QStringList{u"WJ-00001"_s, u"WJ-000021"_s}));
}

TEST_F(Finders, AGoodsOperatorWithTheQueryRightOnlySearchesAndBrowses) {
    goods(u"WJ-00001"_s, u"十字螺丝"_s);
    goods(u"WJ-00002"_s, u"垫圈"_s);
    grant(u"甲"_s, u"wzdm"_s, u"查询"_s);
    grobalsForm->setOperator(u"甲"_s);
    TWzdm_cxform& f = open<TWzdm_cxform>();
    find(f, u"WJ"_s);
    EXPECT_FALSE(enabled(f, u"okBitBtn"_s));
    EXPECT_FALSE(enabled(f, u"deleteBitBtn"_s));
    clickButton(&f, u"nextBitBtn"_s);
    f.setText(u"showEdit"_s, u"9"_s);
    // Neither handler may write, though both are called past their disabled buttons. No delete
    // question is expected here: a missing right stops the delete before it asks, unlike an item
    // in use, where the question still comes.
    f.okBitBtnClick();
    f.deleteBitBtnClick();
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s, u"ck_show"_s}), (QStringList{u"WJ-00001|3.00"_s, u"WJ-00002|3.00"_s}));
}

}  // namespace
