// The document entry frame on small kinds of its own, which between them use every descriptor point and
// hook: a transfer (two warehouses, an unrounded quantity total, stored documents deleted), a loan and a
// stock-taking document (the kind chosen per document by a radio button, with its own texts; a number
// deleted whatever its type word), an order (a stored document editable until its status closes it) and a
// till slip (a numbering prefix of its own kind, a choice and a text field, three totals, a receipt row
// stored and removed in the document's transaction, line rules after a goods fill and a cell change, a hook
// after a committed save, "查找单号" given another meaning).
#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "kinds/extra_rows.h"
#include "kinds/sales_money.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTableView>
#include <functional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using frames::DocumentEntryForm;
using frames::EntryDescriptor;
using frames::HeaderField;
using kinds::LineValues;
using frames::SavedLineColumn;
using State = DocumentEntryForm::State;
using R = HeaderField::Role;
using L = SavedLineColumn::Source;

namespace {

const QDate kToday(2024, 3, 15);
const QString kMain = u"总仓"_s;
const QString kSecond = u"二号仓"_s;

const kinds::Amount& quantity = kinds::amounts::quantity;

bool namesOnly(const QString& table, const QString& field, const db::RowidSet& lines) {
    return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::None);
}

// The header every kind here shares: number, dates, department and person.
std::vector<HeaderField> commonHeader(const QString& numberLabel) {
    return {
        {u"code"_s, u"CodeEdit"_s, numberLabel, R::Number},
        {u"date1"_s, u"DateTimePicker1"_s, u"日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"department"_s, u"departmentBox"_s, u"部门"_s, R::Department},
        {u"name1"_s, u"name1Box"_s, u"经手人"_s, R::Person},
    };
}

EntryDescriptor transferKind() {
    EntryDescriptor d;
    d.instanceName = u"transferForm"_s;
    d.caption = u"转仓"_s;
    d.kind = &documentKind(DocumentKindId::Chg);
    d.scratchTable = u"chg1"_s;
    d.headerFields = commonHeader(u"转仓单号"_s);
    d.headerFields.insert(d.headerFields.end(), {
        {u"out_store"_s, u"out_storeBox"_s, u"转出仓库"_s, R::Warehouse},
        {u"in_store"_s, u"in_storeBox"_s, u"转入仓库"_s, R::Warehouse},
        {u"explain"_s, u"ExplainEdit"_s, u"说明"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
    });
    d.columns = {{u"Wz_code"_s, u"商品代码"_s}, {u"Wz_name"_s, u"商品名称"_s}, {u"Wz_num"_s, u"数量"_s},
                 {u"Remark"_s, u"备注"_s}};
    d.fillGoods = namesOnly;
    d.savedLineColumns = {
        {u"code"_s, L::Number},
        {u"date1"_s, L::Date},
        {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
        {u"wz_num"_s, L::Scratch, u"Wz_num"_s},
        {u"out_store"_s, L::Store},
        {u"in_store"_s, L::Header, u"in_storeBox"_s},
    };
    d.totals = {{u"All_numEdit"_s, u"合计数量"_s, quantity, false}};
    namespace checks = kinds::checks;
    d.headerChecks = {checks::numberEmpty(u"转仓单号空，不能存盘"_s), checks::warehouseEmpty(u"转出仓库空，不能存盘"_s),
                      checks::notEmpty(u"in_storeBox"_s, u"转入仓库空，不能存盘"_s),
                      checks::noLines(u"没有数据，不能存盘"_s)};
    d.blankHeaderAfterSave = true;
    d.deleteMode = EntryDescriptor::DeleteMode::DeleteSaved;
    d.buttons = frames::standardEntryButtons(d);
    d.texts.noDocuments = u"没有转仓单"_s;
    d.texts.emptyNumber = u"转仓单号不能为空"_s;
    d.texts.notFound = u"没有你要查找的转仓单"_s;
    return d;
}

EntryDescriptor loanKind() {
    EntryDescriptor d = transferKind();
    d.instanceName = u"loanForm"_s;
    d.kind = &documentKind(DocumentKindId::LoanOut);
    d.scratchTable = u"loan1"_s;
    d.kindChoices = {{u"loan_outButton"_s, u"借出"_s, &documentKind(DocumentKindId::LoanOut), u"借出单号"_s},
                     {u"loan_inButton"_s, u"借入"_s, &documentKind(DocumentKindId::LoanIn), u"借入单号"_s}};
    d.headerFields = commonHeader(u"单号"_s);
    d.headerFields.insert(d.headerFields.end(), {{u"store"_s, u"storeBox"_s, u"存储仓库"_s, R::Warehouse},
                                                 {u"type1"_s, {}, {}, R::TypeWord}});
    d.savedLineColumns = {{u"code"_s, L::Number}, {u"date1"_s, L::Date}, {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
                           {u"wz_num"_s, L::Scratch, u"Wz_num"_s}, {u"store"_s, L::Store},
                           {u"type1"_s, L::TypeWord}};
    d.headerChecks = {};
    d.deleteMode = EntryDescriptor::DeleteMode::DiscardOnly;
    d.buttons = frames::standardEntryButtons(d);
    d.texts.noDocuments = u"没有单据"_s;
    return d;
}

// Stock-taking: "盘赢" and "盘亏" chosen per document, each with its own texts but the second's look-up, a
// number deleted whatever its type word.
EntryDescriptor stockTakingKind() {
    EntryDescriptor d = loanKind();
    d.instanceName = u"checkForm"_s;
    d.kind = &documentKind(DocumentKindId::CheckIn);
    d.scratchTable = u"check1"_s;
    d.kindChoices = {{u"check_winButton"_s, u"盘赢"_s, &documentKind(DocumentKindId::CheckIn), u"盘赢单号"_s,
                      u"盘赢单号不能为空"_s, u"没有你要查找的盘赢单号"_s},
                     {u"check_lossButton"_s, u"盘亏"_s, &documentKind(DocumentKindId::CheckOut), u"盘亏单号"_s,
                      u"盘亏单号不能为空"_s}};
    d.deleteMode = EntryDescriptor::DeleteMode::DeleteSaved;
    d.deleteWhateverTypeWord = true;
    d.buttons = frames::standardEntryButtons(d);
    d.texts.emptyNumber = u"单号不能为空"_s;
    d.texts.notFound = u"没有你要查找的单号"_s;
    return d;
}

// An order: editable once stored, until its status says it is completed.
EntryDescriptor orderKind() {
    EntryDescriptor d = transferKind();
    d.instanceName = u"orderForm"_s;
    d.kind = &documentKind(DocumentKindId::Reshow);
    d.scratchTable = u"reshow1"_s;
    d.headerFields = commonHeader(u"订单号"_s);
    d.headerFields.push_back({u"status"_s, u"statusBox"_s, u"订单状况"_s, R::Choice, {u"进行中"_s, u"已完成"_s}});
    d.savedLineColumns = {{u"code"_s, L::Number}, {u"date1"_s, L::Date}, {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
                           {u"wz_num"_s, L::Scratch, u"Wz_num"_s}};
    d.headerChecks = {kinds::checks::numberEmpty(u"订单号不能为空"_s)};
    d.savedEditable = [](db::Table& header) { return header.value(u"status"_s).asString() != u"已完成"_s; };
    d.buttons = frames::standardEntryButtons(d);
    return d;
}

// Quantity x price x the rate as it stands.
const kinds::Amount afterDiscount{"afterDiscount",
                                  [](const LineValues& l) -> std::optional<double> {
                                      const auto num = l.number(u"Wz_num"_s), price = l.number(u"Wz_price"_s),
                                                 rate = l.number(u"Rate"_s);
                                      if (!num || !price || !rate) return std::nullopt;
                                      return *num * *price * *rate / 100;
                                  },
                                  [](const QString& a) {
                                      return u"(%1*%2/100)"_s.arg(kinds::quantityTimesPriceSql(a), kinds::lineColumn(a, u"rate"_s));
                                  }};
const kinds::Amount& beforeDiscount = kinds::amounts::quantityTimesPrice;

bool update(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> binds) {
    db::Query q(*TgrobalsForm::vaxolTemp(), sql);
    for (const auto& [name, value] : binds) q.bind(name, value);
    return q.exec();
}

// A till kind of the tests' own, its receipt row written and removed from the stored document alone.
const DocumentKind& tillDocumentKind() {
    static const DocumentKind till = documentKind(DocumentKindId::ShowLs);
    static const bool registered = [] {
        kinds::setExtraRows(
            till, {[](db::Database& database, const kinds::SavedDocument& doc) {
                       return kinds::insertValues(database, u"show_sk"_s,
                                                   {{u"code"_s, doc.number}, {u"show_code"_s, doc.number},
                                                    {u"sk_date"_s, doc.headerValue(u"date1"_s)},
                                                    {u"all_money"_s, doc.headerValue(u"wz_money"_s)}});
                   },
                   [](db::Database& database, const QString& number) {
                       db::Query q(database, u"delete from show_sk where show_code=:n"_s);
                       return q.bind(u"n"_s, number).exec();
                   }});
        return true;
    }();
    (void)registered;
    return till;
}

EntryDescriptor tillKind() {
    EntryDescriptor d;
    d.instanceName = u"tillForm"_s;
    d.caption = u"前台"_s;
    d.kind = &tillDocumentKind();
    d.scratchTable = u"show1"_s;
    d.numbering.prefix = [](DocumentEntryForm&) { return u"ls7-"_s; };
    d.numbering.ownKindOnly = true;
    d.headerFields = {
        {u"code"_s, u"CodeEdit"_s, u"单号"_s, R::Number},
        {u"date1"_s, u"DateTimePicker1"_s, u"日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"store"_s, u"storeBox"_s, u"出仓仓库"_s, R::Warehouse},
        {u"sfk"_s, u"sfkBox"_s, u"收款方式"_s, R::Choice, {u"现金"_s, u"支票"_s}},
        {u"check_code"_s, u"checkcodeEdit"_s, u"支票号"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
        {u"wz_money"_s, {}, {}, R::Total, {}, 0},
        {u"type1"_s, {}, {}, R::TypeWord},
    };
    d.columns = {{u"Wz_code"_s, u"商品代码"_s}, {u"Wz_num"_s, u"数量"_s}, {u"Wz_price"_s, u"单价"_s},
                 {u"Rate"_s, u"折扣(%)"_s}, {u"Wz_money"_s, u"金额"_s}};
    d.blankLine = {{u"Rate"_s, 100.0}};
    d.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::SalesPrices);
    };
    // A card discount on the filled lines; money typed over the amount sets the price.
    d.afterGoodsFill = [](DocumentEntryForm& f, const db::RowidSet& lines) {
        return update(u"update show1 set Rate=Rate*0.9 where "_s + db::RowidSet::rowidIn(u"r"_s), {{u"r"_s, lines.json()}}) &&
               f.number() != QString();
    };
    d.afterCellChange = [](DocumentEntryForm&, qint64 rowid, const QString& field) {
        if (field.compare(u"Wz_money"_s, Qt::CaseInsensitive) == 0)
            (void)update(u"update show1 set Wz_price=Wz_money/Wz_num, Rate=100 where rowid=:r and Wz_num<>0"_s,
                         {{u"r"_s, rowid}});
    };
    d.savedLineColumns = {
        {u"code"_s, L::Number},         {u"date1"_s, L::Date},  {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
        {u"wz_num"_s, L::Scratch, u"Wz_num"_s}, {u"wz_price"_s, L::Scratch, u"Wz_price"_s},
        {u"rate"_s, L::Scratch, u"Rate"_s},      {u"wz_money"_s, L::Amount, {}, afterDiscount},
        {u"store"_s, L::Store},         {u"type1"_s, L::TypeWord},
    };
    d.totals = {{u"All_MoneyEdit"_s, u"小计"_s, afterDiscount},
                {u"all_money1Edit"_s, u"折扣前"_s, beforeDiscount},
                {u"All_numEdit"_s, u"数量"_s, quantity, false}};
    d.deleteMode = EntryDescriptor::DeleteMode::DeleteSaved;
    d.buttons = frames::standardEntryButtons(d);
    frames::EntryButton* find = frames::findButton(d.buttons, u"findBitBtn"_s);
    find->caption = u"查找"_s;
    find->handler = [](DocumentEntryForm& f) { f.setFieldText(u"checkcodeEdit"_s, u"查找已按"_s); };
    d.texts.noDocuments = u"没有零售单"_s;
    return d;
}

class EntryFrame : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        beginWorkingDay(kToday);
        ASSERT_FALSE(HasFatalFailure());
        sql("insert into department(department) values('仓储部')");
        sql("insert into name(name, department) values('李明', '仓储部')");
        sql("insert into ck(storename) values(:s)", {{"s", kMain}});
        sql("insert into ck(storename) values(:s)", {{"s", kSecond}});
        sql("insert into wzdm(code, name, shape, units, ck_show, rate_show) values('A-1', '螺丝', 'M3', '个', 2, 100)");
        sql("insert into wzdm(code, name, shape, units, ck_show, rate_show) values('B-1', '螺母', 'M3', '个', 4, 50)");
    }
    void TearDown() override {
        form.reset();
        os::Clock::reset();
        AppFixture::TearDown();
    }
    DocumentEntryForm& open(EntryDescriptor d) {
        form = std::make_unique<DocumentEntryForm>(std::move(d));
        form->show();
        return *form;
    }
    template <class T = QWidget>
    T* ctl(const QString& name) {
        return findControl<T>(form.get(), name);
    }
    void box(const QString& name, const QString& text) { ctl<QComboBox>(name)->setEditText(text); }
    // A code into the barcode field, completed by Enter.
    void scan(const QString& code) {
        QLineEdit* barcode = ctl<QLineEdit>(u"txm_codeEdit"_s);
        barcode->setText(code);
        pressKey(barcode, Qt::Key_Return);
    }
    std::unique_ptr<DocumentEntryForm> form;
};

TEST_F(EntryFrame, ATransferStoresReloadsAndDeletesWithBothWarehouses) {
    DocumentEntryForm& f = open(transferKind());
    box(u"departmentBox"_s, u"仓储部"_s);
    box(u"name1Box"_s, u"李明"_s);
    box(u"out_storeBox"_s, kMain);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"1.125"_s));
    // The quantity total is shown as the sum stands, not rounded to cents.
    EXPECT_EQ(ctl<QLineEdit>(u"All_numEdit"_s)->text(), u"1.125"_s);

    dialogs.expectInform(u"转入仓库空，不能存盘"_s);
    f.okBitBtnClick();
    EXPECT_EQ(scalar("select count(*) from chg_name").toInt(), 0);

    box(u"in_storeBox"_s, kSecond);
    f.okBitBtnClick();
    EXPECT_EQ(rows("chg_name", {"code", "out_store", "in_store", "input_name"}),
              QStringList{u"2403150001|总仓|二号仓|超级用户"_s});
    EXPECT_EQ(rows("chg_all", {"wz_code", "wz_num", "out_store", "in_store"}), QStringList{u"A-1|1.125|总仓|二号仓"_s});
    EXPECT_EQ(rows("kc_name_all", {"code1", "store", "num"}),
              (QStringList{u"A-1|二号仓|1.125"_s, u"A-1|总仓|-1.125"_s}));
    EXPECT_EQ(f.number(), u"2403150002"_s);
    EXPECT_TRUE(f.fieldText(u"in_storeBox"_s).isEmpty());  // the header is blanked after a save

    f.setNumber(u"2403150001"_s);
    f.findBitBtnClick();
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(f.fieldText(u"out_storeBox"_s), kMain);
    EXPECT_EQ(f.fieldText(u"in_storeBox"_s), kSecond);
    EXPECT_EQ(f.lineCount(), 1);

    f.appendBitBtnClick();  // "删除本单" is open to a document being entered
    f.setNumber(u"2403150001"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    f.deleteBitBtn1Click();
    EXPECT_EQ(scalar("select count(*) from chg_name").toInt() + scalar("select count(*) from chg_all").toInt(), 0);
    EXPECT_EQ(rows("kc_name_all", {"num"}), (QStringList{u"0"_s, u"0"_s}));
}

// A kind's own checks see the document as it stands (number, header texts, lines), with no form; the last
// stage runs only once every other check passed, and then tells each of its failures.
TEST_F(EntryFrame, TheLastChecksRunOnTheDraftOnlyWhenTheOthersPassed) {
    EntryDescriptor d = transferKind();
    std::vector<kinds::Draft> seen;
    d.lastChecks = {
        {.message = u"数量超出库存"_s,
         .fails =
             [&seen](const kinds::Draft& draft) {
                 seen.push_back(draft);
                 double total = 0;
                 for (const LineValues& line : draft.lines) total += line.number(u"Wz_num"_s).value_or(0);
                 return total > 5;
             },
         .readsLines = true},
        kinds::checks::notEmpty(u"ExplainEdit"_s, u"说明空"_s),
    };
    DocumentEntryForm& f = open(std::move(d));
    box(u"out_storeBox"_s, kMain);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"6"_s));

    dialogs.expectInform(u"转入仓库空，不能存盘"_s);  // an earlier stage failed: the last one does not run
    EXPECT_FALSE(f.cansave1());
    EXPECT_TRUE(seen.empty());

    box(u"in_storeBox"_s, kSecond);
    dialogs.expectInform(u"数量超出库存"_s);
    dialogs.expectInform(u"说明空"_s);
    EXPECT_FALSE(f.cansave1());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].number, u"2403150001"_s);
    EXPECT_EQ(seen[0].date, kToday);
    EXPECT_EQ(seen[0].field(u"in_storeBox"_s), kSecond);
    ASSERT_EQ(seen[0].lines.size(), 1u);
    EXPECT_EQ(seen[0].lines[0].text(u"Wz_code"_s), u"A-1"_s);

    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"5"_s));
    f.setFieldText(u"ExplainEdit"_s, u"调拨"_s);
    EXPECT_TRUE(f.cansave1());
    // The same check runs on a draft made by hand, as a kind's test of its own rules would.
    kinds::Draft draft;
    draft.lines.push_back(LineValues(QHash<QString, db::Value>{{u"wz_num"_s, db::Value::number(7.0, db::FieldType::Float)}}));
    EXPECT_TRUE(f.descriptor().lastChecks[0].fails(draft));
}

