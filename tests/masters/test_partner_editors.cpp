// The supplier and the customer editors, driven as an operator would: their save tests while adding and
// changing, the rights that open their buttons, the usage tests before a delete, the region box, the member
// card and discount, the supplier and customer files, and the main form's commands that open them.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "masters/masters_launchers.h"
#include "masters/tgfdmform.h"
#include "masters/txfdmform.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"
#include "select_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Expected file content is written as readable text in the tests and turned into the bytes that a
// GBK file holds.
QByteArray gbk(const QString& text) { return QStringEncoder("GBK").encode(text); }

// Stands in the order of the columns in the supplier file. The file test also builds its insert
// from this list, using each name as column and as bind name, so a new file column has to be added
// here at the same place.
const QStringList kSupplierColumns = {u"code"_s,    u"unitname"_s, u"short"_s,    u"name"_s,     u"address"_s,
                                      u"region"_s,  u"tel"_s,      u"mobil"_s,    u"fax"_s,      u"email"_s,
                                      u"qq"_s,      u"unitnet"_s,  u"post"_s,     u"bankname"_s, u"bankcode"_s,
                                      u"taxcode"_s, u"hc_tel"_s,   u"hc_address"_s, u"hc_unitname"_s, u"remark"_s};

// Serves both editors through their common base, frames::MasterEditor. Tests fill the tables
// directly and then open a form, since an open form shows what it loaded until it is refreshed,
// moved or saved.
class PartnerEditors : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(os::writeSideFile(u"ime.txt"_s, {u"拼音"_s}));
        grobalsForm->setOperator(kSuperUserName);
    }
    void TearDown() override {
        // The form goes before the base fixture takes down what it works with.
        form.reset();
        AppFixture::TearDown();
    }

    template <class F>
    F& open() {
        // Frees the old form first, so two editors are never alive together. A reference from an
        // earlier open is dangling from here on, which is why the rights test takes a new one in
        // each round.
        form.reset();
        auto made = std::make_unique<F>();
        // Taken before the move, because the member holds the form as its base class while the
        // caller needs the real type.
        F& f = *made;
        form = std::move(made);
        f.show();
        return f;
    }
    // An omitted region is stored as null and not as an empty text, as in a row where the column
    // was never filled.
    void supplier(const QString& code, const QString& name, const QString& region = {}) {
        sql(u"insert into gfdm(code, unitname, region) values(:c, :n, :r)"_s,
            {{u"c"_s, code}, {u"n"_s, name}, {u"r"_s, region.isEmpty() ? QVariant() : QVariant(region)}});
    }
    // Stores null for an omitted card and gives no discount at all, so card_rate keeps what the
    // table sets by itself. The discount test needs such a row.
    void customer(const QString& code, const QString& name, const QString& card = {}) {
        sql(u"insert into xfdm(code, unitname, card) values(:c, :n, :k)"_s,
            {{u"c"_s, code}, {u"n"_s, name}, {u"k"_s, card.isEmpty() ? QVariant() : QVariant(card)}});
    }
    // One right is one row: the operator, the key of the form and the kind of right, such as 录入
    // for entry or 查询 for query.
    void grant(const QString& name, const QString& key, const QString& kind) {
        sql(u"insert into empowers(name, menu2, empowers) values(:n, :k, :e)"_s,
            {{u"n"_s, name}, {u"k"_s, key}, {u"e"_s, kind}});
    }
    static QString label(QWidget& f, const QString& name) { return findControl<QLabel>(&f, name)->text(); }
    // Expects the button to exist. For a name the form does not have, button returns null and this
    // would crash instead of failing the test.
    static bool enabled(frames::MasterEditor& e, const QString& b) { return e.button(b)->isEnabled(); }

    std::unique_ptr<frames::MasterEditor> form;
};

// ---- Suppliers ----

