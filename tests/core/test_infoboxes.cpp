/*
 * Opens the about box, the instructions box and the help memo as a user would and checks their
 * texts, their links and how they close. The boxes are modal, so the checks are handed to
 * dialogs.expectModal before the call that opens the box, and they run while it is on screen.
 * Links end in a URL handler that records them instead of starting a browser or mail program.
 * Tests that use the log-in form point the global dm1 at a local module and clear it before that
 * module goes out of scope.
 */
#include "core/datamodel1/datamodel1.h"
#include "core/tabout_ckbox.h"
#include "core/texplainbox.h"
#include "core/tremarksform.h"
#include "core/tsecu_ckform.h"
#include "core/tsplashform.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>
#include <memory>

using namespace Qt::StringLiterals;

// Stands in for the desktop's web browser and mail program.
class Desktop : public QObject {
    Q_OBJECT

public:
    // URL handlers are process-wide and are called by slot name, so open has to remain a slot
    // taking one QUrl. A link with a scheme outside this list would go to the real desktop.
    Desktop() {
        for (const char* scheme : {"http", "https", "mailto"}) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // Gives the schemes back to the system's own handling; the list must match the one in the
    // constructor.
    ~Desktop() override {
        for (const char* scheme : {"http", "https", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    // Addresses in the order they were opened, so a test can check the sequence as well as the
    // number.
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

namespace {

// Sends a press and a release to the middle of the label. sendEvent delivers at once, so whatever
// the click opens has been recorded when this returns. The release reports no button still held,
// as a real one does.
void clickLabel(QWidget* label) {
    const QPointF at = QRectF(label->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &release);
}

QString labelText(const QWidget* box, const QString& name) { return findControl<QLabel>(box, name)->text(); }

class InfoBoxes : public AppFixture {
protected:
    // Environment variables belong to the process and would leak into later tests. Unsetting one
    // that a test did not set does no harm.
    void TearDown() override {
        for (const char* v : {"QUORVEL_SUPPORT_MAIL1", "QUORVEL_SUPPORT_MAIL2", "QUORVEL_SUPPORT_WEB_PAGE"})
            qunsetenv(v);
        AppFixture::TearDown();
    }
    // Each test gets a new fixture object, so the list of opened addresses starts empty.
    Desktop desktop;
};

TEST_F(InfoBoxes, TheAboutBoxOpensFromTheLogInFormAndItsLinksReachTheDesktop) {
    // The second mail variable stays unset, which gives the box one filled and one empty mail
    // label to compare.
    qputenv("QUORVEL_SUPPORT_MAIL1", "help@example.com");
    qputenv("QUORVEL_SUPPORT_WEB_PAGE", "www.example.com");
    Tdm1 module;
    dm1 = &module;
    Tsecu_ckForm login;
    login.show();  // nobody has logged in

    dialogs.expectModal("TAbout_ckBox", [&](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), u"关于"_s);
        // The global pointer is set while the box is open and must be null again once the click
        // that opened it returns.
        EXPECT_EQ(About_ckBox, &box);
        EXPECT_EQ(labelText(&box, "ProductName"), u"Quorvel仓库管理"_s);
        EXPECT_EQ(labelText(&box, "Version"), u"版本：3.15.01"_s);
        EXPECT_EQ(labelText(&box, "emailLabel1"), "help@example.com");
        EXPECT_EQ(labelText(&box, "emailLabel2"), "");
        clickLabel(findControl<QLabel>(&box, "emailLabel1"));
        clickLabel(findControl<QLabel>(&box, "emailLabel2"));  // no address: no message
        clickLabel(findControl<QLabel>(&box, "netwareLabel"));
    });
    // Returns only after the modal box has closed, so the results can be checked on the next
    // lines.
    clickButton(&login, "aboutBitBtn");
    EXPECT_EQ(About_ckBox, nullptr);
    EXPECT_EQ(desktop.opened, QStringList({"mailto:help@example.com", "http://www.example.com"}));

    // The log-in form's own link opens the same page.
    clickLabel(findControl<QLabel>(&login, "netwareLabel"));
    EXPECT_EQ(desktop.opened.size(), 3);
    dm1 = nullptr;
}

// The log-in form is a tool window, which does not keep the program running by itself: closing the about
// box, by its frame or by Esc, must not end the program while the log-in form is on screen.
TEST_F(InfoBoxes, ClosingTheAboutBoxFromTheLogInFormReturnsToIt) {
    Tdm1 module;
    dm1 = &module;
    TSplashForm splash;  // the tool-window style of the start-up forms
    Tsecu_ckForm login;
    applyToolWindowStyle(&login);
    login.show();
    int lastWindowClosed = 0;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &login, [&] { ++lastWindowClosed; });

    // The two expectations are used up in order: the first click on the about button meets the
    // frame close, the second meets Esc.
    dialogs.expectModal("TAbout_ckBox", [](QDialog& box) {
        box.close();  // the title bar's close button
        EXPECT_FALSE(box.isVisible());
    });
    dialogs.expectModal("TAbout_ckBox", [](QDialog& box) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &esc);
        EXPECT_FALSE(box.isVisible());
    });
    // In the running loop, as the program shows the log-in form: the loop would end on its last window.
    QTimer::singleShot(0, &login, [&] {
        clickButton(&login, "aboutBitBtn");
        clickButton(&login, "aboutBitBtn");
        // The exit is queued, not called directly, so a quit already waiting would get its turn
        // first. Such a quit ends the loop with 0, which the 7 expected from exec tells apart.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_EQ(lastWindowClosed, 0);
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(About_ckBox, nullptr);
    dm1 = nullptr;
}

// Opens the box once for each button. The button name is captured by value for the callback.
TEST_F(InfoBoxes, TheInstructionsBoxShowsItsLinesAndEitherButtonClosesIt) {
    for (const char* button : {"okBitBtn", "quitBitBtn"}) {
        dialogs.expectModal("TexplainBox", [button](QDialog& box) {
            EXPECT_EQ(box.windowTitle(), u"初始化"_s);
            QStringList shown;
            for (int i = 1; i <= 14; ++i) shown << labelText(&box, u"Label%1"_s.arg(i));
            // Reading Label1 to Label14 and comparing the whole list also ties lines() to exactly
            // 14 entries.
            EXPECT_EQ(shown, TexplainBox::lines());
            EXPECT_EQ(shown.first(), u"本软件适用于中小型企业和商业，用于管理进货销售库存货和"_s);
            EXPECT_EQ(shown.last(), u"谢谢你的支持！"_s);
            clickButton(&box, button);
            EXPECT_FALSE(box.isVisible());
        });
        TexplainBox::openModal();
    }
    EXPECT_EQ(explainBox, nullptr);
}

TEST_F(InfoBoxes, TextTypedIntoTheHelpMemoIsGoneTheNextTimeItOpens) {
    dialogs.expectModal("TremarksForm", [](QDialog& memo) {
        EXPECT_EQ(memo.windowTitle(), u"说明"_s);
        auto* text = findControl<QPlainTextEdit>(&memo, "Memo1");
        // Indexes up to 18 are read below, so the size is asserted first. A failure there leaves
        // only this callback; the second opening still runs.
        const QStringList lines = text->toPlainText().split(u'\n');
        ASSERT_EQ(lines.size(), 22);
        EXPECT_EQ(lines[0], u"可以用enter 键移动光标  每次修改数据时，必须存盘"_s);
        EXPECT_EQ(lines[5], " ");
        EXPECT_TRUE(lines[7].endsWith(u"需要进货 "_s));
        EXPECT_EQ(lines[18], u"  1.工号和姓名必须唯一,不得相同"_s);
        text->setPlainText("typed by the operator");
    });
    dialogs.expectModal("TremarksForm", [](QDialog& memo) {
        // Comparing with helpText() shows that the typed text was neither kept in a surviving box
        // nor stored.
        EXPECT_EQ(findControl<QPlainTextEdit>(&memo, "Memo1")->toPlainText(), TremarksForm::helpText());
    });
    TremarksForm::openModal();
    TremarksForm::openModal();
}

}  // namespace

#include "test_infoboxes.moc"
