// Every document form reads its tables, rights key, type word and posting from its row of the document kinds
// table, the row the deletion tool and the stock verification read too; its query form searches the same row.
#include "app/makers.h"
#include "kind_rows/document_kinds.h"
#include "core/launchers.h"
#include "purchasing/cbuy1_cx.h"
#include "purchasing/cbuy1_lsz.h"
#include "purchasing/cbuy1_store.h"
#include "purchasing/cgfdm_mx.h"
#include "purchasing/cgfdm_price.h"
#include "purchasing/cin_cx.h"
#include "purchasing/cinstore.h"
#include "purchasing/ctogf.h"
#include "purchasing/ctogf_cx.h"
#include "sales/cshow.h"
#include "sales/creshow_cx.h"
#include "sales/cshow_cx.h"
#include "sales/ctoxf_cx.h"
#include "settlements/settlement_form.h"
#include "settlements/tin_fkform.h"
#include "settlements/tshow_skform.h"
#include "support/app_fixture.h"
#include "support/pick_lists.h"
#include "warehouse/tbad_cxform.h"
#include "warehouse/toutform.h"

#include <QComboBox>
#include <functional>
#include <memory>
#include <map>

using namespace Qt::StringLiterals;

namespace {

class KindForms : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        registerAllLaunchers();
    }
};

bool isRowOfTable(const DocumentKind* kind) {
    for (const DocumentKind& k : documentKinds())
        if (&k == kind) return true;
    return false;
}

