// The entry frame for a kind set up once for many documents, as a counter is: header fields that clearing the
// header leaves, a day opened without clearing the header, the kind's own number for a day without documents, a
// barcode field placed by the kind itself (looked up, as every one, once its code is complete), a panel beside
// the lines, and an entry right under another kind's key.
#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using frames::DocumentEntryForm;
using frames::EntryDescriptor;
using R = frames::HeaderField::Role;
using L = frames::SavedLineColumn::Source;

namespace {

const QDate kToday(2024, 3, 15);

EntryDescriptor counterKind() {
    EntryDescriptor d;
    d.instanceName = u"counterForm"_s;
    d.caption = u"柜台"_s;
    d.kind = &documentKind(DocumentKindId::ShowLs);
    d.scratchTable = u"show1"_s;
    // No number until the counter is named.
    d.numbering.first = [](DocumentEntryForm& f, const QDate& day) {
        const QString counter = f.fieldText(u"counterEdit"_s);
        return counter.isEmpty() ? QString() : u"c"_s + counter + u"-"_s + day.toString(u"yyMMdd"_s) + u"0001"_s;
    };
    d.headerFields = {
        {u"code"_s, u"CodeEdit"_s, u"单号"_s, R::Number},
        {u"date1"_s, u"DateTimePicker1"_s, u"日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"table1"_s, u"counterEdit"_s, u"柜台"_s, R::Text, {}, 0, {}, true},
        {u"store"_s, u"storeBox"_s, u"仓库"_s, R::Warehouse},
        {u"explain"_s, u"ExplainEdit"_s, u"备注"_s, R::Text},
        {u"type1"_s, {}, {}, R::TypeWord},
    };
    d.dayClearsHeader = false;
    d.barcodeInHeader = false;
    d.entryRightKey = u"show"_s;
    d.columns = {{u"Wz_code"_s, u"商品代码"_s}, {u"Wz_num"_s, u"数量"_s}};
    d.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::None);
    };
    d.savedLineColumns = {{u"code"_s, L::Number}, {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
                          {u"wz_num"_s, L::Scratch, u"Wz_num"_s}, {u"type1"_s, L::TypeWord}};
    d.buttons = frames::standardEntryButtons(d);
    return d;
}

// The kind's form, with its own panel beside the lines and the barcode field among the panel's controls.
class CounterForm : public DocumentEntryForm {
public:
    CounterForm() : DocumentEntryForm(counterKind()) {
        auto* panel = new QWidget(this);
        panel->setObjectName(u"besidePanel"_s);
        auto* column = new QVBoxLayout(panel);
        column->addWidget(new QLabel(u"扫描"_s, panel));
        column->addWidget(lineEdit(u"txm_codeEdit"_s));
        placeBesideLines(panel);
    }
};

class EntrySetUpOnce : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        beginWorkingDay(kToday);
        ASSERT_FALSE(HasFatalFailure());
        sql("insert into ck(storename) values('总仓')");
        sql("insert into wzdm(code, name, txm_code) values('A-1', '螺丝', '690')");
        sql("insert into wzdm(code, name, txm_code) values('A-2', '螺母', '6901')");
    }
    void TearDown() override {
        form.reset();
        os::Clock::reset();
        AppFixture::TearDown();
    }
    CounterForm& open() {
        form = std::make_unique<CounterForm>();
        form->show();
        return *form;
    }
    template <class T = QWidget>
    T* ctl(const QString& name) {
        return findControl<T>(form.get(), name);
    }
    std::unique_ptr<CounterForm> form;
};

TEST_F(EntrySetUpOnce, ClearingAndANewDayLeaveTheSetUpAndTheKindNumbersTheDay) {
    CounterForm& f = open();
    EXPECT_TRUE(f.number().isEmpty());  // no counter named yet
    ctl<QLineEdit>(u"counterEdit"_s)->setText(u"5"_s);
    ctl<QComboBox>(u"storeBox"_s)->setEditText(u"总仓"_s);
    ctl<QLineEdit>(u"ExplainEdit"_s)->setText(u"早班"_s);

    // A new day keeps the whole header and takes the kind's number.
    f.setFieldText(u"DateTimePicker1"_s, u"2024-03-16"_s);
    EXPECT_EQ(f.number(), u"c5-2403160001"_s);
    EXPECT_EQ(f.store(), u"总仓"_s);
    EXPECT_EQ(f.explain(), u"早班"_s);

    // Clearing the header leaves the field kept, and only it.
    f.editfirst();
    EXPECT_EQ(f.fieldText(u"counterEdit"_s), u"5"_s);
    EXPECT_TRUE(f.store().isEmpty());
    EXPECT_TRUE(f.explain().isEmpty());
}

TEST_F(EntrySetUpOnce, TheBarcodeIsLookedUpOnceItsCodeIsComplete) {
    CounterForm& f = open();
    QLineEdit* barcode = ctl<QLineEdit>(u"txm_codeEdit"_s);
    // Placed by the kind beside the lines, not in the header with the frame's label.
    EXPECT_EQ(barcode->parentWidget(), ctl(u"besidePanel"_s));
    for (QLabel* label : f.findChildren<QLabel*>()) EXPECT_NE(label->text(), u"条形码扫描"_s);
    f.layout()->activate();
    EXPECT_GE(ctl(u"besidePanel"_s)->geometry().left(), f.gridView()->geometry().right());

    const auto goods = [this] { return rows("show1", {"Wz_code"}); };
    // Typed key by key and the field entered again, nothing is looked up: "690" would have sold the wrong goods.
    QTest::keyClicks(barcode, u"6901"_s);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(barcode, &in);
    EXPECT_EQ(goods(), QStringList{QString()});
    // Enter, a scanner's terminator, completes it: looked up, and the field emptied for the next code.
    QTest::keyClick(barcode, Qt::Key_Return);
    EXPECT_EQ(goods(), QStringList{u"A-2"_s});
    EXPECT_TRUE(barcode->text().isEmpty());
    // A code no goods item holds adds nothing and stays to be put right.
    QTest::keyClicks(barcode, u"6909"_s);
    QTest::keyClick(barcode, Qt::Key_Return);
    EXPECT_EQ(barcode->text(), u"6909"_s);
    EXPECT_EQ(goods(), QStringList{u"A-2"_s});
    QTest::keyClick(barcode, Qt::Key_Backspace);
    QTest::keyClick(barcode, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(goods(), (QStringList{u"A-2"_s, u"A-1"_s}));
    EXPECT_TRUE(barcode->text().isEmpty());
}

TEST_F(EntrySetUpOnce, TheEntryRightIsTheOneTheKindNames) {
    sql("insert into name(name, empowers) values('李明', '是')");
    sql("update userunit set username='李明'");
    struct Case {
        const char* key;
        bool saves;
    };
    for (const Case c : {Case{"show_ls", false}, Case{"show", true}}) {
        SCOPED_TRACE(c.key);
        sql("delete from empowers");
        sql("insert into empowers(name, menu2, empowers) values('李明', :k, '录入')", {{"k", QString::fromLatin1(c.key)}});
        CounterForm& f = open();
        EXPECT_EQ(f.hasEntryRight(), c.saves);
        EXPECT_EQ(f.button(u"okBitBtn"_s)->isEnabled(), c.saves);
    }
}

}  // namespace