TEST_F(PartnerEditors, AnEmptySupplierTableProposesTheFirstCodeAndAStoreAddsTheSupplier) {
    TgfdmForm& f = open<TgfdmForm>();
    EXPECT_EQ(f.objectName(), u"gfdmForm"_s);
    EXPECT_EQ(f.windowTitle(), u"供应商资料---Quorvel进销存"_s);
    // An empty table puts the form straight into adding, with the first code proposed, so the test
    // can store without pressing "增加".
    EXPECT_EQ(f.text(u"codeEdit"_s), u"C00001"_s);
    EXPECT_EQ(label(f, u"all_numLabel"_s), u"供应商总数：0"_s);
    EXPECT_EQ(label(f, u"noteLabel"_s), u"注：可以用enter 键移动光标  每次修改数据时，必须存盘"_s);
    f.setText(u"unitnameEdit"_s, u"东方五金"_s);
    f.setText(u"telEdit"_s, u"010-1234"_s);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"gfdm"_s, {u"code"_s, u"unitname"_s, u"tel"_s}), QStringList{u"C00001|东方五金|010-1234"_s});
    // A stored supplier keeps its code and full name: both fields are locked, while others such as
    // the phone stay open. "增加" unlocks the name again.
    EXPECT_TRUE(f.lineEdit(u"codeEdit"_s)->isReadOnly());
    EXPECT_TRUE(f.lineEdit(u"unitnameEdit"_s)->isReadOnly());
    EXPECT_FALSE(f.lineEdit(u"telEdit"_s)->isReadOnly());

    // "增加" proposes the next code; after the save the first supplier shows and the count has grown.
    clickButton(&f, u"addBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"C00002"_s);
    EXPECT_FALSE(f.lineEdit(u"unitnameEdit"_s)->isReadOnly());
    f.setText(u"unitnameEdit"_s, u"西部电料"_s);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"C00001"_s);
    EXPECT_EQ(label(f, u"all_numLabel"_s), u"供应商总数：2"_s);
}

// The cases run in sequence on one form, so each starts from the state the last one left, a
// refused entry included. Codes and full names are compared without regard to case, and when both
// are duplicates the code alone is reported.
TEST_F(PartnerEditors, SupplierSaveTestsWhileAddingAndChanging) {
    supplier(u"C00001"_s, u"Acme Tools"_s);
    supplier(u"C00002"_s, u"东方五金"_s);
    struct Case {
        // When false, the record is the first one in the table and the code below serves the trace
        // text alone. The changing cases therefore all name C00001.
        bool adding;
        QString code, name;
        QStringList messages;  // none: stored
    };
    const Case cases[] = {
        {true, QString(), QString(), {u"代码不能为空"_s, u"全称不能为空"_s}},  // both tests speak
        {true, u"c00002"_s, u"新供应商"_s, {u"代码重复，请输入正确的代码"_s}},
        {true, u"C00007"_s, u"ACME tools"_s, {u"全称重复，请输入正确的全称"_s}},
        {true, u"c00001"_s, u"acme TOOLS"_s, {u"代码重复，请输入正确的代码"_s}},  // the first failure only
        {false, u"C00001"_s, QString(), {u"全称不能为空"_s}},
        {false, u"C00001"_s, u"Acme Tools"_s, {}},  // unchanged: no duplicate of itself
        {true, u"C00003"_s, u"南方电器"_s, {}},
    };
    TgfdmForm& f = open<TgfdmForm>();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.code + u' ' + c.name).toStdString());
        // "first" also ends an unfinished entry: it drops the refused values of the case before
        // and loads C00001 for changing.
        clickButton(&f, c.adding ? u"addBitBtn"_s : u"firstBitBtn"_s);
        if (c.adding) f.setText(u"codeEdit"_s, c.code);
        f.setText(u"unitnameEdit"_s, c.name);
        f.setText(u"remarkEdit"_s, u"备注"_s);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        const int before = scalar(u"select count(*) from gfdm"_s).toInt();
        clickButton(&f, u"okBitBtn"_s);
        // Proves that each expected message came up. Without it a save that was refused silently
        // would pass.
        EXPECT_EQ(dialogs.pending(), 0);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(f.isAdding(), c.adding);
            EXPECT_EQ(f.text(u"remarkEdit"_s), u"备注"_s);  // what was typed stays for correction
            EXPECT_EQ(scalar(u"select count(*) from gfdm"_s).toInt(), before);
        } else {
            EXPECT_EQ(scalar(u"select count(*) from gfdm"_s).toInt(), before + (c.adding ? 1 : 0));
        }
    }
    // C00002 has no remark although 备注 was typed in each case, so no refused save reached a stored
    // row. C00001 received it from the unchanged save, C00003 from the last one.
    EXPECT_EQ(rows(u"gfdm"_s, {u"code"_s, u"unitname"_s, u"remark"_s}),
              (QStringList{u"C00001|Acme Tools|备注"_s, u"C00002|东方五金|"_s, u"C00003|南方电器|备注"_s}));
}

