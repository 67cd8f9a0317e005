#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/startup.h"
#include "core/tsplashform.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/os/settings.h"
#include "platform/os/single_instance.h"
#include "support/scripted_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fresh data root and runtime folder, and an engine that knows only what a test gives it.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        if (secondCopy()) return;  // a child process keeps the folders its parent gave it
        qputenv("QUORVEL_HOME", QFile::encodeName(root.filePath("home")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.filePath("run")));
        QDir().mkpath(root.filePath("run"));
        db::Engine::instance().reset();
        db::Engine::instance().setConfigPath(os::engineConfigPath());
    }
    static bool secondCopy() { return qEnvironmentVariableIsSet("QUORVEL_SECOND_COPY"); }
    void TearDown() override {
        db::Engine::instance().reset();
        if (secondCopy()) return;
        qunsetenv("QUORVEL_HOME");
        qunsetenv("XDG_RUNTIME_DIR");
    }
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
    ASSERT_TRUE(db::Engine::instance().addAlias("vaxol", "SQLITE", root.filePath("elsewhere")));
    TSplashForm splash;
    ASSERT_TRUE(splash.set_vaxol());
    db::Engine& engine = db::Engine::instance();
    EXPECT_EQ(engine.aliasPath("vaxol"), root.filePath("elsewhere"));  // never changed
    EXPECT_EQ(engine.aliasPath("vaxol_temp"), os::defaultDatabaseFolder());

    // Both present: nothing added, the configuration still written.
    QFile::remove(os::engineConfigPath());
    ASSERT_TRUE(splash.set_vaxol());
    EXPECT_TRUE(QFile::exists(os::engineConfigPath()));
    EXPECT_EQ(engine.aliasNames(), QStringList({"vaxol", "vaxol_temp"}));
}

TEST_F(Startup, AddsNoAliasWithoutADatabaseInTheDefaultFolder) {
    TSplashForm splash;
    ASSERT_TRUE(splash.set_vaxol());
    EXPECT_TRUE(db::Engine::instance().aliasNames().isEmpty());
    EXPECT_TRUE(QFile::exists(os::engineConfigPath()));
}

TEST_F(Startup, MakesTheLongLivedFormsInOrderAndRefusesASecondCopy) {
    deliverDatabase();
    {
        startup::Program program({});
        ASSERT_TRUE(program.start());
        EXPECT_EQ(program.madeInOrder(),
                  QStringList({"SplashForm", "secu_ckForm", "grobalsForm", "SplashForm", "dm1", "menu_ckForm"}));
        EXPECT_NE(grobalsForm, nullptr);
        EXPECT_NE(dm1, nullptr);
        EXPECT_EQ(QCoreApplication::applicationName(), "Program Run Once Test");

        // A second copy runs its start-up, then refuses while the first holds the lock.
        startup::Program second({});
        dialogs.expectMessage("警告!", "本程序已经在运行，你不能再次运行本程序!");
        EXPECT_FALSE(second.start());
    }
    // The first copy gone, a new one starts.
    startup::Program again({});
    EXPECT_TRUE(again.start());
}

// Run only as the child of the next test: a second process starting while the first runs.
TEST_F(Startup, SecondCopyProcess) {
    if (!secondCopy()) GTEST_SKIP() << "runs as the child of ASecondProcessIsRefusedWhileTheFirstRuns";
    db::Engine::instance().setConfigPath(os::engineConfigPath());
    startup::Program second({});
    dialogs.expectMessage("警告!", "本程序已经在运行，你不能再次运行本程序!");
    EXPECT_FALSE(second.start());
}

TEST_F(Startup, ASecondProcessIsRefusedWhileTheFirstRuns) {
    if (secondCopy()) GTEST_SKIP();
    deliverDatabase();
    startup::Program first({});
    ASSERT_TRUE(first.start());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUORVEL_SECOND_COPY", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Startup.SecondCopyProcess"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();

    // The first copy is undisturbed: it still holds the lock.
    os::SingleInstanceLock probe;
    EXPECT_FALSE(probe.tryAcquire());
}
