// The report frame on a synthetic monthly journal of its own: sold lines and returned lines (negated) of
// one month into show_lsz, under a customer and a warehouse filter, with a required sort, a keyword, two
// totals, progress, an export and a second view; and a yearly variant of its period.
#include "core/grobals/tgrobals.h"
#include "frames/partners.h"
#include "frames/report_frame.h"
#include "platform/os/clock.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableView>

using namespace Qt::StringLiterals;
using frames::SourceColumn;
using frames::QueryPeriod;
using frames::ReportDescriptor;

namespace {

// The goods master's current name of the line's goods.
const QString kGoodsName = u"(select w.name from wzdm w where w.code=l.wz_code order by w.rowid limit 1)"_s;

ReportDescriptor journal(QueryPeriod period) {
    ReportDescriptor d;
    frames::QueryDescriptor& q = d.query;
    q.objectName = u"journalForm"_s;
    q.caption = u"流水账"_s;
    q.kind = &documentKind(DocumentKindId::Show);
    q.resultTable = u"show_lsz"_s;
    q.period = period;
    q.partner = frames::partner(frames::PartnerId::Customer);
    q.filters = {frames::partnerFilter(*q.partner, u"客户"_s), frames::warehouseFilter()};
    q.columns = {{u"Date1"_s, u"日期"_s}, {u"Wz_code"_s, u"商品代码"_s}, {u"Wz_num"_s, u"数量"_s},
                 {u"Wz_money"_s, u"金额"_s}, {u"Remark"_s, u"备注"_s}};
    d.sort = frames::ReportSort{u"sortBox"_s, u"排序方式"_s, {{u"商品代码"_s, QString()}, {u"备注"_s, u"remark"_s}}};
    d.order = {u"date1"_s, u"wz_code"_s, u"code"_s};
    d.sortPosition = 2;
    d.keyword = frames::ReportKeyword{u"nameEdit"_s, u"查询商品"_s, {u"l.wz_code"_s, kGoodsName}};
    d.totals = {{u"All_MoneyEdit"_s, u"合计金额"_s, u"Wz_money"_s, 2}, {u"all_numEdit"_s, u"合计数量"_s, u"Wz_num"_s}};
    d.progress = frames::ReportProgress{};
    d.fileColumns = {{u"日期"_s, u"Date1"_s}, {u"商品代码"_s, u"Wz_code"_s}, {u"数量"_s, u"Wz_num"_s},
                     {u"金额"_s, u"Wz_money"_s}};
    d.sources = {{u"show_all"_s, u"show_name"_s}, {u"toxf_all"_s, u"toxf_name"_s, true}};
    d.views = {{u"lines"_s, u"show_lsz"_s, q.columns},
               {u"goods"_s, u"tj_show1"_s, {{u"wz_code"_s, u"商品代码"_s}, {u"wz_num"_s, u"数量"_s}}}};
    return d;
}

// The kind: its one selection.
class Journal : public frames::ReportForm {
public:
    explicit Journal(QueryPeriod period = QueryPeriod::Month) : frames::ReportForm(journal(period)) {}
    explicit Journal(ReportDescriptor descriptor) : frames::ReportForm(std::move(descriptor)) {}
    QStringList seen;  // what filled() was told, run by run
    QString ownValue;  // of the file columns without a field
    bool goodsNames = false;  // each line's goods name, from its first goods row joined

protected:
    int fill(const frames::QuerySelection& selection) override {
        step();
        std::vector<SourceColumn> columns = {{u"l.date1"_s, u"date1"_s},       {u"l.wz_code"_s, u"wz_code"_s},
                                             {u"l.wz_num"_s, u"num"_s, true},  {u"l.wz_money"_s, u"money"_s, true},
                                             {u"l.remark"_s, u"remark"_s},     {u"l.code"_s, u"code"_s}};
        QStringList fields = {u"Date1"_s, u"Wz_code"_s, u"Wz_num"_s, u"Wz_money"_s, u"Remark"_s, u"Code"_s};
        QString joins;
        if (goodsNames) {
            columns.push_back({u"g.name"_s, u"name"_s});
            fields << u"Wz_name"_s;
            joins = frames::firstRowJoin(u"wzdm"_s, u"g"_s, u"code"_s, u"l.wz_code"_s);
        }
        const db::Selection lines = sourceSelection(selection, columns, {}, joins);
        const int copied = db::insertSelected(database(), u"show_lsz"_s, fields, database(), lines);
        if (copied < 0) grobalsForm->error_db(u"show_lsz.db"_s);
        return copied;
    }
    void filled(int copied) override { seen << QString::number(copied); }
    QString fileValue(size_t column) const override { return ownValue + QString::number(column); }

private:
    static db::Database& database() { return *TgrobalsForm::vaxol(); }
};

class ReportFrame : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        os::Clock::setForTest(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        sql("insert into xfdm(code, unitname) values('C00001', '华星商场'), ('C00002', '远方贸易')");
        sql("insert into wzdm(code, name, shape) values('A-00001', '含量50%螺丝', 'M3'), ('B-00001', '电容', '10uF')");
        // February 2024 has 29 days: the first and the last count, the days around them do not.
        slip("show", u"S1"_s, u"2024-02-01"_s, u"C00001"_s, u"总仓"_s, {{u"A-00001"_s, 10, 50, u""_s}});
        slip("show", u"S2"_s, u"2024-02-29"_s, u"C00001"_s, u"总仓"_s, {{u"A-00001"_s, 2, 10, u"b"_s}, {u"B-00001"_s, 1, 3, u""_s}});
        slip("show", u"S6"_s, u"2024-02-29"_s, u"C00001"_s, u"总仓"_s, {{u"A-00001"_s, 1, 5, u"a"_s}});
        slip("show", u"S3"_s, u"2024-03-01"_s, u"C00001"_s, u"总仓"_s, {{u"A-00001"_s, 100, 1000, u""_s}});
        slip("show", u"S4"_s, u"2024-01-31"_s, u"C00001"_s, u"总仓"_s, {{u"A-00001"_s, 100, 1000, u""_s}});
        slip("show", u"S5"_s, u"2024-02-10"_s, u"C00002"_s, u"二号仓"_s, {{u"B-00001"_s, 4, 12, u""_s}});
        slip("toxf", u"R1"_s, u"2024-02-15"_s, u"C00001"_s, u"总仓"_s, {{u"A-00001"_s, 3, 15, u""_s}});
    }
    void TearDown() override {
        os::Clock::reset();
        AppFixture::TearDown();
    }
    struct Line {
        QString goods;
        double num, money;
        QString remark;
    };
    void slip(const char* kind, const QString& code, const QString& day, const QString& customer, const QString& store,
              const std::vector<Line>& lines) {
        const QString k = QLatin1String(kind);
        sql(u"insert into %1_name(code, date1, xfdm, store) values(:c, :d, :x, :s)"_s.arg(k),
            {{"c", code}, {"d", day}, {"x", customer}, {"s", store}});
        for (const Line& l : lines)
            sql(u"insert into %1_all(code, date1, wz_code, wz_num, wz_money, remark, store) values(:c, :d, :w, :n, :m, :r, :s)"_s.arg(k),
                {{"c", code}, {"d", day}, {"w", l.goods}, {"n", l.num}, {"m", l.money}, {"r", l.remark}, {"s", store}});
    }
    static void choose(Journal& f, const QString& sort, const QString& year = u"2024"_s, int month = 2) {
        findControl<QComboBox>(&f, u"sortBox"_s)->setCurrentIndex(findControl<QComboBox>(&f, u"sortBox"_s)->findText(sort));
        f.yearEdit->setText(year);
        if (f.monthBox) f.monthBox->setCurrentIndex(month - 1);
    }
    static QString label(Journal& f) { return f.progressLabel()->text(); }
    static int bar(Journal& f) { return f.progressBar()->value(); }
    QStringList listed() { return rows(u"show_lsz"_s, {u"Date1"_s, u"Wz_code"_s, u"Wz_num"_s, u"Wz_money"_s, u"Code"_s}); }
};