// The first stage ends the save at its first failure, with that message alone; a check without a message
// tells its own failure (naming what failed), and nothing else is told for it.
TEST_F(EntryFrame, TheFirstChecksEndTheSaveAloneAndAMessagelessCheckTellsItsOwnFailure) {
    EntryDescriptor d = transferKind();
    d.firstChecks = {kinds::checks::noLines(u"没有数据,不能存盘"_s)};
    d.lastChecks = {{.message = {},
                     .fails =
                         [](const kinds::Draft& draft) {
                             ui::Dialogs::current().inform(u"代码"_s + draft.lines.at(0).text(u"Wz_code"_s) +
                                                           u"不够"_s);
                             return true;
                         },
                     .readsLines = true}};
    DocumentEntryForm& f = open(std::move(d));
    f.setNumber(u"1x"_s);  // the header checks would refuse it too
    ASSERT_EQ(f.lineCount(), 1);
    f.deleteBitBtnClick();  // the blank line goes
    ASSERT_EQ(f.lineCount(), 0);
    dialogs.expectInform(u"没有数据,不能存盘"_s);
    f.okBitBtnClick();

    f.addBitBtnClick();
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 1));
    f.setNumber(u"2403150001"_s);
    box(u"out_storeBox"_s, kMain);
    box(u"in_storeBox"_s, kSecond);
    dialogs.expectInform(u"代码A-1不够"_s);
    f.okBitBtnClick();
    EXPECT_EQ(scalar("select count(*) from chg_name").toInt() + scalar("select count(*) from chg_all").toInt(), 0);
}

