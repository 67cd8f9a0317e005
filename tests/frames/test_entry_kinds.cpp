// The entry frame on the document kinds built on it, as the operator meets them: "删除本单" whose commit is
// refused, "打印" whose save is refused, "导出数据" that writes nothing, and the Delete key in the lines grid.
#include "../sales/sales_fixture.h"
#include "kinds/document_total.h"
#include "kinds/stock_posting.h"
#include "platform/db/currency.h"
#include "platform/db/query.h"
#include "purchasing/cbuy1_store.h"
#include "purchasing/cinstore.h"
#include "purchasing/ctogf.h"
#include "sales/creshow.h"
#include "sales/cshow.h"
#include "sales/cshow_ls.h"
#include "sales/cshow_xk.h"
#include "sales/ctoxf.h"
#include "support/entry_screen.h"
#include "warehouse/tbadform.h"
#include "warehouse/tcheckform.h"
#include "warehouse/tchgform.h"
#include "warehouse/tloanform.h"
#include "warehouse/toutform.h"
#include "warehouse/tturnform.h"
#include "warehouse/warehouse_launchers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sqlite3.h>

using namespace sales_test;
using namespace Qt::StringLiterals;
using frames::DocumentEntryForm;
using frames::HeaderField;
using R = HeaderField::Role;
using State = DocumentEntryForm::State;

namespace {

struct Kind {
    const char* name;
    std::function<std::unique_ptr<DocumentEntryForm>()> make;
    int choice = -1;  // the kind chosen per document, for the kinds that have a choice
};

template <class Form>
Kind kind(const char* name, int choice = -1) {
    return {name, [] { return std::unique_ptr<DocumentEntryForm>(std::make_unique<Form>()); }, choice};
}

// Every kind entered on a document entry form, each kind of a form with a choice on its own.
std::vector<Kind> everyKind() {
    return {
        kind<TinForm>("inbound note"),          kind<Tbuy1Form>("purchase order"),
        kind<TtogfForm>("purchase return"),     kind<TshowForm>("sales slip"),
        kind<Tshow_xkForm>("cash slip"),        kind<Tshow_lsForm>("counter till"),
        kind<TreshowForm>("sales order"),       kind<TtoxfForm>("sales return"),
        kind<Toutform>("issue note"),           kind<TturnForm>("material return"),
        kind<TbadForm>("scrap note"),           kind<Tchgform>("transfer"),
        kind<TloanForm>("loan 借出", 0),        kind<TloanForm>("loan 借入", 1),
        kind<TcheckForm>("stock-taking 盘赢", 0), kind<TcheckForm>("stock-taking 盘亏", 1),
    };
}

class EntryKinds : public SalesFormTest<DocumentEntryForm> {
protected:
    void SetUp() override {
        SalesFormTest::SetUp();
        registerWarehouseLaunchers();
        for (const char* goods : {"电子-00001", "电子-00002"})
            sql("insert into kc_name_all(code1, store, num) values(:g, :s, 100)", {{"g", QString::fromUtf8(goods)}, {"s", kStore}});
    }

    DocumentEntryForm& show(const Kind& k) {
        form.reset();
        form = k.make();
        form->show();
        if (k.choice >= 0) form->chooseKind(k.choice);
        return *form;
    }

