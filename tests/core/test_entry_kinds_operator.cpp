// Every kind's entry form as the operator meets it, through real events: a value picked from a pick box's
// drop-down list stays in the box, and a save whose commit is refused is told and leaves the document on the
// form as it was entered, ready to be stored by the next press.
#include "../purchasing/purchase_fixture.h"
#include "app/makers.h"
#include "purchasing/cbuy1_store.h"
#include "purchasing/cinstore.h"
#include "purchasing/ctogf.h"
#include "sales/cshow.h"
#include "settlements/tin_fkform.h"
#include "settlements/tshow_skform.h"
#include "support/entry_screen.h"
#include "warehouse/toutform.h"

#include <QAbstractItemView>
#include <QTest>
#include <functional>
#include <sqlite3.h>

using namespace purchase_test;
using namespace Qt::StringLiterals;
using frames::DocumentEntryForm;
using frames::HeaderField;
using R = HeaderField::Role;
using State = DocumentEntryForm::State;

namespace {

const QString kCustomer = u"东方商场"_s;

// How a kind's lines come: goods picked, an inbound note taken over, the partner's open documents listed.
enum class Lines { Picked, NoteTakenOver, OpenDocuments };

struct Kind {
    const char* name;
    std::function<std::unique_ptr<DocumentEntryForm>()> make;
    Lines lines;
};

template <class Form>
Kind kind(const char* name, Lines lines) {
    return {name, [] { return std::unique_ptr<DocumentEntryForm>(std::make_unique<Form>()); }, lines};
}

std::vector<Kind> entryKinds() {
    return {kind<TinForm>("inbound note", Lines::Picked),
            kind<TshowForm>("sales slip", Lines::Picked),
            kind<Toutform>("issue note", Lines::Picked),
            kind<TtogfForm>("purchase return", Lines::NoteTakenOver),
            kind<Tbuy1Form>("purchase order", Lines::Picked),
            kind<Tin_fkForm>("supplier payment", Lines::OpenDocuments),
            kind<Tshow_skForm>("customer receipt", Lines::OpenDocuments)};
}

bool isPickBox(R role) { return role == R::Department || role == R::Person || role == R::Warehouse || role == R::ListPick; }

class EntryKinds : public DocumentFormTest<DocumentEntryForm> {
protected:
    void SetUp() override {
        DocumentFormTest::SetUp();
        registerAllLaunchers();
        sql("insert into xfdm(code, unitname) values('C00001', :n)", {{"n", kCustomer}});
        sql("insert into department(department) values('销售部')");
        sql("insert into name(name, department) values('赵敏', '采购部')");
        // What the settlements list: an open inbound note of the supplier and an open sales slip of the customer.
        // and what the purchase return takes over: that note's line, in stock.
        sql("insert into in_name(code, date1, gfdm, name1, store, all_money) "
            "values('2403100001', '2024-03-10', 'C00001', '王强', :s, 100)", {{"s", kStore}});
        sql("insert into in_all(code, date1, wz_code, wz_num, wz_price, rate, tax_rate, store) "
            "values('2403100001', '2024-03-10', :g, 10, 10, 100, 0, :s)", {{"g", kGoodsA}, {"s", kStore}});
        sql("insert into kc_name_all(code1, store, num) values(:g, :s, 100)", {{"g", kGoodsA}, {"s", kStore}});
        sql("insert into show_name(code, date1, xfdm, name1, wz_money, type1) "
            "values('2403100001', '2024-03-10', 'C00001', '王强', 100, '销售')");
        sql("insert into show_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, store, type1) "
            "values('2403100001', '2024-03-10', :g, 1, 100, 100, 100, :s, '销售')", {{"g", kGoodsA}, {"s", kStore}});
    }

    DocumentEntryForm& show(const Kind& k) {
        form.reset();
        form = k.make();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }

