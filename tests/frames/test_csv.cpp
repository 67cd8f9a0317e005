// Comma-separated files: the format, the split and pass-over rules, reading and writing, and the steps with
// the operator's file dialogs.
#include "frames/csv.h"

#include "support/app_fixture.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace csv = frames::csv;

namespace {

QByteArray gbk(const QString& text) { return QStringEncoder("GBK").encode(text); }

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const csv::Format kCategories{{{"商品类别代码", "code"},
                               {"商品类别名称", "name"},
                               {"简称", "short"},
                               {"计量单位", "unit"},
                               {"备注", "remark"}},
                              "商品类别名称"};

TEST(CsvLine, SplitKeepsTheColumnCount) {
    struct Case {
        const char* line;
        int count;
        QStringList values;
    };
    const Case cases[] = {
        {"1001,五金,WJ,个,常用", 5, {"1001", "五金", "WJ", "个", "常用"}},
        {"1001,五金", 5, {"1001", "五金", "", "", ""}},              // missing trailing values are empty
        {",,,,", 5, {"", "", "", "", ""}},                           // commas only: a row of empty values
        {"1001,五金,WJ,个,常用,旧,货", 5, {"1001", "五金", "WJ", "个", "常用,旧,货"}},  // the rest goes last
        {"1001,五,金,WJ,个", 5, {"1001", "五", "金", "WJ", "个"}},   // a comma in a value moves the rest right
        {"a,b", 1, {"a,b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(csv::splitLine(c.line, c.count), c.values) << c.line;
}

TEST(CsvLine, OnlyALineWithACommaIsARow) {
    EXPECT_TRUE(csv::holdsRow(","));
    EXPECT_TRUE(csv::holdsRow("1001,"));
    EXPECT_FALSE(csv::holdsRow(""));
    EXPECT_FALSE(csv::holdsRow("1001 五金"));
}

TEST(CsvLine, ValuesAreWrittenAsTheDatabaseGivesThem) {
    using db::FieldType;
    EXPECT_EQ(csv::valueText(db::Value(QVariant(), FieldType::Float)), "");
    EXPECT_EQ(csv::valueText(db::Value(QVariant(), FieldType::Text)), "");
    EXPECT_EQ(csv::valueText(db::Value(12.5, FieldType::Float)), "12.5");
    EXPECT_EQ(csv::valueText(db::Value(10000.0, FieldType::Float)), "10000");
    EXPECT_EQ(csv::valueText(db::Value(1234567.25, FieldType::Float)), "1234567.25");  // no grouping
    EXPECT_EQ(csv::valueText(db::Value(1e20, FieldType::Float)), "100000000000000000000");  // no exponent
    EXPECT_EQ(csv::valueText(db::Value(QVariant::fromValue(db::Currency::fromDouble(3)), FieldType::Money)), "3");
    EXPECT_EQ(csv::valueText(db::Value(QVariant::fromValue(db::Currency::fromDouble(0.1)), FieldType::Money)), "0.1");
    EXPECT_EQ(csv::valueText(db::Value(QDate(2024, 1, 2), FieldType::Date)), "2024-01-02");
    EXPECT_EQ(csv::valueText(db::Value(QString("螺丝 M3"), FieldType::Text)), "螺丝 M3");
}

class CsvFile : public AppFixture {
protected:
    QString path(const QString& name) const { return dataRoot() + "/" + name; }
    // A handler that stores nothing and records what it was given.
    csv::RowHandler recorder(csv::RowOutcome outcome = csv::RowOutcome::Saved) {
        return [this, outcome](const QStringList& values) {
            seen << values.join('|');
            return outcome;
        };
    }
    QStringList seen;
};

TEST_F(CsvFile, WrittenInGbkWithCrLfAfterEveryLine) {
    const QString file = path("out.csv");
    ASSERT_TRUE(csv::writeFile(file, kCategories.titleLine(), {{"1001", "五金", "WJ", "个", ""}, {"1002", "电料", "", "", ""}}));
    EXPECT_EQ(readBytes(file), gbk("商品类别代码,商品类别名称,简称,计量单位,备注\r\n1001,五金,WJ,个,\r\n1002,电料,,,\r\n"));

    // A file that exists is replaced whole.
    ASSERT_TRUE(csv::writeFile(file, kCategories.titleLine(), {}));
    EXPECT_EQ(readBytes(file), gbk("商品类别代码,商品类别名称,简称,计量单位,备注\r\n"));
    EXPECT_EQ(QDir(dataRoot()).entryList({"out*"}, QDir::Files), QStringList{"out.csv"});

    const csv::WriteResult refused = csv::writeFile(path("no/such/folder/out.csv"), "a", {});
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error.contains("out.csv")) << refused.error.toStdString();
}

TEST_F(CsvFile, ACharacterGbkLacksIsWrittenAsTheDoubleByteSubstitute) {
    const QString file = path("out.csv");
    ASSERT_TRUE(csv::writeFile(file, "代码,名称", {{"1001", "五金ß😀"}}));
    EXPECT_EQ(readBytes(file), QByteArray("\xB4\xFA\xC2\xEB,\xC3\xFB\xB3\xC6\r\n1001,\xCE\xE5\xBD\xF0\xA3\xBF\xA3\xBF\r\n"));
}

TEST_F(CsvFile, ATableRoundTripsThroughAFile) {
    sql("insert into wzdml(code, name, unit, short, remark) values('1001', '五金', '个', 'WJ', '螺丝、螺母')");
    sql("insert into wzdml(code, name, short) values('1002', '电料', 'DL')");
    const QString file = path("wzdml.a.csv");
    ASSERT_TRUE(csv::writeTable(database(), "wzdml", kCategories, file));

    const csv::ImportResult read = csv::readFile(file, kCategories, recorder());
    EXPECT_TRUE(read.completed());
    EXPECT_EQ(read.stored, 2);
    EXPECT_EQ(seen, (QStringList{"1001|五金|WJ|个|螺丝、螺母", "1002|电料|DL||"}));
    // Reading leaves nothing beside the file, whatever dots its name has.
    EXPECT_EQ(QDir(dataRoot()).entryList({"wzdml*"}, QDir::Files), QStringList{"wzdml.a.csv"});
}

TEST_F(CsvFile, TheKeyTitleDecidesAndLinesWithoutACommaArePassedOver) {
    const QString file = path("in.csv");
    // Bare LF line ends are read as well; the key title may stand inside a longer text.
    writeBytes(file, gbk("导出的商品类别名称表,x\r\n1001,五金\r\n\r\n只有一段\n,,,,\r\n1002,电料,DL,个,备,注\r\n"));
    const csv::ImportResult read = csv::readFile(file, kCategories, recorder());
    EXPECT_TRUE(read.completed());
    EXPECT_EQ(seen, (QStringList{"1001|五金|||", "||||", "1002|电料|DL|个|备,注"}));

    seen.clear();
    const csv::Format goods{{{"商品代码", "code"}, {"商品名称", "name"}}, "商品名称"};
    const csv::ImportResult refused = csv::readFile(file, goods, recorder());
    EXPECT_EQ(refused.status, csv::ImportResult::Status::Refused);
    EXPECT_TRUE(seen.isEmpty());

    const csv::ImportResult missing = csv::readFile(path("none.csv"), kCategories, recorder());
    EXPECT_EQ(missing.status, csv::ImportResult::Status::FileError);
    EXPECT_FALSE(missing.error.isEmpty());
}

TEST_F(CsvFile, AFileThatIsNotGbkIsRefusedWholeBeforeAnyRow) {
    const QByteArray title = gbk("商品类别代码,商品类别名称,简称,计量单位,备注\r\n");
    const struct { const char* what; QByteArray bytes; int line; } refused[] = {
        {"UTF-8 lines under a GBK title", title + gbk("1001,五金\r\n") + QByteArray("1002,电料,DL,米,\r\n"), 3},
        {"UTF-8 throughout", QByteArray("商品类别代码,商品类别名称\r\n1002,电料\r\n"), 1},
        {"UTF-8 with its byte-order mark", QByteArray("\xEF\xBB\xBF") + title + gbk("1001,五金\r\n"), 1},
        {"a byte GBK has no character for", title + QByteArray("1003,\xFF\xFE\xFF,x\r\n"), 2},
        {"a lead byte cut off by the line end", title + QByteArray("1004,\xB5\r\n"), 2},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const QString file = path("in.csv");
        writeBytes(file, c.bytes);
        seen.clear();
        const csv::ImportResult read = csv::readFile(file, kCategories, recorder());
        EXPECT_EQ(read.status, csv::ImportResult::Status::FileError);
        EXPECT_EQ(read.error, csv::notGbkMessage(file, c.line));
        EXPECT_TRUE(seen.isEmpty());
    }
    EXPECT_TRUE(csv::notGbkMessage("/d/in.csv", 3).contains("第3行不是 GBK 编码的文本"));
    // GBK text with the euro sign and a rare character of the extended range reads as it stands.
    int bad = 0;
    EXPECT_EQ(csv::decodeGbkLines(gbk("代码,名称\r\n1,€5 镕\r\n"), &bad), (QStringList{"代码,名称", "1,€5 镕", ""}));
}

TEST_F(CsvFile, RowsThatCannotBeStoredAreCountedByTheirLines) {
    const QString file = path("in.csv");
    writeBytes(file, gbk("商品类别代码,商品类别名称\r\n1001,五金\r\n坏,行\r\n1002,电料\r\n1001,重复\r\n坏,又\r\n"));
    const csv::ImportResult read = csv::readFile(file, kCategories, [](const QStringList& v) {
        if (v[0] == "坏") return csv::RowOutcome::Failed;
        return v[1] == "重复" ? csv::RowOutcome::PassedOver : csv::RowOutcome::Saved;
    });
    EXPECT_TRUE(read.completed());
    EXPECT_EQ(read.stored, 2);
    EXPECT_EQ(read.passedOver, 1);
    EXPECT_EQ(read.failedLines, (QList<int>{3, 6}));
    EXPECT_EQ(csv::failedRowsMessage(read), "有2行数据未能存入数据库，没有导入：第3、6行");
}

TEST_F(CsvFile, TheDialogStepsSpeakOnlyOfWhatHappened) {
    const QString here = QDir::currentPath();
    const QString good = path("good.csv");
    const QString wrong = path("wrong.csv");
    writeBytes(good, gbk("商品类别代码,商品类别名称\r\n1001,五金\r\n坏,行\r\n"));
    writeBytes(wrong, gbk("商品代码,商品名称\r\n1001,五金\r\n"));
    auto handler = [](const QStringList& v) { return v[0] == "坏" ? csv::RowOutcome::Failed : csv::RowOutcome::Saved; };

    // Cancelled: not a word.
    dialogs.expectOpenFile(std::nullopt);
    EXPECT_EQ(csv::importFile(kCategories, handler).status, csv::ImportResult::Status::Cancelled);

    dialogs.expectOpenFile(wrong).expectInform("你导入的文件的格式不正确");
    EXPECT_FALSE(csv::importFile(kCategories, handler).completed());

    dialogs.expectOpenFile(path("none.csv")).expectAnyInform();
    EXPECT_EQ(csv::importFile(kCategories, handler).status, csv::ImportResult::Status::FileError);

    dialogs.expectOpenFile(good).expectInform("有1行数据未能存入数据库，没有导入：第3行");
    const csv::ImportResult done = csv::importFile(kCategories, handler);
    EXPECT_TRUE(done.completed());
    EXPECT_EQ(done.stored, 1);

    dialogs.expectSaveFile(std::nullopt);
    EXPECT_EQ(csv::exportRows(kCategories, {{"1001", "五金"}}).status, csv::ExportResult::Status::Cancelled);
    const QString out = path("rows.csv");
    dialogs.expectSaveFile(out);
    EXPECT_TRUE(csv::exportRows(kCategories, {{"1001", "五金"}}).written());
    EXPECT_EQ(readBytes(out), gbk("商品类别代码,商品类别名称,简称,计量单位,备注\r\n1001,五金\r\n"));

    dialogs.expectSaveFile(path("no/such/folder/rows.csv")).expectAnyInform();
    EXPECT_EQ(csv::exportTable(database(), "wzdml", kCategories).status, csv::ExportResult::Status::FileError);
    EXPECT_EQ(QDir::currentPath(), here);
}

}  // namespace
