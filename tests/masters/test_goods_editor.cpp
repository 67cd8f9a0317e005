// The goods editor, driven as an operator would: its fields and their defaults, the code numbered within
// the category, "生成条形码", the usage test before a delete, the goods file and the goods list printout;
// and the main form's commands that open both master editors.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "masters/masters_launchers.h"
#include "masters/twzdmform.h"
#include "masters/twzdmprintform.h"
#include "platform/db/currency.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"
#include "support/recorded_progress.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QByteArray gbk(const QString& text) { return QStringEncoder("GBK").encode(text); }

QString readGbk(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return u"<missing>"_s;
    return QStringDecoder("GBK").decode(file.readAll());
}

class GoodsEditor : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(os::writeSideFile(u"ime.txt"_s, {u"拼音"_s}));
        grobalsForm->setOperator(kSuperUserName);
        sql(u"insert into wzdml(code, name, unit, short) values('1001', '五金', '个', 'WJ')"_s);
        sql(u"insert into wzdml(code, name, unit, short) values('1002', 'abc', '箱', 'AB')"_s);
    }
    void TearDown() override {
        form.reset();
        os::Clock::reset();
        AppFixture::TearDown();
    }

    TWzdmform& open() {
        form = std::make_unique<TWzdmform>();
        form->show();
        return *form;
    }
    void goods(const QString& code, const QString& type = u"五金"_s, const QString& name = {}) {
        sql(u"insert into wzdm(code, name, type, ck_inprice, ck_show) values(:c, :n, :t, 0, 0)"_s,
            {{u"c"_s, code}, {u"n"_s, name.isEmpty() ? code : name}, {u"t"_s, type}});
    }
    // Picks a category in the box as the operator does: enters the box, then picks or types.
    static void pickCategory(TWzdmform& f, const QString& name) {
        f.wzdmlBoxEnter();
        QComboBox* box = f.comboBox(u"wzdmlBox"_s);
        const int at = box->findText(name);
        if (at >= 0) {
            box->setCurrentIndex(at);
            emit box->textActivated(name);
        } else {
            box->setEditText(name);
            emit box->lineEdit()->textEdited(name);
        }
    }
    static QString label(TWzdmform& f, const QString& name) { return findControl<QLabel>(&f, name)->text(); }

    std::unique_ptr<TWzdmform> form;
};

TEST_F(GoodsEditor, BlankAndStoredFieldsShowTheirDefaults) {
    TWzdmform& f = open();
    EXPECT_EQ(f.objectName(), u"Wzdmform"_s);
    EXPECT_EQ(f.windowTitle(), u"商品名称  ---Quorvel进销存"_s);
    EXPECT_EQ(label(f, u"all_numLabel"_s), u"产品目录总数：0"_s);
    struct Shown {
        QString control, blank, stored;
    };
    // The stored item holds nothing in any number but a sales discount of 0.
    const Shown fields[] = {
        {u"priceEdit"_s, u"0"_s, u""_s},         {u"showEdit"_s, u"0"_s, u""_s},
        {u"alarm_pointEdit"_s, u"0"_s, u"0"_s},  {u"Alarm_point_hightEdit"_s, u"10000"_s, u"0"_s},
        {u"rate_showEdit"_s, u"100"_s, u"100"_s}, {u"rate_inEdit"_s, u"0"_s, u"0"_s},
        {u"rate_jgEdit"_s, u"0"_s, u"0"_s},       {u"wzdmEdit"_s, u""_s, u"五金-00001"_s},
    };
    for (const Shown& s : fields) EXPECT_EQ(f.text(s.control), s.blank) << s.control.toStdString();

    sql(u"insert into wzdm(code, name, type, rate_show) values('五金-00001', '螺丝', '五金', 0)"_s);
    clickButton(&f, u"refreshBitBtn"_s);
    for (const Shown& s : fields) EXPECT_EQ(f.text(s.control), s.stored) << s.control.toStdString();
    // The fields that identify the item are locked; the others stay open for a change.
    for (const QString& c : {u"wzdmEdit"_s, u"wzmcEdit"_s, u"shapeEdit"_s, u"unitEdit"_s, u"txm_codeedit"_s,
                             u"shortEdit"_s})
        EXPECT_TRUE(f.lineEdit(c)->isReadOnly()) << c.toStdString();
    for (const QString& c : {u"priceEdit"_s, u"addressEdit"_s, u"produce_phEdit"_s})
        EXPECT_FALSE(f.lineEdit(c)->isReadOnly()) << c.toStdString();
    EXPECT_TRUE(f.comboBox(u"wzdmlBox"_s)->isEnabled());
}