    // A document each kind's checks accept: the header's boxes and partner, one line.
    void fill(DocumentEntryForm& f, Lines lines) {
        const frames::EntryDescriptor& d = f.descriptor();
        if (f.state() != State::Entry) clickButton(&f, "appendBitBtn");  // the day shows a stored one
        for (const HeaderField& h : d.headerFields) {
            switch (h.role) {
            case R::Department: ctl<QComboBox>(h.control)->setEditText(u"采购部"_s); break;
            case R::Person: ctl<QComboBox>(h.control)->setEditText(u"王强"_s); break;
            case R::Warehouse: ctl<QComboBox>(h.control)->setEditText(kStore); break;
            case R::ListPick: ctl<QComboBox>(h.control)->setEditText(u"现金"_s); break;
            case R::Partner:
                ctl<QLineEdit>(h.control)->setText(d.partner.masterTable == u"xfdm"_s ? kCustomer : kSupplier);
                break;
            default: break;
            }
        }
        switch (lines) {
        case Lines::Picked:
            if (f.lineCount() == 0) clickButton(&f, "addBitBtn");
            pickGoods(0, {kGoodsA});
            ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
            break;
        case Lines::NoteTakenOver: {
            QComboBox* notes = ctl<QComboBox>("in_codeBox");
            notes->setEditText(QString());
            enter(notes);
            notes->setEditText(u"2403100001"_s);
            ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"2"_s));
            break;
        }
        case Lines::OpenDocuments: ASSERT_TRUE(f.typeIntoLine(0, u"sfk_money"_s, u"10"_s)); break;
        }
    }

    // Enters `box` as the operator does (its list is read then), opens its list of at least `minimum` items and
    // picks from it: the last item by a mouse click, or the first by Down and Return. The list must close.
    void pickFromList(QComboBox* box, bool mouse, int minimum, QString& picked) {
        ctl("CodeEdit")->setFocus(Qt::TabFocusReason);
        box->setEditText(QString());
        box->setFocus(mouse ? Qt::MouseFocusReason : Qt::TabFocusReason);
        ASSERT_GE(box->count(), minimum);
        QAbstractItemView* list = box->view();
        box->showPopup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        if (mouse) {
            const QModelIndex item = box->model()->index(box->count() - 1, 0);
            picked = item.data().toString();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        } else {
            QTest::keyClick(list, Qt::Key_Down);
            picked = list->currentIndex().data().toString();
            QTest::keyClick(list, Qt::Key_Return);
        }
        EXPECT_FALSE(list->window()->isVisible());
        EXPECT_FALSE(picked.isEmpty());
    }

    int storedRows(DocumentEntryForm& f, const QString& number) {
        return scalar(u"select count(*) from %1 where code=:c"_s.arg(f.descriptor().headerTable()), {{"c", number}}).toInt();
    }
};

TEST_F(EntryKinds, AValuePickedFromAPickBoxsListStaysByMouseAndByKeyboard) {
    // Every list a pick box reads holds two values at least.
    for (const Kind& k : entryKinds())
        for (const HeaderField& h : k.make()->descriptor().headerFields)
            if (h.role == R::ListPick)
                sql(u"insert into %1(%2) values('甲'), ('乙')"_s.arg(h.list.first, h.list.second));

    for (const Kind& k : entryKinds()) {
        DocumentEntryForm& f = show(k);
        int boxes = 0;
        for (const HeaderField& h : f.descriptor().headerFields) {
            if (!isPickBox(h.role)) continue;
            ++boxes;
            SCOPED_TRACE(std::string(k.name) + " " + h.control.toStdString());
            if (h.role == R::Person) ctl<QComboBox>("departmentBox")->setEditText(u"采购部"_s);
            QComboBox* box = ctl<QComboBox>(h.control);
            for (const bool mouse : {true, false}) {
                SCOPED_TRACE(mouse ? "mouse" : "keyboard");
                QString picked;
                ASSERT_NO_FATAL_FAILURE(pickFromList(box, mouse, 2, picked));
                EXPECT_EQ(box->currentText(), picked);
            }
        }
        EXPECT_GT(boxes, 0) << k.name;
    }
}