// The find button needs the entry right on both gfdm and gfdm_cx, and the finder then asks for the
// query right on gfdm_cx. 丙 lacks that last one and gets a refusal after the click. 戊 has both
// gfdm_cx rights but no entry right on gfdm, so the button stays disabled.
TEST_F(PartnerEditors, SupplierButtonsFollowTheOperatorsRights) {
    supplier(u"C00001"_s, u"东方五金"_s);
    struct Case {
        QString name;
        QStringList rights;  // "key:kind"
        bool entry, find, finderOpens;
    };
    const Case cases[] = {
        {u"甲"_s, {u"gfdm:查询"_s}, false, false, false},
        {u"乙"_s, {u"gfdm:录入"_s}, true, false, false},
        {u"丙"_s, {u"gfdm:录入"_s, u"gfdm_cx:录入"_s}, true, true, false},
        {u"丁"_s, {u"gfdm:录入"_s, u"gfdm_cx:录入"_s, u"gfdm_cx:查询"_s}, true, true, true},
        {u"戊"_s, {u"gfdm:查询"_s, u"gfdm_cx:录入"_s, u"gfdm_cx:查询"_s}, false, false, false},
        {kSuperUserName, {}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Splits at the colon: gfdm_cx:录入 gives the key gfdm_cx and the kind 录入. The rows stay for
        // the later rounds, which works because each round has its own operator.
        for (const QString& r : c.rights) grant(c.name, r.section(u':', 0, 0), r.section(u':', 1));
        // Has to come before the form is opened, as the buttons are expected to show this
        // operator's rights from the start.
        grobalsForm->setOperator(c.name);
        TgfdmForm& f = open<TgfdmForm>();
        for (const QString& b : {u"addBitBtn"_s, u"okBitBtn"_s, u"deleteBitBtn"_s, u"out_dataBitBtn"_s,
                                 u"in_dataBitBtn"_s})
            EXPECT_EQ(enabled(f, b), c.entry) << b.toStdString();
        EXPECT_EQ(enabled(f, u"seek_cxBitBtn"_s), c.find);
        for (const QString& b : {u"firstBitBtn"_s, u"nextBitBtn"_s, u"refreshBitBtn"_s, u"helpBitBtn"_s})
            EXPECT_TRUE(enabled(f, b)) << b.toStdString();
        if (c.find) {
            if (c.finderOpens) dialogs.expectModal(u"gfdm_cxForm"_s);
            else dialogs.expectInform(u"对不起,你无权使用"_s);
            clickButton(&f, u"seek_cxBitBtn"_s);
            EXPECT_EQ(dialogs.pending(), 0);
        }
        // Whatever the buttons say, an operator without the entry right neither saves, exports nor finds.
        if (!c.entry) {
            // Programs can set a field and call a handler although the button is disabled. The
            // three calls have to return without a box, since none is queued, and without storing
            // 999.
            f.setText(u"telEdit"_s, u"999"_s);
            f.okBitBtnClick();
            f.out_dataBitBtnClick();
            f.seek_cxBitBtnClick();
            EXPECT_EQ(scalar(u"select count(*) from gfdm where tel = '999'"_s).toInt(), 0);
        }
    }
}

// An inbound note blocks a delete, while orders and returns do not. The code C000011 begins with
// C00001, so a delete that matched by prefix would take both.
TEST_F(PartnerEditors, ASupplierOnAnInboundNoteIsNotDeletedAndADeleteTakesTheExactCodeOnly) {
    supplier(u"C00001"_s, u"东方五金"_s);
    supplier(u"C000011"_s, u"东方五金分店"_s);
    supplier(u"C00002"_s, u"西部电料"_s);
    supplier(u"C00003"_s, u"南方电器"_s);
    sql(u"insert into in_name(code, gfdm) values('2401010001', 'C00002')"_s);
    sql(u"insert into buy1_name(code, gfdm) values('2401010001', 'C00003')"_s);
    sql(u"insert into togf_name(code, gfdm) values('togf2401010001', 'C00003')"_s);
    TgfdmForm& f = open<TgfdmForm>();
    EXPECT_TRUE(enabled(f, u"deleteBitBtn"_s));
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, u"deleteBitBtn"_s);
    // Codes sort as text: at the sixth character C000011 has 1 and C00002 has 2, so the longer
    // code comes first and moves up to the freed place.
    EXPECT_EQ(f.text(u"codeEdit"_s), u"C000011"_s);  // the row now at the deleted one's place

    clickButton(&f, u"nextBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"C00002"_s);
    EXPECT_FALSE(enabled(f, u"deleteBitBtn"_s));
    // Escape presses "删除", which asks; an inbound note written meanwhile still keeps the supplier.
    clickButton(&f, u"nextBitBtn"_s);
    // The button was enabled when C00003 was loaded, and this note makes that answer stale. The
    // usage test therefore has to run again after the question is confirmed, or a supplier in use
    // would be deleted.
    sql(u"insert into in_name(code, gfdm) values('2401010002', 'C00003')"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok).expectInform(u"该代码已经使用过，不能删除"_s);
    pressKey(&f, Qt::Key_Escape);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows(u"gfdm"_s, {u"code"_s}), (QStringList{u"C000011"_s, u"C00002"_s, u"C00003"_s}));
    // Removes the blocking note, so the buy1_name and togf_name rows are what is left holding
    // C00003.
    sql(u"delete from in_name where code = '2401010002'"_s);
    // Only orders and returns hold it: deleted; the last one gone, the new last one shows.
    clickButton(&f, u"lastBitBtn"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, u"deleteBitBtn"_s);
    // The deleted record was the last, so no row moves up into its place and the form steps back
    // to the new last one.
    EXPECT_EQ(f.text(u"codeEdit"_s), u"C00002"_s);
    EXPECT_EQ(label(f, u"all_numLabel"_s), u"供应商总数：2"_s);
}

