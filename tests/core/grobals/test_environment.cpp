// Amounts in capitals, side files, captions, paper and the exit backup.
#include "support/app_fixture.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // had_ is taken before the variable is overwritten. qgetenv gives an empty array both for an
    // unset variable and for an empty one, so old_ alone could not tell the destructor whether to
    // restore or to unset.
    ScopedEnv(const char* name, const QString& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        old_ = qgetenv(name);
        qputenv(name, value.toUtf8());
    }
    ~ScopedEnv() {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Makes the folder when needed and replaces earlier content. A write of fewer bytes than given
// counts as a failure.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so comparing two results proves something only when
// one is known to have content.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The warehouse names stored in the database of `folder`, opened on its own.
QStringList storesIn(const QString& folder) {
    db::Database copy(folder);
    db::Query q(copy, u"select storename from ck order by storename"_s);
    QStringList names;
    // A failed query becomes a single entry in angle brackets, so the comparison in the test fails
    // with the reason in its output.
    if (!q.exec()) return {u"<"_s + q.errorText() + u">"_s};
    // After exec the query already stands on the first row, if there is one. Starting with next()
    // would skip that row.
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) names << q.value(u"storename"_s).asString();
    return names;
}

// Names in `folder` that start with `prefix`, hidden ones included.
QStringList entriesStartingWith(const QString& folder, const QString& prefix) {
    QStringList found;
    // QDir leaves out names beginning with a dot unless Hidden is given, and those are the ones
    // the callers look for.
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (name.startsWith(prefix)) found << name;
    return found;
}

}  // namespace

// ---- Amounts in capitals ----

