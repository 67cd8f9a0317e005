// The entry frame's line rules and line sources on a synthetic kind with tables of its own: a scratch table
// whose kept amounts have other names than any built kind's, a source whose open documents are told by a
// state column, a header column that keeps the source number, and a second source typed into a plain edit.
#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "kinds/sales_money.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"
#include "support/synthetic_amounts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using frames::DocumentEntryForm;
using frames::EntryDescriptor;
using frames::HeaderField;
using kinds::LineRules;
using kinds::LineSource;
using R = HeaderField::Role;
using L = frames::SavedLineColumn::Source;

namespace {

const QDate kToday(2024, 3, 15);
const QString kCustomer = u"甲公司"_s;

const DocumentKind kSynthetic{DocumentKindId::Reshow, u"syn"_s, u"合成单"_s, {}, u"syn_name"_s, u"syn_all"_s,
                              {}, StockPosting::None, 0, {}, {}, {0}};
const DocumentKind kSource{DocumentKindId::Reshow, u"src"_s, u"来源单"_s, {}, u"src_name"_s, u"src_all"_s,
                           {}, StockPosting::None, 0, {}, {}, {0}};

LineRules syntheticRules() {
    LineRules r;
    r.scratchTable = u"syn1"_s;
    r.kept = {{u"Gross"_s, kinds::amounts::quantityTimesPrice}, {u"Net"_s, synthetic::kNet}};
    r.operands = {u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s};  // Net may be typed over
    return r;
}

EntryDescriptor syntheticKind() {
    EntryDescriptor d;
    d.instanceName = u"synForm"_s;
    d.caption = u"合成单"_s;
    d.kind = &kSynthetic;
    d.scratchTable = u"syn1"_s;
    d.partner = frames::partner(frames::PartnerId::Customer);
    d.headerFields = {
        {u"code"_s, u"CodeEdit"_s, u"单号"_s, R::Number},
        {u"date1"_s, u"DateTimePicker1"_s, u"日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"xfdm"_s, d.partner.control, d.partner.label, R::Partner},
        {u"src_code"_s, u"src_codeBox"_s, u"由来源单号导入"_s, R::Choice},
    };
    d.columns = {{u"Wz_code"_s, u"代码"_s}, {u"Wz_name"_s, u"名称"_s}, {u"Wz_num"_s, u"数量"_s},
                 {u"Wz_price"_s, u"单价"_s}, {u"Rate"_s, u"折扣"_s}, {u"Gross"_s, u"毛额"_s},
                 {u"Net"_s, u"净额"_s},     {u"Remark"_s, u"备注"_s}};
    d.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::None);
    };
    d.savedLineColumns = {{u"code"_s, L::Number},
                           {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
                           {u"wz_num"_s, L::Scratch, u"Wz_num"_s},
                           {u"net"_s, L::Scratch, u"Net"_s}};
    d.lineRules = syntheticRules();

    LineSource open;  // the partner's open documents, the chosen one kept in src_code
    open.control = u"src_codeBox"_s;
    open.label = u"由来源单号导入"_s;
    open.headerColumn = u"src_code"_s;
    open.kind = &kSource;
    open.partnerColumn = u"xfdm"_s;
    open.openFilter = u"(state is null) or (state<>'已结')"_s;
    open.lineFilter = u"l.wz_num>0"_s;
    open.columns = {{u"Code"_s, u":number"_s},      {u"Wz_code"_s, u"l.wz_code"_s}, {u"Wz_num"_s, u"l.wz_num"_s},
                    {u"Wz_price"_s, u"l.wz_price"_s}, {u"Rate"_s, u"coalesce(l.rate,100)"_s},
                    {u"Remark"_s, u"l.remark"_s}};
    open.priceStaysOpen = false;
    LineSource typed;  // any document by its number, quantities only and no names
    typed.box = LineSource::Box::Edit;
    typed.control = u"src_numEdit"_s;
    typed.label = u"由单号导入"_s;
    typed.kind = &kSource;
    typed.columns = {{u"Code"_s, u":number"_s}, {u"Wz_code"_s, u"l.wz_code"_s}, {u"Wz_num"_s, u"l.wz_num"_s}};
    typed.names = LineSource::Names::None;
    d.lineSources = {open, typed};

    d.buttons = frames::standardEntryButtons(d);
    d.texts.noDocuments = u"没有合成单"_s;
    d.texts.emptyNumber = u"单号不能为空"_s;
    return d;
}

int countCommit(void* count) {
    ++*static_cast<int*>(count);
    return 0;
}

class LineSources : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        beginWorkingDay(kToday);
        ASSERT_FALSE(HasFatalFailure());
        sql("create table syn_name (code VARCHAR(18), date1 DATE, input_date DATE, xfdm VARCHAR(10), "
            "src_code VARCHAR(18))");
        sql("create table syn_all (code VARCHAR(18), wz_code VARCHAR(18), wz_num DOUBLE, net MONEY)");
        sql("create table syn1 (Code VARCHAR(18), Wz_code VARCHAR(18), Wz_name VARCHAR(16), Wz_type VARCHAR(18), "
            "Wz_unit VARCHAR(8), Wz_num DOUBLE, Wz_price MONEY, Rate DOUBLE, Gross MONEY, Net MONEY, "
            "Remark VARCHAR(30))");
        sql("create table src_name (code VARCHAR(18), xfdm VARCHAR(10), state VARCHAR(8))");
        sql("create table src_all (code VARCHAR(18), wz_code VARCHAR(18), wz_num DOUBLE, wz_price MONEY, "
            "rate DOUBLE, remark VARCHAR(30))");
        sql("insert into xfdm(code, unitname, card_rate) values('C1', :n, 90), ('C2', '乙公司', 0)", {{"n", kCustomer}});
        sql("insert into wzdm(code, name, shape, units) values('A-1', '螺丝', 'M3', '个'), ('B-1', '螺母', 'M3', '个')");
        sql("insert into src_name(code, xfdm, state) values('S1', 'C1', null), ('S2', 'C1', '已结'), "
            "('S3', 'C2', null), ('S4', 'C1', '部分')");
        sql("insert into src_all(code, wz_code, wz_num, wz_price, rate, remark) values "
            "('S1', 'A-1', 2, 5, 90, '先发'), ('S1', 'B-1', 0, 4, null, null), ('S1', 'B-1', 3, 4, null, null), "
            "('S4', 'A-1', 1, 7, 100, null)");
    }
    void TearDown() override {
        form.reset();
        os::Clock::reset();
        AppFixture::TearDown();
    }
    // The form of `d` on goods with sales prices and own discounts (A-1 5 at 90 %, B-1 4), its lines empty.
    DocumentEntryForm& openPriced(EntryDescriptor d) {
        form = std::make_unique<DocumentEntryForm>(std::move(d));
        form->show();
        sql("update wzdm set ck_show=5, rate_show=90 where code='A-1'");
        sql("update wzdm set ck_show=4, rate_show=100 where code='B-1'");
        sql("delete from syn1");
        return *form;
    }
    DocumentEntryForm& open() {
        form = std::make_unique<DocumentEntryForm>(syntheticKind());
        form->show();
        return *form;
    }
    template <class T = QWidget>
    T* ctl(const QString& name) {
        return findControl<T>(form.get(), name);
    }
    void enter(QWidget* w) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
    }
    QStringList lines() { return rows(u"syn1"_s, {u"Code"_s, u"Wz_code"_s, u"Wz_name"_s, u"Wz_num"_s, u"Wz_price"_s,
                                                  u"Rate"_s, u"Gross"_s, u"Net"_s, u"Remark"_s}); }
    std::unique_ptr<DocumentEntryForm> form;
};

