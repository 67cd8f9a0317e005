// The entry frame's steps around an action (beforeAction, afterAction), on a scrap note of the tests' own that
// asks before it saves: each action tells the kind once as it begins, before its question, and once what it
// came to (done, cancelled at its question, refused by a check, a rule or the database), after its commit and
// once the form has moved on.
#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QComboBox>
#include <QDateEdit>
#include <functional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;
using frames::ActionOutcome;
using frames::DocumentEntryForm;
using frames::EntryDescriptor;
using frames::HeaderField;
using frames::SavedLineColumn;
using A = ActionOutcome::Action;
using Result = ActionOutcome::Result;

namespace {

const QDate kToday(2024, 3, 15);
const QString kStore = u"总仓"_s;
const QString kSaveQuestion = u"确定要存盘吗?"_s;

// What the kind's step was given, and what it found when it ran.
struct Step {
    A action;
    Result result;
    QString number;     // the document the form shows
    int stored;         // scrap notes stored
    bool inTransaction;  // a transaction still open on the database
    bool operator==(const Step&) const = default;
};

// What the form held as the kind's step before an action ran.
struct Begun {
    A action;
    int lines;         // scratch lines
    size_t boxesShown;  // boxes shown so far
};

void PrintTo(const Step& s, std::ostream* os) {
    *os << "{action " << int(s.action) << ", result " << int(s.result) << ", " << s.number.toStdString() << ", "
        << s.stored << " stored" << (s.inTransaction ? ", in a transaction" : "") << "}";
}

class EntryActions : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        beginWorkingDay(kToday);
        ASSERT_FALSE(HasFatalFailure());
        sql("insert into ck(storename) values(:s)", {{"s", kStore}});
        sql("insert into wzdm(code, name, shape, units) values('A-1', '螺丝', 'M3', '个')");
    }
    void TearDown() override {
        sqlite3_commit_hook(database().handle(), nullptr, nullptr);
        form.reset();
        os::Clock::reset();
        AppFixture::TearDown();
    }

    EntryDescriptor scrapKind() {
        using R = HeaderField::Role;
        using L = SavedLineColumn::Source;
        EntryDescriptor d;
        d.instanceName = u"scrapForm"_s;
        d.caption = u"报废"_s;
        d.kind = &documentKind(DocumentKindId::Bad);
        d.scratchTable = u"bad1"_s;
        d.headerFields = {
            {u"code"_s, u"CodeEdit"_s, u"报废单号"_s, R::Number},
            {u"date1"_s, u"DateTimePicker1"_s, u"日期"_s, R::Date},
            {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
            {u"store"_s, u"storeBox"_s, u"仓库"_s, R::Warehouse},
            {u"input_name"_s, {}, {}, R::EntryPerson},
        };
        d.columns = {{u"Wz_code"_s, u"商品代码"_s}, {u"Wz_num"_s, u"数量"_s}};
        d.savedLineColumns = {{u"code"_s, L::Number}, {u"date1"_s, L::Date}, {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
                              {u"wz_num"_s, L::Scratch, u"Wz_num"_s}, {u"store"_s, L::Store}};
        d.headerChecks = {kinds::checks::warehouseEmpty(u"仓库空，不能存盘"_s)};
        d.texts.saveQuestion = kSaveQuestion;
        d.texts.noDocuments = u"没有报废单"_s;
        d.texts.notFound = u"没有你要查找的报废单"_s;
        d.deleteMode = EntryDescriptor::DeleteMode::DeleteSaved;
        d.buttons = frames::standardEntryButtons(d);
        d.beforeAction = [this](DocumentEntryForm& f, A action) {
            begun.push_back({action, f.lineCount(), dialogs.boxes().size()});
        };
        d.afterAction = [this](DocumentEntryForm& f, const ActionOutcome& outcome) {
            steps.push_back({outcome.action, outcome.result, f.number(), storedNotes(),
                             sqlite3_get_autocommit(database().handle()) == 0});
        };
        return d;
    }
    DocumentEntryForm& open(const std::function<void(EntryDescriptor&)>& adjust = {}) {
        EntryDescriptor d = scrapKind();
        if (adjust) adjust(d);
        form = std::make_unique<DocumentEntryForm>(std::move(d));
        form->show();
        return *form;
    }
    int storedNotes() { return scalar("select count(*) from bad_name").toInt(); }

    // Runs one action: the kind is told once as it begins, before any box of it, and once with what it came to.
    Step act(const std::function<void()>& run) {
        const size_t before = steps.size(), beganBefore = begun.size();
        const size_t boxes = dialogs.boxes().size();
        run();
        EXPECT_EQ(steps.size(), before + 1);
        EXPECT_EQ(begun.size(), beganBefore + 1);
        EXPECT_EQ(dialogs.pending(), 0);
        if (steps.size() != before + 1 || begun.size() != beganBefore + 1) return Step{};
        EXPECT_EQ(begun.back().action, steps.back().action);
        EXPECT_EQ(begun.back().boxesShown, boxes);  // before any question or message of it
        return steps.back();
    }
    void refuseCommits() {
        sqlite3_commit_hook(database().handle(), [](void*) { return 1; }, nullptr);
    }
    void allowCommits() { sqlite3_commit_hook(database().handle(), nullptr, nullptr); }

    std::unique_ptr<DocumentEntryForm> form;
    std::vector<Step> steps;
    std::vector<Begun> begun;
};

TEST_F(EntryActions, ASaveTellsWhetherItStoredTheDocument) {
    DocumentEntryForm& f = open();
    const QString first = u"2403150001"_s;
    ASSERT_EQ(f.number(), first);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 2));

    EXPECT_EQ(act([&] {
                  dialogs.expectInform(u"仓库空，不能存盘"_s);
                  clickButton(&f, u"okBitBtn"_s);
              }),
              (Step{A::Save, Result::Refused, first, 0, false}));
    f.comboBox(u"storeBox"_s)->setEditText(kStore);
    EXPECT_EQ(act([&] {
                  dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Cancel);
                  clickButton(&f, u"okBitBtn"_s);
              }),
              (Step{A::Save, Result::Cancelled, first, 0, false}));
    EXPECT_EQ(act([&] {
                  dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok).expectAnyInform().expectInform(u"恢复原来数据库"_s);
                  refuseCommits();
                  clickButton(&f, u"okBitBtn"_s);
                  allowCommits();
              }),
              (Step{A::Save, Result::Refused, first, 0, false}));
    EXPECT_EQ(f.lineCount(), 1);  // the document stays to be saved again
    // Stored and committed; the form has begun the next document when the kind hears of it.
    EXPECT_EQ(act([&] {
                  dialogs.expectConfirm(kSaveQuestion, ScriptedDialogs::Ok);
                  clickButton(&f, u"okBitBtn"_s);
              }),
              (Step{A::Save, Result::Done, u"2403150002"_s, 1, false}));
}