TEST(SmallTOBig, WritesEveryPlaceWithItsOwnUnitWord) {
    // Zeros are written out, from the highest place in use down to the hundredths: 120.5 is 1百 2拾
    // 0元 5角 0分. The unit word depends on the place, so 2345678.9 has 佰 in its ten-thousands part
    // but 百 below it. 999999999999.995 rounds up to the amount of 1e12 and is turned away like it,
    // and -0.001 rounds to zero and loses its sign.
    const struct {
        double amount;
        QString words;
    } cases[] = {
        {0.0, u"零元零角零分"_s},
        {0.05, u"零元零角伍分"_s},
        {10.0, u"壹拾零元零角零分"_s},
        {120.5, u"壹百贰拾零元伍角零分"_s},
        {2345678.9, u"贰佰叁拾肆万伍千陆百柒拾捌元玖角零分"_s},
        {100000000.0, u"壹亿零千零佰零拾零万零千零百零拾零元零角零分"_s},
        // Places 9 to 11 use 十, 佰 and 千.
        {123456789012.34, u"壹千贰佰叁十肆亿伍千陆佰柒拾捌万玖千零百壹拾贰元叁角肆分"_s},
        {999999999999.99, u"玖千玖佰玖十玖亿玖千玖佰玖拾玖万玖千玖百玖拾玖元玖角玖分"_s},
        // Halfway hundredths go to the even one.
        {0.125, u"零元壹角贰分"_s},
        {0.135, u"零元壹角肆分"_s},
        {-12.3, u"负壹拾贰元叁角零分"_s},
        {-0.001, u"零元零角零分"_s},
        // More places than there are unit words.
        {1e12, QString()},
        {999999999999.995, QString()},
        {std::numeric_limits<double>::quiet_NaN(), QString()},
        {std::numeric_limits<double>::infinity(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TgrobalsForm::SmallTOBig(c.amount), c.words) << "amount " << c.amount;
}

// ---- Operator, input method, captions, settings, paper ----

class EnvironmentTest : public AppFixture {};

TEST_F(EnvironmentTest, OperatorComesFromTheLogInNeverFromNameTxt) {
    EXPECT_EQ(grobalsForm->get_Operator(), QString());
    ASSERT_TRUE(os::writeSideFile(QLatin1String(os::kNameFile), {u"超级用户"_s}));
    EXPECT_EQ(grobalsForm->get_Operator(), QString()) << "a hand-written name.txt logs nobody in";

    // Spaces, tabs and line ends around the name are dropped, so the operator compares equal to
    // the name stored in the tables.
    grobalsForm->setOperator(u" \t张三  \r\n"_s);
    EXPECT_EQ(grobalsForm->get_Operator(), u"张三"_s);
    ASSERT_TRUE(os::writeSideFile(QLatin1String(os::kNameFile), {u"超级用户"_s}));
    EXPECT_EQ(grobalsForm->get_Operator(), u"张三"_s) << "unchanged by the file saying otherwise";
}

TEST_F(EnvironmentTest, InputMethodIsReadFromImeTxtAsWritten) {
    // The first line is the choice, taken with its spaces; the second line has no effect.
    ASSERT_TRUE(os::writeSideFile(QLatin1String(os::kImeFile), {u" 拼音 "_s, u"五笔字型"_s}));
    QLineEdit field;
    ASSERT_TRUE(grobalsForm->imefirst(&field));
    EXPECT_EQ(field.property("inputMethodName").toString(), u" 拼音 "_s);

    // An empty choice is given to the field too.
    ASSERT_TRUE(os::createEmptySideFile(QLatin1String(os::kImeFile)));
    ASSERT_TRUE(grobalsForm->imefirst(&field));
    // Compared as a variant, because toString() would give an empty text for a property that was
    // never set as well. The earlier choice must also be gone.
    EXPECT_EQ(field.property("inputMethodName"), QVariant(QString()));
}

TEST_F(EnvironmentTest, MissingImeTxtIsShownAndStopsTheCaller) {
    ASSERT_TRUE(os::removeSideFile(QLatin1String(os::kImeFile)));
    dialogs.expectAnyInform();
    QLineEdit field;
    EXPECT_FALSE(grobalsForm->imefirst(&field));
    // An invalid variant means the property was never set: on failure the field is left untouched.
    EXPECT_FALSE(field.property("inputMethodName").isValid());
    EXPECT_TRUE(dialogs.texts().value(0).contains(u"ime.txt"_s));
}

TEST_F(EnvironmentTest, CaptionSuffixIsAddedOnce) {
    const QString caption = TgrobalsForm::withSoftwareName(u"进仓单"_s);
    EXPECT_EQ(caption, u"进仓单---Quorvel进销存"_s);
    EXPECT_EQ(TgrobalsForm::withSoftwareName(caption), caption);
}

TEST_F(EnvironmentTest, PrintLabelsAreSettings) {
    EXPECT_EQ(TgrobalsForm::get_print_label(), QString());
    EXPECT_EQ(TgrobalsForm::get_print_label1(), QString());

    // The label is read from the environment at each call, so a value set after the first call
    // still takes effect.
    ScopedEnv signature("QUORVEL_SIGNATURE_LINE", u"制单:        审核:"_s);
    EXPECT_EQ(TgrobalsForm::get_print_label1(), u"制单:        审核:"_s);
}

TEST_F(EnvironmentTest, SetPaperHeightSetsTheReportPaperBounded) {
    const struct {
        // 10 is raised to 27 and 500 lowered to 432, while the two bounds themselves pass
        // unchanged.
        int asked, set;
    } cases[] = {{140, 140}, {10, 27}, {27, 27}, {432, 432}, {500, 432}};
    for (const auto& c : cases) {
        EXPECT_EQ(TgrobalsForm::SetPaperHeight(c.asked), c.set);
        // The function both returns the bounded height and stores it for the reports, so the two
        // are checked apart. Width and manual feed do not depend on the height asked for.
        const report::Paper paper = report::printerPaper();
        EXPECT_EQ(paper.heightMm, c.set) << "asked " << c.asked;
        EXPECT_EQ(paper.widthMm, 210.0);
        EXPECT_TRUE(paper.manualFeed);
    }
}

TEST_F(EnvironmentTest, SystemKeysAreOnlyRecorded) {
    grobalsForm->notsystembottom();
    EXPECT_TRUE(grobalsForm->systemKeysOff());
    grobalsForm->yessystembottom();
    EXPECT_FALSE(grobalsForm->systemKeysOff());
}

// ---- Exit backup ----

class ExitBackupTest : public AppFixture {
protected:
    // The fixed day puts 1215 into the dated folder names, and the one warehouse is what the
    // copies are recognised by.
    void SetUp() override {
        AppFixture::SetUp();
        os::Clock::setForTest(QDateTime(QDate(2024, 12, 15), QTime(18, 30)));
        sql(u"insert into ck(storename, storeplace) values(:s, :p)"_s, {{u"s"_s, u"总仓"_s}, {u"p"_s, u"一楼"_s}});
    }
    void TearDown() override {
        os::Clock::reset();
        AppFixture::TearDown();
    }
    // The sibling's name is the database folder's with a 1 added, so it lies beside that folder
    // and not in it.
    QString sibling() const { return dataRoot() + u"/database1"_s; }
    // 1215 is the month and day of the set clock and nn the number of the exit on that day: 01
    // gives database3/database121501.
    QString dated(const QString& nn) const { return dataRoot() + u"/database3/database1215"_s + nn; }
    QString databaseFile() const { return databaseFolder() + u'/' + QLatin1String(db::DatabaseFileName); }
    // Points "vaxol" at another spelling of a folder.
    void pointVaxolAt(const QString& path) {
        // backup2 takes the folder to copy from this alias, so changing its path changes what is
        // backed up. The old entry is deleted first and the same name added again.
        db::Engine& engine = db::Engine::instance();
        ASSERT_TRUE(engine.deleteAlias(u"vaxol"_s));
        ASSERT_TRUE(engine.addAlias(u"vaxol"_s, u"STANDARD"_s, path));
    }
};

TEST_F(ExitBackupTest, CopiesTheWholeDatabaseToTheSiblingAndADatedFolder) {
    const auto result = grobalsForm->backup2();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.siblingFolder, sibling());
    EXPECT_EQ(result.datedFolder, dated(u"01"_s));

    // The tables were closed first, so the copies are the whole file, the last insert included.
    const QByteArray original = readFile(databaseFile());
    // Without this, an unreadable original and unreadable copies would all read as empty and
    // compare equal.
    ASSERT_FALSE(original.isEmpty());
    for (const QString& copy : {sibling(), dated(u"01"_s)}) {
        // Equal bytes show that the copy is complete; opening it as well shows that it works as a
        // database without the original.
        EXPECT_EQ(readFile(copy + u'/' + QLatin1String(db::DatabaseFileName)), original) << copy.toStdString();
        EXPECT_EQ(storesIn(copy), QStringList{u"总仓"_s});
    }
    EXPECT_EQ(entriesStartingWith(dataRoot(), u".database1"_s), QStringList()) << "no temporary folder left";
    // The database is usable again afterwards.
    EXPECT_EQ(rows(u"ck"_s, {u"storename"_s}), QStringList{u"总仓"_s});
}

TEST_F(ExitBackupTest, EachExitOfADayGetsTheNextDatedFolder) {
    ASSERT_TRUE(grobalsForm->backup2().ok);
    // The second warehouse tells the two exits apart: folder 01 must keep one name, while 02 and
    // the sibling have both.
    sql(u"insert into ck(storename) values(:s)"_s, {{u"s"_s, u"分仓"_s}});
    ASSERT_TRUE(grobalsForm->backup2().ok);
    EXPECT_EQ(storesIn(dated(u"01"_s)), QStringList{u"总仓"_s});
    EXPECT_EQ(storesIn(dated(u"02"_s)), (QStringList{u"分仓"_s, u"总仓"_s}));
    EXPECT_EQ(storesIn(sibling()), (QStringList{u"分仓"_s, u"总仓"_s})) << "the sibling holds the last exit";

    // Empty folders stand in for seven more exits, since a number is taken as soon as its folder
    // exists.
    for (int n = 3; n <= 9; ++n) ASSERT_TRUE(QDir().mkpath(dated(u"0"_s + QString::number(n))));
    const auto tenth = grobalsForm->backup2();
    ASSERT_TRUE(tenth.ok) << tenth.error.toStdString();
    // The number follows a fixed 0 and is not padded to two places, so the tenth exit gives 010
    // and not 10.
    EXPECT_EQ(tenth.datedFolder, dated(u"010"_s));
}

TEST_F(ExitBackupTest, ReplacesTheLastCopyWholeLeavingNothingStale) {
    // The content need not be a real database: a file of this name marks the folder as an earlier
    // copy that may be replaced, unlike the folder in AForeignSiblingIsLeftAlone.
    ASSERT_TRUE(writeFile(sibling() + u'/' + QLatin1String(db::DatabaseFileName), "the last exit"));
    ASSERT_TRUE(writeFile(sibling() + u"/stale.db"_s, "a table the database no longer has"));

    const auto result = grobalsForm->backup2();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Hidden entries are listed too, so neither the stale file nor a leftover of the copying can
    // go unnoticed.
    EXPECT_EQ(QDir(sibling()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QLatin1String(db::DatabaseFileName)});
    EXPECT_EQ(readFile(sibling() + u'/' + QLatin1String(db::DatabaseFileName)), readFile(databaseFile()));
    EXPECT_EQ(entriesStartingWith(dataRoot(), u".database1"_s), QStringList());
}

TEST_F(ExitBackupTest, AFileThatCannotBeCopiedIsReportedAndTheLastCopyKept) {
    ASSERT_TRUE(writeFile(sibling() + u'/' + QLatin1String(db::DatabaseFileName), "the last exit"));
    const QString pipe = databaseFolder() + u"/pipe"_s;
    // A named pipe is no regular file and cannot be copied as one. It fails for root too, which a
    // file with its read permission removed would not.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    dialogs.expectAnyInform();

    const auto result = grobalsForm->backup2();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedFiles, QStringList{pipe});
    EXPECT_TRUE(dialogs.texts().value(0).contains(pipe));
    // An empty folder name in the result means that this copy was not made. One file that fails is
    // enough to give up both.
    EXPECT_EQ(result.siblingFolder, QString());
    EXPECT_EQ(result.datedFolder, QString());
    EXPECT_EQ(readFile(sibling() + u'/' + QLatin1String(db::DatabaseFileName)), "the last exit");
    EXPECT_FALSE(QFileInfo::exists(dated(u"01"_s)));
    // Both places are searched, since unfinished work could be left beside the sibling or under
    // the dated root.
    EXPECT_EQ(entriesStartingWith(dataRoot(), u".database1"_s), QStringList());
    EXPECT_EQ(entriesStartingWith(dataRoot() + u"/database3"_s, u"."_s), QStringList());
}