// The partner's open documents are listed; the chosen one's lines of positive quantity come over in one
// commit, named and with their kept amounts, under the document's own number; the price column stays closed
// for them; the header keeps the source number; the typed source copies without names.
TEST_F(LineSources, OpenDocumentsListedCopiedInOneCommitAndTheSourceNumberKept) {
    DocumentEntryForm& f = open();
    const QString number = f.number();
    QComboBox* box = ctl<QComboBox>("src_codeBox");
    enter(box);
    EXPECT_EQ(box->count(), 0);  // no partner yet: nothing listed
    ctl<QLineEdit>("xfmcEdit")->setText(kCustomer);
    box->setEditText(u"typed"_s);
    sql("delete from syn1");
    enter(box);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), u"S1"_s);
    EXPECT_EQ(box->itemText(1), u"S4"_s);
    EXPECT_TRUE(box->currentText().isEmpty());

    int commits = 0;
    sqlite3_commit_hook(database().handle(), countCommit, &commits);
    box->setCurrentIndex(0);
    sqlite3_commit_hook(database().handle(), nullptr, nullptr);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(lines(), (QStringList{number + u"|A-1|螺丝|2|5.00|90|10.00|9.00|先发"_s,
                                    number + u"|B-1|螺母|3|4.00|100|12.00|12.00|"_s}));
    EXPECT_FALSE(f.columnEditable(u"Wz_price"_s));

    clickButton(&f, "okBitBtn");
    EXPECT_EQ(rows(u"syn_name"_s, {u"code"_s, u"xfdm"_s, u"src_code"_s}), QStringList{number + u"|C1|S1"_s});
    EXPECT_EQ(rows(u"syn_all"_s, {u"wz_code"_s, u"wz_num"_s, u"net"_s}), (QStringList{u"A-1|2|9.00"_s, u"B-1|3|12.00"_s}));

    // The typed source: every line of the number, no names; a number no document has leaves no line.
    f.appendBitBtnClick();
    ctl<QLineEdit>("src_numEdit")->setText(u"S1"_s);
    EXPECT_EQ(rows(u"syn1"_s, {u"Wz_code"_s, u"Wz_name"_s, u"Wz_num"_s}),
              (QStringList{u"A-1||2"_s, u"B-1||0"_s, u"B-1||3"_s}));
    ctl<QLineEdit>("src_numEdit")->setText(u"S9"_s);
    EXPECT_EQ(f.lineCount(), 0);

    // The stored document loads its source number back, and its box then copies nothing.
    f.loadDocument(number);
    EXPECT_EQ(box->currentText(), u"S1"_s);
    box->setEditText(u"S4"_s);
    EXPECT_EQ(rows(u"syn1"_s, {u"Wz_code"_s}), (QStringList{u"A-1"_s, u"B-1"_s}));
}

