/*
 * Pins down how hash, isStoredForm and matches work together: a hashed value is salted and
 * recognised as stored, a value not in that form is compared as clear text, and characters that
 * GBK cannot hold still count.
 */
#include "core/password.h"

#include <gtest/gtest.h>

TEST(Password, StoredFormIsSaltedAndCheckedByHashing) {
    const QString a = password::hash(QString::fromUtf8("密码abc"));
    const QString b = password::hash(QString::fromUtf8("密码abc"));
    ASSERT_TRUE(password::isStoredForm(a));
    EXPECT_NE(a, b);  // a fresh salt every time
    EXPECT_LE(a.size(), 128);  // fits the secu columns
    EXPECT_FALSE(a.contains(QString::fromUtf8("密码")));
    EXPECT_TRUE(password::matches(QString::fromUtf8("密码abc"), a));
    EXPECT_TRUE(password::matches(QString::fromUtf8("密码abc"), b));
    EXPECT_FALSE(password::matches(QString::fromUtf8("密码abd"), a));
    EXPECT_FALSE(password::matches(QString(), a));
    // An empty password is hashed like the others: it matches its own hash, and not that of
    // another password.
    EXPECT_TRUE(password::matches(QString(), password::hash(QString())));
}

TEST(Password, AnyOtherValueIsAClearPassword) {
    EXPECT_FALSE(password::isStoredForm(QString()));
    EXPECT_FALSE(password::isStoredForm("123"));
    EXPECT_TRUE(password::matches("", ""));
    EXPECT_TRUE(password::matches("123", "123"));
    EXPECT_FALSE(password::matches("1234", "123"));
    EXPECT_FALSE(password::matches("$argon2id$", "$argon2id$"));  // a broken stored form matches nothing
}

TEST(Password, CharactersOutsideGbkAreKept) {
    const QString stored = password::hash(QString::fromUtf8("开门😀"));
    EXPECT_TRUE(password::matches(QString::fromUtf8("开门😀"), stored));
    // The first variant would match if hashing turned the emoji into a question mark, the third if
    // it dropped it.
    for (const char* other : {"开门?", "开门😁", "开门", "开门€"})
        EXPECT_FALSE(password::matches(QString::fromUtf8(other), stored)) << other;
}
