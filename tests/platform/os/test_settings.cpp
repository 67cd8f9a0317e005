/*
 * Checks how each setting resolves: an environment variable that is set and not empty wins, and
 * otherwise a default applies, which for folders is built under the data root. The data root has
 * its own chain of fallbacks, so the first test covers that chain and the later ones build on it.
 * Each test makes its changes through a ScopedEnv and then asks os for the value again, so the
 * lookups must read the environment at the time of the call.
 */
#include "platform/os/settings.h"

#include "scoped_env.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// clearOverrides walks this list. A setting left out of it would keep whatever the surrounding
// environment gives it, and the test of the defaults could then fail on one machine and pass on
// another.
const os::Setting kAllSettings[] = {
    os::Setting::DatabaseFolder, os::Setting::BackupRoot,    os::Setting::FirmName,
    os::Setting::SupportWebPage, os::Setting::SupportMail1,  os::Setting::SupportMail2,
    os::Setting::SupportPhone,   os::Setting::SupportMessenger, os::Setting::SignatureLine,
    os::Setting::InputMethods,   os::Setting::TillPrinter,   os::Setting::SuperUserPassword,
};

void clearOverrides(ScopedEnv& env) {
    for (os::Setting s : kAllSettings) env.unset(os::Settings::environmentVariable(s).toStdString());
}

}  // namespace

TEST(Settings, DataRootFallsBackFromOwnVariableToXdgToHome) {
    ScopedEnv env;
    env.set("HOME", "/home/clerk");
    env.set("QUORVEL_HOME", "/srv/quorvel/");
    env.set("XDG_DATA_HOME", "/xdg/data");
    // The trailing slash of the variable is dropped, and nothing is appended to this path, while
    // the XDG and HOME fallbacks below add a quorvel folder of their own.
    EXPECT_EQ(os::dataRoot(), u"/srv/quorvel"_s);

    env.unset("QUORVEL_HOME");
    EXPECT_EQ(os::dataRoot(), u"/xdg/data/quorvel"_s);

    env.set("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
    EXPECT_EQ(os::dataRoot(), u"/home/clerk/.local/share/quorvel"_s);

    env.unset("XDG_DATA_HOME");
    EXPECT_EQ(os::dataRoot(), u"/home/clerk/.local/share/quorvel"_s);
}

// The overrides are cleared first because a folder set directly would hide the default built from
// the data root.
TEST(Settings, DefaultsFollowTheDataRoot) {
    ScopedEnv env;
    clearOverrides(env);
    env.set("QUORVEL_HOME", "/srv/quorvel");
    EXPECT_EQ(os::defaultDatabaseFolder(), u"/srv/quorvel/database"_s);
    EXPECT_EQ(os::backupRoot(), u"/srv/quorvel/database3"_s);
    EXPECT_EQ(os::engineConfigPath(), u"/srv/quorvel/engine.cfg"_s);

    for (os::Setting s : {os::Setting::FirmName, os::Setting::SupportWebPage, os::Setting::SupportMail1,
                          os::Setting::SupportMail2, os::Setting::SignatureLine, os::Setting::TillPrinter,
                          os::Setting::SuperUserPassword})
        EXPECT_EQ(os::Settings::value(s), QString()) << os::Settings::environmentVariable(s).toStdString();

    const QStringList methods = os::Settings::inputMethods();
    EXPECT_GE(methods.size(), 2);
    EXPECT_TRUE(methods.contains(u"拼音"_s));
}

TEST(Settings, EnvironmentOverridesEachSetting) {
    ScopedEnv env;
    clearOverrides(env);
    env.set("QUORVEL_HOME", "/srv/quorvel");
    const struct {
        os::Setting setting;
        const char* variable;
        QByteArray value;
        QString expected;
    } cases[] = {
        {os::Setting::DatabaseFolder, "QUORVEL_DATABASE_FOLDER", "/data/db/", u"/data/db"_s},
        {os::Setting::BackupRoot, "QUORVEL_BACKUP_ROOT", "/mnt/backup", u"/mnt/backup"_s},
        {os::Setting::FirmName, "QUORVEL_FIRM_NAME", "海鸥商行", u"海鸥商行"_s},
        {os::Setting::SupportWebPage, "QUORVEL_SUPPORT_WEB_PAGE", "www.example.com", u"www.example.com"_s},
        {os::Setting::SupportMail1, "QUORVEL_SUPPORT_MAIL1", "a@example.com", u"a@example.com"_s},
        {os::Setting::SupportMail2, "QUORVEL_SUPPORT_MAIL2", "b@example.com", u"b@example.com"_s},
        {os::Setting::SupportPhone, "QUORVEL_SUPPORT_PHONE", "010-1234", u"010-1234"_s},
        {os::Setting::SupportMessenger, "QUORVEL_SUPPORT_MESSENGER", "12345", u"12345"_s},
        {os::Setting::SignatureLine, "QUORVEL_SIGNATURE_LINE", "制单:      审核:", u"制单:      审核:"_s},
        {os::Setting::InputMethods, "QUORVEL_INPUT_METHODS", "拼音;五笔", u"拼音;五笔"_s},
        {os::Setting::TillPrinter, "QUORVEL_TILL_PRINTER", "/dev/usb/lp0", u"/dev/usb/lp0"_s},
        {os::Setting::SuperUserPassword, "QUORVEL_SUPERUSER_PASSWORD", "s3cret", u"s3cret"_s},
    };
    // The variables stay set from one round to the next, so after the loop the folder functions
    // still see the database and backup overrides and must agree with Settings::value.
    for (const auto& c : cases) {
        EXPECT_EQ(os::Settings::environmentVariable(c.setting), QString::fromLatin1(c.variable));
        env.set(c.variable, c.value);
        EXPECT_EQ(os::Settings::value(c.setting), c.expected) << c.variable;
    }
    EXPECT_EQ(os::defaultDatabaseFolder(), u"/data/db"_s);
    EXPECT_EQ(os::backupRoot(), u"/mnt/backup"_s);

    // An empty variable leaves the default.
    env.set("QUORVEL_DATABASE_FOLDER", "");
    EXPECT_EQ(os::defaultDatabaseFolder(), u"/srv/quorvel/database"_s);
}

TEST(Settings, RelativeFoldersAreMadeAbsoluteAndInputMethodsSplit) {
    ScopedEnv env;
    env.set("QUORVEL_BACKUP_ROOT", "backups/./daily");
    // The expected path is spelled without the "./" because the setting is cleaned as well as made
    // absolute.
    EXPECT_EQ(os::backupRoot(), QDir::current().absoluteFilePath(u"backups/daily"_s));

    env.set("QUORVEL_INPUT_METHODS", " 拼音 ;;五笔字型; ");
    // Splitting at the semicolons gives four pieces, of which the empty one and the blank last one
    // are dropped and the other two trimmed.
    EXPECT_EQ(os::Settings::inputMethods(), (QStringList{u"拼音"_s, u"五笔字型"_s}));
}
