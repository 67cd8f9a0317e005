#pragma once
// What every form benchmark stands on: an operator that answers no box, a data root of the run's own, the
// program started on a generated history as the entry starts it, the hand-written side's grid, and the run
// itself (Google Benchmark's table, then each form path's time over its hand-written twin).
#include "compare.h"
#include "history.h"
#include "prepared.h"
#include "timings.h"

#include "platform/ui/dialogs.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QLineEdit;
class QTableView;
class QWidget;
struct sqlite3_stmt;

namespace db {
class Database;
}
namespace startup {
class Program;
}

namespace bench {

// Any box stops the run: a box nobody expected means the form did not do the work being measured. A
// benchmark that expects a confirmation or a modal form overrides that one.
class NoBoxes : public ui::Dialogs {
public:
    void message(const QString& caption, const QString& text, ui::BoxIcon) override {
        qFatal("unexpected box \"%s\": %s", qPrintable(caption), qPrintable(text));
    }
    bool confirm(const QString& text) override { qFatal("unexpected confirmation: %s", qPrintable(text)); }
    int execModal(QDialog&) override { qFatal("unexpected modal form"); }

protected:
    std::optional<QString> chooseFile(ui::FileDialogKind, const ui::FileRequest&) override {
        qFatal("unexpected file dialog");
    }
};

// The program on a data root of the run's own. Made before the application object, which reads the
// runtime folder; the forms a benchmark keeps open go before it (declare them after it).
class ProgramGround {
public:
    // The data root "<temp>/<name>-XXXXXX" with its runtime folder (for the single-instance lock) and
    // current folder (for the side files).
    explicit ProgramGround(const QString& name);
    ~ProgramGround();
    ProgramGround(const ProgramGround&) = delete;
    ProgramGround& operator=(const ProgramGround&) = delete;

    // Fills the freshly made delivered database; false, with `error` set, when a statement fails.
    using Fill = std::function<bool(db::Database& fresh, QString* error)>;
    // The delivered database filled by `fill`, the side files, `dialogs` answering, the clock at `now`, and
    // the program started as the entry starts it, with the super-user logged in, its commits counted
    // (countCommitsOn). Stops the run on a failure.
    void start(ui::Dialogs& dialogs, const QDateTime& now, const Fill& fill);

    db::Database& database() const { return *database_; }
    double startSeconds() const { return startSeconds_; }

private:
    QTemporaryDir root_;
    std::unique_ptr<startup::Program> program_;
    db::Database* database_ = nullptr;
    double startSeconds_ = 0;
};

// `shape` with its notes and days divided by BENCH_SCALE when that is set: a small history for a profile
// under valgrind, where every case costs the same per run but the history takes minutes to make.
history::Shape scaledShape(history::Shape shape);

// The hand-written side's grid: a plain QTableView on a minimal model of texts, made like the program's grid
// (size, font, column widths, row height, column titles) and shown, so that one paint draws the same cells
// as the program's paint of its grid.
class PlainGrid {
public:
    explicit PlainGrid(const QTableView& like);
    // With plain copies of the program's `fields` beside the grid, in one window placed as in the program's:
    // one paint draws the grid and every field whose text changed, as the program's paint of its grid does.
    PlainGrid(const QTableView& like, const std::vector<const QLineEdit*>& fields);
    ~PlainGrid();
    PlainGrid(const PlainGrid&) = delete;
    PlainGrid& operator=(const PlainGrid&) = delete;

    // The rows the view fits without scrolling: a long list needs no more texts than these.
    int visibleRows() const;
    // `rows` rows in all, those from row `first` on with the texts `texts` (one list of cells a row).
    void show(int rows, std::vector<QStringList> texts, int first = 0);
    // The view scrolled so that `row` is in sight, as a grid scrolls to its current row.
    void scrollTo(int row);
    // The text of field `i`, in the order the fields were given.
    void setField(size_t i, const QString& text);
    void paint();
    // For a grid that stands for a dialog's: its window shown as the dialog opens and hidden as it closes.
    void open();
    void close();

private:
    class Model;
    std::unique_ptr<Model> model_;
    std::unique_ptr<QWidget> window_;  // with fields: the window of the view and the fields
    std::unique_ptr<QTableView> view_;
    std::vector<QLineEdit*> fields_;    // children of the window
};

// The rows a grid shows, read by `shown` (its ?1 bound to the rows `grid` fits), painted in `grid` as the
// first of a list of `rows` rows: each cell as SQLite's text of it, a figure by its shortest decimal.
void paintShownRows(PlainGrid& grid, sqlite3_stmt* shown, int rows);

// The main of a form benchmark, on the offscreen platform unless another is set; its exit status is non-zero
// when any benchmark failed (exitStatus).
struct FormRun {
    std::function<void()> makeGround;  // before the application object: the ground with its data root
    std::function<void()> setUp;       // after it: the program started, the forms made and shown
    std::span<const RatioRow> ratios;
    std::function<void()> tearDown;    // the forms and the ground freed
    std::function<void()> afterRatios = {};
};
int runFormBenchmarks(int argc, char** argv, const FormRun& run);

// Runs `sql` straight on SQLite on the program's own connection. Where a transaction begins, the program's
// open tables first let go of the rows they stand on, as every write through the program's own layer makes
// them do, so that the write-ahead log can start again from its beginning. A failure stops the run.
void run(db::Database& database, const char* sql);
// The integer in the first column of the first row of `sql`, ":id1" bound to `bound` when it is given; a
// failure stops the run.
qint64 count(db::Database& database, const QString& sql, const QVariant& bound = {});

// `action` run after run as the benchmark's measured work, its commits per run counted.
void measure(benchmark::State& state, const std::function<void()>& action);

// The hand-written side of a year's document query: the result table emptied and filled again by one
// statement over the year (?1 its first day, ?2 the next year's first), in one transaction.
class YearCopy {
public:
    YearCopy(db::Database& database, const QByteArray& clearSql, const QByteArray& copySql, int year);
    void once();

private:
    db::Database& database_;
    Prepared clear_, copy_;
    const QByteArray from_, to_;
};
}  // namespace bench