// A source that copies only for a saved number: each keystroke on the way to the number, and any text past
// it, leave the lines entered so far; the whole number replaces them.
TEST_F(LineSources, ASourceOfSavedNumbersOnlyLeavesTheLinesUntilTheNumberIsWhole) {
    EntryDescriptor d = syntheticKind();
    d.lineSources[1].onlySavedNumber = true;
    form = std::make_unique<DocumentEntryForm>(std::move(d));
    form->show();
    sql("delete from syn1");
    sql("insert into syn1(Code, Wz_code, Wz_num) values('n', 'B-1', 7)");
    form->refreshLines();
    sql("insert into src_name(code) values('S10')");
    QLineEdit* edit = ctl<QLineEdit>("src_numEdit");
    for (const QString& typed : {u"S"_s, u"S9"_s, u"S1 "_s}) {
        edit->setText(typed);
        EXPECT_EQ(rows(u"syn1"_s, {u"Wz_code"_s, u"Wz_num"_s}), QStringList{u"B-1|7"_s}) << typed.toStdString();
    }
    edit->setText(u"S1"_s);
    EXPECT_EQ(rows(u"syn1"_s, {u"Wz_code"_s, u"Wz_num"_s}), (QStringList{u"A-1|2"_s, u"B-1|0"_s, u"B-1|3"_s}));
    edit->setText(u"S10"_s);  // saved, without lines
    EXPECT_EQ(form->lineCount(), 0);
}

