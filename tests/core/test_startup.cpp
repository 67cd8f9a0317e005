/*
 * Runs program start-up against a private data root and checks the aliases, the delivered
 * database, the order of the forms, locale and font, the single-instance lock and the message for
 * a missing database. The fixture points the environment at a temporary folder and resets the
 * shared engine, so a test that needs a database calls deliverDatabase before it starts a Program.
 * A Program holds the lock while it lives, which is why many tests put one in a block of its own.
 * One test runs this same binary as a child process, where the fixture keeps the inherited
 * folders.
 */
#include "core/datamodel1/datamodel1.h"
#include "core/first_run.h"
#include "core/grobals/tgrobals.h"
#include "core/password.h"
#include "core/startup.h"
#include "core/tsplashform.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/os/single_instance.h"
#include "support/scripted_dialogs.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A fresh data root and runtime folder, and an engine that knows only what a test gives it.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        if (secondCopy()) return;  // a child process keeps the folders its parent gave it
        qputenv("QUORVEL_HOME", QFile::encodeName(root.filePath("home")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.filePath("run")));
        // Only the runtime folder is made here; the home folder is left to the code under test.
        QDir().mkpath(root.filePath("run"));
        db::Engine::instance().reset();
        db::Engine::instance().setConfigPath(os::engineConfigPath());
    }
    // Only the presence of the variable counts, not its value.
    // ASecondProcessIsRefusedWhileTheFirstRuns sets it for its child.
    static bool secondCopy() { return qEnvironmentVariableIsSet("QUORVEL_SECOND_COPY"); }
    void TearDown() override {
        // The engine is shared by the whole process, so it is reset before root, a member of the
        // fixture, removes its folder. The child skips the rest because it did not set those
        // variables itself.
        db::Engine::instance().reset();
        if (secondCopy()) return;
        qunsetenv("QUORVEL_HOME");
        qunsetenv("XDG_RUNTIME_DIR");
    }
    // Returns void because ASSERT_TRUE needs that. A failure leaves only this helper: it is
    // recorded and the calling test goes on.
    void deliverDatabase() {
        QString error;
        ASSERT_TRUE(db::makeDatabase(os::defaultDatabaseFolder(), QStringLiteral(QUORVEL_SCHEMA_DIR), &error))
            << error.toStdString();
    }
    QTemporaryDir root;
    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(Startup, AddsOnlyTheMissingAliasOnTheDefaultFolderAndAlwaysSaves) {
    deliverDatabase();
    // With vaxol already pointing elsewhere, one alias is present and one missing, so a single
    // call shows both that the first is kept and that the second is added.
    ASSERT_TRUE(db::Engine::instance().addAlias("vaxol", "SQLITE", root.filePath("elsewhere")));
    TSplashForm splash;
    ASSERT_TRUE(splash.set_vaxol());
    db::Engine& engine = db::Engine::instance();
    EXPECT_EQ(engine.aliasPath("vaxol"), root.filePath("elsewhere"));  // never changed
    EXPECT_EQ(engine.aliasPath("vaxol_temp"), os::defaultDatabaseFolder());

    // Both present: nothing added, the configuration still written.
    QFile::remove(os::engineConfigPath());
    ASSERT_TRUE(splash.set_vaxol());
    // The file was removed before the call, so finding it here proves that this call wrote it.
    EXPECT_TRUE(QFile::exists(os::engineConfigPath()));
    EXPECT_EQ(engine.aliasNames(), QStringList({"vaxol", "vaxol_temp"}));
}

// The maker's database holds the one settings row of a first run; a second make changes nothing.
TEST_F(Startup, TheDeliveredDatabaseIsMadeWithItsSettingsRow) {
    const QString folder = os::defaultDatabaseFolder();
    QString error;
    ASSERT_TRUE(firstrun::makeDeliveredDatabase(folder, QStringLiteral(QUORVEL_SCHEMA_DIR), &error)) << error.toStdString();
    // Opens the database anew on each call and gives one text per row. The hash is salted and so
    // differs from run to run; the secu column is therefore tried against an empty password and
    // reported as "|empty" or "|other" instead of being compared as text.
    auto settingsRows = [&] {
        db::Database made(folder);
        db::Query q(made, QStringLiteral("select superuser, secu from userunit"));
        QStringList rows;
        // exec() places the query on the first row, and the eof() test keeps an empty table from
        // giving a row.
        for (bool row = q.exec() && !q.eof(); row; row = q.next())
            rows << q.value(0).asString() + (password::matches(QString(), q.value(1).asString()) ? "|empty" : "|other");
        return rows;
    };
    EXPECT_EQ(settingsRows(), QStringList{QStringLiteral("超级用户|empty")});
    EXPECT_FALSE(firstrun::makeDeliveredDatabase(folder, QStringLiteral(QUORVEL_SCHEMA_DIR), &error));
    EXPECT_EQ(settingsRows(), QStringList{QStringLiteral("超级用户|empty")});
}

