// The short lists on the grid list form, driven as an operator would: typing into the grid, a blank new
// row never stored, deletes and their confirmation (Escape always asks), the one-column files taking each
// line whole, the default currency, the pick lists keeping what they do not show, and the rights.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "masters/masters_launchers.h"
#include "masters/small_lists.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTableView>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kDeleteQuestion = u"确定要删除吗?"_s;

class ShortLists : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        grobalsForm->setOperator(kSuperUserName);
    }
    void TearDown() override {
        form.reset();
        AppFixture::TearDown();
    }
    template <class F>
    F& open() {
        auto made = std::make_unique<F>();
        F& f = *made;
        form = std::move(made);
        f.show();
        return f;
    }
    // Types into a cell as the grid's editor hands it on.
    static bool type(frames::GridListForm& f, int row, int column, const QString& text) {
        return f.gridModel()->setData(f.gridModel()->index(row, column), text, Qt::EditRole);
    }
    static QStringList shown(frames::GridListForm& f, int column = 0) {
        QStringList values;
        for (int r = 0; r < f.gridModel()->rowCount(); ++r)
            values << f.gridModel()->index(r, column).data().toString();
        return values;
    }
    void writeGbk(const QString& path, const QStringList& lines) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& line : lines) file.write(QStringEncoder("GBK").encode(line + u"\r\n"_s));
    }

    std::unique_ptr<frames::GridListForm> form;
};

TEST_F(ShortLists, RegionsAreTypedInTheGridAndABlankNewRowIsNeverStored) {
    sql(u"insert into region(region) values('华北'), ('华东')"_s);
    auto& f = open<TregionForm>();
    EXPECT_EQ(f.objectName(), u"regionForm"_s);
    EXPECT_EQ(f.windowTitle(), u"地区 ---Quorvel进销存"_s);
    EXPECT_EQ(f.gridModel()->headerData(0, Qt::Horizontal).toString(), u"地区"_s);
    EXPECT_EQ(shown(f), (QStringList{u"华北"_s, u"华东"_s}));
    EXPECT_EQ(f.button(frames::GridListForm::kFirst)->toolTip(), u"第一条记录"_s);

    // "增加" then "确定" with nothing typed leaves the list as it was.
    clickButton(&f, u"addBitBtn"_s);
    EXPECT_EQ(f.gridModel()->rowCount(), 3);
    EXPECT_EQ(f.currentRow(), 2);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"region"_s, {u"region"_s}), (QStringList{u"华北"_s, u"华东"_s}));
    EXPECT_EQ(f.gridModel()->rowCount(), 2);

    clickButton(&f, u"addBitBtn"_s);
    EXPECT_TRUE(type(f, 2, 0, u"西南"_s));
    EXPECT_TRUE(type(f, 0, 0, u"华北区"_s));  // typed over a stored row
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"region"_s, {u"region"_s}), (QStringList{u"华北区"_s, u"华东"_s, u"西南"_s}));
    EXPECT_EQ(f.currentRow(), 0);

    // Typed in a cell's editor: "确定" writes what the editor still holds, on a new row as on a stored one.
    for (int row : {3, 1}) {
        if (row == 3) clickButton(&f, u"addBitBtn"_s);
        f.gridView()->edit(f.gridModel()->index(row, 0));
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : f.gridView()->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        // The editor holds no more than the column's 12 bytes.
        editor->insert(row == 3 ? u"东北"_s : u"华东区华东区华东区"_s);
        clickButton(&f, u"okBitBtn"_s);
    }
    EXPECT_EQ(rows(u"region"_s, {u"region"_s}), (QStringList{u"华北区"_s, u"华东区华东区"_s, u"西南"_s, u"东北"_s}));
    sql(u"update region set region = '华东区' where region = '华东区华东区'"_s);
    // Enter in the editor of a new row writes it there and then.
    clickButton(&f, u"addBitBtn"_s);
    f.gridView()->edit(f.gridModel()->index(4, 0));
    for (QLineEdit* e : f.gridView()->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) {
            e->setText(u"西北"_s);
            pressKey(e, Qt::Key_Return);
            QApplication::processEvents();  // the editor hands its text on once the key is handled
        }
    EXPECT_EQ(rows(u"region"_s, {u"region"_s}).last(), u"西北"_s);
    EXPECT_EQ(f.gridModel()->rowCount(), 5);
    sql(u"delete from region where region in ('东北', '西北')"_s);
    clickButton(&f, u"okBitBtn"_s);

    // Navigator.
    clickButton(&f, frames::GridListForm::kLast);
    EXPECT_EQ(f.currentRow(), 2);
    clickButton(&f, frames::GridListForm::kPrior);
    EXPECT_EQ(f.currentRow(), 1);

    // Cancel keeps the region; OK removes exactly the current row; Escape asks too.
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Cancel);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"region"_s, {u"region"_s}).size(), 3);
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Ok);
    pressKey(&f, Qt::Key_Escape);
    EXPECT_EQ(rows(u"region"_s, {u"region"_s}), (QStringList{u"华北区"_s, u"西南"_s}));
}