TEST_F(ReportFrame, AMonthOfSalesLessReturnsWithTotalsAndAFullBar) {
    Journal f;
    f.FormActivate();
    EXPECT_TRUE(label(f).isEmpty());  // nothing says it runs before it does

    // Without a sort nothing runs: the refusal, and no running text or bar left behind.
    f.yearEdit->setText(u"2024"_s);
    f.monthBox->setCurrentIndex(1);
    dialogs.expectInform(u"请选择排序方式"_s);
    f.findBitBtnClick();
    EXPECT_TRUE(label(f).isEmpty());
    EXPECT_EQ(bar(f), 0);
    EXPECT_TRUE(f.seen.isEmpty());

    choose(f, u"商品代码"_s);
    f.findBitBtnClick();
    EXPECT_EQ(listed(), (QStringList{u"2024-02-01|A-00001|10|50.00|S1"_s, u"2024-02-10|B-00001|4|12.00|S5"_s,
                                     u"2024-02-15|A-00001|-3|-15.00|R1"_s, u"2024-02-29|A-00001|2|10.00|S2"_s,
                                     u"2024-02-29|A-00001|1|5.00|S6"_s, u"2024-02-29|B-00001|1|3.00|S2"_s}));
    EXPECT_EQ(f.totalText(u"All_MoneyEdit"_s), u"65"_s);
    EXPECT_EQ(f.totalText(u"all_numEdit"_s), u"15"_s);
    EXPECT_EQ(label(f), u"统计完毕"_s);
    EXPECT_EQ(bar(f), f.progressBar()->maximum());
    EXPECT_EQ(f.seen, QStringList{u"6"_s});

    // Filters reached by name, each a bound value: a customer, a warehouse.
    f.checkBox(u"xfmcCheckBox"_s)->setChecked(true);
    f.lineEdit(u"xfmcEdit"_s)->setText(u"华星商场"_s);
    f.checkBox(u"ckCheckBox"_s)->setChecked(true);
    f.comboBox(u"storeBox"_s)->setEditText(u"总仓"_s);
    const frames::QuerySelection chosen = f.selection();
    EXPECT_EQ(chosen.value(u"xfmcEdit"_s), QVariant(u"华星商场"_s));
    EXPECT_EQ(chosen.value(u"storeBox"_s), QVariant(u"总仓"_s));
    EXPECT_FALSE(chosen.value(u"name1Box"_s));
    EXPECT_EQ(chosen.firstDay, QDate(2024, 2, 1));
    EXPECT_EQ(chosen.lastDay, QDate(2024, 2, 29));
    f.findBitBtnClick();
    EXPECT_EQ(listed().size(), 5);
    EXPECT_EQ(f.totalText(u"all_numEdit"_s), u"11"_s);
    f.lineEdit(u"xfmcEdit"_s)->setText(u"华星商场' or '1'='1"_s);
    f.findBitBtnClick();
    EXPECT_TRUE(listed().isEmpty());
    // Totals speak of the list shown: none for an empty one.
    EXPECT_TRUE(f.totalText(u"All_MoneyEdit"_s).isEmpty());
    EXPECT_EQ(label(f), u"统计完毕"_s);
}