TEST_F(EntryActions, WalkingTheDayAndANewDocumentTellWhetherAnotherDocumentIsShown) {
    sql("insert into bad_name(code, date1, store) values('2403150001', '2024-03-15', :s), ('2403150002', '2024-03-15', :s)",
        {{"s", kStore}});
    DocumentEntryForm& f = open();
    ASSERT_EQ(f.number(), u"2403150001"_s);
    struct Case {
        const char* button;
        QString told;  // empty: nothing
        Result result;
        QString shown;
    };
    const Case cases[] = {
        {"priorSpeedButton", u"这是第一张单"_s, Result::Refused, u"2403150001"_s},
        {"nextBitBtn", {}, Result::Done, u"2403150002"_s},
        {"nextBitBtn", u"这是最后一张单"_s, Result::Refused, u"2403150002"_s},
        {"firstBitBtn", {}, Result::Done, u"2403150001"_s},
        {"lastBitBtn", {}, Result::Done, u"2403150002"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(act([&] {
                      if (!c.told.isEmpty()) dialogs.expectInform(c.told);
                      clickButton(&f, QLatin1String(c.button));
                  }),
                  (Step{A::Walk, c.result, c.shown, 2, false}));
    }
    EXPECT_EQ(act([&] { clickButton(&f, u"appendBitBtn"_s); }), (Step{A::New, Result::Done, u"2403150003"_s, 2, false}));

    // A number looked up is a walk to it, or refused when nothing is stored under it.
    f.setNumber(u"2403150001"_s);
    EXPECT_EQ(act([&] { clickButton(&f, u"findBitBtn"_s); }), (Step{A::Walk, Result::Done, u"2403150001"_s, 2, false}));
    f.setNumber(u"2403159999"_s);
    EXPECT_EQ(act([&] {
                  dialogs.expectInform(u"没有你要查找的报废单"_s);
                  clickButton(&f, u"findBitBtn"_s);
              }),
              (Step{A::Walk, Result::Refused, QString(), 2, false}));

    // A day without documents: nowhere to walk.
    f.setFieldText(u"DateTimePicker1"_s, u"2024-03-16"_s);
    EXPECT_EQ(act([&] {
                  dialogs.expectInform(u"没有报废单"_s);
                  clickButton(&f, u"nextBitBtn"_s);
              }),
              (Step{A::Walk, Result::Refused, u"2403160001"_s, 2, false}));
}

TEST_F(EntryActions, ADeletionTellsWhetherItDeleted) {
    sql("insert into bad_name(code, date1, store) values('2403150001', '2024-03-15', :s)", {{"s", kStore}});
    sql("insert into bad_all(code, date1, wz_code, wz_num, store) values('2403150001', '2024-03-15', 'A-1', 2, :s)",
        {{"s", kStore}});
    DocumentEntryForm& f = open();
    // Reached as the operator reaches a stored note: its number typed on a new one.
    clickButton(&f, u"appendBitBtn"_s);
    const QString number = u"2403150001"_s;
    f.setNumber(number);
    struct Case {
        const char* name;
        std::function<void()> arrange, undo;
        Result result;
        int stored;
    };
    const Case cases[] = {
        {"cancelled",
         [&] { dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Cancel); }, [] {}, Result::Cancelled, 1},
        {"refused at the commit",
         [&] {
             dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok).expectAnyInform().expectInform(u"恢复原来数据库"_s);
             refuseCommits();
         },
         [&] { allowCommits(); }, Result::Refused, 1},
        {"refused by a statement",
         [&] {
             sql("create trigger kept before delete on bad_name begin select raise(abort, 'kept'); end");
             dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok).expectInform(u"恢复原来数据库"_s);
         },
         [&] { sql("drop trigger kept"); }, Result::Refused, 1},
        {"deleted", [&] { dialogs.expectConfirm(u"确定要删除吗?"_s, ScriptedDialogs::Ok); }, [] {}, Result::Done, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Step step = act([&] {
            c.arrange();
            clickButton(&f, u"deleteBitBtn1"_s);
            c.undo();
        });
        EXPECT_EQ(step.action, A::Delete);
        EXPECT_EQ(step.result, c.result);
        EXPECT_EQ(step.stored, c.stored);
        EXPECT_FALSE(step.inTransaction);
        EXPECT_EQ(storedNotes(), c.stored);
        // Nothing deleted: the note stays on the form under its number, to be deleted again.
        if (c.stored == 1) {
            EXPECT_EQ(f.number(), number);
        }
    }
}