TEST_F(ShortLists, TheRegionFileTakesEachLineWholeAndASecondImportAddsNothing) {
    sql(u"insert into region(region) values('华东')"_s);
    const QString file = dataRoot() + u"/region.csv"_s;
    auto& f = open<TregionForm>();
    // A name longer than the column's 12 bytes is refused and counted, not cut.
    writeGbk(file, {u"地区"_s, u"华北"_s, u"华东"_s, u"华北"_s, u""_s, u"华南,华中"_s, u"内蒙古自治区东部"_s});
    dialogs.expectOpenFile(file).expectInform(
        u"共导入2行数据\n有2行数据的地区已经存在，没有导入：第3、4行\n有1行数据有错，没有导入：\n"
        u"第7行的地区“内蒙古自治区东部”长于12个字节"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"region"_s, {u"region"_s}), (QStringList{u"华东"_s, u"华北"_s, u"华南,华中"_s}));
    EXPECT_EQ(shown(f), (QStringList{u"华东"_s, u"华北"_s, u"华南,华中"_s}));

    dialogs.expectOpenFile(file).expectInform(
        u"共导入0行数据\n有4行数据的地区已经存在，没有导入：第2、3、4、6行\n有1行数据有错，没有导入：\n"
        u"第7行的地区“内蒙古自治区东部”长于12个字节"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"region"_s, {u"region"_s}).size(), 3);

    // The exported file, read back into the same list, adds nothing.
    dialogs.expectSaveFile(file);
    clickButton(&f, u"out_dataBitBtn"_s);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A name holding a comma goes out quoted and comes back whole.
    EXPECT_EQ(QStringDecoder("GBK").decode(written.readAll()), u"地区\r\n华东\r\n华北\r\n\"华南,华中\"\r\n"_s);
    written.close();
    dialogs.expectOpenFile(file).expectInform(u"共导入0行数据\n有3行数据的地区已经存在，没有导入：第2、3、4行"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"region"_s, {u"region"_s}).size(), 3);

    writeGbk(file, {u"计量单位"_s, u"个"_s});
    dialogs.expectOpenFile(file).expectInform(u"你导入的文件的格式不正确"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"region"_s, {u"region"_s}).size(), 3);
}

TEST_F(ShortLists, UnitsComeInWholeCommasIncludedAndADeleteByEscapeAsks) {
    sql(u"delete from units"_s);
    sql(u"insert into units(units) values('个'), ('箱')"_s);
    const QString file = dataRoot() + u"/units.csv"_s;
    auto& f = open<TunitsForm>();
    writeGbk(file, {u"计量单位"_s, u"箱"_s, u"米,厘米"_s, u"吨"_s});
    dialogs.expectOpenFile(file).expectInform(u"共导入2行数据\n有1行数据的计量单位已经存在，没有导入：第2行"_s);
    clickButton(&f, u"in_dataBitBtn"_s);
    EXPECT_EQ(rows(u"units"_s, {u"units"_s}), (QStringList{u"个"_s, u"箱"_s, u"米,厘米"_s, u"吨"_s}));

    // A click deletes at once; Escape asks first.
    f.setCurrentRow(1);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"units"_s, {u"units"_s}), (QStringList{u"个"_s, u"米,厘米"_s, u"吨"_s}));
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Cancel);
    pressKey(&f, Qt::Key_Escape);
    EXPECT_EQ(rows(u"units"_s, {u"units"_s}).size(), 3);
}