// A source of the partner's documents refuses another partner's saved number typed into its box: told, the box
// emptied and no lines left, as every number typed replaces the lines; the partner's own number and any unsaved
// text copy as before. Typed key by key, the box's completion proposes the partner's own document on the way
// and takes it over; the refusal at the end leaves none of its lines either.
TEST_F(LineSources, AnotherPartnersDocumentTypedIsRefused) {
    EntryDescriptor d = syntheticKind();
    d.lineSources[0].otherPartnerRefused = u"不是此客户的单据"_s;
    form = std::make_unique<DocumentEntryForm>(std::move(d));
    form->show();
    ctl<QLineEdit>("xfmcEdit")->setText(kCustomer);
    sql("delete from syn1");
    sql("insert into syn1(Code, Wz_code, Wz_num) values('n', 'B-1', 7)");
    form->refreshLines();
    sql("insert into src_all(code, wz_code, wz_num) values('S3', 'A-1', 5)");
    QComboBox* box = ctl<QComboBox>("src_codeBox");
    dialogs.expectInform(u"不是此客户的单据"_s);
    box->setEditText(u"S3"_s);  // 乙公司's
    EXPECT_EQ(form->lineCount(), 0);
    EXPECT_EQ(box->currentText(), QString());
    EXPECT_EQ(dialogs.pending(), 0);
    box->setEditText(u"S4"_s);
    EXPECT_EQ(rows(u"syn1"_s, {u"Wz_code"_s, u"Wz_num"_s}), QStringList{u"A-1|1"_s});
    // Without a partner every saved document is another's.
    ctl<QLineEdit>("xfmcEdit")->clear();
    dialogs.expectInform(u"不是此客户的单据"_s);
    box->setEditText(u"S1"_s);
    EXPECT_EQ(form->lineCount(), 0);

    ctl<QLineEdit>("xfmcEdit")->setText(kCustomer);
    enter(box);
    ASSERT_EQ(box->count(), 2);  // S1 and S4
    box->setFocus();
    typeText(box->lineEdit(), u"S"_s);
    EXPECT_EQ(box->currentText(), u"S1"_s);  // completed
    EXPECT_EQ(rows(u"syn1"_s, {u"Wz_code"_s, u"Wz_num"_s}), (QStringList{u"A-1|2"_s, u"B-1|3"_s}));
    dialogs.expectInform(u"不是此客户的单据"_s);
    typeText(box->lineEdit(), u"3"_s);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(form->lineCount(), 0);
    EXPECT_EQ(box->currentText(), QString());
    typeText(box->lineEdit(), u"S4"_s);
    EXPECT_EQ(rows(u"syn1"_s, {u"Wz_code"_s, u"Wz_num"_s}), QStringList{u"A-1|1"_s});
}