TEST_F(GoodsEditor, EveryFieldTestSpeaksInItsOrderAndTheUpperAlarmPointIsForgiven) {
    TWzdmform& f = open();
    clickButton(&f, u"addBitBtn"_s);
    for (const QString& c : {u"priceEdit"_s, u"showEdit"_s, u"alarm_pointEdit"_s, u"rate_inEdit"_s,
                             u"rate_showEdit"_s, u"rate_jgEdit"_s})
        f.setText(c, u"x"_s);
    f.setText(u"alarm_pointEdit"_s, u""_s);  // an empty text is no number either
    for (const QString& m : {u"商品代码不能为空"_s, u"商品名称不能为空"_s, u"商品类别不能为空"_s, u"请输入正确的参考进价"_s,
                             u"请输入正确的参考零售价"_s, u"请输入正确的库存告警点"_s, u"请输入正确的预定税率"_s,
                             u"请输入正确的预定折扣"_s, u"请输入正确的加工价格"_s})
        dialogs.expectInform(m);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(f.isAdding());
    EXPECT_EQ(f.text(u"showEdit"_s), u"x"_s);

    pickCategory(f, u"五金"_s);
    f.setText(u"wzmcEdit"_s, u"螺丝"_s);
    for (const QString& c : {u"priceEdit"_s, u"showEdit"_s, u"alarm_pointEdit"_s, u"rate_inEdit"_s,
                             u"rate_showEdit"_s, u"rate_jgEdit"_s})
        f.setText(c, u"1.5"_s);
    f.setText(u"Alarm_point_hightEdit"_s, u"很多"_s);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s, u"type"_s, u"units"_s, u"short"_s, u"ck_inprice"_s, u"ck_show"_s,
                              u"alarm_point"_s, u"rate_in"_s, u"rate_show"_s, u"rate_jg"_s, u"alarm_point_hight"_s}),
              QStringList{u"五金-00001|五金|个|WJ|1.50|1.50|1.5|1.5|1.5|1.5|0"_s});
}

TEST_F(GoodsEditor, APickedCategoryNumbersTheNewItemOnFromItsHighestCode) {
    // Saved out of order, with a code of another category that begins alike and one without digits.
    goods(u"五金-00007"_s);
    goods(u"五金-00001"_s);
    goods(u"五金-00003"_s);
    goods(u"五金-ABCDE"_s);
    goods(u"五金配件-00042"_s, u"五金配件"_s);
    TWzdmform& f = open();
    clickButton(&f, u"addBitBtn"_s);
    f.setText(u"unitEdit"_s, u"盒"_s);
    pickCategory(f, u"五金"_s);
    EXPECT_EQ(f.text(u"wzdmEdit"_s), u"五金-00008"_s);
    EXPECT_EQ(f.text(u"unitEdit"_s), u"盒"_s);  // typed before: kept
    EXPECT_EQ(f.text(u"shortEdit"_s), u"WJ"_s);

    // A category without goods starts at -00001 under its own spelling; later codes are upper-cased.
    pickCategory(f, u"abc"_s);
    EXPECT_EQ(f.text(u"wzdmEdit"_s), u"abc-00001"_s);
    f.setText(u"wzmcEdit"_s, u"纸箱"_s);
    clickButton(&f, u"okBitBtn"_s);
    clickButton(&f, u"addBitBtn"_s);
    pickCategory(f, u"abc"_s);
    EXPECT_EQ(f.text(u"wzdmEdit"_s), u"ABC-00002"_s);
    EXPECT_EQ(f.text(u"unitEdit"_s), u"箱"_s);

    // A stored item changes its category but keeps its code; only its empty fields are filled.
    clickButton(&f, u"firstBitBtn"_s);
    ASSERT_EQ(f.text(u"wzdmEdit"_s), u"五金-00007"_s);
    pickCategory(f, u"abc"_s);
    EXPECT_EQ(f.text(u"wzdmEdit"_s), u"五金-00007"_s);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(scalar(u"select type || '|' || units || '|' || short from wzdm where code = '五金-00007'"_s).toString(),
              u"abc|箱|AB"_s);
}

