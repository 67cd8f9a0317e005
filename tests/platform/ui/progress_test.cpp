// The progress of long work: the program's dialog over the operator's window, and the task's phases.
#include "platform/ui/qtprogress.h"
#include "support/recorded_progress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Counts the paints of every widget, and remembers each progress dialog shown, its label and its buttons.
class Watch : public QObject {
public:
    Watch() { qApp->installEventFilter(this); }
    ~Watch() override { qApp->removeEventFilter(this); }
    int paints(const QWidget* w) const { return paints_.value(w); }
    int dialogsShown = 0;
    QString label;
    int buttons = -1;
    bool closable = true;

    // The progress dialog on screen now, if any.
    static QProgressDialog* shown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) return d;
        return nullptr;
    }
    void look() {
        if (QProgressDialog* d = shown()) {
            label = d->labelText();
            buttons = int(d->findChildren<QPushButton*>().size());
            closable = d->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints_[static_cast<const QWidget*>(o)];
        if (e->type() == QEvent::Show && qobject_cast<QProgressDialog*>(o)) ++dialogsShown;
        return false;
    }

private:
    QHash<const QWidget*, int> paints_;
};

class QtProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = ui::Progress::install(&progress);
        window.resize(300, 200);
        window.show();
        QCoreApplication::processEvents();
    }
    void TearDown() override { ui::Progress::install(previous); }

    // `steps` steps of `ms` each, the window asked to repaint at the start, as a closed file dialog does.
    void work(int steps, int ms, ui::ProgressTask::Windows windows = ui::ProgressTask::Windows::Repainted) {
        ui::ProgressTask task(u"正在导入数据，请稍候…"_s, steps, windows);
        window.update();
        for (int i = 0; i < steps; ++i) {
            QThread::msleep(ms);
            task.step();
            watch.look();
            if (i == steps - 1) paintsDuring = watch.paints(&window);
        }
    }

    ui::QtProgress progress;  // shown after half a second, repainted every tenth
    ui::Progress* previous = nullptr;
    QWidget window;
    Watch watch;
    int paintsDuring = 0;
};

TEST_F(QtProgressTest, WorkOfMoreThanHalfASecondShowsAChineseDialogThatCannotBeStoppedAndRepaintsTheWindow) {
    const int before = watch.paints(&window);
    work(80, 10);
    EXPECT_EQ(watch.dialogsShown, 1);
    EXPECT_EQ(watch.label, u"正在导入数据，请稍候…"_s);
    EXPECT_EQ(watch.buttons, 0);       // no cancel button: the work is one action to its end
    EXPECT_FALSE(watch.closable);
    EXPECT_GT(paintsDuring, before);  // the window behind was repainted while the work ran
    EXPECT_EQ(Watch::shown(), nullptr);  // gone with the task
}

TEST_F(QtProgressTest, ShortWorkShowsNothing) {
    work(20, 10);
    EXPECT_EQ(watch.dialogsShown, 0);
}

TEST_F(QtProgressTest, HeldWindowsKeepTheirPictureUntilTheTaskEnds) {
    const int before = watch.paints(&window);
    work(80, 10, ui::ProgressTask::Windows::Held);
    EXPECT_EQ(watch.dialogsShown, 1);
    EXPECT_EQ(paintsDuring, before);
    EXPECT_TRUE(window.updatesEnabled());
    QCoreApplication::processEvents();
    EXPECT_GT(watch.paints(&window), before);
}

// A task inside another shows as a phase of it and hands the outer one's label and count back at its end.
TEST(ProgressTask, ATaskInsideAnotherIsAPhaseOfIt) {
    RecordedProgress recorded;
    {
        ui::ProgressTask outer(u"正在备份数据，请稍候…"_s, 4);
        outer.step();
        {
            ui::ProgressTask inner(u"正在导出数据，请稍候…"_s, 10);
            inner.advance(10);
            inner.pulse();
        }
        outer.step();
        outer.phase(u"正在写入文件，请稍候…"_s, 3);
        outer.step(3);
    }
    ASSERT_EQ(recorded.tasks().size(), 1u);
    const RecordedProgress::Task& t = recorded.tasks()[0];
    EXPECT_TRUE(t.ended);
    EXPECT_EQ(t.total, 4);
    EXPECT_EQ(t.done, 1);
    EXPECT_EQ(recorded.labels(), (QStringList{u"正在备份数据，请稍候…"_s, u"正在导出数据，请稍候…"_s,
                                              u"正在备份数据，请稍候…"_s, u"正在写入文件，请稍候…"_s}));
    ASSERT_EQ(t.phases.size(), 3u);
    EXPECT_EQ(t.phases[0].done, 10);
    EXPECT_EQ(t.phases[1].done, 2);   // the outer count came back
    EXPECT_EQ(t.phases[2].total, 3);
    EXPECT_EQ(t.phases[2].done, 3);

    // With no progress installed a task shows and records nothing.
    ui::Progress* mine = ui::Progress::install(nullptr);
    { ui::ProgressTask quiet(u"x"_s, 1); quiet.step(); }
    ui::Progress::install(mine);
    EXPECT_EQ(recorded.tasks().size(), 1u);
}

}  // namespace