TEST_F(EntryFrame, AStoredDocumentWhoseLinesCannotBeClearedIsToldStoredAndStaysShownAsStored) {
    DocumentEntryForm& f = open(transferKind());
    box(u"out_storeBox"_s, kMain);
    box(u"in_storeBox"_s, kSecond);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 2));
    sql("create trigger keep before delete on chg1 begin select raise(abort, 'kept'); end");
    dialogs.expectInform(u"单据已存盘，但录入行未能清空"_s);
    f.okBitBtnClick();
    EXPECT_EQ(rows("chg_name", {"code", "in_store"}), QStringList{u"2403150001|二号仓"_s});
    EXPECT_EQ(rows("kc_name_all", {"code1", "store", "num"}), (QStringList{u"A-1|二号仓|2"_s, u"A-1|总仓|-2"_s}));
    // Shown as stored, so its lines are not stored again under the next number.
    EXPECT_EQ(f.number(), u"2403150001"_s);
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_FALSE(ctl(u"okBitBtn"_s)->isEnabled());
    EXPECT_EQ(f.lines().value().size(), 1u);
    EXPECT_EQ(f.fieldText(u"in_storeBox"_s), kSecond);
    sql("drop trigger keep");
}

// Another day chosen for a draft whose lines cannot be emptied: told, and the form shows the draft with its own
// day, not the day chosen; that day chosen again asks again.
TEST_F(EntryFrame, ADayThatCannotBeOpenedLeavesTheDraftWithItsOwnDay) {
    DocumentEntryForm& f = open(transferKind());
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 2));
    const QStringList lines = rows("chg1", {"Wz_code", "Wz_num"});
    ctl<QLineEdit>(u"ExplainEdit"_s)->setText(u"路上"_s);  // the header as typed comes back too
    const QString question = u"本单尚未存盘，更改日期将放弃本单，确定吗?"_s;
    sql("create trigger keep before delete on chg1 begin select raise(abort, 'kept'); end");
    for (int attempt = 0; attempt < 2; ++attempt) {
        dialogs.expectConfirm(question, ScriptedDialogs::Ok).expectInform(u"恢复原来数据库"_s);
        ctl<QDateEdit>(u"DateTimePicker1"_s)->setDate(kToday.addDays(-1));
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(f.documentDate(), kToday);
        EXPECT_EQ(f.number(), u"2403150001"_s);
        EXPECT_EQ(rows("chg1", {"Wz_code", "Wz_num"}), lines);
        EXPECT_EQ(f.fieldText(u"ExplainEdit"_s), u"路上"_s);
    }
    sql("drop trigger keep");
}

// A day that does not exist typed into the date box is refused by the box's name: the draft keeps its day, its
// number and its lines, and no day is opened for it, neither the day the toolkit would make of it nor one typed
// on the way; a day that exists, typed whole, is opened after the one question.
TEST_F(EntryFrame, ADayThatDoesNotExistIsRefusedAndNoDayIsOpenedForIt) {
    sql("insert into chg_name(code, date1, out_store, in_store) values('2402030001', '2024-02-03', :m, :s)",
        {{"m", kMain}, {"s", kSecond}});
    DocumentEntryForm& f = open(transferKind());
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 2));
    const QStringList lines = rows("chg1", {"Code", "Wz_code", "Wz_num"});
    // Typed as the clerk types it, Enter moving on to the next field.
    QApplication::setActiveWindow(&f);
    auto* picker = ctl<QDateEdit>(u"DateTimePicker1"_s);
    const auto typeDay = [picker](const QString& digits) {
        picker->setFocus();
        picker->setSelectedSection(QDateTimeEdit::YearSection);
        typeText(picker, digits);
        pressKey(picker, Qt::Key_Return);
    };

    dialogs.expectInform(u"日期“2024-02-30”这一天不存在，请重新输入"_s);
    typeDay(u"20240230"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(picker->date(), kToday);
    EXPECT_EQ(f.documentDate(), kToday);
    EXPECT_EQ(f.state(), State::Entry);
    EXPECT_EQ(f.number(), u"2403150001"_s);
    EXPECT_EQ(rows("chg1", {"Code", "Wz_code", "Wz_num"}), lines);
    EXPECT_EQ(scalar("select count(*) from chg_name").toInt(), 1);

    dialogs.expectConfirm(u"本单尚未存盘，更改日期将放弃本单，确定吗?"_s, ScriptedDialogs::Ok);
    typeDay(u"20240203"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(f.documentDate(), QDate(2024, 2, 3));
}

// 退出 and the window frame on a new document holding a typed line ask first; 取消 keeps the form and the draft.
// A form with nothing typed, or showing a stored document, closes at once.
TEST_F(EntryFrame, QuittingANewDocumentThatHoldsTypedLinesAsksFirst) {
    const QString question = u"本单尚未存盘，退出将放弃本单，确定吗?"_s;
    sql("insert into chg_name(code, date1, out_store, in_store) values('2403140001', '2024-03-14', :m, :s)",
        {{"m", kMain}, {"s", kSecond}});
    sql("insert into chg_all(code, date1, wz_code, wz_num, out_store, in_store) values('2403140001', '2024-03-14', 'B-1', 3, :m, :s)",
        {{"m", kMain}, {"s", kSecond}});
    clickButton(&open(transferKind()), u"quitBitBtn"_s);  // a blank new document
    EXPECT_FALSE(form->isVisible());

    DocumentEntryForm& stored = open(transferKind());
    stored.setNumber(u"2403140001"_s);
    stored.findBitBtnClick();
    ASSERT_EQ(stored.state(), State::Saved);
    clickButton(&stored, u"quitBitBtn"_s);
    EXPECT_FALSE(form->isVisible());

    DocumentEntryForm& f = open(transferKind());
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    const QStringList lines = rows("chg1", {"Code", "Wz_code", "Wz_num"});
    const std::function<void()> ways[] = {[&] { clickButton(&f, u"quitBitBtn"_s); }, [&] { f.close(); }};
    for (const auto& quit : ways) {
        dialogs.expectConfirm(question, ScriptedDialogs::Cancel);
        quit();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.state(), State::Entry);
        EXPECT_EQ(rows("chg1", {"Code", "Wz_code", "Wz_num"}), lines);
    }
    dialogs.expectConfirm(question, ScriptedDialogs::Ok);
    clickButton(&f, u"quitBitBtn"_s);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(rows("chg_name", {"code"}), QStringList{u"2403140001"_s});
}