TEST_F(PartnerEditors, TheRegionBoxListsTheRegionsAndPassingThroughKeepsTheSuppliersRegion) {
    for (const QString& r : {u"华东"_s, u"华北"_s, u"东北"_s}) sql(u"insert into region(region) values(:r)"_s, {{u"r"_s, r}});
    supplier(u"C00001"_s, u"东方五金"_s, u"华北"_s);
    TgfdmForm& f = open<TgfdmForm>();
    QComboBox* box = f.comboBox(u"regionBox"_s);
    // Entering the box fills its list with the regions that contain the text already there. With
    // 华北 that is one of three, with an empty text it is the full list.
    enterControl(box);
    EXPECT_EQ(box->count(), 1);  // the regions holding "华北"
    EXPECT_EQ(box->itemText(0), u"华北"_s);
    box->setEditText(QString());
    enterControl(box);
    EXPECT_EQ(box->count(), 3);
    box->setEditText(u"华北"_s);
    enterControl(box);
    // The box was entered and its list rebuilt three times by now. The save must still store 华北,
    // so filling the list must not replace the text with some other region.
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"gfdm"_s, {u"region"_s}), QStringList{u"华北"_s});
    // Enter moves on, except in the region box; from the last field it goes on to "存盘".
    f.lineEdit(u"nameEdit"_s)->setFocus();
    pressKey(f.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), box);
    pressKey(box, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), box);
    f.lineEdit(u"remarkEdit"_s)->setFocus();
    pressKey(f.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.button(u"okBitBtn"_s));
}