// The kept amounts follow their operands and nothing else; a typed-over amount stays until an operand changes;
// a discount typed on one line is that line's alone, another line of its goods keeps its own.
TEST_F(LineSources, KeptAmountsFollowTheirOperandsOnTheirOwnLine) {
    DocumentEntryForm& f = open();
    sql("delete from syn1");
    sql("insert into syn1(Code, Wz_code, Wz_num, Wz_price, Rate) values('n', 'A-1', 2, 5, 100), ('n', 'B-1', 1, 3, 100), "
        "('n', 'A-1', 4, 6, 100)");
    f.refreshLines();
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"3"_s));
    EXPECT_EQ(rows(u"syn1"_s, {u"Gross"_s, u"Net"_s}), (QStringList{u"15.00|15.00"_s, u"|"_s, u"|"_s}));

    ASSERT_TRUE(f.typeIntoLine(0, u"Net"_s, u"14"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Remark"_s, u"备"_s));
    EXPECT_EQ(rows(u"syn1"_s, {u"Net"_s}).first(), u"14.00"_s);

    ASSERT_TRUE(f.typeIntoLine(2, u"Rate"_s, u"87.5"_s));
    EXPECT_EQ(rows(u"syn1"_s, {u"Wz_code"_s, u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s, u"Gross"_s, u"Net"_s}),
              (QStringList{u"A-1|3|5.00|100|15.00|14.00"_s, u"B-1|1|3.00|100||"_s, u"A-1|4|6.00|87.5|24.00|21.00"_s}));

    // An amount out of money's range is kept as nothing, which the grid then refuses to show as money.
    const kinds::LineRules rules = syntheticRules();
    sql("update syn1 set Wz_num=1e300 where Wz_code='B-1'");
    ASSERT_TRUE(rules.recompute(database(), u"Wz_code=:g"_s, {{u"g"_s, u"B-1"_s}}));
    EXPECT_EQ(rows(u"syn1"_s, {u"Gross"_s, u"Net"_s}).at(1), u"|"_s);
}

// The member discount, widget-free: the card scales the goods' own discount (none or 0 counted as 100) of the
// lines given, half to even; without a card the own discount stands, as counted; the other lines keep theirs.
// The card is read as stored; a partner no row names has none.
TEST_F(LineSources, TheMemberCardScalesTheDiscountOfTheLinesGiven) {
    sql("insert into syn1(Wz_code, Rate) values('A-1', 95), ('B-1', 95), ('A-1', 95), ('A-1', null), ('B-1', 0)");
    const kinds::LineRules rules = syntheticRules();
    struct Case {
        QString partner;
        std::optional<double> card;
    };
    for (const Case& c : {Case{kCustomer, 90.0}, Case{u"乙公司"_s, 0.0}, Case{u"无此客户"_s, std::nullopt}}) {
        std::optional<double> card = 1;
        ASSERT_TRUE(kinds::memberCardRate(database(), u"xfdm"_s, u"unitname"_s, u"card_rate"_s, c.partner, card));
        EXPECT_EQ(card, c.card) << c.partner.toStdString();
    }
    const auto lines = [&](std::initializer_list<int> rowids) {
        db::RowidSet set;
        for (const int rowid : rowids) set.add(rowid);
        return set;
    };
    ASSERT_TRUE(rules.applyMemberDiscount(database(), lines({1, 3, 4}), 90));
    ASSERT_TRUE(rules.applyMemberDiscount(database(), lines({5}), std::nullopt));
    EXPECT_EQ(rows(u"syn1"_s, {u"Rate"_s}), (QStringList{u"85.5"_s, u"95"_s, u"85.5"_s, u"90"_s, u"100"_s}));
}

// Each event changes the lines it acts on and no other: a pick the line double-clicked and the line it adds,
// a figure typed its line, a scan its own line, a goods code typed its line, "删除商品" the current line. The
// lines of A-1 are alike enough to be taken for one another; the line of B-1 keeps amounts left stale on
// purpose, which any recomputation of it would put right.
TEST_F(LineSources, NoEventButThoseOnEveryLineChangesAnotherLine) {
    EntryDescriptor d = syntheticKind();
    d.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::SalesPrices);
    };
    QDialog goods;
    goods.setObjectName(u"goodsDialog"_s);
    d.goodsDialog = [&goods] { return &goods; };
    DocumentEntryForm& f = openPriced(std::move(d));
    sql("insert into syn1(Code, Wz_code, Wz_num, Wz_price, Rate, Gross, Net) values"
        "('n', 'A-1', 2, 9, 100, 18, 18), ('n', 'B-1', 1, 3, 100, 999, 999), ('n', 'A-1', 2, 9, 100, 18, 18), "
        "('n', null, null, null, 100, null, null)");
    f.refreshLines();
    const QStringList fields{u"Wz_code"_s, u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s, u"Gross"_s, u"Net"_s};
    const QString typed = u"A-1|2|9.00|100|18.00|18.00"_s;
    const QString stale = u"B-1|1|3.00|100|999.00|999.00"_s;
    QStringList expected{typed, stale, typed, u"|||100||"_s};

    // Picked onto the blank line: that line and the one added for the second code.
    f.setCurrentLine(3);
    dialogs.expectModal(u"goodsDialog"_s, [](QDialog&) {
        EXPECT_TRUE(os::writeSideFile(QLatin1String(os::kCodeFile), {u"A-1"_s, u"B-1"_s}).ok);
        return int(QDialog::Accepted);
    });
    f.DBGrid1DblClick();
    expected[3] = u"A-1||5.00|90||"_s;
    expected << u"B-1||4.00|100||"_s;
    ASSERT_EQ(rows(u"syn1"_s, fields), expected);

    // Figures typed on the second line of A-1: the first keeps its own.
    ASSERT_TRUE(f.typeIntoLine(2, u"Wz_num"_s, u"3"_s));
    ASSERT_TRUE(f.typeIntoLine(2, u"Wz_price"_s, u"8"_s));
    ASSERT_TRUE(f.typeIntoLine(2, u"Rate"_s, u"50"_s));
    expected[2] = u"A-1|3|8.00|50|24.00|12.00"_s;
    ASSERT_EQ(rows(u"syn1"_s, fields), expected);

    // Scanned, key by key: a line of its own.
    QLineEdit* barcode = ctl<QLineEdit>("txm_codeEdit");
    typeText(barcode, u"A-1"_s);
    pressKey(barcode, Qt::Key_Return);
    expected << u"A-1|1|5.00|90|5.00|4.50"_s;
    ASSERT_EQ(rows(u"syn1"_s, fields), expected);

    // Typed into a new line: that line filled and recomputed, as a pick fills it.
    f.addBitBtnClick();
    ASSERT_TRUE(f.typeIntoLine(6, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(6, u"Wz_num"_s, u"2"_s));
    expected << u"A-1|2|5.00|90|10.00|9.00"_s;
    ASSERT_EQ(rows(u"syn1"_s, fields), expected);

    // "删除商品" on a line whose goods and quantity the first line shares: that line alone goes.
    f.setCurrentLine(6);
    clickButton(&f, "deleteBitBtn");
    expected.removeLast();
    EXPECT_EQ(rows(u"syn1"_s, fields), expected);
    EXPECT_EQ(dialogs.pending(), 0);
}

