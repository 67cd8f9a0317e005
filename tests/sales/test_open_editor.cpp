// A figure typed into a cell whose editor is still open is its line's before any button's work begins, on the
// sales slip and the inbound note alike: "存盘" stores it and leaves the next document's lines empty,
// "删除商品" on that line takes it away with its line and leaves every other line its own figure; a figure that
// is no number is refused by the column's name and the cell keeps what it held.
#include "sales_fixture.h"

#include "purchasing/cinstore.h"
#include "sales/cshow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace sales_test;

namespace {

const QString kInboundSaveQuestion = u"确定存盘么,一旦存盘就不能修改该单据了,如果要更改,只能补单处理?"_s;

enum class Kind { SalesSlip, InboundNote };

class OpenEditor : public SalesFormTest<frames::DocumentEntryForm> {
protected:
    frames::DocumentEntryForm& openKind(Kind kind) {
        form.reset();
        for (const char* table : {"show1", "in1"}) sql(u"delete from "_s + QLatin1String(table));
        if (kind == Kind::SalesSlip) form = std::make_unique<TshowForm>();
        else form = std::make_unique<TinForm>();
        form->show();
        if (kind == Kind::SalesSlip) {
            header(kCustomer);
        } else {
            ctl<QComboBox>("departmentBox")->setEditText(u"采购部"_s);
            ctl<QComboBox>("name1Box")->setEditText(u"王强"_s);
            ctl<QComboBox>("storeBox")->setEditText(kStore);
            ctl<QLineEdit>("gfmcEdit")->setText(purchase_test::kSupplier);
        }
        return *form;
    }
    static QString scratchOf(Kind kind) { return kind == Kind::SalesSlip ? u"show1"_s : u"in1"_s; }
    static QString linesOf(Kind kind) { return kind == Kind::SalesSlip ? u"show_all"_s : u"in_all"_s; }
    int quantityColumn() {
        const QAbstractItemModel* model = ctl<QTableView>("DBGrid1")->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == u"数量"_s) return c;
        return -1;
    }
    // The quantity cell of `row` clicked, then `typed` key by key: its editor stays open.
    QWidget* typeWithEditorOpen(int row, const QString& typed) {
        QTableView* grid = ctl<QTableView>("DBGrid1");
        const QModelIndex cell = grid->model()->index(row, quantityColumn());
        grid->setFocus();
        grid->setCurrentIndex(cell);
        typeText(grid, typed.left(1));
        QWidget* editor = grid->indexWidget(cell);
        if (editor && typed.size() > 1) typeText(editor, typed.mid(1));
        return editor;
    }
    // Pressed by the mouse, then whatever the press left posted is run, as the event loop runs it.
    void mouseClickButton(const char* name) {
        QTest::mouseClick(ctl<QPushButton>(QLatin1String(name)), Qt::LeftButton);
        for (int step = 0; step < 3; ++step) QCoreApplication::sendPostedEvents();
    }
};