TEST_F(GoodsEditor, TheBarcodeButtonContinuesTheCategorysLastCode) {
    goods(u"五金-00012"_s);
    goods(u"五金-00003"_s);
    goods(u"小五金-00099"_s, u"小五金"_s);  // a category whose name holds 五金 is another category
    TWzdmform& f = open();

    // On a stored item the button changes nothing.
    clickButton(&f, u"txmBitBtn"_s);
    EXPECT_EQ(f.text(u"wzdmEdit"_s), u"五金-00012"_s);
    EXPECT_EQ(f.text(u"txm_codeedit"_s), u""_s);

    clickButton(&f, u"addBitBtn"_s);
    pickCategory(f, u"五金"_s);
    clickButton(&f, u"txmBitBtn"_s);
    EXPECT_EQ(f.text(u"wzdmEdit"_s), u"五金-00013"_s);
    EXPECT_EQ(f.text(u"txm_codeedit"_s), u"五金-00013"_s);

    // No goods of the category: both fields empty.
    pickCategory(f, u"abc"_s);
    clickButton(&f, u"txmBitBtn"_s);
    EXPECT_EQ(f.text(u"wzdmEdit"_s), u""_s);
    EXPECT_EQ(f.text(u"txm_codeedit"_s), u""_s);

    // A last code without four digits at its end cannot be continued: both fields keep their text.
    goods(u"五金-0001X"_s);
    pickCategory(f, u"五金"_s);
    const QString proposed = f.text(u"wzdmEdit"_s);
    f.setText(u"txm_codeedit"_s, u"690001"_s);
    clickButton(&f, u"txmBitBtn"_s);
    EXPECT_EQ(f.text(u"wzdmEdit"_s), proposed);
    EXPECT_EQ(f.text(u"txm_codeedit"_s), u"690001"_s);
}

TEST_F(GoodsEditor, GoodsOnAnInboundNoteOrASalesLineAreNotDeleted) {
    for (const QString& c : {u"五金-00001"_s, u"五金-00002"_s, u"五金-00003"_s, u"五金-00004"_s}) goods(c);
    sql(u"insert into in_all(code, wz_code) values('2401010001', '五金-00001')"_s);
    sql(u"insert into show_all(code, wz_code) values('2401010001', '五金-00002')"_s);
    sql(u"insert into out_all(code, wz_code) values('2401010001', '五金-00003')"_s);
    TWzdmform& f = open();
    EXPECT_FALSE(f.button(u"deleteBitBtn"_s)->isEnabled());
    clickButton(&f, u"nextBitBtn"_s);
    EXPECT_FALSE(f.button(u"deleteBitBtn"_s)->isEnabled());

    // Only issued: deleted.
    clickButton(&f, u"nextBitBtn"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(f.text(u"wzdmEdit"_s), u"五金-00004"_s);
    EXPECT_EQ(label(f, u"all_numLabel"_s), u"商品目录总数：3"_s);

    // An inbound line that came after the item was shown still keeps it.
    sql(u"insert into in_all(code, wz_code) values('2401010002', '五金-00004')"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok).expectInform(u"该代码已经使用过，不能删除"_s);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s}), (QStringList{u"五金-00001"_s, u"五金-00002"_s, u"五金-00004"_s}));
}