TEST_F(ReportFrame, TheSortTakesItsPlaceInTheOrderAndTheKeywordIsAPlainText) {
    Journal f;
    f.FormActivate();
    choose(f, u"备注"_s);
    f.findBitBtnClick();
    // Within one day and goods, by remark, then by number.
    EXPECT_EQ(f.orderTerms(), u"date1, wz_code, remark, code"_s);
    EXPECT_EQ(rows(u"show_lsz"_s, {u"Code"_s}), (QStringList{u"S1"_s, u"S5"_s, u"R1"_s, u"S6"_s, u"S2"_s, u"S2"_s}));

    struct Case {
        QString keyword;
        QStringList codes;
    };
    const Case cases[] = {
        {u"%"_s, {u"S1"_s, u"R1"_s, u"S6"_s, u"S2"_s}},  // in the name only; "%" is no wildcard
        {u"5_"_s, {}},                          // nor is "_"
        {u"b-0"_s, {u"S5"_s, u"S2"_s}},         // letter case aside, in the code
        {u"电容"_s, {u"S5"_s, u"S2"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword.toStdString());
        f.lineEdit(u"nameEdit"_s)->setText(c.keyword);
        f.findBitBtnClick();
        EXPECT_EQ(rows(u"show_lsz"_s, {u"Code"_s}), c.codes);
    }
}

// A keyword that must be in every one of its fields: in the goods code and in the goods name at once.
TEST_F(ReportFrame, AKeywordInEveryFieldKeepsOnlyTheRowsHoldingItInAll) {
    struct Case {
        QString keyword;
        bool inEveryField;
        QStringList codes;
    };
    const Case cases[] = {
        {u"0"_s, false, {u"S1"_s, u"S5"_s, u"R1"_s, u"S6"_s, u"S2"_s, u"S2"_s}},  // every code holds it
        {u"0"_s, true, {u"S1"_s, u"R1"_s, u"S6"_s, u"S2"_s}},                      // "电容" does not
        {u"a-"_s, true, {}},                                                         // no name holds it
        {u"%"_s, true, {}},                                                          // nor any code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword.toStdString() + (c.inEveryField ? " in every field" : " in any field"));
        ReportDescriptor d = journal(QueryPeriod::Month);
        d.keyword->inEveryField = c.inEveryField;
        Journal f(d);
        f.FormActivate();
        choose(f, u"备注"_s);
        f.lineEdit(u"nameEdit"_s)->setText(c.keyword);
        f.findBitBtnClick();
        EXPECT_EQ(rows(u"show_lsz"_s, {u"Code"_s}), c.codes);
    }
}

TEST_F(ReportFrame, AFailedOrUnnamedRunClearsItsRunningTextAndBar) {
    Journal f;
    f.FormActivate();
    choose(f, u"商品代码"_s);
    f.findBitBtnClick();
    ASSERT_EQ(bar(f), f.progressBar()->maximum());

    sql("create trigger show_lsz_refused before insert on show_lsz begin select raise(abort, 'refused'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    f.findBitBtnClick();
    EXPECT_TRUE(label(f).isEmpty());
    EXPECT_EQ(bar(f), 0);
    EXPECT_TRUE(f.totalText(u"All_MoneyEdit"_s).isEmpty());
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(f.seen.last(), u"-1"_s);
    sql("drop trigger show_lsz_refused");

    // A year the box does not name makes no list, and says nothing.
    Journal yearly(QueryPeriod::Year);
    yearly.FormActivate();
    EXPECT_EQ(yearly.monthBox, nullptr);
    choose(yearly, u"商品代码"_s, u"二〇二四"_s);
    yearly.findBitBtnClick();
    EXPECT_TRUE(label(yearly).isEmpty());
    EXPECT_TRUE(yearly.seen.isEmpty());
    // A named year runs from 1 January to 31 December.
    choose(yearly, u"商品代码"_s, u"2024"_s);
    yearly.findBitBtnClick();
    EXPECT_EQ(listed().size(), 8);
    EXPECT_EQ(yearly.firstDay(), QDate(2024, 1, 1));
    EXPECT_EQ(yearly.lastDay(), QDate(2024, 12, 31));
}

TEST_F(ReportFrame, TheExportWritesTheShownViewAndAViewShowsItsOwnTable) {
    Journal f;
    f.FormActivate();
    choose(f, u"商品代码"_s);
    const QString path = QDir::current().filePath(u"journal.csv"_s);
    clickButton(&f, u"out_dataBitBtn"_s);  // an empty list: no dialog, no file
    EXPECT_FALSE(QFile::exists(path));
    f.lineEdit(u"nameEdit"_s)->setText(u"B-"_s);
    f.findBitBtnClick();
    dialogs.expectSaveFile(path);
    clickButton(&f, u"out_dataBitBtn"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QStringDecoder("GBK").decode(file.readAll()),
              QString(u"日期,商品代码,数量,金额\r\n2024-02-10,B-00001,4,12\r\n2024-02-29,B-00001,1,3\r\n"_s));

    sql("insert into tj_show1(wz_code, wz_num) values('A-00001', 9)");
    f.setView(1);
    EXPECT_EQ(f.descriptor().resultTable, u"tj_show1"_s);
    QAbstractItemModel* grid = f.DBGrid1->model();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->headerData(1, Qt::Horizontal).toString(), u"数量"_s);
    EXPECT_EQ(grid->index(0, 0).data().toString(), u"A-00001"_s);
}

TEST_F(ReportFrame, RoundedRowTotalsZeroTotalsOwnFileColumnsAndTheExportMessage) {
    ReportDescriptor d = journal(QueryPeriod::Month);
    using A = frames::ReportTotal::Aggregate;
    // Each row's amount rounded before it is added: 0.004 + 0.004 makes 0, where the sum rounded makes 0.01.
    d.totals = {{u"roundedEdit"_s, u"合计"_s, u"Wz_money"_s, 2, A::SumOfRoundedRows},
                {u"All_MoneyEdit"_s, u"合计金额"_s, u"Wz_money"_s, 2}};
    d.totalsZeroWhenEmpty = true;
    d.fileColumns = {{u"月份"_s, QString()}, {u"商品代码"_s, u"Wz_code"_s}, {u"仓库"_s, QString()}};
    d.exportedMessage = u"数据导出完毕"_s;
    Journal f(d);
    f.FormActivate();
    f.ownValue = u"v"_s;
    sql("update show_all set wz_money=0.004 where code in ('S1', 'S5')");
    sql("delete from show_all where code not in ('S1', 'S5')");
    sql("delete from toxf_all");
    choose(f, u"商品代码"_s);
    f.findBitBtnClick();
    ASSERT_EQ(listed().size(), 2);
    EXPECT_EQ(f.totalText(u"roundedEdit"_s), u"0"_s);
    EXPECT_EQ(f.totalText(u"All_MoneyEdit"_s), u"0.01"_s);

    const QString path = QDir::current().filePath(u"own.csv"_s);
    dialogs.expectSaveFile(path);
    dialogs.expectInform(u"数据导出完毕"_s);
    clickButton(&f, u"out_dataBitBtn"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QStringDecoder("GBK").decode(file.readAll()),
              QString(u"月份,商品代码,仓库\r\nv0,A-00001,v2\r\nv0,B-00001,v2\r\n"_s));
    // A cancelled dialog is no failure: the message all the same.
    dialogs.expectSaveFile(std::nullopt);
    dialogs.expectInform(u"数据导出完毕"_s);
    clickButton(&f, u"out_dataBitBtn"_s);

    // Nothing found: the totals show 0, and an export of nothing still says it is done.
    choose(f, u"商品代码"_s, u"2023"_s);
    f.findBitBtnClick();
    EXPECT_EQ(f.totalText(u"roundedEdit"_s), u"0"_s);
    EXPECT_EQ(f.totalText(u"All_MoneyEdit"_s), u"0"_s);
    dialogs.expectInform(u"数据导出完毕"_s);
    clickButton(&f, u"out_dataBitBtn"_s);
}

// A stored result: shown as it stands and never emptied by the form, so only the kind's run changes it; a
// run that fails leaves it whole. Its export button goes by the kind's name.
TEST_F(ReportFrame, AStoredResultIsShownAsItStandsAndOnlyItsRunChangesIt) {
    ReportDescriptor d = journal(QueryPeriod::Month);
    d.query.resultStored = true;
    d.exportButton = u"out_dateBitBtn"_s;
    sql("insert into show_lsz(Code, Wz_code, Wz_num) values('K1', 'A-00001', 7)");
    Journal f(d);
    f.FormActivate();
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
    EXPECT_NE(findControl<QPushButton>(&f, u"out_dateBitBtn"_s), nullptr);
    choose(f, u"商品代码"_s);
    f.findBitBtnClick();  // the kind's run adds the month's six lines to the stored one
    EXPECT_EQ(rows(u"show_lsz"_s, {u"Code"_s}).size(), 7);
    EXPECT_EQ(f.DBGrid1->model()->rowCount(), 7);
    EXPECT_EQ(label(f), u"统计完毕"_s);

    sql("create trigger show_lsz_refused before insert on show_lsz begin select raise(abort, 'refused'); end");
    dialogs.expectInform(u"恢复原来数据库"_s);
    f.findBitBtnClick();
    EXPECT_EQ(rows(u"show_lsz"_s, {u"Code"_s}).size(), 7);
    EXPECT_TRUE(label(f).isEmpty());
}

// A row joined by its first master row: a code two goods rows share lists its line once, with the first
// row's name, and a code no goods row has keeps its line; over one source and over several.
TEST_F(ReportFrame, AFirstRowJoinReadsTheFirstGoodsRowOfTheLineOrNone) {
    sql("insert into wzdm(code, name) values('A-00001', '旧名')");
    sql("update show_all set wz_code='Z-00009' where code='S5'");
    for (const size_t sources : {size_t(2), size_t(1)}) {
        SCOPED_TRACE(sources);
        ReportDescriptor d = journal(QueryPeriod::Month);
        d.sources.resize(sources);
        if (sources == 1) d.order = {u"l.date1"_s, u"l.wz_code"_s, u"l.code"_s};  // over `l` for one source
        Journal f(d);
        f.goodsNames = true;
        f.FormActivate();
        choose(f, u"商品代码"_s);
        f.findBitBtnClick();
        QStringList expected = {u"S1|含量50%螺丝"_s, u"S5|"_s, u"R1|含量50%螺丝"_s, u"S2|含量50%螺丝"_s,
                                u"S6|含量50%螺丝"_s, u"S2|电容"_s};
        if (sources == 1) expected.removeAt(2);  // no return source
        EXPECT_EQ(rows(u"show_lsz"_s, {u"Code"_s, u"Wz_name"_s}), expected);
    }
}

// A footer label a kind hides takes its caption with it, hidden before the form shows or after; shown again,
// both come back. The other footer fields keep theirs.
TEST_F(ReportFrame, AHiddenFooterLabelTakesItsCaptionWithIt) {
    Journal f;
    f.signer->hide();
    f.show();
    f.FormActivate();
    const auto captionShown = [&f](const QString& caption) {
        for (const QLabel* label : f.findChildren<QLabel*>())
            if (label->text() == caption) return label->isVisible();
        ADD_FAILURE() << "no caption " << caption.toStdString();
        return false;
    };
    EXPECT_FALSE(captionShown(u"软件设计："_s));
    EXPECT_TRUE(captionShown(u"操作员："_s));
    f.operatorLabel->hide();
    EXPECT_FALSE(captionShown(u"操作员："_s));
    f.operatorLabel->show();
    f.signer->show();
    EXPECT_TRUE(captionShown(u"操作员："_s));
    EXPECT_TRUE(captionShown(u"软件设计："_s));
}

}  // namespace