    // The header's warehouses, people and partner, and a line of `goods`: what every kind stores.
    void fill(DocumentEntryForm& f, const QStringList& goods) {
        const frames::EntryDescriptor& d = f.descriptor();
        bool firstStore = true;
        for (const HeaderField& h : d.headerFields) {
            switch (h.role) {
            case R::Department: ctl<QComboBox>(h.control)->setEditText(u"销售部"_s); break;
            case R::Person: ctl<QComboBox>(h.control)->setEditText(u"李娜"_s); break;
            case R::Warehouse:
                ctl<QComboBox>(h.control)->setEditText(firstStore ? kStore : u"二号仓"_s);
                firstStore = false;
                break;
            case R::Partner:
                ctl<QLineEdit>(h.control)->setText(d.partner.masterTable == u"gfdm"_s ? purchase_test::kSupplier : kCustomer);
                break;
            default: break;
            }
        }
        if (f.number().isEmpty()) f.setNumber(u"ls001-2403150001"_s);  // a till without its number typed
        for (int i = 0; i < goods.size(); ++i) {
            if (f.lineCount() <= i) f.addBitBtnClick();
            ASSERT_TRUE(f.typeIntoLine(i, d.goodsField, goods[i]));
            ASSERT_TRUE(f.typeIntoLine(i, d.quantityField, u"2"_s));
        }
    }

    // What the operator sees of the document, and its state.
    QStringList onScreen(DocumentEntryForm& f) { return entryOnScreen(f) << QString::number(int(f.state())); }