// Writes a full supplier and an almost empty one to a file, clears the table and reads the file
// back. Full equality over the twenty columns shows that no column is lost or swapped. The later
// parts feed in a short title line, duplicates, a foreign file and a cancelled dialog.
TEST_F(PartnerEditors, TheSupplierFileCarriesEveryColumnInGbkThereAndBack) {
    QStringList marks;
    // Turns each column name into its bind name, so code becomes :code and matches the keys of the
    // map below.
    for (const QString& c : kSupplierColumns) marks << u":"_s + c;
    sql(u"insert into gfdm(%1) values(%2)"_s.arg(kSupplierColumns.join(u','), marks.join(u',')),
        {{u"code"_s, u"C00001"_s}, {u"unitname"_s, u"东方五金有限公司"_s}, {u"short"_s, u"东方"_s},
         {u"name"_s, u"张三"_s}, {u"address"_s, u"北京市东城区"_s}, {u"region"_s, u"华北"_s},
         {u"tel"_s, u"010-1234"_s}, {u"mobil"_s, u"13900000000"_s}, {u"fax"_s, u"010-5678"_s},
         {u"email"_s, u"a@b.cn"_s}, {u"qq"_s, u"12345"_s}, {u"unitnet"_s, u"www.df.cn"_s}, {u"post"_s, u"100000"_s},
         {u"bankname"_s, u"工商银行"_s}, {u"bankcode"_s, u"6222"_s}, {u"taxcode"_s, u"110101"_s},
         {u"hc_tel"_s, u"010-9999"_s}, {u"hc_address"_s, u"通州货场"_s}, {u"hc_unitname"_s, u"东方货场"_s},
         {u"remark"_s, u"月结"_s}});
    supplier(u"C00002"_s, u"西部电料"_s);
    const QStringList stored = rows(u"gfdm"_s, kSupplierColumns);
    const QString file = dataRoot() + u"/供应商.csv"_s;
    // A file dialog can change the current directory of the process. The side files would then be
    // looked for elsewhere, so it has to be the same afterwards.
    const QString here = QDir::currentPath();

    TgfdmForm& f = open<TgfdmForm>();
    // Moves off the first record, so an export that walks through the shown records would be
    // noticed.
    clickButton(&f, u"nextBitBtn"_s);
    dialogs.expectSaveFile(file);
    clickButton(&f, u"out_dataBitBtn"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"C00002"_s);  // the record shown stays
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The export uses Chinese titles, GBK and CR LF. Null columns become empty fields, so the row
    // of C00002 still has its twenty columns.
    EXPECT_EQ(written.readAll(),
              gbk(u"供应商代码,供应商名称,简称,联系人,地址,所属地区,电话,移动电话,传真,电子邮箱,qq号,单位网址,邮编,"
                  u"开户银行,银行账号,纳税号,货场电话,货场地址,货场名称,备注\r\n"
                  u"C00001,东方五金有限公司,东方,张三,北京市东城区,华北,010-1234,13900000000,010-5678,a@b.cn,12345,"
                  u"www.df.cn,100000,工商银行,6222,110101,010-9999,通州货场,东方货场,月结\r\n"
                  u"C00002,西部电料,,,,,,,,,,,,,,,,,,\r\n"_s));
    // Closed so that the import can open the file by itself.
    written.close();

    sql(u"delete from gfdm"_s);
    dialogs.expectOpenFile(file).expectInform(u"数据导入完毕\n共导入2行数据"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"gfdm"_s, kSupplierColumns), stored);
    EXPECT_EQ(QDir::currentPath(), here);
    EXPECT_EQ(label(f, u"all_numLabel"_s), u"供应商总数：2"_s);

    // Passed over: a stored code with other values, a new code with a stored full name. A remark holding
    // commas is taken whole; the columns the title line lacks and no row fills are named.
    QFile more(file);
    ASSERT_TRUE(more.open(QIODevice::WriteOnly));
    // The title line names 2 of the 20 columns, so 18 are missing. The row of C00010 still fills
    // the last one, the remark, which leaves the 17 in the message. Everything after the 19th
    // comma belongs to the remark, its own comma included.
    more.write(gbk(u"供应商代码,供应商名称\r\nC00001,别的名字\r\nC00009,西部电料\r\n"
                   u"C00010,北方商贸,,,,,,,,,,,,,,,,,,先付款,后发货\r\n"_s));
    more.close();
    // File rows are counted with the title as row 1, so C00001 is row 2 and C00009 is row 3. The
    // message names ten missing columns and gives the rest as a number.
    dialogs.expectOpenFile(file).expectInform(u"数据导入完毕\n共导入1行数据\n"
                                              u"文件中没有“简称”、“联系人”、“地址”、“所属地区”、“电话”、“移动电话”、"
                                              u"“传真”、“电子邮箱”、“qq号”、“单位网址”等17列，导入的数据里这些栏目都是空的\n"
                                              u"有1行数据的供应商代码已经存在，没有导入：第2行\n"
                                              u"有1行数据的供应商名称已经存在，没有导入：第3行"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"gfdm"_s, {u"code"_s, u"unitname"_s, u"remark"_s}),
              (QStringList{u"C00001|东方五金有限公司|月结"_s, u"C00002|西部电料|"_s, u"C00010|北方商贸|先付款,后发货"_s}));

    // A customer file is no supplier file; a cancelled dialog says nothing at all.
    ASSERT_TRUE(more.open(QIODevice::WriteOnly));
    // Customer titles differ from supplier titles in their first columns, and that is enough to
    // refuse the file as a whole, before any row is stored.
    more.write(gbk(u"客户代码,客户名称\r\nC00011,东方百货\r\n"_s));
    more.close();
    dialogs.expectOpenFile(file).expectInform(u"你导入的文件的格式不正确"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    // No path stands for a cancelled dialog. No message is queued after it, so a box raised by the
    // import would fail the test.
    dialogs.expectOpenFile(std::nullopt);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(scalar(u"select count(*) from gfdm"_s).toInt(), 3);
}