TEST_F(EntryActions, TheLineButtonsTellWhetherTheyAddedOrDeletedALine) {
    DocumentEntryForm& f = open();
    ASSERT_EQ(f.lineCount(), 1);  // a day without notes: one blank line
    struct Case {
        const char* name;
        std::function<void()> arrange, undo;
        const char* button;
        A action;
        Result result;
        int lines;  // after it
    };
    const auto none = [] {};
    const Case cases[] = {
        {"a line without goods leaves no room for another", none, none, "addBitBtn", A::AddLine, Result::Refused, 1},
        {"added once every line has goods", [&] { ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s)); }, none,
         "addBitBtn", A::AddLine, Result::Done, 2},
        {"deleted", none, none, "deleteBitBtn", A::DeleteLine, Result::Done, 1},
        {"refused by the database",
         [&] {
             sql("create trigger kept before insert on bad1 begin select raise(abort, 'kept'); end");
             dialogs.expectInform(u"恢复原来数据库"_s);
         },
         [&] { sql("drop trigger kept"); }, "addBitBtn", A::AddLine, Result::Refused, 1},
        {"the last deleted", none, none, "deleteBitBtn", A::DeleteLine, Result::Done, 0},
        {"nothing to delete", none, none, "deleteBitBtn", A::DeleteLine, Result::Refused, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int linesBefore = f.lineCount();
        const Step step = act([&] {
            c.arrange();
            clickButton(&f, QLatin1String(c.button));
            c.undo();
        });
        EXPECT_EQ(begun.back().lines, linesBefore);  // told before the line came or went
        EXPECT_EQ(step.action, c.action);
        EXPECT_EQ(step.result, c.result);
        EXPECT_FALSE(step.inTransaction);
        EXPECT_EQ(f.lineCount(), c.lines);
    }
}

