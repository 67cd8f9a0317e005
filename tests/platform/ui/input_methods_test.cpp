/*
 * Checks that an input method is chosen by name from a fixed list, and that input methods can be
 * switched off and on for single widgets, an editable combo box together with its inner line edit.
 */
#include "platform/ui/input_methods.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(InputMethods, ChoosingRecordsOnlyAListedMethodUnderItsListedName) {
    ui::InputMethods methods({"中文 - 拼音", "English"});
    EXPECT_TRUE(methods.chosen().isEmpty());
    // The name matches whatever its case, and the listed spelling is what gets recorded.
    EXPECT_TRUE(methods.choose("english"));
    EXPECT_EQ("English", methods.chosen());
    EXPECT_FALSE(methods.choose("五笔"));
    EXPECT_FALSE(methods.choose(""));
    EXPECT_EQ("English", methods.chosen());  // an unknown name switches nothing

    ui::InputMethods none;
    EXPECT_FALSE(none.choose("English"));
}

TEST(InputMethods, OffAndOnPerField) {
    QLineEdit code;
    QComboBox name;
    name.setEditable(true);
    ui::InputMethods::switchOff(&code);
    ui::InputMethods::switchOff(&name);
    EXPECT_FALSE(ui::InputMethods::isEnabled(&code));
    EXPECT_FALSE(ui::InputMethods::isEnabled(name.lineEdit()));
    ui::InputMethods::switchOn(&name);
    EXPECT_TRUE(ui::InputMethods::isEnabled(&name));
    EXPECT_TRUE(ui::InputMethods::isEnabled(name.lineEdit()));
    // Switching the combo back on must leave the other field off.
    EXPECT_FALSE(ui::InputMethods::isEnabled(&code));
}

}  // namespace