TEST_F(ShortLists, TheDefaultCurrencyWalkMarksTheChosenNameAndGoesOnPastARefusedRow) {
    sql(u"insert into rmb(name1, rate1, sign, yes1) values('欧元', 7.8, '€', '否'), ('美元', 7.1, '$', '否'), "
        u"(null, 1, '', '否')"_s);
    auto& f = open<TrmbForm>();
    EXPECT_EQ(f.gridModel()->headerData(3, Qt::Horizontal).toString(), u"是否默认货币"_s);
    QComboBox* box = f.rmbBox();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    EXPECT_EQ(box->count(), 4);  // every row's name, the empty one too
    EXPECT_EQ(box->itemText(2), u"美元"_s);

    // An empty box changes no mark.
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"rmb"_s, {u"yes1"_s}), (QStringList{u"是"_s, u"否"_s, u"否"_s, u"否"_s}));

    box->setEditText(u"美元"_s);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"rmb"_s, {u"name1"_s, u"yes1"_s}),
              (QStringList{u"人民币|否"_s, u"欧元|否"_s, u"美元|是"_s, u"|否"_s}));
    EXPECT_EQ(box->currentText(), u"美元"_s);

    // A row the database refuses is told and passed; the walk still reaches the rows after it and ends.
    sql(u"create trigger refuse_euro before update on rmb when old.name1 = '欧元' "
        u"begin select raise(abort, 'refused'); end"_s);
    box->setEditText(u"人民币"_s);
    dialogs.expectAnyInform();
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"rmb"_s, {u"name1"_s, u"yes1"_s}),
              (QStringList{u"人民币|是"_s, u"欧元|否"_s, u"美元|否"_s, u"|否"_s}));

    // Deleting a currency asks; Cancel keeps it.
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Cancel);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"rmb"_s, {u"name1"_s}).size(), 4);
}

TEST_F(ShortLists, ACurrencyRateThatIsNoNumberIsRefusedAndNothingStored) {
    sql(u"insert into rmb(name1, rate1, sign, yes1) values('日元', 0.05, '¥', '否')"_s);
    auto& f = open<TrmbForm>();
    // Types into a cell's editor and ends with Enter, as the operator does.
    auto typeCell = [&](int row, int column, const QString& text) {
        f.gridView()->setCurrentIndex(f.gridModel()->index(row, column));
        f.gridView()->edit(f.gridModel()->index(row, column));
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : f.gridView()->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        editor->clear();
        typeText(editor, text);
        pressKey(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    const QString refusal = u"请输入正确的汇率"_s;
    for (const QString& typed : {u"abc"_s, u"7.1元"_s, u"1,5"_s}) {
        SCOPED_TRACE(typed.toStdString());
        dialogs.expectInform(refusal);
        typeCell(1, 1, typed);
        EXPECT_EQ(rows(u"rmb"_s, {u"name1"_s, u"rate1"_s}), (QStringList{u"人民币|1"_s, u"日元|0.05"_s}));
    }
    // A new row whose first typed value is no number is not written at all.
    clickButton(&f, u"addBitBtn"_s);
    dialogs.expectInform(refusal);
    typeCell(2, 1, u"abc"_s);
    EXPECT_EQ(rows(u"rmb"_s, {u"name1"_s}).size(), 2);
    clickButton(&f, u"okBitBtn"_s);

    // A number is stored as typed, with every decimal; an emptied rate holds none.
    typeCell(1, 1, u"0.0512"_s);
    typeCell(0, 1, {});
    EXPECT_EQ(rows(u"rmb"_s, {u"name1"_s, u"rate1"_s}), (QStringList{u"人民币|"_s, u"日元|0.0512"_s}));
}

TEST_F(ShortLists, DeletingAPickListRowKeepsTheListsNoFormShows) {
    // The delivered rows carry sex, receipt type and order state, which the grid does not show.
    sql(u"update base set experience = '本科', dutycall = '工程师' where sex = '男'"_s);
    sql(u"insert into base(experience, area) values('大专', '华北')"_s);
    auto& f = open<TbaseForm>();
    EXPECT_EQ(f.windowTitle(), u"选择项目---Quorvel进销存"_s);
    EXPECT_EQ(shown(f), (QStringList{u"本科"_s, u""_s, u"大专"_s}));

    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Ok);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"base"_s, {u"experience"_s, u"dutycall"_s, u"sex"_s, u"sk_type"_s, u"jh_status"_s}),
              (QStringList{u"||男|货款|未完成"_s, u"||女|订金|已完成"_s, u"大专||||"_s}));
    // A row with nothing else on it goes.
    f.setCurrentRow(2);
    dialogs.expectConfirm(kDeleteQuestion, ScriptedDialogs::Ok);
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"base"_s, {u"sex"_s}), (QStringList{u"男"_s, u"女"_s}));
}