// A stored document whose lines cannot be copied in, shown by a change of the day or by walking to it: told,
// and the form shows the draft it showed, its day and its lines, never the stored header without its lines.
TEST_F(EntryFrame, AStoredDocumentWhoseLinesCannotBeCopiedLeavesTheDraftShown) {
    sql("insert into chg_name(code, date1, out_store, in_store) values('2403140001', '2024-03-14', :m, :s)",
        {{"m", kMain}, {"s", kSecond}});
    sql("insert into chg_all(code, date1, wz_code, wz_num, out_store, in_store) values('2403140001', '2024-03-14', 'B-1', 3, :m, :s)",
        {{"m", kMain}, {"s", kSecond}});
    DocumentEntryForm& f = open(transferKind());
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 2));
    const QStringList lines = rows("chg1", {"Code", "Wz_code", "Wz_num"});
    sql("create trigger keep before insert on chg1 begin select raise(abort, 'kept'); end");
    dialogs.expectConfirm(u"本单尚未存盘，更改日期将放弃本单，确定吗?"_s, ScriptedDialogs::Ok).expectInform(u"恢复原来数据库"_s);
    ctl<QDateEdit>(u"DateTimePicker1"_s)->setDate(kToday.addDays(-1));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(f.documentDate(), kToday);
    EXPECT_EQ(f.number(), u"2403150001"_s);
    EXPECT_EQ(f.state(), State::Entry);
    EXPECT_EQ(rows("chg1", {"Code", "Wz_code", "Wz_num"}), lines);

    f.setNumber(u"2403140001"_s);
    dialogs.expectInform(u"恢复原来数据库"_s);
    f.findBitBtnClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(f.state(), State::Entry);
    EXPECT_EQ(rows("chg1", {"Code", "Wz_code", "Wz_num"}), lines);

    // A stored document without lines, whose blank line cannot be put in.
    sql("insert into chg_name(code, date1, out_store, in_store) values('2403130001', '2024-03-13', :m, :s)",
        {{"m", kMain}, {"s", kSecond}});
    f.setNumber(u"2403150001"_s);
    dialogs.expectConfirm(u"本单尚未存盘，更改日期将放弃本单，确定吗?"_s, ScriptedDialogs::Ok).expectInform(u"恢复原来数据库"_s);
    ctl<QDateEdit>(u"DateTimePicker1"_s)->setDate(kToday.addDays(-2));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(f.documentDate(), kToday);
    EXPECT_EQ(f.state(), State::Entry);
    EXPECT_EQ(rows("chg1", {"Code", "Wz_code", "Wz_num"}), lines);
    sql("drop trigger keep");
}

// The day's numbers an opening read are not read again while nothing was written: a document stored or
// deleted on the day since, on this connection or another, another day, and a failed opening are each seen.
TEST_F(EntryFrame, ADaysDocumentsFollowEveryWriteSinceTheyWereReadAndAFailedOpeningShowsAgainWhatItShowed) {
    const auto store = [this](db::Database& on, const QString& number, const QDate& day, const QString& goods) {
        for (const QString& statement :
             {u"insert into chg_name(code, date1, out_store, in_store) values(:c, :d, '总仓', '二号仓')"_s,
              u"insert into chg_all(code, date1, wz_code, wz_num, out_store, in_store) values(:c, :d, :g, 1, '总仓', '二号仓')"_s}) {
            db::Query q(on, statement);
            q.bind(u"c"_s, number).bind(u"d"_s, day).bind(u"g"_s, goods);
            EXPECT_TRUE(q.exec()) << q.errorText().toStdString();
        }
    };
    store(database(), u"2403150001"_s, kToday, u"A-1"_s);
    store(database(), u"2403140001"_s, kToday.addDays(-1), u"B-1"_s);
    DocumentEntryForm& f = open(transferKind());
    EXPECT_EQ(f.dayList(), QStringList{u"2403150001"_s});

    struct Step {
        const char* what;
        std::function<void()> write;
        QStringList days;
        QString goods;  // on the first document shown
    };
    db::Database other(database().folder());
    const Step steps[] = {
        {"nothing written", [] {}, {u"2403150001"_s}, u"A-1"_s},
        {"stored here", [&] { store(database(), u"2403150002"_s, kToday, u"B-1"_s); },
         {u"2403150001"_s, u"2403150002"_s}, u"A-1"_s},
        {"deleted here", [&] { sql("delete from chg_name where code='2403150001'"); }, {u"2403150002"_s}, u"B-1"_s},
        {"stored by another connection", [&] { store(other, u"2403150003"_s, kToday, u"A-1"_s); },
         {u"2403150002"_s, u"2403150003"_s}, u"B-1"_s},
    };
    for (const Step& step : steps) {
        step.write();
        f.firstBitBtnClick();
        EXPECT_EQ(f.dayList(), step.days) << step.what;
        EXPECT_EQ(f.number(), step.days.first()) << step.what;
        EXPECT_EQ(f.state(), State::Saved) << step.what;
        EXPECT_EQ(rows("chg1", {"Wz_code"}), QStringList{step.goods}) << step.what;
    }

    ctl<QDateEdit>(u"DateTimePicker1"_s)->setDate(kToday.addDays(-1));
    EXPECT_EQ(f.dayList(), QStringList{u"2403140001"_s});
    ctl<QDateEdit>(u"DateTimePicker1"_s)->setDate(kToday);
    EXPECT_EQ(f.dayList(), (QStringList{u"2403150002"_s, u"2403150003"_s}));

    // Held numbers, then an opening whose lines cannot be copied: told, and the form shows what it showed.
    f.nextBitBtnClick();
    ASSERT_EQ(f.number(), u"2403150003"_s);
    const QStringList shown = rows("chg1", {"Code", "Wz_code"});
    sql("create trigger keep before insert on chg1 begin select raise(abort, 'kept'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    f.firstBitBtnClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(f.number(), u"2403150003"_s);
    EXPECT_EQ(f.dayPosition(), 1);
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(rows("chg1", {"Code", "Wz_code"}), shown);
    sql("drop trigger keep");
    f.firstBitBtnClick();
    EXPECT_EQ(f.number(), u"2403150002"_s);
    EXPECT_EQ(rows("chg1", {"Wz_code"}), QStringList{u"B-1"_s});
}

TEST_F(EntryFrame, ANumberIsLookedUpAsItsColumnKeepsIt) {
    // chg_name.code keeps 18 characters: a longer number typed is the stored one cut to that width.
    sql("insert into chg_name(code, date1, out_store, in_store) values('240315000112345678', :d, :a, :b)",
        {{"d", kToday}, {"a", kMain}, {"b", kSecond}});
    sql("insert into chg_all(code, wz_code, wz_num) values('240315000112345678', 'A-1', 2)");
    DocumentEntryForm& f = open(transferKind());
    f.setNumber(u"24031500011234567899"_s);
    f.findBitBtnClick();
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(f.fieldText(u"in_storeBox"_s), kSecond);
    EXPECT_EQ(f.number(), u"240315000112345678"_s);
    EXPECT_EQ(f.lineCount(), 1);
}

TEST_F(EntryFrame, EnterMovesOnThroughTheHeader) {
    DocumentEntryForm& f = open(transferKind());
    QApplication::setActiveWindow(&f);
    const QStringList order{u"departmentBox"_s, u"name1Box"_s, u"out_storeBox"_s, u"in_storeBox"_s, u"ExplainEdit"_s};
    for (int i = 0; i + 1 < order.size(); ++i) {
        f.control(order[i])->setFocus();
        pressKey(f.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.control(order[i + 1])) << order[i].toStdString();
    }
}

TEST_F(EntryFrame, TheLoanKindChosenPerDocumentDecidesListTypeWordAndPosting) {
    DocumentEntryForm& f = open(loanKind());
    auto* numberLabel = [&] {
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->text().endsWith(u"单号"_s)) return l;
        return static_cast<QLabel*>(nullptr);
    }();
    ASSERT_NE(numberLabel, nullptr);
    EXPECT_TRUE(ctl<QRadioButton>(u"loan_outButton"_s)->isChecked());
    auto enter = [&](double num) {
        box(u"storeBox"_s, kMain);
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, num));
        f.okBitBtnClick();
    };
    enter(3);
    ctl<QRadioButton>(u"loan_inButton"_s)->click();
    EXPECT_EQ(f.kindChoice(), 1);
    EXPECT_EQ(numberLabel->text(), u"借入单号"_s);
    EXPECT_TRUE(f.dayList().isEmpty());  // the lent-out note is not of this kind
    f.appendBitBtnClick();
    ASSERT_TRUE(f.insertBlankLine());
    f.refreshLines();
    enter(5);
    EXPECT_EQ(rows("loan_name", {"code", "type1"}), (QStringList{u"2403150001|借出"_s, u"2403150002|借入"_s}));
    EXPECT_EQ(rows("loan_all", {"code", "type1", "wz_num"}),
              (QStringList{u"2403150001|借出|3"_s, u"2403150002|借入|5"_s}));
    EXPECT_EQ(rows("kc_name_all", {"store", "num"}), QStringList{u"总仓|2"_s});  // -3 lent out, +5 borrowed

    ctl<QRadioButton>(u"loan_outButton"_s)->click();
    EXPECT_EQ(numberLabel->text(), u"借出单号"_s);
    EXPECT_EQ(f.dayList(), QStringList{u"2403150001"_s});
    EXPECT_EQ(f.state(), State::Saved);
    EXPECT_EQ(f.lines().value().at(0).number(u"Wz_num"_s), 3.0);
}