    // The kind's stored rows and the stock.
    QStringList stored(DocumentEntryForm& f) {
        const frames::EntryDescriptor& d = f.descriptor();
        QStringList all = rows(d.headerTable(), {"code"});
        all << rows(d.linesTable(), {"code", "wz_code", "wz_num"}) << rows("kc_name_all", {"code1", "store", "num"});
        return all;
    }
    int storedRows(DocumentEntryForm& f, const QString& number) {
        return scalar(u"select count(*) from %1 where code=:c"_s.arg(f.descriptor().headerTable()), {{"c", number}}).toInt();
    }
};

TEST_F(EntryKinds, ADeletionWhoseCommitIsRefusedIsToldAndTheDocumentStaysToBeDeletedAgain) {
    const Kind kinds[] = {
        kind<TshowForm>("sales slip"),          kind<Tshow_xkForm>("cash slip"),
        kind<Tshow_lsForm>("counter till"),     kind<TreshowForm>("sales order"),
        kind<Toutform>("issue note"),           kind<TturnForm>("material return"),
        kind<TbadForm>("scrap note"),           kind<Tchgform>("transfer"),
        kind<TloanForm>("loan 借出", 0),        kind<TloanForm>("loan 借入", 1),
        kind<TcheckForm>("stock-taking 盘赢", 0), kind<TcheckForm>("stock-taking 盘亏", 1),
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        DocumentEntryForm& f = show(k);
        ASSERT_NO_FATAL_FAILURE(fill(f, {kGoodsA}));
        ASSERT_TRUE(f.ok1());
        const QString number = f.number();
        ASSERT_EQ(storedRows(f, number), 1);
        // Reached as the operator reaches it: the document looked up, or its number typed on a new one.
        f.findBitBtnClick();
        if (!ctl("deleteBitBtn1")->isEnabled()) {
            f.appendBitBtnClick();
            f.setNumber(number);
        }
        const QStringList before = stored(f);
        const QStringList shown = onScreen(f);

        dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok).expectAnyInform().expectInform(u"恢复原来数据库"_s);
        sqlite3_commit_hook(database().handle(), [](void*) { return 1; }, nullptr);
        clickButton(&f, "deleteBitBtn1");
        sqlite3_commit_hook(database().handle(), nullptr, nullptr);
        ASSERT_GE(dialogs.texts().size(), 2);
        EXPECT_TRUE(dialogs.texts().at(dialogs.texts().size() - 2).startsWith(u"数据库出错,未能提交:\n"_s))
            << dialogs.texts().join(u" / "_s).toStdString();
        EXPECT_EQ(stored(f), before);
        EXPECT_EQ(onScreen(f), shown);

        dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
        clickButton(&f, "deleteBitBtn1");
        EXPECT_EQ(storedRows(f, number), 0);
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

// Every kind stores only lines of goods the goods master holds: the save names the first line of goods it
// lacks, before any question, and stores and posts nothing.
TEST_F(EntryKinds, EveryKindsSaveRefusesALineOfGoodsTheGoodsMasterLacks) {
    const std::vector<Kind> kinds = everyKind();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        DocumentEntryForm& f = show(k);
        if (auto* till = f.findChild<QLineEdit*>(u"tableEdit"_s)) {  // the till's set-up
            till->setText(u"1"_s);
            for (const char* box : {"sfk_lxBox", "sfkBox", "sfk_sourceBox"}) ctl<QComboBox>(box)->setEditText(u"现金"_s);
        }
        ASSERT_NO_FATAL_FAILURE(fill(f, {kGoodsA, u"饮料-99999"_s, kGoodsB}));
        const QStringList before = stored(f);
        dialogs.expectInform(u"第2行的商品代码饮料-99999不存在，不能存盘"_s);
        clickButton(&f, "okBitBtn");
        EXPECT_EQ(stored(f), before);
        EXPECT_EQ(f.state(), State::Entry);
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

// The totals a save stores are the sum of the lines' amounts, as the kind's rule gives them in C++, in line
// order, rounded as the total says and kept as its column keeps it: on a half cent, a returned quantity and a
// line without a price, to the last bit.
TEST_F(EntryKinds, EveryKindStoresTheTotalsItsLineRuleGives) {
    struct Line {
        QString goods, quantity, price;  // an empty price: none typed
    };
    const Line lines[] = {
        {kGoodsA, u"3"_s, u"0.335"_s}, {kGoodsB, u"-2"_s, u"1.255"_s}, {kGoodsA, u"1"_s, u""_s}, {kGoodsB, u"0.5"_s, u"0.01"_s}};
    int totalsStored = 0;
    for (const Kind& k : everyKind()) {
        SCOPED_TRACE(k.name);
        DocumentEntryForm& f = show(k);
        QStringList goods;
        for (const Line& l : lines) goods << l.goods;
        ASSERT_NO_FATAL_FAILURE(fill(f, goods));
        const frames::EntryDescriptor& d = f.descriptor();
        for (int i = 0; i < int(std::size(lines)); ++i) {
            ASSERT_TRUE(f.typeIntoLine(i, d.quantityField, lines[i].quantity));
            // A price the kind's grid does not take is put in the line's field; none: a line without a price.
            if (!lines[i].price.isEmpty() && f.typeIntoLine(i, d.priceField, lines[i].price)) continue;
            if (database().tableDef(d.scratchTable)->field(d.priceField))
                sql(u"update %1 set %2=:p where rowid=(select rowid from %1 order by rowid limit 1 offset %3)"_s.arg(
                        d.scratchTable, db::quotedName(d.priceField))
                        .arg(i),
                    {{"p", lines[i].price.isEmpty() ? QVariant() : QVariant(lines[i].price.toDouble())}});
        }
        const std::optional<std::vector<kinds::LineValues>> shown = f.lines();
        ASSERT_TRUE(shown);
        ASSERT_TRUE(f.ok1());
        const db::TableDef* header = database().tableDef(d.headerTable());
        ASSERT_NE(header, nullptr);
        for (const HeaderField& h : d.headerFields) {
            if (h.role != R::Total || h.column.isEmpty()) continue;
            SCOPED_TRACE(h.column.toStdString());
            const frames::EntryTotal& t = d.totals.at(size_t(h.total));
            double sum = 0;
            for (const kinds::LineValues& line : *shown)
                if (const std::optional<double> v = t.amount(line)) sum += *v;
            double expected = t.documentTotal ? kinds::documentTotal(sum) : sum;
            const db::FieldDef* column = header->field(h.column);
            ASSERT_NE(column, nullptr);
            if (column->type == db::FieldType::Money) expected = db::Currency::fromDouble(expected).toDouble();
            db::Query stored(database(), u"select %1 from %2 where code=:c"_s.arg(db::quotedName(h.column), d.headerTable()));
            ASSERT_TRUE(stored.bind(u"c"_s, f.number()).exec());
            ASSERT_FALSE(stored.eof());
            EXPECT_EQ(stored.value(0).asFloat(), expected);
            ++totalsStored;
        }
    }
    EXPECT_GT(totalsStored, 0);
}

TEST_F(EntryKinds, APrintWhoseSaveIsRefusedIsToldAndShowsNoPaper) {
    // A loan lent out under a number, then a borrowing typed over that number.
    DocumentEntryForm& f = show(kind<TloanForm>("loan 借出", 0));
    ASSERT_NO_FATAL_FAILURE(fill(f, {kGoodsA}));
    ASSERT_TRUE(f.ok1());
    const QString number = f.number();
    f.chooseKind(1);
    ASSERT_NO_FATAL_FAILURE(fill(f, {kGoodsB}));
    f.setNumber(number);
    const QStringList before = stored(f);
    const QStringList shown = onScreen(f);
    dialogs.expectInform(u"此单号已经存在，不能存盘"_s);  // and no preview
    clickButton(&f, "printBitBtn");
    EXPECT_EQ(stored(f), before);
    EXPECT_EQ(onScreen(f), shown);
    EXPECT_EQ(f.state(), State::Entry);
}

TEST_F(EntryKinds, AnExportSaysDoneOnlyForAFileWritten) {
    QTemporaryDir dir;
    const QString unwritable = dir.filePath(u"no such folder/lines.csv"_s);
    const QString file = dir.filePath(u"lines.csv"_s);
    struct Case {
        Kind kind;
        QString done;  // the kind's text once the file is written; empty: none
    };
    const Case cases[] = {{kind<TreshowForm>("sales order"), u"数据导出完毕"_s}, {kind<Tshow_xkForm>("cash slip"), {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name);
        DocumentEntryForm& f = show(c.kind);
        // A grid without goods lines writes nothing.
        ASSERT_EQ(gridRows(), 1);
        dialogs.expectInform(u"没有数据，不能导出"_s);
        clickButton(&f, "out_dataBitBtn");

        ASSERT_NO_FATAL_FAILURE(fill(f, {kGoodsA}));
        dialogs.expectSaveFile(std::nullopt);  // cancelled: nothing said
        clickButton(&f, "out_dataBitBtn");
        dialogs.expectSaveFile(unwritable).expectAnyInform();
        clickButton(&f, "out_dataBitBtn");
        EXPECT_TRUE(dialogs.texts().last().contains(QDir::toNativeSeparators(unwritable))) << dialogs.texts().last().toStdString();
        EXPECT_FALSE(QFile::exists(unwritable));

        dialogs.expectSaveFile(file);
        if (!c.done.isEmpty()) dialogs.expectInform(c.done);
        clickButton(&f, "out_dataBitBtn");
        EXPECT_TRUE(purchase_test::readGbkFile(file).contains(kGoodsA));
        EXPECT_EQ(dialogs.pending(), 0);
        QFile::remove(file);
    }
}

TEST_F(EntryKinds, TheDeleteKeyInTheGridAsksThenDeletesTheLineOrKeepsIt) {
    struct Case {
        Kind kind;
        QString total, bothLines, lineLeft;  // a total's control and its text with both lines, then one
    };
    const Case cases[] = {{kind<TshowForm>("sales slip"), u"all_money1Edit"_s, u"215"_s, u"40"_s},
                          {kind<TbadForm>("scrap note"), u"All_numEdit"_s, u"4"_s, u"2"_s}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name);
        DocumentEntryForm& f = show(c.kind);
        ASSERT_NO_FATAL_FAILURE(fill(f, {kGoodsA, kGoodsB}));
        ASSERT_EQ(ctl<QLineEdit>(c.total)->text(), c.bothLines);
        QTableView* grid = ctl<QTableView>("DBGrid1");
        grid->setFocus();
        f.setCurrentLine(0);

        dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Cancel);
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(gridRows(), 2);
        EXPECT_EQ(ctl<QLineEdit>(c.total)->text(), c.bothLines);

        dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok);
        QTest::keyClick(grid, Qt::Key_Delete);
        ASSERT_EQ(gridRows(), 1);
        EXPECT_EQ(cell(0, 0), kGoodsB);
        EXPECT_EQ(ctl<QLineEdit>(c.total)->text(), c.lineLeft);
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

}  // namespace

namespace {

// Every row of `table` of number `number` in rowid order, each value quoted as SQLite holds it (type and all).
QStringList storedLines(db::Database& database, const QString& table, const QString& numberColumn, const QString& number) {
    const db::TableDef* def = database.tableDef(table);
    if (!def) return {u"no table "_s + table};
    QStringList quoted;
    for (const db::FieldDef& f : def->fields) quoted << u"quote(%1)"_s.arg(db::quotedName(f.name));
    db::Query q(database, u"select %1 from %2 where %3=:n order by rowid"_s.arg(quoted.join(u"||'|'||"_s), db::quotedName(table),
                                                                                 db::quotedName(numberColumn)));
    QStringList out;
    if (!q.bind(u"n"_s, number).exec()) return {q.errorText()};
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) out << q.value(0).asString();
    return out;
}

}  // namespace

// The lines a save stores straight from the scratch table are the rows the line values give: empty texts,
// texts longer than their columns, a rate of 0 and amounts that round at their fourth decimal.
TEST_F(EntryKinds, EveryKindStoresFromItsScratchTableTheRowsItsLineValuesGive) {
    const std::vector<Kind> kinds = everyKind();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        DocumentEntryForm& f = show(k);
        ASSERT_NO_FATAL_FAILURE(fill(f, {kGoodsA, kGoodsB, kGoodsA}));
        const frames::EntryDescriptor& d = f.descriptor();
        const db::TableDef* scratch = database().tableDef(d.scratchTable);
        ASSERT_NE(scratch, nullptr);  // on the firm's connection
        // Edge values in every field but the goods code: by line, a long text, an empty one, a blank one.
        const char* texts[] = {"'备注说明文字很长很长很长很长很长很长很长很长很长很长很长很长很长很长'", "''", "null"};
        const char* numbers[] = {"0", "1.23455", "0.00005"};
        for (const db::FieldDef& c : scratch->fields) {
            if (c.name.compare(d.goodsField, Qt::CaseInsensitive) == 0) continue;
            const bool text = c.type == db::FieldType::Text || c.type == db::FieldType::Memo;
            if (!text && c.type != db::FieldType::Float && c.type != db::FieldType::Money) continue;
            // A money field holds its four decimals, as the grid writes it.
            const QString value = c.type == db::FieldType::Money ? u"stored_money(%1)"_s : u"%1"_s;
            for (int i = 0; i < 3; ++i)
                sql(u"update %1 set %2=%3 where rowid=(select rowid from %1 order by rowid limit 1 offset %4)"_s.arg(
                    db::quotedName(d.scratchTable), db::quotedName(c.name),
                    value.arg(QString::fromUtf8(text ? texts[i] : numbers[i])))
                        .arg(i));
        }
        const kinds::DocumentSaver::Tables tables = kinds::kindTables(f.kind());
        const QString number = f.number();

        // Row by row from the line values, as for lines kept apart from the firm's connection.
        std::optional<kinds::SavedDocument> byRow = f.savedDocument();
        ASSERT_TRUE(byRow);
        ASSERT_EQ(byRow->lines.size(), 3u);
        byRow->posting = nullptr;
        ASSERT_TRUE(kinds::DocumentSaver(database(), tables, {}).save(*byRow));
        const QStringList expected = storedLines(database(), tables.lines, tables.numberColumn, number);
        ASSERT_EQ(expected.size(), 3);

        ASSERT_TRUE(f.ok1());
        EXPECT_EQ(storedLines(database(), tables.lines, tables.numberColumn, number), expected);
    }
}