// A file as a spreadsheet writes it: GBK, LF line ends, a value holding a comma in double quotes, every row
// padded to the sheet's width. Each quoted value is one value, and the supplier goes out and comes back the same.
TEST_F(PartnerEditors, ASpreadsheetsQuotedValuesComeInWholeAndGoOutAndBackTheSame) {
    const QString file = dataRoot() + u"/供应商.csv"_s;
    QFile sheet(file);
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    // Differs from the program's own export in three ways: LF alone ends the lines, two empty
    // columns pad the title and the rows, and values are quoted. A doubled quote inside quotes
    // stands for one, so \"\"好\"\" is read as \"好\".
    sheet.write(gbk(u"供应商代码,供应商名称,简称,联系人,地址,所属地区,电话,移动电话,传真,电子邮箱,qq号,单位网址,邮编,"
                    u"开户银行,银行账号,纳税号,货场电话,货场地址,货场名称,备注,,\n"
                    u"C00001,广州体育用品公司,广体,李四,\"广州市天河区,体育西路1号\",华南,020-8888,13800000000,"
                    u"020-8889,,,,510000,,,,,,,\"月结,30天\",,\n"
                    u"C00002,\"他说\"\"好\"\"的店\",,,,,,,,,,,,,,,,,,,,\n"_s));
    sheet.close();

    TgfdmForm& f = open<TgfdmForm>();
    // The plain message without further lines shows that the empty padding columns are neither
    // reported nor treated as an error.
    dialogs.expectOpenFile(file).expectInform(u"数据导入完毕\n共导入2行数据"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    const QStringList columns = {u"code"_s, u"unitname"_s, u"name"_s, u"address"_s, u"region"_s,
                                 u"tel"_s,  u"mobil"_s,    u"fax"_s,  u"post"_s,    u"remark"_s};
    const QStringList imported = {
        u"C00001|广州体育用品公司|李四|广州市天河区,体育西路1号|华南|020-8888|13800000000|020-8889|510000|月结,30天"_s,
        u"C00002|他说\"好\"的店||||||||"_s};
    EXPECT_EQ(rows(u"gfdm"_s, columns), imported);

    dialogs.expectSaveFile(file);
    clickButton(&f, u"out_dataBitBtn"_s);
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    const QByteArray written = sheet.readAll();
    sheet.close();
    // On the way out a value is quoted if it holds a comma or a quote, and the other values stay
    // bare. Lines end in CR LF again and the two padding columns are gone.
    EXPECT_TRUE(written.contains(gbk(u"\r\nC00001,广州体育用品公司,广体,李四,\"广州市天河区,体育西路1号\",华南,020-8888,"
                                     u"13800000000,020-8889,,,,510000,,,,,,,\"月结,30天\"\r\n"
                                     u"C00002,\"他说\"\"好\"\"的店\",,,,,,,,,,,,,,,,,,\r\n"_s)));
    // Covers the twenty columns, while the check above looks at ten, so the second import is
    // compared in full.
    const QStringList all = rows(u"gfdm"_s, kSupplierColumns);
    sql(u"delete from gfdm"_s);
    dialogs.expectOpenFile(file).expectInform(u"数据导入完毕\n共导入2行数据"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"gfdm"_s, kSupplierColumns), all);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(PartnerEditors, ChangesMadeInTheFinderShowWhenItCloses) {
    supplier(u"C00001"_s, u"东方五金"_s);
    TgfdmForm& f = open<TgfdmForm>();
    // Stands in for a change made in the finder: the row is updated behind the editor's back while
    // the finder is open. The editor has to reload the record when the finder closes, or a later
    // save would write the old phone back.
    dialogs.expectModal(u"gfdm_cxForm"_s, [&](QDialog&) {
        sql(u"update gfdm set tel = '020-1' where code = 'C00001'"_s);
    });
    clickButton(&f, u"seek_cxBitBtn"_s);
    EXPECT_EQ(f.text(u"telEdit"_s), u"020-1"_s);
}

// ---- Customers ----

TEST_F(PartnerEditors, CustomerCodesRunOnTheirOwnAndTheDiscountShowsOneHundredWhenUnset) {
    // The supplier holds C00001 in its own table, and the customer form must still propose C00001.
    // The two numberings do not share a counter.
    supplier(u"C00001"_s, u"东方五金"_s);
    TxfdmForm& f = open<TxfdmForm>();
    EXPECT_EQ(f.objectName(), u"xfdmForm"_s);
    EXPECT_EQ(f.windowTitle(), u"客户资料---Quorvel进销存"_s);
    EXPECT_EQ(f.text(u"codeEdit"_s), u"C00001"_s);
    EXPECT_EQ(f.text(u"card_rateEdit"_s), u"100"_s);
    EXPECT_EQ(label(f, u"all_numLabel"_s), u"客户总数：0"_s);
    // Enter runs from the contact past the region to the card and the discount, and from the remark to the
    // mobile number, the last field, which goes on to "存盘".
    struct Move {
        // Names the field where Enter is pressed and the control that must hold the focus
        // afterwards.
        QString from, to;
    };
    for (const Move& m : {Move{u"shortEdit"_s, u"nameEdit"_s}, Move{u"cardEdit"_s, u"card_rateEdit"_s},
                          Move{u"card_rateEdit"_s, u"telEdit"_s}, Move{u"remarkEdit"_s, u"mobilEdit"_s},
                          Move{u"mobilEdit"_s, u"okBitBtn"_s}}) {
        f.control(m.from)->setFocus();
        pressKey(f.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.control(m.to)) << m.from.toStdString();
    }
    // The region box is the one stop in the chain: the second Enter stays in it, as in the
    // supplier editor.
    f.control(u"nameEdit"_s)->setFocus();
    pressKey(f.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.control(u"regionBox"_s));
    pressKey(f.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.control(u"regionBox"_s));

    customer(u"C00001"_s, u"东方百货"_s);  // as the add dialog stores it: no discount
    // The row was inserted behind the open form, so a refresh is needed to show it. The stored
    // discount is unset and the form fills in 100 for it.
    clickButton(&f, u"refreshBitBtn"_s);
    EXPECT_EQ(f.text(u"card_rateEdit"_s), u"100"_s);
}

// The discount must be a number from 0 to 100 with both ends allowed: 100.5, -1, abc and an empty
// field are refused, 0 and 100 are stored. A card number must be unique without regard to case,
// but it is not looked at while the code itself is a duplicate.
TEST_F(PartnerEditors, CustomerSaveTestsHoldTheDiscountAndTheCardWhileAddingAndChanging) {
    customer(u"C00001"_s, u"东方百货"_s, u"VIP-001"_s);
    customer(u"C00002"_s, u"西部商行"_s);
    struct Case {
        bool adding;
        QString code, name, card, discount;
        QStringList messages;
    };
    // The order matters: the cases that change C00001 and C00002 come last and work on the rows
    // the earlier ones left. C00003 is refused three times for its discount and once for its card
    // before it is stored with 0.
    const Case cases[] = {
        {true, QString(), QString(), QString(), u"abc"_s,
         {u"代码不能为空"_s, u"全称不能为空"_s, u"请输入正确的会员折扣"_s}},
        {true, u"C00003"_s, u"南方超市"_s, QString(), QString(), {u"请输入正确的会员折扣"_s}},
        {true, u"C00003"_s, u"南方超市"_s, QString(), u"100.5"_s, {u"请输入正确的会员折扣"_s}},
        {true, u"C00003"_s, u"南方超市"_s, QString(), u"-1"_s, {u"请输入正确的会员折扣"_s}},
        {true, u"C00003"_s, u"南方超市"_s, u"vip-001"_s, u"90"_s, {u"卡号重复，请输入正确的卡号"_s}},
        {true, u"c00001"_s, u"南方超市"_s, u"vip-001"_s, u"90"_s, {u"代码重复，请输入正确的代码"_s}},
        {true, u"C00003"_s, u"南方超市"_s, QString(), u"0"_s, {}},  // no card: no card test
        {true, u"C00004"_s, u"北方商贸"_s, QString(), u"100"_s, {}},
        // Changing: the customer's own card is no duplicate; another customer's is.
        {false, u"C00001"_s, u"东方百货"_s, u"VIP-001"_s, u"95"_s, {}},
        {false, u"C00002"_s, u"西部商行"_s, u"Vip-001"_s, u"95"_s, {u"卡号重复，请输入正确的卡号"_s}},
        {false, u"C00002"_s, u"西部商行"_s, u"VIP-002"_s, u"85"_s, {}},
    };
    TxfdmForm& f = open<TxfdmForm>();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.code + u' ' + c.card + u' ' + c.discount).toStdString());
        if (c.adding) {
            clickButton(&f, u"addBitBtn"_s);
            // Checked in each adding round, because the refused discount of the case before must
            // not carry over into a new entry.
            EXPECT_EQ(f.text(u"card_rateEdit"_s), u"100"_s);
            f.setText(u"codeEdit"_s, c.code);
            f.setText(u"unitnameEdit"_s, c.name);
        } else {
            // Walks from the first record until the wanted code shows. The loop has no other end,
            // so the code of a changing case has to be in the table.
            clickButton(&f, u"firstBitBtn"_s);
            while (f.text(u"codeEdit"_s) != c.code) clickButton(&f, u"nextBitBtn"_s);
        }
        f.setText(u"cardEdit"_s, c.card);
        f.setText(u"card_rateEdit"_s, c.discount);
        for (const QString& m : c.messages) dialogs.expectInform(m);
        // Includes card and discount, so a refused change of an existing customer is noticed and
        // not merely an added row.
        const QStringList before = rows(u"xfdm"_s, {u"code"_s, u"card"_s, u"card_rate"_s});
        clickButton(&f, u"okBitBtn"_s);
        EXPECT_EQ(dialogs.pending(), 0);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(rows(u"xfdm"_s, {u"code"_s, u"card"_s, u"card_rate"_s}), before);
            EXPECT_EQ(f.text(u"cardEdit"_s), c.card);
        }
    }
    // A discount of 0 is a valid value and comes back as 0. It must not be taken for an unset one,
    // which would show as 100.
    EXPECT_EQ(rows(u"xfdm"_s, {u"code"_s, u"unitname"_s, u"card"_s, u"card_rate"_s}),
              (QStringList{u"C00001|东方百货|VIP-001|95"_s, u"C00002|西部商行|VIP-002|85"_s,
                           u"C00003|南方超市||0"_s, u"C00004|北方商贸||100"_s}));
}