TEST_F(Startup, AddsNoAliasWithoutADatabaseInTheDefaultFolder) {
    TSplashForm splash;
    // No deliverDatabase call comes before this. The call still reports success and writes the
    // configuration, only without aliases.
    ASSERT_TRUE(splash.set_vaxol());
    EXPECT_TRUE(db::Engine::instance().aliasNames().isEmpty());
    EXPECT_TRUE(QFile::exists(os::engineConfigPath()));
}

TEST_F(Startup, MakesTheLongLivedFormsInOrderAndRefusesASecondCopy) {
    deliverDatabase();
    {
        startup::Program program({});
        ASSERT_TRUE(program.start());
        // The list keeps repeats: SplashForm stands in it twice, with secu_ckForm and grobalsForm
        // between.
        EXPECT_EQ(program.madeInOrder(),
                  QStringList({"SplashForm", "secu_ckForm", "grobalsForm", "SplashForm", "dm1", "menu_ckForm"}));
        EXPECT_NE(grobalsForm, nullptr);
        EXPECT_NE(dm1, nullptr);
        EXPECT_EQ(QCoreApplication::applicationName(), "Program Run Once Test");

        // A second copy runs its start-up, then refuses while the first holds the lock.
        startup::Program second({});
        // An expected box is scripted before the call that shows it. Here both copies live in one
        // process, so the lock must refuse a second holder there too; the two-process case has its
        // own test below.
        dialogs.expectMessage("警告!", "本程序已经在运行，你不能再次运行本程序!");
        EXPECT_FALSE(second.start());
    }
    // The first copy gone, a new one starts.
    startup::Program again({});
    EXPECT_TRUE(again.start());
}

TEST_F(Startup, QtsOwnWidgetsSpeakChineseWhateverTheMachinesLocale) {
    deliverDatabase();
    QLocale::setDefault(QLocale::c());  // as under C.UTF-8
    {
        startup::Program program({});
        ASSERT_TRUE(program.start());
        // start() changes the default locale of the whole process, which widgets made later pick
        // up.
        EXPECT_EQ(QLocale().language(), QLocale::Chinese);
        EXPECT_EQ(QLocale().territory(), QLocale::China);

        // A date picker made after the start opens a calendar whose month reads in Chinese.
        QDateEdit picker(QDate(2024, 12, 5));
        picker.setCalendarPopup(true);
        QCalendarWidget* calendar = picker.calendarWidget();
        ASSERT_NE(calendar, nullptr);
        // This is the object name Qt itself gives the month button inside the calendar; there is
        // no public accessor for it.
        auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text(), QString::fromUtf8("十二月"));
        // Qt numbers weekdays from 1 for Monday.
        EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat), QString::fromUtf8("周一"));
    }
    // Puts the process-wide default back to C, so that later tests do not inherit the Chinese one.
    QLocale::setDefault(QLocale::c());
}

TEST_F(Startup, TheFormsFontHoldsChineseWhereTheSystemHasSuchAFont) {
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (chinese.isEmpty()) GTEST_SKIP() << "no font of this system holds Chinese";
    const QFont before = QApplication::font();
    deliverDatabase();
    // Two starting points: DejaVu Sans, which has no Chinese and must give way, and a family that
    // has it and must stay.
    for (const QString& family : {QStringLiteral("DejaVu Sans"), chinese.first()}) {
        SCOPED_TRACE(family.toStdString());
        QFont latin = before;
        latin.setFamily(family);
        // Set before start(), which judges the font the application has at that moment. The copy
        // of the earlier font keeps its size, so the size check below can compare with it.
        QApplication::setFont(latin);
        {
            startup::Program program({});
            ASSERT_TRUE(program.start());
            const QString used = QApplication::font().family();
            EXPECT_TRUE(QFontDatabase::writingSystems(used).contains(QFontDatabase::SimplifiedChinese)) << used.toStdString();
            EXPECT_FALSE(QFontDatabase::isFixedPitch(used));
            EXPECT_EQ(QApplication::font().pointSizeF(), before.pointSizeF());  // only the family changes
            // A family that holds Chinese already stays.
            if (QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese)) {
                EXPECT_EQ(used, family);
            }
        }
    }
    // The application font is process-wide too, and start() may have replaced it.
    QApplication::setFont(before);
}

