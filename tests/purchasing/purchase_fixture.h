#pragma once
// The ground of the purchase order and purchase return tests: a small firm's master data (one department
// with its buyer, two warehouses, one supplier, two goods items), the data module and the supplier and
// goods select dialogs, the super user logged in on 15 March 2024; and the operator's ways with a
// document form (controls by name, picks through the scripted dialogs, the grid's cells).
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "masters/tgfdmselform.h"
#include "masters/twzdmselform3.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTableView>
#include <QTableWidget>
#include <memory>

namespace purchase_test {

using namespace Qt::StringLiterals;

inline const QString kSupplier = u"华星电子有限公司"_s;
inline const QString kGoodsA = u"电子-00001"_s;  // purchase tax 17 %, price 10, a barcode
inline const QString kGoodsB = u"电子-00002"_s;  // no tax, price 5.5
inline const QString kBarcodeA = u"6901234500011"_s;
inline const QString kGoneGoods = u"电子-00099"_s;  // in no goods row
inline const QString kStore = u"总仓"_s;
inline const QDate kToday(2024, 3, 15);

// Lines of a text export, each with its runs of blanks made one.
inline QStringList simplifiedLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u"\r\n"_s)) {
        const QString simple = line.simplified();
        if (!simple.isEmpty()) lines << simple;
    }
    return lines;
}

// Whether a report's text export holds each of `wanted` as a line (blanks made one); fails with the lines
// missing and the whole text, so the layout can be seen.
inline ::testing::AssertionResult hasLines(const QString& text, const QStringList& wanted) {
    const QStringList lines = simplifiedLines(text);
    QStringList missing;
    for (const QString& line : wanted)
        if (!lines.contains(line)) missing << line;
    if (missing.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing lines:\n" << missing.join(u'\n').toStdString() << "\nin:\n"
                                         << lines.join(u'\n').toStdString();
}

inline void writeGbkFile(const QString& path, const QString& text) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QStringEncoder("GBK").encode(text));
}

inline QString readGbkFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringDecoder gbk("GBK");
    return gbk.decode(file.readAll());
}