// A sales slip in show_name keeps a customer from being deleted, and its button is disabled from
// the start. A row in toxf_name does not, so C00002 goes after the usual question.
TEST_F(PartnerEditors, ACustomerOnASalesSlipIsNotDeleted) {
    customer(u"C00001"_s, u"东方百货"_s);
    customer(u"C00002"_s, u"西部商行"_s);
    sql(u"insert into show_name(code, xfdm) values('2401010001', 'C00001')"_s);
    sql(u"insert into toxf_name(code, xfdm) values('2401010001', 'C00002')"_s);
    TxfdmForm& f = open<TxfdmForm>();
    EXPECT_FALSE(enabled(f, u"deleteBitBtn"_s));
    clickButton(&f, u"nextBitBtn"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"xfdm"_s, {u"code"_s}), QStringList{u"C00001"_s});
}

// Tests the columns that the supplier file lacks, card and discount, and what an import does with
// values the editor would refuse.
TEST_F(PartnerEditors, TheCustomerFileBringsBackCardDiscountAndMobileNumber) {
    sql(u"insert into xfdm(code, unitname, card, card_rate, mobil, remark) values"
        u"('C00001', '东方百货', 'VIP-001', 92.5, '13900000000', '老客户'), ('C00002', '西部商行', null, null, null, null)"_s);
    const QStringList all = {u"code"_s, u"unitname"_s, u"card"_s, u"card_rate"_s, u"mobil"_s, u"remark"_s};
    const QString file = dataRoot() + u"/客户.csv"_s;
    TxfdmForm& f = open<TxfdmForm>();
    dialogs.expectSaveFile(file);
    clickButton(&f, u"out_dataBitBtn"_s);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString title = u"客户代码,客户名称,简称,联系人,会员卡号,会员折扣,地址,所属地区,电话,移动电话,传真,电子邮箱,"
                          u"qq号,单位网址,邮编,开户银行,银行账号,纳税号,货场电话,货场地址,货场名称,备注"_s;
    // A missing discount is written as an empty field and not as 100. The default is added when
    // the file is read back.
    EXPECT_EQ(written.readAll(), gbk(title + u"\r\nC00001,东方百货,,,VIP-001,92.5,,,,13900000000,,,,,,,,,,,,老客户\r\n"
                                             u"C00002,西部商行,,,,,,,,,,,,,,,,,,,,\r\n"_s));
    written.close();

    sql(u"delete from xfdm"_s);
    dialogs.expectOpenFile(file).expectInform(u"数据导入完毕\n共导入2行数据"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    // The customer without a discount comes back with the 100 the editor shows for it.
    EXPECT_EQ(rows(u"xfdm"_s, all), (QStringList{u"C00001|东方百货|VIP-001|92.5|13900000000|老客户"_s,
                                                 u"C00002|西部商行||100||"_s}));

    // A discount that is no number or above 100, and a card another customer holds, are refused and
    // counted; a stored customer's own card passes it over as before.
    QFile bad(file);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Five rows after the title: C00003 has words as its discount, C00004 is good, C00005 uses the
    // card of C00001 in another letter case, C00001 is already stored, and C00006 has a discount
    // of 150.
    bad.write(gbk(title + u"\r\nC00003,南方超市,,,,九折\r\nC00004,北方商贸,,,,80\r\nC00005,中原商场,,,vip-001,90\r\n"
                          u"C00001,东方百货,,,VIP-001,50\r\nC00006,华北批发,,,,150\r\n"_s));
    bad.close();
    // The five rows add up to one stored, one passed over and three refused. The numbers count the
    // title as row 1, so the stored C00001 is row 5. One bad row does not stop those after it.
    dialogs.expectOpenFile(file).expectInform(
        u"数据导入完毕\n共导入1行数据\n有1行数据的客户代码已经存在，没有导入：第5行\n有3行数据有错，没有导入：\n"
        u"第2行的会员折扣“九折”不是0到100之间的数\n第4行的会员卡号“vip-001”已经有别的客户使用\n"
        u"第6行的会员折扣“150”不是0到100之间的数"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    // C00001 keeps 92.5 although the file offered 50 for it: an import adds customers and does not
    // change stored ones.
    EXPECT_EQ(rows(u"xfdm"_s, {u"code"_s, u"card_rate"_s}),
              (QStringList{u"C00001|92.5"_s, u"C00002|100"_s, u"C00004|80"_s}));
}

TEST_F(PartnerEditors, TheMainFormsCommandsOpenBothEditors) {
    registerMasterLaunchers();
    dialogs.expectModal(u"gfdmForm"_s);
    // The handler has to be queued first, since run opens the form and does not return before it
    // is closed.
    EXPECT_EQ(launchers::run(u"gfdm1"_s, nullptr), launchers::Outcome::Shown);
    dialogs.expectModal(u"xfdmForm"_s, [](QDialog& d) { EXPECT_EQ(d.windowTitle(), u"客户资料---Quorvel进销存"_s); });
    EXPECT_EQ(launchers::run(u"xfdm1"_s, nullptr), launchers::Outcome::Shown);
    // The registered forms would outlast this test and be found by later ones in the same process,
    // so they are taken out again here.
    for (const QString& key : {u"wzdm"_s, u"wzdml"_s, u"gfdm"_s, u"xfdm"_s}) launchers::unregisterForm(key);
}

}  // namespace
