/*
 * Drives the dialog layer from its unattended default, through real Qt message boxes and file
 * dialogs, to the parsing of filter strings. A modal call blocks until its window closes, so a
 * test first arms whenModalOpens with a callback and only then makes the call. The callback gets
 * the open window, reads what it needs into locals captured by reference, and ends the dialog. The
 * assertions on those locals run once the call has returned.
 */
#include "platform/ui/qtdialogs.h"

#include "modal_helper.h"
#include "platform/ui/translation.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>
#include <QTreeView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(QtDialogs, InstallMakesCurrentAndRestores) {
    ui::Dialogs& unattended = ui::Dialogs::current();
    EXPECT_EQ(nullptr, dynamic_cast<ui::QtDialogs*>(&unattended));
    ui::QtDialogs qt;
    // install returns null when nothing was installed before, although current() still yields the
    // unattended object. Handing that null back therefore restores the default, and it has to
    // happen before qt goes out of scope because install is given its bare address.
    ui::Dialogs* previous = ui::Dialogs::install(&qt);
    EXPECT_EQ(nullptr, previous);
    EXPECT_EQ(&qt, &ui::Dialogs::current());
    ui::Dialogs::install(previous);
    EXPECT_EQ(&unattended, &ui::Dialogs::current());
}

// With nobody installed to answer, nothing is shown (a shown box would wait here for ever) and every
// question gets the safest answer.
TEST(QtDialogs, UninstalledAnswersCancelNothingAndRejected) {
    ui::Dialogs& unattended = ui::Dialogs::current();
    unattended.inform(QStringLiteral("恢复原来数据库"));
    EXPECT_FALSE(unattended.confirm(QStringLiteral("是否删除")));
    EXPECT_EQ(std::nullopt, unattended.openFileName());
    EXPECT_EQ(std::nullopt, unattended.existingFolder());
    QDialog form;
    EXPECT_EQ(QDialog::Rejected, unattended.execModal(form));
    EXPECT_FALSE(form.isVisible());
}