TEST_F(ShortLists, OnlyAnOperatorWithTheEntryRightChangesAList) {
    sql(u"insert into empowers(name, menu2, empowers) values('李四', 'sfk', '查询'), ('李四', 'units', '录入')"_s);
    grobalsForm->setOperator(u"李四"_s);
    {
        auto& f = open<TsfkForm>();
        for (const QString& b : {u"okBitBtn"_s, u"addBitBtn"_s, u"deleteBitBtn"_s})
            EXPECT_FALSE(f.button(b)->isEnabled()) << b.toStdString();
        EXPECT_EQ(f.gridView()->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(type(f, 0, 0, u"支票"_s));
        f.deleteBitBtnClick();
        pressKey(&f, Qt::Key_Escape);
        EXPECT_EQ(rows(u"sfk"_s, {u"sfk_name"_s}), (QStringList{u"现金"_s, u"银行转账"_s}));
    }
    auto& units = open<TunitsForm>();
    EXPECT_TRUE(units.button(u"addBitBtn"_s)->isEnabled());
    EXPECT_TRUE(type(units, 0, 0, u"只"_s));
    EXPECT_EQ(rows(u"units"_s, {u"units"_s}).first(), u"只"_s);

    // With the entry right, deleting a payment kind asks nothing.
    grobalsForm->setOperator(kSuperUserName);
    auto& f = open<TsfkForm>();
    clickButton(&f, u"deleteBitBtn"_s);
    EXPECT_EQ(rows(u"sfk"_s, {u"sfk_name"_s}), QStringList{u"银行转账"_s});
}

TEST_F(ShortLists, TheMainFormsCommandsOpenTheseForms) {
    ASSERT_TRUE(os::writeSideFile(u"ime.txt"_s, {u"拼音"_s}));
    registerMasterLaunchers();
    const struct {
        QString launcher, form, caption;
    } commands[] = {{u"name11"_s, u"NameForm"_s, u"员工资料"_s},       {u"name2"_s, u"NameForm"_s, u"员工资料"_s},
                    {u"department1"_s, u"departmentForm"_s, u"部门资料"_s}, {u"ck1"_s, u"ckForm"_s, u"仓库资料"_s},
                    {u"mycompany1"_s, u"mycompanyForm"_s, u"公司信息"_s},  {u"region1"_s, u"regionForm"_s, u"地区 "_s},
                    {u"rmb1"_s, u"rmbForm"_s, u"币种汇率"_s},           {u"sfk1"_s, u"sfkForm"_s, u"收付款方式"_s},
                    {u"base1"_s, u"baseForm"_s, u"选择项目"_s},          {u"units1"_s, u"unitsForm"_s, u"计量单位"_s}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.launcher.toStdString());
        dialogs.expectModal(c.form, [&c](QDialog& d) { EXPECT_TRUE(d.windowTitle().startsWith(c.caption)); });
        EXPECT_EQ(launchers::run(c.launcher, nullptr), launchers::Outcome::Shown);
    }
    for (const char* key : {"name", "department", "ck", "mycompany", "region", "rmb", "sfk", "base", "units"})
        launchers::unregisterForm(QString::fromLatin1(key));
}

}  // namespace
