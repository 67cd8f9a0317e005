#include "platform/ui/width_limit.h"
#include "support/controls.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(WidthLimit, AnEditTakesNoMoreThanItsWidthInGbkBytesAndWholeCharacters) {
    QLineEdit edit;
    ui::limitToGbkWidth(&edit, 6);
    struct Case { const char* before; int cursor; const char* typed; const char* after; };
    const Case cases[] = {
        {"", 0, "ABCDEFG", "ABCDEF"},          // typing stops at the width
        {"", 0, "一二三四", "一二三"},          // three characters of two bytes
        {"ABCDE", 5, "一", "ABCDE"},           // a double-byte character that would straddle is refused whole
        {"ABCD", 2, "XYZ", "ABXYCD"},          // an insertion keeps what stood after the cursor
        {"ABCDEF", 0, "Z", "ABCDEF"},
    };
    for (const Case& c : cases) {
        edit.setText(QString::fromUtf8(c.before));
        edit.setCursorPosition(c.cursor);
        typeText(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.after)) << c.before << " + " << c.typed;
    }
    // A paste and a value set as a whole are cut where the operator can see it.
    edit.clear();
    edit.insert(QString::fromUtf8("甲乙丙丁戊"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("甲乙丙"));
    edit.setText("abcdefghij");
    EXPECT_EQ(edit.text(), "abcdef");

    ui::limitToGbkWidth(&edit, 0);
    edit.setText("abcdefghij");
    EXPECT_EQ(edit.text(), "abcdefghij");
    ui::limitToGbkWidth(&edit, 4);  // limiting an edit that holds more cuts it at once
    EXPECT_EQ(edit.text(), "abcd");
}

TEST(WidthLimit, ComboBoxesAreLimitedAndAnEditsOwnValidatorIsKept) {
    QComboBox box;
    box.setEditable(true);
    ui::limitToGbkWidth(&box, 4);
    box.setEditText(QString::fromUtf8("供应商甲"));
    EXPECT_EQ(box.currentText(), QString::fromUtf8("供应"));

    QLineEdit number;
    auto* digits = new QIntValidator(&number);
    number.setValidator(digits);
    ui::limitToGbkWidth(&number, 2);
    EXPECT_EQ(number.validator(), digits);
}

}  // namespace