// A change of the day is a walk to it, which the operator calls off by keeping the unsaved note.
TEST_F(EntryActions, AChangeOfTheDayIsAWalkTheOperatorMayCallOff) {
    DocumentEntryForm& f = open();
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    auto* day = findControl<QDateEdit>(&f, u"DateTimePicker1"_s);
    day->setCurrentSection(QDateTimeEdit::DaySection);
    const QString question = u"本单尚未存盘，更改日期将放弃本单，确定吗?"_s;
    EXPECT_EQ(act([&] {
                  dialogs.expectConfirm(question, ScriptedDialogs::Cancel);
                  pressKey(day, Qt::Key_Up);
              }),
              (Step{A::Walk, Result::Cancelled, u"2403150001"_s, 0, false}));
    EXPECT_EQ(day->date(), kToday);
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_EQ(act([&] {
                  dialogs.expectConfirm(question, ScriptedDialogs::Ok);
                  pressKey(day, Qt::Key_Up);
              }),
              (Step{A::Walk, Result::Done, u"2403160001"_s, 0, false}));
    EXPECT_EQ(begun.back().lines, 1);  // told before the note was given up
}

// What a line holds that a change of the day gives up is the kind's to say: here its quantity, whatever its
// goods.
TEST_F(EntryActions, TheKindSaysWhichLinesAChangeOfTheDayAsksAbout) {
    DocumentEntryForm& f = open([](EntryDescriptor& d) {
        d.lineTyped = [](const kinds::LineValues& line) { return !line.text(u"Wz_num"_s).isEmpty(); };
    });
    auto* day = findControl<QDateEdit>(&f, u"DateTimePicker1"_s);
    day->setCurrentSection(QDateTimeEdit::DaySection);
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_code"_s, u"A-1"_s));
    EXPECT_EQ(act([&] { pressKey(day, Qt::Key_Up); }), (Step{A::Walk, Result::Done, u"2403160001"_s, 0, false}));
    ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, 2));
    EXPECT_EQ(act([&] {
                  dialogs.expectConfirm(u"本单尚未存盘，更改日期将放弃本单，确定吗?"_s, ScriptedDialogs::Cancel);
                  pressKey(day, Qt::Key_Down);
              }),
              (Step{A::Walk, Result::Cancelled, u"2403160001"_s, 0, false}));
    EXPECT_EQ(day->date(), kToday.addDays(1));
}

}  // namespace