// A quick run does not stop at each step to paint its bar: the bar is painted once the run is back.
TEST_F(ReportFrame, AQuickRunPaintsItsBarOnceItIsBack) {
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    };
    Journal f;
    f.show();
    f.FormActivate();
    QCoreApplication::processEvents();
    choose(f, u"商品代码"_s);
    PaintCount painted;
    f.progressBar()->installEventFilter(&painted);
    f.findBitBtnClick();
    EXPECT_EQ(painted.paints, 0);
    EXPECT_EQ(bar(f), f.progressBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_GE(painted.paints, 1);
    f.progressBar()->removeEventFilter(&painted);
}

// A report with the warehouse box: its first entries, then the warehouses, both on entering the box and when
// the form's handler is called, nothing chosen and the list read afresh each time.
class WarehouseJournal : public Journal {
public:
    WarehouseJournal() { box = addWarehouseBox({u"全部仓库"_s}); }
    QComboBox* box = nullptr;
};

TEST_F(ReportFrame, TheWarehouseBoxListsItsFirstEntriesThenTheWarehousesAfresh) {
    sql("insert into ck(storename) values('总仓'), ('二号仓')");
    WarehouseJournal f;
    QComboBox* box = f.box;
    ASSERT_NE(box, nullptr);
    const auto items = [box] {
        QStringList l;
        for (int i = 0; i < box->count(); ++i) l << box->itemText(i);
        return l;
    };
    f.storeBoxEnter();
    EXPECT_EQ(items(), (QStringList{u"全部仓库"_s, u"总仓"_s, u"二号仓"_s}));
    EXPECT_EQ(box->currentIndex(), -1);
    sql("insert into ck(storename) values('三号仓')");
    box->setCurrentIndex(1);
    f.storeBoxEnter();
    EXPECT_EQ(items(), (QStringList{u"全部仓库"_s, u"总仓"_s, u"二号仓"_s, u"三号仓"_s}));
    EXPECT_EQ(box->currentIndex(), -1);
}