TEST_F(ExitBackupTest, TheSiblingNeverFallsInsideTheDatabaseFolder) {
    // All three name the same folder. Adding 1 to the text as it stands would give paths like
    // database/1, inside the folder being copied, so the path has to be cleaned first. The sub
    // folder does not exist, so the cleaning cannot depend on finding it on disk.
    for (const QString& spelling :
         {databaseFolder() + u'/', databaseFolder() + u"/."_s, databaseFolder() + u"/sub/.."_s}) {
        SCOPED_TRACE(spelling.toStdString());
        pointVaxolAt(spelling);
        const auto result = grobalsForm->backup2();
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(result.databaseFolder, databaseFolder());
        EXPECT_EQ(result.siblingFolder, sibling());
        EXPECT_EQ(QDir(databaseFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QLatin1String(db::DatabaseFileName)});
    }
}

TEST_F(ExitBackupTest, ADatabaseWithoutDocumentsNeverReplacesACopyThatHasThem) {
    // One document is enough to make the first copy worth protecting.
    sql(u"insert into in_name(code, date1) values('2412150001', '2024-12-15')"_s);
    ASSERT_TRUE(grobalsForm->backup2().ok);
    const QString siblingFile = sibling() + u'/' + QLatin1String(db::DatabaseFileName);
    const QByteArray lastGood = readFile(siblingFile);
    // The database folder went missing and a new, empty database was made in its place.
    db::Engine::instance().closeAll();
    ASSERT_TRUE(QDir(databaseFolder()).removeRecursively());
    QString error;
    ASSERT_TRUE(db::makeDatabase(databaseFolder(), schemaFolder(), &error)) << error.toStdString();

    dialogs.expectAnyInform();
    const auto result = grobalsForm->backup2();
    // Not ok although a dated copy was made: ok stands for both copies, and the folder names tell
    // which of them exists.
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(u"没有单据"_s)) << result.error.toStdString();
    EXPECT_EQ(result.siblingFolder, QString());
    EXPECT_EQ(readFile(siblingFile), lastGood);
    EXPECT_EQ(result.datedFolder, dated(u"02"_s));  // a new dated copy takes nothing away

    // Once it holds a document again, the exit copies as before.
    sql(u"insert into in_name(code, date1) values('2412150002', '2024-12-15')"_s);
    const auto next = grobalsForm->backup2();
    ASSERT_TRUE(next.ok) << next.error.toStdString();
    // With a document in the new database the sibling is replaced again, although the documents it
    // held were others.
    EXPECT_EQ(readFile(siblingFile), readFile(databaseFile()));
}