TEST(QtDialogs, BoxesCarryTheirCaptionsAndConfirmAnswersOkOrCancel) {
    ui::QtDialogs dialogs;
    QString caption, text;
    // ASSERT_NE inside a callback leaves only the callback, not the test around it.
    whenModalOpens([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(nullptr, box);
        caption = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.inform("请选择输入法");
    EXPECT_EQ("Program Run Once Test", caption);
    EXPECT_EQ("请选择输入法", text);

    for (auto [button, expected] : {std::pair{QMessageBox::Ok, true}, std::pair{QMessageBox::Cancel, false}}) {
        // The init-capture copies button into the closure, so the callback doesn't refer back to
        // the loop's structured binding.
        whenModalOpens([&, button = button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(nullptr, box);
            caption = box->windowTitle();
            box->button(button)->click();
        });
        EXPECT_EQ(expected, dialogs.confirm("确定要删除吗?"));
        // A question carries its own caption, unlike inform, which shows the program's title.
        EXPECT_EQ("操作提示", caption);
    }
}

// The side files live in the current directory, so no file dialog may leave it elsewhere, even one that
// moves it while it is open (as some platforms' dialogs do).
TEST(QtDialogs, FileDialogsLeaveTheCurrentDirectoryAsItWas) {
    const QString home = QDir::currentPath();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString existing = elsewhere.filePath("goods.csv");
    {
        // The inner scope closes the file before any dialog opens. It has to exist, since a dialog
        // that opens files doesn't accept a missing name.
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ui::QtDialogs dialogs;

    // pick is captured by value because the callback runs after answer has returned, when a
    // temporary passed to it is gone. An empty pick means cancel.
    auto answer = [&](const QString& pick) {
        whenModalOpens([&, pick](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(nullptr, dialog);
            QDir::setCurrent(elsewhere.path());
            if (pick.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(pick);
                // accept is protected in QFileDialog but public in QDialog. The call is virtual,
                // so QFileDialog's own version still runs.
                static_cast<QDialog*>(dialog)->accept();  // as the operator pressing its OK button
            }
        });
    };

    answer(existing);
    EXPECT_EQ(existing, dialogs.openFileName({.filter = "csv file|*.csv"}).value_or(""));
    EXPECT_EQ(home, QDir::currentPath());

    // The name has no extension, and the suffix is given as the pattern "*.csv": "out" must come
    // back as "out.csv", not "out.*.csv".
    answer(elsewhere.filePath("out"));
    EXPECT_EQ(elsewhere.filePath("out.csv"),
              dialogs.saveFileName({.filter = "csv file|*.csv", .defaultSuffix = "*.csv"}).value_or(""));
    EXPECT_EQ(home, QDir::currentPath());

    answer(elsewhere.path());
    EXPECT_EQ(elsewhere.path(), dialogs.existingFolder().value_or(""));
    EXPECT_EQ(home, QDir::currentPath());

    // Cancelling must also put the directory back, as the callback moves it before it rejects.
    answer(QString());
    EXPECT_FALSE(dialogs.openFileName({.filter = "csv file|*.csv"}).has_value());
    EXPECT_EQ(home, QDir::currentPath());
}

// Whatever the machine's locale, the file dialog speaks Chinese as the program does: its locale, its type
// column and its dates.
TEST(QtDialogs, TheFileDialogSpeaksChinese) {
    ASSERT_TRUE(ui::installQtChinese());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir("exports"));
    // Read before the files are written. They go beside "exports", not into it, so its time stays
    // the same.
    const QDateTime modified = QFileInfo(folder.filePath("exports")).lastModified();
    // Sizes around each step of the units: bytes, KB, the last bytes before 1 MB, MB.
    const std::pair<const char*, qint64> files[] = {
        {"empty.csv", 0}, {"small.csv", 141}, {"kb.csv", 1536}, {"edge.csv", 1024 * 1024 - 1}, {"mb.csv", 3460300}};
    for (const auto& [name, size] : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(size, 'x')), size);
    }
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    ui::QtDialogs dialogs;
    QString type, date;
    QMap<QString, QString> sizes;
    whenModalOpens([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(dialog->locale(), chinese);
        // The listing is read in the background: as the operator sees it once it is there.
        auto* view = dialog->findChild<QTreeView*>();
        ASSERT_NE(nullptr, view);
        QElapsedTimer waited;
        waited.start();
        // The five files plus the "exports" folder make six rows. If they aren't all there within
        // 5000 ms the loop gives up, and the comparison of sizes below fails instead of the test
        // hanging.
        const int listed = int(std::size(files)) + 1;
        while (view->model()->rowCount(view->rootIndex()) < listed && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
            const QModelIndex row = view->model()->index(r, 0, view->rootIndex());
            sizes[row.data().toString()] = row.siblingAtColumn(1).data().toString();
            if (row.data().toString() != "exports") continue;
            type = row.siblingAtColumn(2).data().toString();
            date = row.siblingAtColumn(3).data().toString();
        }
        dialog->reject();
    });
    EXPECT_FALSE(dialogs.saveFileName({.filter = "csv file|*.csv", .directory = folder.path()}).has_value());
    EXPECT_EQ(type, QString::fromUtf8("文件夹"));
    EXPECT_EQ(date, chinese.toString(modified, QLocale::ShortFormat));
    // The maps must match exactly, so a missing or extra row fails too. The folder has no size.
    // 1536 / 1024 gives 1.5 KB, while 1048575 bytes is 1023.999 KB, which would round to 1024.0 KB
    // and so is shown as 1.0 MB.
    const QMap<QString, QString> expected = {
        {"exports", ""},
        {"empty.csv", QString::fromUtf8("0 字节")},
        {"small.csv", QString::fromUtf8("141 字节")},
        {"kb.csv", "1.5 KB"},
        {"edge.csv", "1.0 MB"},
        {"mb.csv", "3.3 MB"},
    };
    EXPECT_EQ(sizes, expected);
}

TEST(QtDialogs, NameFiltersFromPlatformPairs) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    // Labels and patterns alternate between bars, and semicolons between patterns become spaces. A
    // label with no pattern after it, like "dangling", yields no filter, and neither does an empty
    // string.
    const Case cases[] = {
        {"csv file|*.csv", {"csv file (*.csv)"}},
        {"csv file|*.csv|text|*.txt;*.log", {"csv file (*.csv)", "text (*.txt *.log)"}},
        {"", {}},
        {"dangling", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, ui::qtNameFilters(c.filter)) << c.filter;
}

}  // namespace