TEST_F(GoodsEditor, TheGoodsFileCarriesChineseTextInGbkThereAndBack) {
    const QStringList all = {u"code"_s, u"name"_s, u"type"_s, u"short"_s, u"shape"_s, u"units"_s, u"area"_s,
                             u"ck_inprice"_s, u"jj_inprice"_s, u"ck_show"_s, u"jj_show"_s, u"rate_show"_s,
                             u"rate_in"_s, u"store_up"_s, u"store_down"_s, u"alarm_point"_s, u"store_num"_s,
                             u"information"_s, u"comment"_s, u"txm_code"_s, u"pz_code"_s, u"trademark"_s,
                             u"drug"_s, u"term"_s, u"production"_s, u"alarm_point_hight"_s, u"produce_ph"_s,
                             u"rate_jg"_s};
    sql(u"insert into wzdm(code, name, type, short, shape, units, area, ck_inprice, jj_inprice, ck_show, jj_show, "
        u"rate_show, rate_in, store_up, store_down, alarm_point, store_num, information, comment, txm_code, "
        u"pz_code, trademark, drug, term, production, alarm_point_hight, produce_ph, rate_jg) values("
        u"'五金-00001', '十字螺丝钉', '五金', '螺钉', '规格甲', '盒', '浙江温州', 12.5, 12.25, 18, 17.5, 95, 13, 800, "
        u"5, 20, 42, '每周供货', '常用备件', '6901234567890', '国药准字', '金牌', '片剂', '两年', '温州五金厂', 900, "
        u"'批号甲', 0.5)"_s);
    goods(u"五金-00002"_s, u"五金"_s, u"垫圈"_s);
    const QString folder = dataRoot() + u"/导出"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + u"/商品.csv"_s;
    const QString here = QDir::currentPath();

    TWzdmform& f = open();
    dialogs.expectSaveFile(file);
    clickButton(&f, u"out_dataBitBtn"_s);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(),
              gbk(TWzdmform::fileFormat().titleLine() + u"\r\n"_s +
                  u"五金-00001,十字螺丝钉,五金,螺钉,规格甲,盒,浙江温州,12.5,12.25,18,17.5,95,13,800,5,20,42,每周供货,"
                  u"常用备件,6901234567890,国药准字,金牌,片剂,两年,温州五金厂,900,批号甲,0.5\r\n"_s +
                  u"五金-00002,垫圈,五金,,,,,0,,0,,,,,,,,,,,,,,,,,,\r\n"_s));
    written.close();

    sql(u"delete from wzdm"_s);
    dialogs.expectOpenFile(file).expectInform(u"共导入2行数据"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    // The averages, the stock limits and the stock quantity are read and not stored.
    EXPECT_EQ(rows(u"wzdm"_s, all),
              (QStringList{u"五金-00001|十字螺丝钉|五金|螺钉|规格甲|盒|浙江温州|12.50||18.00||95|13|||20||每周供货|常用备件|"
                           u"6901234567890|国药准字|金牌|片剂|两年|温州五金厂|900|批号甲|0.5"_s,
                           u"五金-00002|垫圈|五金|||||0.00||0.00||||||||||||||||||"_s}));
    EXPECT_EQ(f.text(u"wzmcEdit"_s), u"十字螺丝钉"_s);  // opened again on the first item
    EXPECT_EQ(label(f, u"all_numLabel"_s), u"产品目录总数：2"_s);

    // The same file again stores nothing more: every code is there, whatever the other values say.
    sql(u"update wzdm set name = '改名' where code = '五金-00001'"_s);
    dialogs.expectOpenFile(file).expectInform(u"共导入0行数据\n有2行数据的商品代码已经存在，没有导入：第2、3行"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s, u"name"_s}), (QStringList{u"五金-00001|改名"_s, u"五金-00002|垫圈"_s}));
    EXPECT_EQ(QDir::currentPath(), here);

    // A category file is no goods file.
    QFile categories(file);
    ASSERT_TRUE(categories.open(QIODevice::WriteOnly));
    categories.write(gbk(u"商品类别代码,商品类别名称,简称,计量单位,备注\r\n1003,电料,DL,米,\r\n"_s));
    categories.close();
    dialogs.expectOpenFile(file).expectInform(u"你导入的文件的格式不正确"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s}).size(), 2);
}

TEST_F(GoodsEditor, ACodeTypedTooLongIsCutWhereTheOperatorSeesItAndThenFoundStored) {
    goods(u"ABCDEFGHIJKLMNOPQR"_s);  // the eighteen bytes the code column holds
    TWzdmform& f = open();
    clickButton(&f, u"addBitBtn"_s);
    pickCategory(f, u"五金"_s);  // proposes a code of the category, typed over below
    QLineEdit* code = f.lineEdit(u"wzdmEdit"_s);
    code->clear();
    typeText(code, u"ABCDEFGHIJKLMNOPQRS"_s);
    EXPECT_EQ(code->text(), u"ABCDEFGHIJKLMNOPQR"_s);
    QLineEdit* name = f.lineEdit(u"wzmcEdit"_s);
    typeText(name, QString(21, u'钉'));  // forty GBK bytes: twenty characters
    EXPECT_EQ(name->text(), QString(20, u'钉'));
    dialogs.expectInform(u"商品代码重复，请输入正确的商品代码"_s);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s}), QStringList{u"ABCDEFGHIJKLMNOPQR"_s});
}

