/*
 * Checks the lock that lets one holder run at a time, against a second process, a second lock
 * object in the same process and a holder that is killed. A refusal and a failure both make
 * tryAcquire return false, and the error text tells them apart: empty when another holder has the
 * lock, filled when the lock file can't be opened.
 */
#include "platform/os/single_instance.h"

#include "scoped_env.h"
#include "support/child_process.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::StringLiterals;

TEST(SingleInstance, SecondHolderIsRefusedUntilRelease) {
    QTemporaryDir folder;
    os::SingleInstanceLock first(u"Program Run Once Test"_s, folder.path());
    ASSERT_TRUE(first.tryAcquire()) << first.error().toStdString();
    EXPECT_TRUE(first.isHeld());
    // Acquiring again while holding the lock succeeds.
    EXPECT_TRUE(first.tryAcquire());

    // Another process is refused.
    const QString path = folder.path();
    // The child answers 0 if it got the lock, 1 if it was refused without an error and 2 if there
    // was an error text.
    EXPECT_EQ(inChildProcess([&] {
                  os::SingleInstanceLock second(u"Program Run Once Test"_s, path);
                  return second.tryAcquire() ? 0 : second.error().isEmpty() ? 1 : 2;
              }),
              1);

    // So is a second open of the lock in this process.
    {
        os::SingleInstanceLock second(u"Program Run Once Test"_s, folder.path());
        EXPECT_FALSE(second.tryAcquire());
        EXPECT_TRUE(second.error().isEmpty());
        first.release();
        EXPECT_TRUE(second.tryAcquire());
    }
    // Going out of scope released it.
    EXPECT_TRUE(first.tryAcquire());
}

TEST(SingleInstance, CrashedHolderLeavesNoLock) {
    QTemporaryDir folder;
    const QString path = folder.path();
    EXPECT_EQ(inChildProcess([&] {
                  os::SingleInstanceLock lock(u"Program Run Once Test"_s, path);
                  if (!lock.tryAcquire()) return 1;
                  // SIGKILL can't be caught, so no destructor runs and the lock has to vanish with
                  // the process.
                  raise(SIGKILL);
                  return 2;
              }),
              -SIGKILL);
    os::SingleInstanceLock lock(u"Program Run Once Test"_s, folder.path());
    EXPECT_TRUE(lock.tryAcquire());
}

TEST(SingleInstance, LockLivesInTheRuntimeFolder) {
    QTemporaryDir folder;
    ScopedEnv env;
    env.set("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    EXPECT_EQ(os::runtimeFolder(), folder.path());
    os::SingleInstanceLock lock;
    EXPECT_EQ(lock.path(), folder.filePath(u"Program Run Once Test.lock"_s));

    os::SingleInstanceLock unopenable(u"Program Run Once Test"_s, folder.filePath(u"no/such/folder"_s));
    EXPECT_FALSE(unopenable.tryAcquire());
    EXPECT_FALSE(unopenable.error().isEmpty());
}