TEST_F(EntryFrame, TheTillNumbersItsOwnSlipsAndStoresItsReceiptInTheSameTransaction) {
    // Numbers of the same day: a sales slip, another till's slip, and one of this till.
    sql("insert into show_name(code, date1, type1) values('2403150009', :d, '销售')", {{"d", kToday}});
    sql("insert into show_name(code, date1, type1) values('ls8-2403150007', :d, '超市')", {{"d", kToday}});
    sql("insert into show_name(code, date1, type1) values('ls7-2403150002', :d, '超市')", {{"d", kToday}});
    sql("insert into kc_name_all(code1, store, num) values('A-1', :s, 10)", {{"s", kMain}});
    DocumentEntryForm& f = open(tillKind());
    EXPECT_EQ(f.dayList().size(), 2);  // the till's slips only
    f.appendBitBtnClick();
    EXPECT_EQ(f.number(), u"ls7-2403150003"_s);
    ASSERT_TRUE(f.insertBlankLine());
    f.refreshLines();

    box(u"storeBox"_s, kMain);
    ctl<QComboBox>(u"sfkBox"_s)->setCurrentText(u"支票"_s);
    ctl<QLineEdit>(u"checkcodeEdit"_s)->setText(u"C-77"_s);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    EXPECT_EQ(f.lines().value().at(0).number(u"Rate"_s), 90.0);  // the rule after the goods fill
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 3));
    // Three totals: after discount and before, to cents, and the quantity as it stands.
    EXPECT_EQ(ctl<QLineEdit>(u"All_MoneyEdit"_s)->text(), u"5.4"_s);
    EXPECT_EQ(ctl<QLineEdit>(u"all_money1Edit"_s)->text(), u"6"_s);
    EXPECT_EQ(ctl<QLineEdit>(u"All_numEdit"_s)->text(), u"3"_s);
    // Money typed over the amount: the kind's rule after the cell change sets price and discount.
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_money"_s, 7.5));
    EXPECT_EQ(f.lines().value().at(0).number(u"Wz_price"_s), 2.5);
    EXPECT_EQ(ctl<QLineEdit>(u"All_MoneyEdit"_s)->text(), u"7.5"_s);

    // A receipt row that cannot be written takes the whole document with it.
    sql("create trigger refuse before insert on show_sk begin select raise(abort, 'x'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    f.okBitBtnClick();
    EXPECT_EQ(scalar("select count(*) from show_all").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from show_name where code='ls7-2403150003'").toInt(), 0);
    EXPECT_EQ(rows("kc_name_all", {"num"}), QStringList{u"10"_s});
    EXPECT_EQ(f.state(), State::Entry);
    sql("drop trigger refuse");

    f.okBitBtnClick();
    EXPECT_EQ(rows("show_name", {"code", "sfk", "check_code", "wz_money", "type1", "input_name"}).last(),
              u"ls7-2403150003|支票|C-77|7.50|超市|超级用户"_s);
    EXPECT_EQ(rows("show_sk", {"show_code", "all_money"}), QStringList{u"ls7-2403150003|7.50"_s});
    EXPECT_EQ(rows("kc_name_all", {"num"}), QStringList{u"7"_s});
    EXPECT_EQ(f.number(), u"ls7-2403150004"_s);

    f.setNumber(u"ls7-2403150003"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    f.deleteBitBtn1Click();
    EXPECT_EQ(scalar("select count(*) from show_sk").toInt(), 0);
    EXPECT_EQ(rows("kc_name_all", {"num"}), QStringList{u"10"_s});
}

TEST_F(EntryFrame, AKindGivesAButtonItsOwnMeaning) {
    DocumentEntryForm& f = open(tillKind());
    EXPECT_EQ(f.button(u"findBitBtn"_s)->text(), u"查找"_s);
    clickButton(&f, u"findBitBtn"_s);  // the frame's look-up would have said the number is not found
    EXPECT_EQ(f.fieldText(u"checkcodeEdit"_s), u"查找已按"_s);
    EXPECT_EQ(f.state(), State::Entry);
}

TEST_F(EntryFrame, MoneyOutOfRangeIsRefusedInTheGridAndAtTheSave) {
    DocumentEntryForm& f = open(tillKind());
    box(u"storeBox"_s, kMain);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 1));
    const QString outOfRange = f.descriptor().texts.lineOutOfRange;
    struct Case {
        const char* field;
        QVariant value;
    };
    // 2 x 1e15, a price of 1e15, an amount typed as 1e16: each past about 9.22e14.
    for (const Case& c : {Case{"Wz_num", 1e15}, Case{"Wz_price", 1e15}, Case{"Wz_money", 1e16}}) {
        SCOPED_TRACE(c.field);
        dialogs.expectInform(outOfRange);
        EXPECT_FALSE(f.typeIntoLine(0, QString::fromLatin1(c.field), c.value));
        EXPECT_EQ(f.lines().value().at(0).number(u"Wz_num"_s), 1.0);
        EXPECT_EQ(f.lines().value().at(0).number(u"Wz_price"_s), 2.0);
    }

    // Two lines each in range whose total is not: the save is refused and nothing is written.
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_price"_s, 6e14));
    ASSERT_TRUE(f.typeIntoLine(0, u"Rate"_s, 100));
    f.addBitBtnClick();
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_code"_s, u"B-1"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, 1));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_price"_s, 6e14));
    ASSERT_TRUE(f.typeIntoLine(1, u"Rate"_s, 100));
    dialogs.expectInform(kinds::moneyOutOfRangeMessage());
    f.okBitBtnClick();
    EXPECT_EQ(scalar("select count(*) from show_name").toInt() + scalar("select count(*) from show_all").toInt() +
                  scalar("select count(*) from kc_name_all").toInt(),
              0);
    EXPECT_EQ(f.lineCount(), 2);  // nothing the operator typed is lost
}