TEST_F(GoodsEditor, AnEditWithAPriceOutOfRangeIsRefusedAndTheStoredItemStaysWhole) {
    goods(u"五金-00001"_s, u"五金"_s, u"螺丝"_s);
    TWzdmform& f = open();
    // The price is named as the form names it, never by its column.
    const struct {
        QString control;
        QString told;
    } prices[] = {
        {u"showEdit"_s, u"“参考售价”的金额超出可以存放的范围（绝对值须小于 922337203685477）。"_s},
        {u"priceEdit"_s, u"“参考进价”的金额超出可以存放的范围（绝对值须小于 922337203685477）。"_s},
    };
    for (const auto& p : prices) {
        SCOPED_TRACE(p.control.toStdString());
        f.setText(u"wzmcEdit"_s, u"螺母"_s);
        f.setText(p.control, u"1e16"_s);  // a number, but beyond what a money column holds
        dialogs.expectInform(p.told);
        clickButton(&f, u"okBitBtn"_s);
        EXPECT_EQ(dialogs.pending(), 0);
        // No part of the edit is stored: the name typed with it is not either.
        EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s, u"name"_s, u"ck_inprice"_s, u"ck_show"_s}),
                  QStringList{u"五金-00001|螺丝|0.00|0.00"_s});
        f.setText(p.control, u"0"_s);
    }
    // A new item too.
    clickButton(&f, u"addBitBtn"_s);
    pickCategory(f, u"五金"_s);
    f.setText(u"wzmcEdit"_s, u"螺帽"_s);
    f.setText(u"priceEdit"_s, u"-1e16"_s);
    dialogs.expectInform(prices[1].told);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s}), QStringList{u"五金-00001"_s});
}

TEST_F(GoodsEditor, AnImportedRowWithTextInANumericColumnIsRefusedAndCounted) {
    const frames::csv::Format format = TWzdmform::fileFormat();
    ASSERT_EQ(format.columnCount(), 28);
    // A good line, numbers in every numeric column but a stock limit left empty.
    QStringList good = {u"G-1"_s, u"垫圈"_s, u"五金"_s, u""_s, u""_s, u"个"_s, u""_s, u"1.5"_s, u"1.25"_s, u"2"_s,
                        u"1.75"_s, u"100"_s, u"13"_s, u""_s, u"5"_s, u"0"_s, u"42"_s};
    while (good.size() < 28) good << QString();
    good[25] = u"900"_s;
    good[27] = u"0.5"_s;
    QStringList lines = {format.titleLine()};
    const int numeric[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 25, 27};
    for (int column : numeric) {
        QStringList bad = good;
        bad[0] = u"BAD-%1"_s.arg(column);
        bad[column] = u"abc"_s;
        lines << bad.join(u',');
    }
    lines << good.join(u',');
    QStringList tooLong = good;
    tooLong[0] = u"ABCDEFGHIJKLMNOPQRS"_s;   // stored cut to eighteen bytes
    lines << tooLong.join(u',');
    tooLong[0] = u"ABCDEFGHIJKLMNOPQRZ"_s;   // the same stored code: passed over
    lines << tooLong.join(u',');
    QStringList huge = good;
    huge[0] = u"HUGE"_s;
    huge[7] = u"6901234567890123"_s;         // a barcode in the price: beyond any amount
    lines << huge.join(u',');
    const QString file = dataRoot() + u"/goods.csv"_s;
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(gbk(lines.join(u"\r\n"_s) + u"\r\n"_s));
    out.close();

    TWzdmform& f = open();
    QString told = u"共导入2行数据\n有1行数据的商品代码已经存在，没有导入：第16行\n有13行数据有错，没有导入："_s;
    for (int i = 0; i < 12; ++i)
        told += u"\n第%1行的%2“abc”不是数字"_s.arg(i + 2).arg(format.columns[size_t(numeric[i])].title);
    // Named by the file's title, never by the column.
    told += u"\n第17行的参考进价“6901234567890123”金额超出可以存放的范围（绝对值须小于 922337203685477）。"_s;
    dialogs.expectOpenFile(file).expectInform(told);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s, u"ck_inprice"_s, u"rate_jg"_s}),
              (QStringList{u"G-1|1.50|0.5"_s, u"ABCDEFGHIJKLMNOPQR|1.50|0.5"_s}));
}