TEST_F(Startup, ALockFileThatCannotBeUsedStartsNoCopy) {
    deliverDatabase();
    // A temporary lock object, asked only for its path; it never tries to acquire.
    const QString lockPath = os::SingleInstanceLock().path();
    // A folder where the lock file belongs, then a runtime folder the program may not write in.
    ASSERT_TRUE(QDir().mkpath(lockPath));
    {
        startup::Program program({});
        // Only the title is fixed beforehand. The text names the lock path, so its parts are
        // checked on the recorded box.
        dialogs.expectAnyMessage("警告!");
        EXPECT_FALSE(program.start());
        // Nothing pending means the box was shown, so back() below has an entry to read.
        ASSERT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(dialogs.boxes().back().text.contains("无法确认本程序是否已经在运行"));
        EXPECT_TRUE(dialogs.boxes().back().text.contains(lockPath));
    }
    // rmdir removes only an empty folder, so its success also shows that nothing was left inside.
    ASSERT_TRUE(QDir().rmdir(lockPath));
    if (::geteuid() != 0) {  // permissions bind no super user
        const QString run = root.filePath("run");
        // Without write permission on the folder no lock file can be created in it, while the
        // folder can still be read and entered.
        ASSERT_TRUE(QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        startup::Program program({});
        dialogs.expectAnyMessage("警告!");
        EXPECT_FALSE(program.start());
        ASSERT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(dialogs.boxes().back().text.contains("本程序不能启动"));
        // Write permission comes back so that the last start can create its lock and the temporary
        // folder can be removed.
        QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Same folders as before: neither refusal may leave something behind that blocks a usable
    // start.
    startup::Program usable({});
    EXPECT_TRUE(usable.start());
}

TEST_F(Startup, AMissingDatabaseIsToldInChineseAndNothingIsMade) {
    deliverDatabase();
    { startup::Program first({}); ASSERT_TRUE(first.start()); }  // the aliases now name the folder
    // Connections are closed before the folder beneath them is deleted.
    db::Engine::instance().closeAll();
    const QString folder = os::defaultDatabaseFolder();
    ASSERT_TRUE(QDir(folder).removeRecursively());

    startup::Program program({});
    const QString told = startup::missingDatabaseMessage(folder);
    // The title is the application name, which the first start has set.
    dialogs.expectMessage("Program Run Once Test", told);
    EXPECT_FALSE(program.start());
    // start() gives up right after the splash form, before secu_ckForm and the data module are
    // made.
    EXPECT_EQ(program.madeInOrder(), QStringList{"SplashForm"});
    for (const QString& named : {folder, folder + "1", os::backupRoot()})
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(named))) << named.toStdString();
    // Opening a missing SQLite file can create it, so this makes sure the refused start left no
    // folder behind.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Run only as the child of the next test: a second process starting while the first runs.
TEST_F(Startup, SecondCopyProcess) {
    if (!secondCopy()) GTEST_SKIP() << "runs as the child of ASecondProcessIsRefusedWhileTheFirstRuns";
    // SetUp returns early in the child, so the path is set here. The inherited environment leads
    // it to the parent's configuration.
    db::Engine::instance().setConfigPath(os::engineConfigPath());
    startup::Program second({});
    dialogs.expectMessage("警告!", "本程序已经在运行，你不能再次运行本程序!");
    EXPECT_FALSE(second.start());
}

TEST_F(Startup, ASecondProcessIsRefusedWhileTheFirstRuns) {
    // Keeps a child from starting children of its own should it run without the filter.
    if (secondCopy()) GTEST_SKIP();
    deliverDatabase();
    startup::Program first({});
    ASSERT_TRUE(first.start());

    QProcess child;
    // Holds the folder variables SetUp has put into this process, so the child meets the same
    // database and the same lock.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUORVEL_SECOND_COPY", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Startup.SecondCopyProcess"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // Exit code 0 alone is not enough: a skipped test, or a filter that matches none, also ends
    // with 0.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();

    // The first copy is undisturbed: it still holds the lock.
    os::SingleInstanceLock probe;
    // Had the child released or deleted the lock as it left, this probe would acquire it.
    EXPECT_FALSE(probe.tryAcquire());
}