// The grid's line numbers are as wide as a plain header over the same lines makes them, however often the
// number of lines grows or shrinks.
TEST_F(EntryFrame, TheLineNumbersKeepTheWidthOfTheirWidestNumber) {
    DocumentEntryForm& f = open(transferKind());
    QTableView* grid = ctl<QTableView>(u"DBGrid1"_s);
    QHeaderView plain(Qt::Vertical);
    plain.setModel(grid->model());
    plain.setFont(grid->verticalHeader()->font());
    int before = 0;
    for (const int lines : {1, 9, 10, 150, 150, 2}) {
        SCOPED_TRACE(lines);
        sql("delete from chg1");
        sql("insert into chg1(Wz_code) select 'A-1' from (with recursive c(n) as (select 1 union all select n+1 "
            "from c where n<:n) select n from c)",
            {{"n", lines}});
        f.refreshLines();
        ASSERT_EQ(grid->model()->rowCount(), lines);
        const int width = grid->verticalHeader()->sizeHint().width();
        EXPECT_EQ(width, plain.sizeHint().width());
        if (lines == 150) {
            EXPECT_GT(width, before);
        } else {
            before = width;
        }
    }
}

// One user action is at most one commit, also on a document of 200 lines.
int countCommit(void* count) {
    ++*static_cast<int*>(count);
    return 0;
}

TEST_F(EntryFrame, EveryActionOnA200LineDocumentIsAtMostOneCommit) {
    sql("insert into wzdm(code, name, ck_show, rate_show) select 'G-'||printf('%03d', n), '件', 1, 100 from "
        "(with recursive c(n) as (select 1 union all select n+1 from c where n<200) select n from c)");
    QStringList codes;
    for (int i = 1; i <= 200; ++i) codes << u"G-%1"_s.arg(i, 3, 10, QLatin1Char('0'));
    EntryDescriptor d = tillKind();
    QDialog goods;
    goods.setObjectName(u"goodsDialog"_s);
    d.goodsDialog = [&goods] { return &goods; };
    d.csvColumns = {{u"商品代码"_s, u"Wz_code"_s}, {u"商品名称"_s, u"Wz_name"_s}, {u"数量"_s, u"Wz_num"_s, true, 0.0}};
    d.buttons = frames::standardEntryButtons(d);
    DocumentEntryForm& f = open(std::move(d));
    box(u"storeBox"_s, kMain);

    int commits = 0;
    sqlite3_commit_hook(database().handle(), countCommit, &commits);
    // Each writing action commits once; the export writes nothing to the database.
    auto action = [&](const char* what, const std::function<void()>& run) {
        commits = 0;
        run();
        EXPECT_EQ(commits, std::string_view(what) == "export" ? 0 : 1) << what;
    };
    action("pick", [&] {
        dialogs.expectModal(u"goodsDialog"_s, [&](QDialog&) {
            EXPECT_TRUE(os::writeSideFile(QLatin1String(os::kCodeFile), codes).ok);
            return int(QDialog::Accepted);
        });
        emit ctl<QTableView>(u"DBGrid1"_s)->doubleClicked(ctl<QTableView>(u"DBGrid1"_s)->model()->index(0, 0));
    });
    EXPECT_EQ(f.lineCount(), 200);
    action("scan", [&] { scan(u"A-1"_s); });
    EXPECT_EQ(f.lineCount(), 201);
    action("typing", [&] { ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 2)); });
    const QString file = QDir::current().filePath(u"lines.csv"_s);
    action("export", [&] {
        dialogs.expectSaveFile(file);
        f.out_dataBitBtnClick();
    });
    action("import", [&] {
        dialogs.expectOpenFile(file).expectInform(u"共导入201行数据"_s);
        f.in_dataBitBtnClick();
    });
    EXPECT_EQ(f.lineCount(), 201);
    sql("update show1 set Wz_name=null");
    action("name fill", [&] {
        // Every line through the engine's one fill, as one action.
        db::RowidSet all;
        db::Query ids(database(), u"select rowid from show1"_s);
        ASSERT_TRUE(ids.exec());
        for (bool onRow = !ids.eof(); onRow; onRow = ids.next()) all.add(ids.value(0).asInteger());
        ids.close();
        kinds::OneAction fill(&database());
        kinds::DraftOutcome out;
        EXPECT_TRUE(f.draftLines().fill(all, out));
        EXPECT_TRUE(fill.commit());
    });
    EXPECT_EQ(scalar("select count(*) from show1 where Wz_name='件'").toInt(), 200);
    EXPECT_EQ(scalar("select Wz_name from show1 where Wz_code='A-1'").toString(), u"螺丝"_s);
    action("save", [&] { f.okBitBtnClick(); });
    EXPECT_EQ(scalar("select count(*) from show_all").toInt(), 201);
    EXPECT_EQ(f.lineCount(), 0);  // the scratch emptied for the next document
    action("look-up", [&] {
        f.setNumber(u"ls7-2403150001"_s);
        f.findBitBtnClick();
    });
    action("walk", [&] { f.firstBitBtnClick(); });
    EXPECT_EQ(f.lineCount(), 201);
    f.appendBitBtnClick();
    f.setNumber(u"ls7-2403150001"_s);
    action("deletion", [&] {
        dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
        f.deleteBitBtn1Click();
    });
    EXPECT_EQ(scalar("select count(*) from show_all").toInt(), 0);
    sqlite3_commit_hook(database().handle(), nullptr, nullptr);
}