// A scan reads back its own line alone, filled in place or added after the others, and the grid shows every
// line as stored with the totals over them; a grid that could not read its lines reads them all again.
TEST_F(LineSources, AScanShowsItsOwnLineAsStoredBesideTheLinesTheGridHolds) {
    EntryDescriptor d = syntheticKind();
    d.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::SalesPrices);
    };
    d.totals = {{u"sumEdit"_s, u"合计"_s, kinds::amounts::salesAfterDiscount}};
    DocumentEntryForm& f = openPriced(std::move(d));
    sql("insert into syn1(Code, Wz_code, Wz_name, Wz_num, Wz_price, Rate, Gross, Net) values"
        "('n', 'A-1', '螺丝', 2, 9, 100, 18, 18), ('n', null, null, null, null, 100, null, null)");
    f.refreshLinesAndTotals();
    // What the grid holds, line by line, against what is stored.
    const auto shown = [&f] {
        QStringList out;
        for (int row = 0; std::optional<kinds::LineValues> line = f.lineAt(row); ++row)
            out << u"%1|%2|%3|%4|%5"_s.arg(line->text(u"Wz_code"_s), line->text(u"Wz_name"_s))
                       .arg(line->number(u"Wz_num"_s).value_or(0))
                       .arg(line->number(u"Rate"_s).value_or(0))
                       .arg(line->number(u"Net"_s).value_or(0));
        return out;
    };
    const auto stored = [this] {
        QStringList out;
        db::Query q(database(), u"select coalesce(Wz_code,''),coalesce(Wz_name,''),coalesce(Wz_num,0),Rate,"
                                u"coalesce(Net,0) from syn1 order by rowid"_s);
        for (bool on = q.exec() && !q.eof(); on; on = q.next())
            out << u"%1|%2|%3|%4|%5"_s.arg(q.value(0).asString(), q.value(1).asString())
                       .arg(q.value(2).asFloat())
                       .arg(q.value(3).asFloat())
                       .arg(q.value(4).asFloat());
        return out;
    };
    QLineEdit* barcode = ctl<QLineEdit>("txm_codeEdit");
    const auto scan = [&](const QString& code) {
        typeText(barcode, code);
        pressKey(barcode, Qt::Key_Return);
    };

    f.setCurrentLine(1);  // the blank line, filled in place
    scan(u"A-1"_s);
    EXPECT_EQ(shown(), (QStringList{u"A-1|螺丝|2|100|18"_s, u"A-1|螺丝|1|90|4.5"_s}));
    EXPECT_EQ(shown(), stored());
    EXPECT_EQ(f.total(0), 22.5);

    scan(u"B-1"_s);  // a line added after the others
    EXPECT_EQ(shown(), (QStringList{u"A-1|螺丝|2|100|18"_s, u"A-1|螺丝|1|90|4.5"_s, u"B-1|螺母|1|100|4"_s}));
    EXPECT_EQ(shown(), stored());
    EXPECT_EQ(f.total(0), 26.5);
    EXPECT_EQ(f.currentLine(), 2);

    // A line the grid does not hold yet, written behind its back: every line is read.
    sql("insert into syn1(Code, Wz_code, Wz_name, Wz_num, Wz_price, Rate, Net) values('n', 'B-1', '螺母', 3, 4, 100, 12)");
    scan(u"A-1"_s);
    EXPECT_EQ(shown().size(), 5);
    EXPECT_EQ(shown(), stored());
    EXPECT_EQ(f.total(0), 43);
    EXPECT_EQ(dialogs.pending(), 0);
}

}  // namespace