template <class Form>
class DocumentFormTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        os::Clock::setForTest(QDateTime(kToday, QTime(9, 30)));
        ASSERT_TRUE(os::writeSideFile(QLatin1String(os::kImeFile), {QString()}).ok);
        ASSERT_TRUE(os::removeSideFile(QLatin1String(os::kCodeFile)));
        sql("insert into userunit(userunit, username, superuser) values('本公司', :u, :u)", {{"u", kSuperUserName}});
        sql("insert into mycompany(unitname, address, email, tel, fax) "
            "values('本公司', '北京路1号', 'sales@example.com', '020-1234', '020-5678')");
        sql("insert into department(department) values('采购部')");
        sql("insert into name(name, department) values('王强', '采购部')");
        sql("insert into ck(storename) values(:s)", {{"s", kStore}});
        sql("insert into ck(storename) values('二号仓')");
        sql("insert into gfdm(code, unitname) values('C00001', :n)", {{"n", kSupplier}});
        sql("insert into wzdm(code, name, shape, units, ck_inprice, rate_in, txm_code) "
            "values(:c, '电阻', '1K', '只', 10, 17, :t)",
            {{"c", kGoodsA}, {"t", kBarcodeA}});
        sql("insert into wzdm(code, name, shape, units, ck_inprice, rate_in) values(:c, '电容', '10uF', '只', 5.5, 0)",
            {{"c", kGoodsB}});
        grobalsForm->setOperator(kSuperUserName);
        module = std::make_unique<Tdm1>();
        dm1 = module.get();
        supplierDialog = std::make_unique<TgfdmselForm>();
        gfdmselForm = supplierDialog.get();
        goodsDialog = std::make_unique<TwzdmselForm3>();
        wzdmselForm3 = goodsDialog.get();
    }
    void TearDown() override {
        form.reset();
        goodsDialog.reset();
        supplierDialog.reset();
        module.reset();
        wzdmselForm3 = nullptr;
        gfdmselForm = nullptr;
        dm1 = nullptr;
        os::Clock::reset();
        AppFixture::TearDown();
    }

    Form& open() {
        form.reset();
        form = std::make_unique<Form>();
        form->show();
        return *form;
    }

    template <class T = QWidget>
    T* ctl(const QString& name) {
        return findControl<T>(form.get(), name);
    }
    bool enabled(const QString& name) { return ctl(name)->isEnabled(); }
    bool hasControl(const QString& name) { return form->template findChild<QWidget*>(name) != nullptr; }

    static void enter(QWidget* box) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
    }

    // The supplier dialog: the cursor on the supplier's row, then "确定".
    void expectSupplierPick(const QString& code) {
        dialogs.expectModal(u"TgfdmselForm"_s, [code](QDialog& d) {
            auto* grid = findControl<QTableWidget>(&d, u"gfdmGrid"_s);
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 0) && grid->item(r, 0)->text() == code) grid->setCurrentCell(r, 1);
            clickButton(&d, u"okBitBtn"_s);
        });
    }
    // A double click on a line opens the goods dialog: the goods ticked, then "确定".
    void pickGoods(int row, const QStringList& codes) {
        expectGoodsPick(codes);
        doubleClickLine(row);
    }
    void expectGoodsPick(const QStringList& codes) {
        dialogs.expectModal(u"TwzdmselForm3"_s, [codes](QDialog& d) {
            auto* grid = findControl<QTableWidget>(&d, u"wzdmGrid"_s);
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 1) && codes.contains(grid->item(r, 1)->text())) emit grid->cellClicked(r, 2);
            clickButton(&d, u"okBitBtn"_s);
        });
    }
    // The goods dialog handing over `codes` as "code.txt" holds them (a code twice, a code the goods table
    // no longer holds), after a double click on line `row`.
    void pickListed(int row, const QStringList& codes) {
        expectListed(codes);
        doubleClickLine(row);
    }
    void expectListed(const QStringList& codes) {
        dialogs.expectModal(u"TwzdmselForm3"_s, [codes](QDialog&) {
            EXPECT_TRUE(os::writeSideFile(QLatin1String(os::kCodeFile), codes).ok);
            return int(QDialog::Accepted);
        });
    }
    void doubleClickLine(int row) {
        QTableView* grid = ctl<QTableView>("DBGrid1");
        emit grid->doubleClicked(grid->model()->index(row, 0));
    }
    // On a day that had no documents, two just saved and the form on the third: "下一张单" finds none after it,
    // "上一张单" shows the second and "第一张单" the first, each as stored.
    void walkBackFromTheThirdOfTheDay(frames::DocumentEntryForm& f) {
        using State = frames::DocumentEntryForm::State;
        ASSERT_EQ(f.number(), u"2403150003"_s);
        dialogs.expectInform(u"这是最后一张单"_s);
        clickButton(&f, u"nextBitBtn"_s);
        clickButton(&f, u"priorSpeedButton"_s);
        EXPECT_EQ(f.number(), u"2403150002"_s);
        EXPECT_EQ(f.state(), State::Saved);
        clickButton(&f, u"firstBitBtn"_s);
        EXPECT_EQ(f.number(), u"2403150001"_s);
        EXPECT_EQ(f.state(), State::Saved);
    }
    // A code into the emptied barcode field, key by key as a scanner sends it, then its terminator (Enter).
    void scan(const QString& text) {
        QLineEdit* barcode = ctl<QLineEdit>("txm_codeEdit");
        barcode->clear();
        typeText(barcode, text);
        pressKey(barcode, Qt::Key_Return);
    }
    // "删除本单" on `number` looked up (a new document of the kind shown) that another kind saved: refused
    // and told, the document's rows and the running stock as they were.
    void expectOtherKindsNumberKept(frames::DocumentEntryForm& f, const QString& number, const QString& header,
                                    const QString& lines) {
        const auto stored = [&] {
            return rows(header, {u"code"_s, u"type1"_s}) + rows(lines, {u"code"_s, u"wz_code"_s, u"wz_num"_s, u"type1"_s}) +
                   rows(u"kc_name_all"_s, {u"code1"_s, u"store"_s, u"num"_s});
        };
        const QStringList before = stored();
        f.setNumber(number);
        clickButton(&f, u"findBitBtn"_s);
        ASSERT_TRUE(enabled(u"deleteBitBtn1"_s));
        dialogs.expectInform(u"该单号不是本类单据，不能删除"_s);
        clickButton(&f, u"deleteBitBtn1"_s);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(stored(), before);
    }
    QString cell(int row, int column) {
        QTableView* grid = ctl<QTableView>("DBGrid1");
        return grid->model()->index(row, column).data().toString();
    }
    QStringList columnTitles() {
        QAbstractItemModel* model = ctl<QTableView>("DBGrid1")->model();
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c) titles << model->headerData(c, Qt::Horizontal).toString();
        return titles;
    }
    int gridRows() { return ctl<QTableView>("DBGrid1")->model()->rowCount(); }
    QString text(const QString& name) { return ctl<QLineEdit>(name)->text(); }

    std::unique_ptr<Tdm1> module;
    std::unique_ptr<TgfdmselForm> supplierDialog;
    std::unique_ptr<TwzdmselForm3> goodsDialog;
    std::unique_ptr<Form> form;
};

}  // namespace purchase_test