// A kind on a header table it shares with kinds of other shapes and type words: numbers of its own shape,
// another kind's document shown but out of reach, a listed pick box, a stored value computed from the line
// and a print button with its own empty message.
TEST_F(EntryFrame, AKindOfASharedTableKeepsToItsOwnNumbersAndDocuments) {
    EntryDescriptor d = tillKind();
    d.instanceName = u"slipForm"_s;
    d.kind = &documentKind(DocumentKindId::Show);
    d.numbering = {};
    d.numbering.ownShapeOnly = true;
    d.headerFields[4] = {u"sfk"_s, u"sfkBox"_s, u"收款方式"_s, R::ListPick, {}, 0, {u"sfk"_s, u"sfk_name"_s}};
    // A discount of 0 stored as 100.
    d.savedLineColumns[5] = {u"rate"_s, L::Scratch, u"Rate"_s, kinds::amounts::salesRate};
    d.printButtons = {{u"printBitBtn"_s, u"打印"_s, u"TslipPrint"_s, 0, true, u"没有可打印的"_s}};
    d.buttons = frames::standardEntryButtons(d);
    sql("insert into sfk(sfk_name) values('现金'), (null), ('支票')");
    sql("insert into show_name(code, date1, type1) values('2403150004', :d, '现款销售')", {{"d", kToday}});
    sql("insert into show_name(code, date1, type1) values('ls7-2403150009', :d, '超市')", {{"d", kToday}});
    sql("insert into show_all(code, date1, wz_code, wz_num, type1) values('ls7-2403150009', :d, 'B-1', 2, '超市')",
        {{"d", kToday}});

    DocumentEntryForm& f = open(std::move(d));
    // A day without slips of this kind: after the cash slip's number, never its own first, never after the
    // till's number.
    EXPECT_EQ(f.number(), u"2403150005"_s);
    f.appendBitBtnClick();
    EXPECT_EQ(f.number(), u"2403150005"_s);
    QComboBox* payment = ctl<QComboBox>(u"sfkBox"_s);
    payment->setEditText(u"支"_s);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(payment, &in);
    ASSERT_EQ(payment->count(), 1);  // the listed values narrowed to the text typed, which stays
    EXPECT_EQ(payment->itemText(0), u"支票"_s);
    EXPECT_EQ(payment->currentText(), u"支"_s);
    payment->setEditText(u"支票"_s);

    dialogs.expectInform(u"没有可打印的"_s);
    f.printButtonClick(0);
    ASSERT_TRUE(f.insertBlankLine());
    f.refreshLines();
    box(u"storeBox"_s, kMain);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 3));
    ASSERT_TRUE(f.typeIntoLine(0, u"Rate"_s, 0));
    f.okBitBtnClick();
    EXPECT_EQ(rows("show_name", {"code", "sfk", "type1"}).last(), u"2403150005|支票|销售"_s);
    EXPECT_EQ(rows("show_all", {"code", "rate"}).last(), u"2403150005|100"_s);

    f.setNumber(u"ls7-2403150009"_s);
    f.findBitBtnClick();
    EXPECT_EQ(f.state(), State::OtherKind);
    EXPECT_EQ(f.lines().value().at(0).text(u"Wz_code"_s), u"B-1"_s);
    for (const char* name : {"okBitBtn", "addBitBtn", "deleteBitBtn", "deleteBitBtn1"})
        EXPECT_FALSE(ctl(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(f.typeIntoLine(0, u"Wz_num"_s, 5));
    // Its number typed on a new document is no document of this kind to delete: told so, without a question.
    f.appendBitBtnClick();
    f.setNumber(u"ls7-2403150009"_s);
    dialogs.expectInform(u"该单号不是本类单据，不能删除"_s);
    f.deleteBitBtn1Click();
    EXPECT_EQ(scalar("select count(*) from show_all where code='ls7-2403150009'").toInt(), 1);
    EXPECT_EQ(f.number(), u"ls7-2403150009"_s);
}

TEST_F(EntryFrame, AStoredOrderStaysEditableUntilItsStatusClosesIt) {
    DocumentEntryForm& f = open(orderKind());
    auto* status = ctl<QComboBox>(u"statusBox"_s);
    status->setCurrentText(u"进行中"_s);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 2));
    f.okBitBtnClick();
    ASSERT_EQ(rows("reshow_all", {"code", "wz_code", "wz_num"}), QStringList{u"2403150001|A-1|2"_s});

    // Loaded again, the open order takes changes and its save replaces the stored rows under its number.
    f.setNumber(u"2403150001"_s);
    f.findBitBtnClick();
    EXPECT_EQ(f.state(), State::Entry);
    for (const char* name : {"okBitBtn", "addBitBtn", "deleteBitBtn", "deleteBitBtn1"})
        EXPECT_TRUE(ctl(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_EQ(f.fieldText(u"statusBox"_s), u"进行中"_s);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 5));
    f.addBitBtnClick();
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_code"_s, u"B-1"_s));
    ASSERT_TRUE(f.typeIntoLine(1, u"Wz_num"_s, 1));
    status->setCurrentText(u"已完成"_s);
    f.okBitBtnClick();
    EXPECT_EQ(rows("reshow_name", {"code", "status"}), QStringList{u"2403150001|已完成"_s});
    EXPECT_EQ(rows("reshow_all", {"code", "wz_code", "wz_num"}),
              (QStringList{u"2403150001|A-1|5"_s, u"2403150001|B-1|1"_s}));

    // Completed, it loads read-only.
    f.setNumber(u"2403150001"_s);
    f.findBitBtnClick();
    EXPECT_EQ(f.state(), State::Saved);
    for (const char* name : {"okBitBtn", "addBitBtn", "deleteBitBtn", "deleteBitBtn1"})
        EXPECT_FALSE(ctl(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(f.typeIntoLine(0, u"Wz_num"_s, 7));
    EXPECT_EQ(f.lineCount(), 2);
}

// An order printed while it stays open is saved again first, after its checks; "删除本单" reaches only the saved
// order shown; a scan of this kind gives no quantity.
TEST_F(EntryFrame, AnOpenOrderPrintsWhatIsSavedAndDeletesOnlyTheOrderShown) {
    EntryDescriptor d = orderKind();
    d.scanQuantity = EntryDescriptor::ScanQuantity::None;
    d.deleteMode = EntryDescriptor::DeleteMode::DeleteShownSaved;
    d.printButtons = {{u"printBitBtn"_s, u"打印"_s, u"TorderPrint"_s, 0}};
    d.buttons = frames::standardEntryButtons(d);
    QStringList printed;
    frames::registerPrintRoutine(u"TorderPrint"_s, [&](DocumentEntryForm& f) {
        printed << rows("reshow_all", {"wz_num"}).join(u',') + u"/"_s + f.lines().value().at(0).text(u"Wz_num"_s);
    });
    DocumentEntryForm& f = open(std::move(d));
    ctl<QComboBox>(u"statusBox"_s)->setCurrentText(u"进行中"_s);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 2));
    f.printButtonClick(0);
    EXPECT_EQ(f.state(), State::Entry);  // saved, and still open
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 5));
    f.printButtonClick(0);
    EXPECT_EQ(printed, (QStringList{u"2/2"_s, u"5/5"_s}));
    // Checks that refuse it leave it unsaved and unprinted.
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 7));
    f.setNumber(QString());
    dialogs.expectInform(u"订单号不能为空"_s);
    f.printButtonClick(0);
    EXPECT_EQ(printed.size(), 2);
    EXPECT_EQ(rows("reshow_all", {"code", "wz_num"}), QStringList{u"2403150001|5"_s});

    f.appendBitBtnClick();
    scan(u"B-1"_s);
    EXPECT_EQ(rows("reshow1", {"Wz_code", "Wz_name", "Wz_num"}), QStringList{u"B-1|螺母|"_s});
    // The saved number typed over the new order is not deleted; shown, the saved order is.
    f.setNumber(u"2403150001"_s);
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    f.deleteBitBtn1Click();
    EXPECT_EQ(rows("reshow_all", {"code"}), QStringList{u"2403150001"_s});
    f.setNumber(u"2403150001"_s);
    f.findBitBtnClick();
    dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
    f.deleteBitBtn1Click();
    EXPECT_EQ(scalar("select count(*) from reshow_name").toInt() + scalar("select count(*) from reshow_all").toInt(), 0);
    frames::unregisterPrintRoutine(u"TorderPrint"_s);
}