// A sheet of the first eight goods columns, as a clerk keeps one: its items are stored with the other columns
// empty, and the report names the twenty columns the sheet lacks.
TEST_F(GoodsEditor, AnEightColumnSheetIsStoredAndTheColumnsItLacksAreNamed) {
    const QString file = dataRoot() + u"/goods.csv"_s;
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(gbk(u"商品代码,商品名称,商品类别,商品简称,商品规格,计量单价,商品产地,参考进价\r\n"
                  u"G-1,垫圈,五金,DQ,M8,个,温州,1.5\r\nG-2,螺母,五金,,M6,个,,2\r\n"_s));
    out.close();
    TWzdmform& f = open();
    dialogs.expectOpenFile(file).expectInform(
        u"共导入2行数据\n文件中没有“进货均价”、“参考售价”、“销售均价”、“销售折扣”、“进货税率”、“库存上限”、“库存下限”、"
        u"“库存下限告警点”、“库存数量”、“供货信息”等20列，导入的数据里这些栏目都是空的"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s, u"name"_s, u"type"_s, u"short"_s, u"shape"_s, u"units"_s, u"area"_s,
                               u"ck_inprice"_s, u"ck_show"_s, u"comment"_s, u"txm_code"_s, u"rate_jg"_s}),
              (QStringList{u"G-1|垫圈|五金|DQ|M8|个|温州|1.50||||"_s, u"G-2|螺母|五金||M6|个||2.00||||"_s}));
}

// A long import shows its progress while it runs, counted to its last row, and stores every row.
TEST_F(GoodsEditor, ATwentyThousandRowImportShowsItsProgressAndStoresEveryRow) {
    constexpr int kRows = 20000;
    QString text = TWzdmform::fileFormat().titleLine() + u"\r\n"_s;
    for (int i = 1; i <= kRows; ++i)
        text += u"G-%1,垫圈%1,五金,,M8,个,,1.5,,2,,,,,,,,,,69%1,,,,,,,,\r\n"_s.arg(i, 5, 10, QLatin1Char('0'));
    const QString file = dataRoot() + u"/goods.csv"_s;
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(gbk(text));
    out.close();
    TWzdmform& f = open();
    RecordedProgress progress;
    dialogs.expectOpenFile(file).expectInform(u"共导入20000行数据"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    ASSERT_EQ(progress.tasks().size(), 1u);
    const RecordedProgress::Task& task = progress.tasks()[0];
    EXPECT_EQ(task.label, u"正在导入数据，请稍候…"_s);
    EXPECT_EQ(task.total, kRows);
    EXPECT_EQ(task.done, kRows);
    EXPECT_GE(task.advances, kRows);
    EXPECT_TRUE(task.ended);
    EXPECT_EQ(scalar(u"select count(*) from wzdm"_s).toInt(), kRows);
    EXPECT_EQ(rows(u"wzdm"_s, {u"code"_s, u"txm_code"_s}).last(), u"G-20000|6920000"_s);
}

TEST_F(GoodsEditor, TheGoodsListPrintsEveryItemUnderTheFirmsTitle) {
    TWzdmform& f = open();
    dialogs.expectInform(u"没有数据，不能打印"_s);
    clickButton(&f, u"printBitBtn"_s);

    os::Clock::setForTest(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    sql(u"insert into userunit(userunit) values('测试公司')"_s);
    sql(u"insert into wzdm(code, name, type, short, shape, units, area, ck_inprice, jj_inprice, ck_show) values("
        u"'五金-00001', '十字螺丝钉', '五金', 'LSD', 'M3x10', '盒', '上海', 12.5, 12.25, 18)"_s);
    goods(u"五金-00002"_s, u"五金"_s, u"垫圈"_s);
    clickButton(&f, u"refreshBitBtn"_s);

    const QString file = dataRoot() + u"/goods.txt"_s;
    dialogs.expectModal(TwzdmprintForm::kObjectName, [&](QDialog& preview) {
        dialogs.expectSaveFile(file);
        findControl<QAction>(&preview, u"exportTextAction"_s)->trigger();
    });
    clickButton(&f, u"printBitBtn"_s);

    const QStringList lines = readGbk(file).split(u"\r\n"_s);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0].simplified(), u"测试公司商品资料 2024-03-05"_s);
    EXPECT_EQ(lines[1].simplified(), u"商品代码 商品名称 商品类别 商品简称 商品规格 单位 产地 进仓价格 进仓均价 建议售价"_s);
    EXPECT_EQ(lines[2].simplified(), u"五金-00001 十字螺丝钉 五金 LSD M3x10 盒 上海 12.50 12.25 18.00"_s);
    EXPECT_EQ(lines[3].simplified(), u"五金-00002 垫圈 五金 0.00 0.00"_s);
    EXPECT_TRUE(lines[4].startsWith(u"-----"_s));
    EXPECT_EQ(lines[5].simplified(), u"第1页"_s);
}

