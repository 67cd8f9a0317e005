/*
 * Installs Qt's Chinese translation, then builds a standard button box, whose captions show
 * whether it took effect.
 */
#include "platform/ui/translation.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(QtChinese, QtsOwnButtonsSpeakChinese) {
    ASSERT_TRUE(ui::installQtChinese()) << "Qt's zh_CN translation is not installed (qt6-translations-l10n)";
    EXPECT_TRUE(ui::installQtChinese());  // a second call changes nothing
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // A caption may carry '&' to mark its shortcut key, so it is removed before comparing.
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), QString::fromUtf8("取消"));
    EXPECT_NE(box.button(QDialogButtonBox::Ok)->text().remove('&'), "OK");
}

}  // namespace