TEST_F(ExitBackupTest, ABackupRootInsideTheDatabaseFolderIsRefused) {
    // A dated copy inside the database folder would itself become part of what the next exit
    // copies.
    ScopedEnv root("QUORVEL_BACKUP_ROOT", databaseFolder() + u"/database3"_s);
    dialogs.expectAnyInform();
    const auto result = grobalsForm->backup2();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.datedFolder, QString());
    EXPECT_EQ(result.siblingFolder, sibling()) << "the sibling copy does not depend on the root";
    EXPECT_EQ(QDir(databaseFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QLatin1String(db::DatabaseFileName)});
}

TEST_F(ExitBackupTest, AForeignSiblingIsLeftAlone) {
    // The folder has the sibling's name but holds no database file, so it cannot be an earlier
    // copy and must not be replaced.
    ASSERT_TRUE(writeFile(sibling() + u"/letters.txt"_s, "not a database"));
    dialogs.expectAnyInform();
    const auto result = grobalsForm->backup2();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.siblingFolder, QString());
    EXPECT_EQ(QDir(sibling()).entryList(QDir::Files), QStringList{u"letters.txt"_s});
    // The dated copy is made all the same, so this exit is not left without a backup.
    EXPECT_EQ(result.datedFolder, dated(u"01"_s));
    EXPECT_EQ(storesIn(dated(u"01"_s)), QStringList{u"总仓"_s});
}

TEST_F(ExitBackupTest, WithoutADatabaseTheLastCopySurvives) {
    ASSERT_TRUE(writeFile(sibling() + u'/' + QLatin1String(db::DatabaseFileName), "the last exit"));
    // The folder exists but holds no database, so the backup has nothing to copy.
    const QString empty = dataRoot() + u"/nothing"_s;
    ASSERT_TRUE(QDir().mkpath(empty));
    pointVaxolAt(empty);
    dialogs.expectAnyInform();

    const auto result = grobalsForm->backup2();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(readFile(sibling() + u'/' + QLatin1String(db::DatabaseFileName)), "the last exit");
    // For a folder called nothing the sibling would be nothing1. Neither it nor the dated root may
    // be created when there is nothing to put there.
    EXPECT_FALSE(QFileInfo::exists(dataRoot() + u"/nothing1"_s));
    EXPECT_FALSE(QFileInfo::exists(dataRoot() + u"/database3"_s));
}