TEST_F(OpenEditor, SaveStoresTheFigureOfTheOpenEditorAndTheNextLinesStayEmpty) {
    for (const Kind kind : {Kind::SalesSlip, Kind::InboundNote}) {
        SCOPED_TRACE(kind == Kind::SalesSlip ? "sales slip" : "inbound note");
        for (const char* table : {"show_name", "show_all", "in_name", "in_all"}) sql(u"delete from "_s + QLatin1String(table));
        openKind(kind);
        pickGoods(0, {kGoodsA});
        ASSERT_NE(typeWithEditorOpen(0, u"5"_s), nullptr);
        if (kind == Kind::InboundNote) dialogs.expectConfirm(kInboundSaveQuestion, ScriptedDialogs::Ok);
        mouseClickButton("okBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(rows(linesOf(kind), {u"wz_code"_s, u"wz_num"_s}), QStringList{kGoodsA + u"|5"_s});
        // The next document's lines hold no figure of the last one.
        EXPECT_EQ(scalar(u"select count(*) from %1 where Wz_num is not null"_s.arg(scratchOf(kind))).toInt(), 0);
    }
}

TEST_F(OpenEditor, DeletingTheLineOfTheOpenEditorLeavesTheOtherLinesTheirOwnFigures) {
    for (const Kind kind : {Kind::SalesSlip, Kind::InboundNote}) {
        SCOPED_TRACE(kind == Kind::SalesSlip ? "sales slip" : "inbound note");
        frames::DocumentEntryForm& f = openKind(kind);
        pickGoods(0, {kGoodsA, kGoodsB});
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
        ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, u"3"_s));
        ASSERT_NE(typeWithEditorOpen(0, u"7"_s), nullptr);
        mouseClickButton("deleteBitBtn");
        EXPECT_EQ(dialogs.pending(), 0);  // nothing told
        EXPECT_EQ(rows(scratchOf(kind), {u"Wz_code"_s, u"Wz_num"_s}), QStringList{kGoodsB + u"|3"_s});
        EXPECT_EQ(cell(0, quantityColumn()), u"3"_s);
    }
}

// Text that is no number, or a number no figure can hold, is refused by the column's name; the line and its
// cell keep what they held, and the next figure typed is taken.
TEST_F(OpenEditor, AFigureThatIsNoNumberIsRefusedByItsNameAndTheCellKeepsItsValue) {
    for (const Kind kind : {Kind::SalesSlip, Kind::InboundNote}) {
        SCOPED_TRACE(kind == Kind::SalesSlip ? "sales slip" : "inbound note");
        frames::DocumentEntryForm& f = openKind(kind);
        pickGoods(0, {kGoodsA});
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
        for (const QString& typed : {u"abc"_s, u"1e309"_s}) {
            SCOPED_TRACE(typed.toStdString());
            QWidget* editor = typeWithEditorOpen(0, typed);
            ASSERT_NE(editor, nullptr);
            dialogs.expectInform(u"数量必须是数字"_s);
            pressKey(editor, Qt::Key_Return);
            QCoreApplication::sendPostedEvents();  // Enter commits the editor by a posted call
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_EQ(rows(scratchOf(kind), {u"Wz_num"_s}), QStringList{u"2"_s});
            EXPECT_EQ(cell(0, quantityColumn()), u"2"_s);
        }
        QWidget* editor = typeWithEditorOpen(0, u"4"_s);
        ASSERT_NE(editor, nullptr);
        pressKey(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();  // Enter commits the editor by a posted call
        EXPECT_EQ(rows(scratchOf(kind), {u"Wz_num"_s}), QStringList{u"4"_s});
    }
}

// Each line of the file whose goods the goods master lacks is named with its line and its code.
TEST_F(OpenEditor, AnImportNamesEveryUnknownGoodsCodeWithItsLine) {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"lines.csv"_s);
    purchase_test::writeGbkFile(file, u"商品代码,商品名称,商品规格,计量单位,单价,数量,折扣(％),备注\n"
                                      u"电子-00001,电阻,1K,只,10,2,,\n"
                                      u"饮料-99998,雪碧,,瓶,3,1,,\n"
                                      u"饮料-99999,可乐,,瓶,3,2,,\n"_s);
    frames::DocumentEntryForm& f = openKind(Kind::SalesSlip);
    dialogs.expectOpenFile(file).expectInform(u"共导入1行数据\n有2行数据的商品代码在商品资料里没有，没有导入：第3、4行\n"
                                              u"第3行的商品代码饮料-99998在商品资料里没有\n"
                                              u"第4行的商品代码饮料-99999在商品资料里没有"_s);
    clickButton(&f, "in_dataBitBtn");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(rows(u"show1"_s, {u"Wz_code"_s, u"Wz_num"_s}), QStringList{kGoodsA + u"|2"_s});
}

}  // namespace