TEST_F(KindForms, EachEntryFormStoresWhereItsKindRowSays) {
    struct Case {
        const char* form;
        std::function<frames::EntryDescriptor()> descriptor;
        QString rightsKey, headerTable, linesTable, typeWord;
        bool posts;
    };
    const Case cases[] = {
        {"inbound note", TinForm::entryDescriptor, u"in"_s, u"in_name"_s, u"in_all"_s, {}, true},
        {"purchase return", TtogfForm::entryDescriptor, u"togf"_s, u"togf_name"_s, u"togf_all"_s, {}, true},
        {"purchase order", Tbuy1Form::entryDescriptor, u"buy1"_s, u"buy1_name"_s, u"buy1_all"_s, {}, false},
        {"sales slip", TshowForm::entryDescriptor, u"show"_s, u"show_name"_s, u"show_all"_s, u"销售"_s, true},
        {"issue note", Toutform::entryDescriptor, u"out"_s, u"out_name"_s, u"out_all"_s, {}, true},
        // A settlement keeps its header on every row of its one table.
        {"supplier payment", [] { return SettlementForm::entryDescriptor(Tin_fkForm::paymentSide()); }, u"in_fk"_s,
         u"in_fk"_s, u"in_fk"_s, {}, false},
        {"customer receipt", [] { return SettlementForm::entryDescriptor(Tshow_skForm::receiptSide()); },
         u"show_sk"_s, u"show_sk"_s, u"show_sk"_s, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const frames::EntryDescriptor d = c.descriptor();
        ASSERT_TRUE(isRowOfTable(d.kind));
        EXPECT_EQ(d.rightsKey(), c.rightsKey);
        EXPECT_EQ(d.headerTable(), c.headerTable);
        EXPECT_EQ(d.linesTable(), c.linesTable);
        EXPECT_EQ(d.kind->typeWord, c.typeWord);
        EXPECT_EQ(d.kind->posting != StockPosting::None, c.posts);
        // The launcher opens the form under its rights key.
        EXPECT_TRUE(launchers::hasForm(d.rightsKey()));
    }
}

TEST_F(KindForms, EachQueryFormSearchesItsEntryFormsKind) {
    const std::map<QString, std::function<frames::QueryDescriptor()>> queries{
        {u"in_cx"_s, in_cxDescriptor}, {u"togf_cx"_s, togf_cxDescriptor}, {u"buy1_cx"_s, buy1_cxDescriptor},
        {u"show_cx"_s, show_cxDescriptor}};
    for (const auto& entry : {TinForm::entryDescriptor, TtogfForm::entryDescriptor, Tbuy1Form::entryDescriptor,
                              TshowForm::entryDescriptor}) {
        const frames::EntryDescriptor d = entry();
        SCOPED_TRACE(d.queryFormKey.toStdString());
        ASSERT_TRUE(queries.contains(d.queryFormKey));
        const frames::QueryDescriptor q = queries.at(d.queryFormKey)();
        EXPECT_EQ(q.kind, d.kind);
        EXPECT_EQ(q.errorFile(), d.headerTable() + u".db"_s);
        EXPECT_TRUE(launchers::hasForm(d.queryFormKey));
    }
    // The sales list sums the slips' own lines.
    EXPECT_EQ(show_cxDescriptor().linesTable(), u"show_all"_s);
    // The purchase reports search the inbound notes; the order journal reports on the order lines.
    EXPECT_EQ(gfdm_mxDescriptor().headerTable(), u"in_name"_s);
    EXPECT_EQ(gfdm_priceDescriptor().headerTable(), u"in_name"_s);
    EXPECT_EQ(buy1_lszDescriptor().headerTable(), u"buy1_name"_s);
    EXPECT_EQ(buy1_lszDescriptor().errorFile(), u"buy1_all.db"_s);
}

TEST_F(KindForms, ASettlementReadsItsDocumentsAndReturnsFromTheirRows) {
    struct Case {
        const char* side;
        SettlementSide s;
        QString documents, lines, returns;
    };
    const Case cases[] = {
        {"payment", Tin_fkForm::paymentSide(), u"in_name"_s, u"in_all"_s, u"togf_name"_s},
        {"receipt", Tshow_skForm::receiptSide(), u"show_name"_s, u"show_all"_s, u"toxf_name"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(c.s.documentTable(), c.documents);
        EXPECT_EQ(c.s.linesTable(), c.lines);
        EXPECT_EQ(c.s.returnTable(), c.returns);
    }
}

// After a pick, the queries' pick boxes list every value of their source again, on entering and when the list
// opens; the purchasing queries offer the values containing the box's text.
TEST_F(KindForms, TheQueriesPickBoxesListTheirSourceAfterAPick) {
    sql("insert into ck(storename) values('总仓'), ('二号仓')");
    sql("insert into department(department) values('销售部')");
    sql("insert into name(name, department) values('李明', '销售部'), ('王五', '销售部')");
    struct Case {
        const char* query;
        std::function<std::unique_ptr<frames::DocumentQueryForm>()> make;
        QString box;
        QStringList every;
        QStringList afterPick;  // the list after the second value was picked
    };
    const QStringList stores{u"总仓"_s, u"二号仓"_s}, staff{u"李明"_s, u"王五"_s};
    const Case cases[] = {
        {"sales return", [] { return std::make_unique<Ttoxf_cxForm>(); }, u"storeBox"_s, stores, stores},
        {"scrap", [] { return std::make_unique<Tbad_cxForm>(); }, u"storeBox"_s, stores, stores},
        {"sales order", [] { return std::make_unique<Treshow_cxForm>(); }, u"name1Box"_s, staff, staff},
        {"inbound", [] { return std::make_unique<Tin_cxForm>(); }, u"storeBox"_s, stores, {u"二号仓"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const std::unique_ptr<frames::DocumentQueryForm> form = c.make();
        form->show();
        if (QComboBox* department = form->comboBox(u"departmentBox"_s); c.box == u"name1Box"_s) {
            (void)pickListOnEntering(department);
            department->setCurrentIndex(0);
        }
        QComboBox* box = form->comboBox(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(pickListOnEntering(box), c.every);
        box->setCurrentIndex(1);
        EXPECT_EQ(pickListOnEntering(box), c.afterPick);
        box->setEditText(QString());
        EXPECT_EQ(pickListOpenedByMouse(box), c.every);
        box->setCurrentIndex(1);
        EXPECT_EQ(pickListOpenedByKeyboard(box), c.afterPick);
        form->close();
    }
}

}  // namespace

// Once the program's launchers are registered, every command of the main form opens a form: none is left
// testing the rights only.
TEST_F(KindForms, EveryCommandOfTheMainFormHasItsForm) {
    QStringList missing;
    for (const launchers::Command& c : launchers::table().commands)
        if (!c.formClass.isEmpty() && !launchers::hasForm(c.formKey)) missing << c.launcher + u" ("_s + c.formClass + u")"_s;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u", "_s).toStdString();
}