TEST_F(EntryKinds, ADocumentPickedFromATakeOverListStaysAndItsLinesAreTakenOver) {
    // An open purchase order of the supplier and an open sales order of the customer; the purchase return
    // lists the supplier's inbound note.
    sql("insert into buy1_name(code, gfdm) values('B0001', 'C00001')");
    sql("insert into buy1_all(code, wz_code, wz_num, wz_price, tax_rate) values('B0001', :g, 3, 5, 0)", {{"g", kGoodsA}});
    sql("insert into reshow_name(code, xfdm) values('R0001', 'C00001')");
    sql("insert into reshow_all(code, wz_code, wz_num, wz_price, rate) values('R0001', :g, 3, 5, 100)", {{"g", kGoodsA}});
    int boxes = 0;
    for (const Kind& k : entryKinds()) {
        DocumentEntryForm& f = show(k);
        const frames::EntryDescriptor& d = f.descriptor();
        for (const kinds::LineSource& source : d.lineSources) {
            if (source.box != kinds::LineSource::Box::PickBox) continue;
            ++boxes;
            SCOPED_TRACE(std::string(k.name) + " " + source.control.toStdString());
            for (const HeaderField& h : d.headerFields)
                if (h.role == R::Partner)
                    ctl<QLineEdit>(h.control)->setText(d.partner.masterTable == u"xfdm"_s ? kCustomer : kSupplier);
            QComboBox* box = ctl<QComboBox>(source.control);
            for (const bool mouse : {true, false}) {
                SCOPED_TRACE(mouse ? "mouse" : "keyboard");
                QString picked;  // the partner's documents are listed as the box is entered
                ASSERT_NO_FATAL_FAILURE(pickFromList(box, mouse, 1, picked));
                EXPECT_EQ(box->currentText(), picked);
                EXPECT_EQ(f.lineCount(), 1);
            }
        }
    }
    EXPECT_EQ(boxes, 3);  // the inbound note's orders, the sales slip's orders, the purchase return's notes
}

TEST_F(EntryKinds, ASaveWhoseCommitIsRefusedIsToldAndTheDocumentStaysToBeStoredAgain) {
    for (const Kind& k : entryKinds()) {
        for (const bool byPrint : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (byPrint ? " 打印" : " 存盘"));
            DocumentEntryForm& f = show(k);
            fill(f, k.lines);
            const frames::EntryDescriptor& d = f.descriptor();
            const auto printing = std::find_if(d.printButtons.begin(), d.printButtons.end(),
                                               [](const frames::PrintButton& b) { return b.savesFirst; });
            ASSERT_NE(printing, d.printButtons.end());
            const QString number = f.number();
            const QStringList entered = entryOnScreen(f);
            auto press = [&](bool refused) {
                if (!byPrint && !d.texts.saveQuestion.isEmpty()) dialogs.expectConfirm(d.texts.saveQuestion, ScriptedDialogs::Ok);
                if (refused) dialogs.expectAnyInform().expectInform(u"恢复原来数据库"_s);  // and no printout
                else if (byPrint) dialogs.expectModal(u"QPrintPreviewDialog"_s);
                clickButton(&f, byPrint ? printing->control : u"okBitBtn"_s);
            };

            sqlite3_commit_hook(database().handle(), [](void*) { return 1; }, nullptr);
            press(true);
            sqlite3_commit_hook(database().handle(), nullptr, nullptr);
            ASSERT_GE(dialogs.texts().size(), 2);
            EXPECT_TRUE(dialogs.texts().at(dialogs.texts().size() - 2).startsWith(u"数据库出错,未能提交:\n"_s))
                << dialogs.texts().join(u" / "_s).toStdString();
            EXPECT_EQ(storedRows(f, number), 0);
            EXPECT_EQ(entryOnScreen(f), entered);
            EXPECT_EQ(f.state(), State::Entry);
            EXPECT_TRUE(enabled("okBitBtn"));

            press(false);
            EXPECT_GT(storedRows(f, number), 0);
            EXPECT_EQ(dialogs.pending(), 0);
        }
    }
}

}  // namespace
