// The own company form: the one record made on first opening, "存盘" making the company name the title of
// every later printout, "退出" copying nothing, and an operator who may only look.
#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "frames/document_print.h"
#include "masters/tmycompanyform.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Gives each test an empty company table and one settings row titled 旧名称, so a test can tell
// whether a save has copied the company name there.
class OwnCompany : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        grobalsForm->setOperator(kSuperUserName);
        sql(u"delete from mycompany"_s);
        sql(u"delete from userunit"_s);
        sql(u"insert into userunit(userunit) values('旧名称')"_s);
    }
    void TearDown() override {
        form.reset();
        AppFixture::TearDown();
    }
    // The new form is built before the assignment frees the old one. A test that wants the first
    // form gone beforehand has to reset it itself, as the reopening test does. The returned
    // reference ends with the next reset or open.
    TmycompanyForm& open() {
        form = std::make_unique<TmycompanyForm>();
        form->show();
        return *form;
    }
    std::unique_ptr<TmycompanyForm> form;
};

// Opening the form on an empty table inserts a default record, but that alone must not touch the
// printed title. The second opening finds the record and adds no other.
TEST_F(OwnCompany, TheFirstOpeningMakesTheOneRecordAndLeavesTheTitle) {
    TmycompanyForm& f = open();
    EXPECT_EQ(f.windowTitle(), u"公司信息---Quorvel进销存"_s);
    EXPECT_EQ(rows(u"mycompany"_s, {u"unitname"_s, u"tel"_s}), QStringList{u"zuzer|"_s});
    EXPECT_EQ(f.text(u"unitnameEdit"_s), u"zuzer"_s);
    EXPECT_EQ(scalar(u"select userunit from userunit"_s).toString(), u"旧名称"_s);
    // "存盘" and "退出" alone.
    for (const QString& b : {u"firstBitBtn"_s, u"addBitBtn"_s, u"deleteBitBtn"_s, u"refreshBitBtn"_s})
        EXPECT_EQ(f.button(b), nullptr) << b.toStdString();
    form.reset();
    open();
    EXPECT_EQ(rows(u"mycompany"_s, {u"unitname"_s}).size(), 1);
}

// A save writes the company record and also its name as the title, so printTitle joins 华北贸易公司 and
// 进仓单 straight after it.
TEST_F(OwnCompany, SavingRetitlesTheNextPrintoutAndLeavingCopiesNothing) {
    sql(u"insert into mycompany(unitname, tel) values('zuzer', '1')"_s);
    TmycompanyForm& f = open();
    f.setText(u"unitnameEdit"_s, u"华北贸易公司"_s);
    // A long value, 60 digits, which has to be stored without being cut.
    f.setText(u"telEdit"_s, QString(60, u'8'));
    f.setText(u"taxcodeEdit"_s, u"91110000"_s);
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"mycompany"_s, {u"unitname"_s, u"tel"_s, u"taxcode"_s}),
              QStringList{u"华北贸易公司|"_s + QString(60, u'8') + u"|91110000"_s});
    EXPECT_EQ(frames::printTitle(u"进仓单"_s), u"华北贸易公司进仓单"_s);
    EXPECT_EQ(f.text(u"unitnameEdit"_s), u"华北贸易公司"_s);

    // Typed and left: neither the record nor the title changes.
    f.setText(u"unitnameEdit"_s, u"另一家"_s);
    clickButton(&f, u"exitBitBtn"_s);
    EXPECT_EQ(rows(u"mycompany"_s, {u"unitname"_s}), QStringList{u"华北贸易公司"_s});
    EXPECT_EQ(frames::printTitle(u"进仓单"_s), u"华北贸易公司进仓单"_s);
}

// Record and title are saved as one unit. The trigger lets the company record be written but
// refuses the title, so finding zuzer again proves that the first write was rolled back.
TEST_F(OwnCompany, ATitleTheSettingsRowRefusesUndoesTheWholeSave) {
    sql(u"insert into mycompany(unitname) values('zuzer')"_s);
    sql(u"create trigger refuse_title before update on userunit begin select raise(abort, 'refused'); end"_s);
    TmycompanyForm& f = open();
    f.setText(u"unitnameEdit"_s, u"华北贸易公司"_s);
    dialogs.expectAnyInform();
    clickButton(&f, u"okBitBtn"_s);
    EXPECT_EQ(rows(u"mycompany"_s, {u"unitname"_s}), QStringList{u"zuzer"_s});
    EXPECT_EQ(scalar(u"select userunit from userunit"_s).toString(), u"旧名称"_s);
}

TEST_F(OwnCompany, AnOperatorHoldingOnlyTheQueryRightSeesTheRecordWithoutSaving) {
    sql(u"insert into mycompany(unitname) values('华北贸易公司')"_s);
    sql(u"insert into empowers(name, menu2, empowers) values('李四', 'mycompany', '查询')"_s);
    grobalsForm->setOperator(u"李四"_s);
    TmycompanyForm& f = open();
    EXPECT_EQ(f.text(u"unitnameEdit"_s), u"华北贸易公司"_s);
    EXPECT_FALSE(f.button(u"okBitBtn"_s)->isEnabled());
    f.setText(u"unitnameEdit"_s, u"改名"_s);
    // Called directly because the button is disabled. The name must stay the same, so the handler
    // has to test the right itself and not rely on the button.
    f.okBitBtnClick();
    EXPECT_EQ(rows(u"mycompany"_s, {u"unitname"_s}), QStringList{u"华北贸易公司"_s});
}

}  // namespace
