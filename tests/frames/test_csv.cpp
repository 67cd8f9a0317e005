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
        // A sheet padded to its width: empty values past the last column are no values.
        {"1001,五金,WJ,个,常用,,,", 5, {"1001", "五金", "WJ", "个", "常用"}},
        {"1001,五金,WJ,个,常用,旧,,", 5, {"1001", "五金", "WJ", "个", "常用,旧"}},
        {"华东,,", 1, {"华东"}},
        // A quoted value is one value: its commas, its line breaks and its doubled quotes stay inside.
        {"1001,\"五金,电料\",WJ", 3, {"1001", "五金,电料", "WJ"}},
        {"\"说\"\"好\"\"\",\"\",\"a\nb\"", 3, {"说\"好\"", "", "a\nb"}},
        {"12\"显示器,\"x\"y,z", 3, {"12\"显示器", "xy", "z"}},  // a quote inside an unquoted value is text
        {"\"未完,待续", 2, {"\"未完", "待续"}},                    // an unclosed quote cuts as if it had none
    };
    for (const Case& c : cases) EXPECT_EQ(csv::splitLine(c.line, c.count), c.values) << c.line;
}

TEST(CsvLine, AValueIsQuotedOnlyWhenItMustBe) {
    EXPECT_EQ(csv::joinLine({"1001", "螺丝 M3", "", "12.5"}), "1001,螺丝 M3,,12.5");
    EXPECT_EQ(csv::joinLine({"广州市天河区,体育西路1号", "12\"显示器", "两行\r\n文字", "单\n"}),
              "\"广州市天河区,体育西路1号\",\"12\"\"显示器\",\"两行\r\n文字\",\"单\n\"");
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

// A title line other than the format's own takes each value by its column's title: a column the format lacks
// reaches no value and is named, one the file lacks is empty and named, and a row with more values than the
// file's titles puts the rest into the file's last column.
TEST_F(CsvFile, ATitleLineOfItsOwnIsReadByItsTitles) {
    struct Case {
        const char* what;
        const char* text;
        QStringList seen;
        QStringList left;
        QStringList missing;
    };
    const Case cases[] = {
        {"the format's own, padded: the rest goes last", "商品类别代码,商品类别名称,简称,计量单位,备注,,\n1,五金,WJ,个,备,注\n",
         {"1|五金|WJ|个|备,注"}, {}, {}},
        {"another order, titles trimmed", " 简称 ,商品类别名称,商品类别代码\n"
         "WJ,五金,1\n,电料,2,多余\n",
         {"1|五金|WJ||", "2,多余|电料|||"}, {}, {"计量单位", "备注"}},
        {"a title the format lacks, a title twice, a column without a title", "商品类别代码,密码,商品类别代码,,商品类别名称,,计量单位,备注,简称\n"
         "1,mm,9,x,五金,,个,备,WJ\n",
         {"1|五金|WJ|个|备"}, {"密码", "商品类别代码", "第4列"}, {}},
        {"the format's first titles: its order, the rest going last, a column no row fills named",
         "商品类别代码,商品类别名称\n1,五金\n2,电料,DL,,备,注\n", {"1|五金|||", "2|电料|DL||备,注"}, {}, {"计量单位"}},
        {"a title line that names no column: the format's order", "导出的商品类别名称表\n1,五金,WJ\n",
         {"1|五金|WJ||"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        const QString file = path("in.csv");
        writeBytes(file, gbk(c.text));
        const csv::ImportResult read = csv::readFile(file, kCategories, recorder());
        EXPECT_TRUE(read.completed());
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(read.leftTitles, c.left);
        EXPECT_EQ(read.missingTitles, c.missing);
    }
    // Full-width forms and letter case aside: a discount column of one kind's file is that of another's.
    const csv::Format lines{{{"商品代码", "Wz_code"}, {"折扣(%)", "Rate"}, {"Memo", "Remark"}}, "商品代码"};
    writeBytes(path("in.csv"), gbk("折扣(％),商品代码,ＭＥＭＯ\n90,A,备\n"));
    seen.clear();
    const csv::ImportResult across = csv::readFile(path("in.csv"), lines, recorder());
    EXPECT_EQ(seen, QStringList{"A|90|备"});
    EXPECT_TRUE(across.leftTitles.isEmpty() && across.missingTitles.isEmpty());

    csv::ImportResult told;
    told.rows = told.stored = 1;
    told.leftTitles = QStringList{"密码", "是否授权"};
    EXPECT_EQ(csv::importReport(told), "共导入1行数据\n文件中的“密码”、“是否授权”列在资料中没有对应的栏目，没有导入");
    told.leftTitles.clear();
    told.missingTitles = QStringList{"备注"};
    EXPECT_EQ(csv::importReport(told), "共导入1行数据\n文件中没有“备注”列，导入的数据里这一栏是空的");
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

TEST_F(CsvFile, AQuotedValueRunsOverItsLineBreaksAndTheRowKeepsTheLineItBeganOn) {
    const QString file = path("in.csv");
    // As a spreadsheet writes it: LF line ends, quotes only where a value needs them, rows padded.
    writeBytes(file, gbk("商品类别代码,商品类别名称,简称,计量单位,备注,,\n"
                         "1001,\"五金,工具\",WJ,个,\"第一行\n第二行\r\n第三行\",,\n"
                         "1002,\"电料\"\"新\"\"\",,,,,\n"
                         "1003,\"没有收尾,,,,,\n"
                         "1004,化工,,,,,\n"));
    const csv::ImportResult read = csv::readFile(file, kCategories, [this](const QStringList& v) -> csv::RowVerdict {
        seen << v.join('|');
        return v[0] == "1002" ? csv::RowVerdict{csv::RowOutcome::Failed, 1, "不好"} : csv::RowOutcome::Saved;
    });
    EXPECT_TRUE(read.completed());
    EXPECT_EQ(seen, (QStringList{"1001|五金,工具|WJ|个|第一行\n第二行\r\n第三行", "1002|电料\"新\"|||", "1004|化工|||"}));
    EXPECT_EQ(read.rows, 4);
    EXPECT_EQ(read.stored, 2);
    ASSERT_EQ(read.failed.size(), 2);
    EXPECT_EQ(read.failed[0].line, 5);  // the second row began on line 5, after the three of the first
    EXPECT_EQ(read.failed[0].column, "商品类别名称");
    EXPECT_EQ(read.failed[0].value, "电料\"新\"");
    EXPECT_EQ(read.failed[1].line, 6);  // a quote never closed: that line is refused, the next one read
    EXPECT_EQ(csv::importReport(read), "共导入2行数据\n有2行数据有错，没有导入：\n第5行的商品类别名称“电料\"新\"”不好\n"
                                       "第6行的双引号不成对");
}

TEST_F(CsvFile, WhatIsWrittenIsReadBackWhole) {
    const QList<QStringList> rows{{"1001", "五金,工具", "\"WJ\"", "个", "两行\r\n备注"}, {"1002", "电料", "", "", "月结,30天"}};
    const QString file = path("out.csv");
    ASSERT_TRUE(csv::writeFile(file, kCategories.titleLine(), rows));
    QList<QStringList> back;
    const csv::ImportResult read = csv::readFile(file, kCategories, [&](const QStringList& v) {
        back << v;
        return csv::RowOutcome::Saved;
    });
    EXPECT_TRUE(read.completed());
    EXPECT_EQ(back, rows);
}

TEST_F(CsvFile, TheReportSaysWhatWasStoredPassedOverAndRefused) {
    const QString file = path("in.csv");
    QString text = kCategories.titleLine() + "\r\n1001,五金\r\n坏,行\r\n1002,电料\r\n";
    for (int i = 0; i < 12; ++i) text += QString("1001,重复%1\r\n").arg(i);
    text += "1003,同名\r\n坏,又\r\n";
    writeBytes(file, gbk(text));
    const csv::ImportResult read = csv::readFile(file, kCategories, [](const QStringList& v) -> csv::RowVerdict {
        if (v[0] == "坏") return {csv::RowOutcome::Failed, 0, "不是代码"};
        if (v[1] == "同名") return {csv::RowOutcome::PassedOver, 1, "已经存在"};
        if (v[1].startsWith("重复")) return {csv::RowOutcome::PassedOver, 0, "已经存在"};
        return csv::RowOutcome::Saved;
    });
    EXPECT_EQ(csv::importReport(read, "数据导入完毕"),
              "数据导入完毕\n共导入2行数据\n"
              "有12行数据的商品类别代码已经存在，没有导入：第5、6、7、8、9、10、11、12、13、14行等\n"
              "有1行数据的商品类别名称已经存在，没有导入：第17行\n"
              "有2行数据有错，没有导入：\n第3行的商品类别代码“坏”不是代码\n第18行的商品类别代码“坏”不是代码");

    // Only the title line, or nothing under it but empty lines: no row at all.
    for (const char* bytes : {"商品类别代码,商品类别名称\r\n", "商品类别代码,商品类别名称\n\n\n"}) {
        writeBytes(file, gbk(bytes));
        const csv::ImportResult none = csv::readFile(file, kCategories, recorder());
        EXPECT_TRUE(none.completed());
        EXPECT_EQ(csv::importReport(none), "文件中没有数据");
        EXPECT_EQ(csv::importReport(none, "数据导入完毕"), "数据导入完毕\n文件中没有数据");
    }
    EXPECT_TRUE(seen.isEmpty());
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

    // A file read says nothing yet: its report is the caller's, once what was read is stored.
    dialogs.expectOpenFile(good);
    const csv::ImportResult done = csv::importFile(kCategories, handler);
    EXPECT_TRUE(done.completed());
    EXPECT_EQ(done.stored, 1);
    EXPECT_EQ(done.failed.size(), 1);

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