TEST_F(EntryFrame, EachChosenKindSpeaksWithItsOwnTexts) {
    // A listed header without a number, for each kind.
    sql("insert into check_name(code, date1, type1) values(null, :d, '盘赢'), (null, :d, '盘亏')", {{"d", kToday}});
    struct Case {
        int choice;
        QString numberLabel, emptyNumber, notFound;
    };
    const Case cases[] = {
        {0, u"盘赢单号"_s, u"盘赢单号不能为空"_s, u"没有你要查找的盘赢单号"_s},
        {1, u"盘亏单号"_s, u"盘亏单号不能为空"_s, u"没有你要查找的单号"_s},  // the kind's own text
    };
    dialogs.expectInform(cases[0].emptyNumber);  // the opening lists the first kind's day
    DocumentEntryForm& f = open(stockTakingKind());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        dialogs.expectInform(c.emptyNumber);
        f.chooseKind(c.choice);
        const QList<QLabel*> labels = f.findChildren<QLabel*>();
        EXPECT_TRUE(std::ranges::any_of(labels, [&c](QLabel* l) { return l->text() == c.numberLabel; }));
        f.setNumber(u"2403159999"_s);
        dialogs.expectInform(c.notFound);
        f.findBitBtnClick();
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

// A number deleted whatever the type words of its rows is still its own kind's to delete: shown as the other
// kind it is refused, nothing changed.
TEST_F(EntryFrame, ANumberIsDeletedAsItsOwnKindWhateverItsLinesTypeWordsEachReversedByItsOwn) {
    struct Case {
        const char* what;
        EntryDescriptor descriptor;
        QString header, lines, first, second;  // the type words of the two kinds
        double firstSign, secondSign;
    };
    EntryDescriptor loan = loanKind();
    loan.deleteMode = EntryDescriptor::DeleteMode::DeleteSaved;
    loan.deleteWhateverTypeWord = true;
    loan.buttons = frames::standardEntryButtons(loan);
    const Case cases[] = {
        {"loan", loan, u"loan_name"_s, u"loan_all"_s, u"借出"_s, u"借入"_s, -1, +1},
        {"stock-taking", stockTakingKind(), u"check_name"_s, u"check_all"_s, u"盘赢"_s, u"盘亏"_s, +1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("delete from kc_name_all");
        // One number holding rows of both type words, and another number of the first.
        sql(u"insert into %1(code, date1, store, type1) values('2403150001', :d, :s, :t), ('2403150002', :d, :s, :t)"_s
                .arg(c.header),
            {{"d", kToday}, {"s", kMain}, {"t", c.first}});
        sql(u"insert into %1(code, date1, wz_code, wz_num, store, type1) values('2403150001', :d, 'A-1', 4, :s, :t1), "
            u"('2403150001', :d, 'B-1', 3, :s, :t2), ('2403150002', :d, 'A-1', 1, :s, :t1)"_s.arg(c.lines),
            {{"d", kToday}, {"s", kMain}, {"t1", c.first}, {"t2", c.second}});
        // The stock as their saves posted it.
        sql("insert into kc_name_all(code1, store, num) values('A-1', :s, :a), ('B-1', :s, :b)",
            {{"s", kMain}, {"a", 5 * c.firstSign}, {"b", 3 * c.secondSign}});

        DocumentEntryForm& f = open(c.descriptor);
        const QStringList stock = rows("kc_name_all", {"code1", "num"});
        f.chooseKind(1);  // shown as the other kind than the header's
        f.appendBitBtnClick();
        f.setNumber(u"2403150001"_s);
        dialogs.expectInform(u"该单号不是本类单据，不能删除"_s);
        f.deleteBitBtn1Click();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(scalar(u"select count(*) from %1"_s.arg(c.lines)).toInt(), 3);
        EXPECT_EQ(rows("kc_name_all", {"code1", "num"}), stock);

        f.chooseKind(0);
        f.appendBitBtnClick();
        f.setNumber(u"2403150001"_s);
        dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
        f.deleteBitBtn1Click();
        EXPECT_EQ(rows(c.header, {"code"}), QStringList{u"2403150002"_s});
        EXPECT_EQ(rows(c.lines, {"code", "wz_code"}), QStringList{u"2403150002|A-1"_s});
        EXPECT_EQ(rows("kc_name_all", {"code1", "num"}),
                  (QStringList{u"A-1|%1"_s.arg(c.firstSign), u"B-1|0"_s}));
        form.reset();
        sql(u"delete from %1"_s.arg(c.header));
        sql(u"delete from %1"_s.arg(c.lines));
    }
}

// A number saved under one kind chosen per document is, shown as the other kind, a new document of that
// kind without the saved lines; saved over (a kind without the saved-number check), the rows it replaces go
// with their posting reversed by their own kind, and the new lines post by theirs.
TEST_F(EntryFrame, ANumberOfTheOtherChosenKindIsANewDocumentAndIsSavedOverWhateverItsTypeWord) {
    sql("insert into check_name(code, date1, store, type1) values('2403150001', :d, :s, '盘赢')", {{"d", kToday}, {"s", kMain}});
    sql("insert into check_all(code, date1, wz_code, wz_num, store, type1) values('2403150001', :d, 'A-1', 4, :s, '盘赢')",
        {{"d", kToday}, {"s", kMain}});
    sql("insert into kc_name_all(code1, store, num) values('A-1', :s, 4)", {{"s", kMain}});
    DocumentEntryForm& f = open(stockTakingKind());
    f.chooseKind(1);
    f.setNumber(u"2403150001"_s);
    f.findBitBtnClick();
    EXPECT_EQ(f.state(), State::Entry);
    EXPECT_EQ(rows("check1", {"Wz_code"}), QStringList{QString()});  // a blank line, none of the saved ones
    EXPECT_TRUE(ctl(u"okBitBtn"_s)->isEnabled());

    box(u"storeBox"_s, kSecond);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"B-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 2));
    f.okBitBtnClick();
    EXPECT_EQ(rows("check_name", {"code", "type1", "store"}), QStringList{u"2403150001|盘亏|二号仓"_s});
    EXPECT_EQ(rows("check_all", {"wz_code", "type1"}), QStringList{u"B-1|盘亏"_s});
    EXPECT_EQ(rows("kc_name_all", {"code1", "store", "num"}), (QStringList{u"A-1|总仓|0"_s, u"B-1|二号仓|-2"_s}));
}

// The chosen kind's date label and a check's message after the kind's caption; a scan that leaves the
// quantity to be typed; a second warehouse box that lists the warehouses; a form without a footer.
TEST_F(EntryFrame, KindWordsInLabelsAndMessagesAScanWithoutQuantityASecondWarehouseListAndNoFooter) {
    EntryDescriptor loan = loanKind();
    loan.kindChoices[0].dateLabel = u"借出日期"_s;
    loan.kindChoices[1].dateLabel = u"借入日期"_s;
    kinds::Check numberEmpty = kinds::checks::numberEmpty(u"单号不能为空"_s);
    numberEmpty.kindWordFirst = true;
    loan.headerChecks = {numberEmpty};
    DocumentEntryForm& f = open(std::move(loan));
    auto shown = [&](const QString& text) {
        return std::ranges::any_of(f.findChildren<QLabel*>(), [&text](QLabel* l) { return l->text() == text; });
    };
    EXPECT_TRUE(shown(u"日期"_s));  // the field's own label until a kind is chosen again
    EXPECT_TRUE(ctl(u"signer"_s)->isVisibleTo(form.get()));  // a footer unless the kind has none
    for (int choice : {1, 0}) {
        f.chooseKind(choice);
        const QString word = choice == 0 ? u"借出"_s : u"借入"_s;
        EXPECT_TRUE(shown(word + u"日期"_s));
        f.setNumber(QString());
        dialogs.expectInform(word + u"单号不能为空"_s);
        EXPECT_FALSE(f.cansave1());
    }
    form.reset();

    EntryDescriptor transfer = transferKind();
    transfer.scanQuantity = EntryDescriptor::ScanQuantity::None;
    transfer.footer = false;
    open(std::move(transfer));
    EXPECT_FALSE(ctl(u"signer"_s)->isVisibleTo(form.get()));
    sql("update wzdm set txm_code='690001' where code='A-1'");
    scan(u"690001"_s);
    EXPECT_EQ(scalar("select count(*) from chg1 where Wz_code='A-1' and Wz_name='螺丝'").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from chg1 where Wz_num is not null").toInt(), 0);
    QComboBox* in = ctl<QComboBox>(u"in_storeBox"_s);
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(in, &focus);
    EXPECT_EQ(in->count(), 2);
    EXPECT_EQ(in->itemText(0), kMain);
}

TEST_F(EntryFrame, TheHookAfterASaveSeesTheCommittedDocumentBeforeTheFormMovesOn) {
    struct Seen {
        QString number, shownNumber, wzMoney;
        QStringList lines;
        bool committed = false;
    };
    std::vector<Seen> seen;
    EntryDescriptor d = tillKind();
    d.afterSave = [&](DocumentEntryForm& f, const kinds::SavedDocument& saved, const std::vector<LineValues>& lines) {
        Seen s;
        s.number = saved.number;
        s.shownNumber = f.number();
        for (const auto& [column, value] : saved.header)
            if (column == u"wz_money"_s) s.wzMoney = QString::number(value.toDouble());
        for (const LineValues& l : lines)
            s.lines << l.text(u"Wz_code"_s) + u'|' + QString::number(l.number(u"Wz_num"_s).value_or(0)) +
                           (l.value(u"Wz_price"_s).isNull() ? u"|no price"_s : u"|priced"_s);
        s.committed = sqlite3_get_autocommit(database().handle()) != 0;
        seen.push_back(s);
    };
    // The hook reads these fields of a line, and the lines stored by one statement are read with them alone.
    d.afterSaveFields = {u"Wz_code"_s, u"Wz_num"_s};
    DocumentEntryForm& f = open(std::move(d));
    box(u"storeBox"_s, kMain);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 3));

    // A save that fails calls nothing.
    sql("create trigger refuse before insert on show_sk begin select raise(abort, 'x'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    f.okBitBtnClick();
    EXPECT_TRUE(seen.empty());
    sql("drop trigger refuse");

    f.okBitBtnClick();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].number, u"ls7-2403150001"_s);
    EXPECT_EQ(seen[0].shownNumber, u"ls7-2403150001"_s);  // not yet the next document's
    EXPECT_EQ(seen[0].wzMoney, u"5.4"_s);
    EXPECT_EQ(seen[0].lines, QStringList{u"A-1|3|no price"_s});
    EXPECT_TRUE(seen[0].committed);
    EXPECT_EQ(f.number(), u"ls7-2403150002"_s);
    EXPECT_EQ(scalar("select count(*) from show_name where code='ls7-2403150001'").toInt(), 1);
}

}  // namespace