TEST_F(GoodsEditor, AListLongerThanAPageGoesOnOverThePages) {
    sql(u"with recursive n(i) as (select 1 union all select i + 1 from n where i < 60) "
        u"insert into wzdm(code, name, type) select printf('五金-%05d', i), '螺丝', '五金' from n"_s);
    TwzdmprintForm printout;
    ASSERT_TRUE(printout.open());
    EXPECT_EQ(printout.titlename(), u"商品资料"_s);  // no firm title stored
    EXPECT_EQ(printout.rowCount(), 60);
    ASSERT_GT(printout.pageCount(), 1);
    const QString text = printout.text();
    EXPECT_TRUE(text.contains(u"五金-00060"_s));
    EXPECT_TRUE(text.contains(u"第%1页"_s.arg(printout.pageCount())));
    // The column titles stand on every page, the title on the first only.
    EXPECT_EQ(text.count(u"商品代码"_s), printout.pageCount());
    EXPECT_EQ(text.count(u"商品资料"_s), 1);
}

// A list of 20,000 goods shows that it works while it is read and while its pages are drawn, and the preview
// holds every item as without the progress.
TEST_F(GoodsEditor, AListOfTwentyThousandGoodsShowsItsProgressAndPrintsEveryItem) {
    sql(u"with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
        u"insert into wzdm(code, name, type) select printf('五金-%05d', i), '螺丝', '五金' from n"_s);
    TWzdmform& f = open();
    int previewed = 0;
    {
        RecordedProgress progress;
        dialogs.expectModal(TwzdmprintForm::kObjectName, [&](QDialog& preview) {
            auto* pages = preview.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(pages, nullptr);
            previewed = pages->pageCount();
        });
        clickButton(&f, u"printBitBtn"_s);
        ASSERT_EQ(progress.tasks().size(), 2u) << progress.labels().join(u'|').toStdString();
        const RecordedProgress::Task& reading = progress.tasks()[0];
        EXPECT_EQ(reading.label, u"正在准备打印，请稍候…"_s);
        EXPECT_EQ(reading.done, 20000);
        const RecordedProgress::Task& drawing = progress.tasks()[1];
        EXPECT_EQ(drawing.label, u"正在生成预览，请稍候…"_s);
        EXPECT_EQ(drawing.total, previewed);
        EXPECT_EQ(drawing.done, previewed);
        EXPECT_TRUE(reading.ended && drawing.ended);
    }
    TwzdmprintForm printout;
    ASSERT_TRUE(printout.open());
    EXPECT_EQ(printout.rowCount(), 20000);
    EXPECT_EQ(previewed, printout.pageCount());
    EXPECT_TRUE(printout.text().contains(u"五金-20000"_s));
}

TEST_F(GoodsEditor, TheMainFormsCommandsOpenBothEditors) {
    registerMasterLaunchers();
    launchers::Outcome outcome{};
    dialogs.expectModal(u"Wzdmform"_s);
    outcome = launchers::run(u"wzdm1"_s, nullptr);
    EXPECT_EQ(outcome, launchers::Outcome::Shown);
    dialogs.expectModal(u"wzdmlForm"_s, [](QDialog& d) { EXPECT_EQ(d.windowTitle(), u"商品类别---Quorvel进销存"_s); });
    outcome = launchers::run(u"wzdml1"_s, nullptr);
    EXPECT_EQ(outcome, launchers::Outcome::Shown);
    launchers::unregisterForm(u"wzdm"_s);
    launchers::unregisterForm(u"wzdml"_s);
}

}  // namespace
