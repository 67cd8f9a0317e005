// A line's values by field name: read in any letter case, numbers empty where the field is, and lines that
// share one list of names kept apart when one of them changes.
#include "kinds/line_values.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kinds::LineValues;

namespace {

db::Value money(double v) { return db::Value(QVariant::fromValue(db::Currency::fromDouble(v)), db::FieldType::Money); }
db::Value number(double v) { return db::Value(v, db::FieldType::Float); }
db::Value text(const QString& v) { return db::Value(v, db::FieldType::Text); }
db::Value null(db::FieldType type) { return db::Value(QVariant(), type); }

TEST(LineValues, FieldsReadInAnyCaseAndEmptyNumbersReadAsNothing) {
    const LineValues::Names names = std::make_shared<QStringList>(QStringList{u"wz_num"_s, u"wz_price"_s, u"rate"_s,
                                                                              u"remark"_s, u"tax_rate"_s});
    const LineValues line(names, {number(2), money(9.5), null(db::FieldType::Float), text(u" 12.5 "_s),
                                  text(u"x"_s)});
    struct Case {
        const char* field;
        std::optional<double> number;
        QString text;
    };
    const Case cases[] = {
        {"Wz_num", 2.0, u"2"_s},        {"WZ_PRICE", 9.5, u"9.50"_s}, {"Rate", std::nullopt, QString()},
        {"remark", 12.5, u" 12.5 "_s},  {"Tax_rate", std::nullopt, u"x"_s},
        {"no_such", std::nullopt, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(line.number(QLatin1String(c.field)), c.number);
        EXPECT_EQ(line.text(QLatin1String(c.field)), c.text);
    }
    EXPECT_TRUE(line.value(u"no_such"_s).isNull());

    // The same line made from values by name reads the same.
    const LineValues byName(QHash<QString, db::Value>{{u"Wz_Num"_s, number(2)}, {u"WZ_PRICE"_s, money(9.5)}});
    EXPECT_EQ(byName.number(u"wz_num"_s), 2.0);
    EXPECT_EQ(byName.text(u"Wz_price"_s), u"9.50"_s);
}

TEST(LineValues, ALineChangedKeepsTheLinesThatShareItsNamesAsTheyWere) {
    const LineValues::Names names = std::make_shared<QStringList>(QStringList{u"wz_num"_s, u"wz_price"_s});
    const LineValues first(names, {number(1), money(3)});
    LineValues second(names, {number(2), money(4)});
    second.set(u"Wz_num"_s, number(7));
    second.set(u"Remark"_s, text(u"新"_s));
    EXPECT_EQ(second.number(u"wz_num"_s), 7.0);
    EXPECT_EQ(second.text(u"REMARK"_s), u"新"_s);
    EXPECT_EQ(first.number(u"wz_num"_s), 1.0);
    EXPECT_EQ(first.text(u"remark"_s), QString());
    EXPECT_EQ(names->size(), 2);

    // A line without values takes fields as they are set.
    LineValues empty;
    EXPECT_EQ(empty.number(u"wz_num"_s), std::nullopt);
    empty.set(u"Wz_num"_s, number(5));
    EXPECT_EQ(empty.number(u"WZ_NUM"_s), 5.0);
}

}  // namespace
