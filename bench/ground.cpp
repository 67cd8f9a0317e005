/*
 * Sets up a scratch data root, starts the program on a filled database in it, and gives benchmarks
 * the means to do the same work by hand on the same connection. runFormBenchmarks fixes the order:
 * ground, application object, set-up, measured cases, ratios, tear-down. PlainGrid copies the look
 * of a program grid and is fed by paintShownRows, while run, count and YearCopy work on the
 * database directly. The environment, current folder, dialogs, clock and engine are shared by the
 * whole process, so one ground at a time can stand.
 */
#include "ground.h"

#include "app/makers.h"
#include "core/grobals/tgrobals.h"
#include "core/startup.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/os/settings.h"
#include "platform/os/sidefiles.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef QUORVEL_SCHEMA_DIR
#error "QUORVEL_SCHEMA_DIR must name the schema folder"
#endif

namespace bench {

ProgramGround::ProgramGround(const QString& name) : root_(QDir::tempPath() + u'/' + name + QStringLiteral("-XXXXXX")) {
    if (!root_.isValid()) qFatal("no temporary folder");
    QDir(root_.path()).mkpath(QStringLiteral("cwd"));
    QDir(root_.path()).mkpath(QStringLiteral("run"));
    // The XDG base directory rules want the runtime folder open to its owner alone.
    QFile::setPermissions(root_.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("QUORVEL_HOME", QFile::encodeName(root_.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root_.filePath(QStringLiteral("run"))));
    // From here on relative paths land in the scratch folder and not where the benchmark was
    // launched.
    QDir::setCurrent(root_.filePath(QStringLiteral("cwd")));
}

// The program goes first, while the engine, dialogs and clock it was started with are still in
// place. root_ is destroyed after this body and removes the folder, so nothing here may be left to
// a later moment.
ProgramGround::~ProgramGround() {
    program_.reset();
    db::Engine::instance().reset();
    ui::Dialogs::install(nullptr);
    os::Clock::reset();
}

void ProgramGround::start(ui::Dialogs& dialogs, const QDateTime& now, const Fill& fill) {
    const QString folder = os::defaultDatabaseFolder();
    QString error;
    if (!db::makeDatabase(folder, QStringLiteral(QUORVEL_SCHEMA_DIR), &error)) qFatal("%s", qPrintable(error));
    {
        // The filling has a Database of its own, which ends with this block, before the engine is
        // pointed at its configuration and the program starts.
        db::Database fresh(folder);
        if (!fill(fresh, &error)) qFatal("history: %s", qPrintable(error));
    }
    if (!os::writeSideFile(QLatin1String(os::kImeFile), {QString()})) qFatal("cannot write the side file");

    // Dialogs and clock are in place before the program is made, so that start-up already meets
    // them. `dialogs` is not owned and must outlive the ground.
    ui::Dialogs::install(&dialogs);
    os::Clock::setForTest(now);
    db::Engine& engine = db::Engine::instance();
    engine.reset();
    engine.setConfigPath(os::engineConfigPath());
    QElapsedTimer started;
    // Making and filling the database stay outside this time; 1234 ms from here to the end of
    // start() give 1.234 seconds.
    started.start();
    program_ = std::make_unique<startup::Program>(allStartupMakers());
    if (!program_->start()) qFatal("the program did not start");
    startSeconds_ = started.elapsed() / 1000.0;
    database_ = engine.database(QStringLiteral("vaxol"), &error);
    if (!database_) qFatal("%s", qPrintable(error));
    countCommitsOn(database_->handle());
    db::Database* temp = engine.database(QStringLiteral("vaxol_temp"), &error);
    // The second name may give no database, which is accepted, or the same one as the first, whose
    // commits must not be counted on twice.
    if (temp && temp != database_) countCommitsOn(temp->handle());
    grobalsForm->setOperator(kSuperUserName);
}

history::Shape scaledShape(history::Shape shape) {
    // Unset or not a number reads as 0, and anything below 2 leaves the shape as it is.
    const int divisor = qEnvironmentVariableIntValue("BENCH_SCALE");
    if (divisor > 1) {
        // As many documents a day, over a span as much shorter around the same middle: every day a case
        // opens keeps the documents of each kind it holds at full size.
        const int days = std::max(1, shape.days / divisor);
        // With 1000 days and a divisor of 10, 100 days remain and the first moves on by 450,
        // leaving 450 days cut off at either end.
        shape.firstDay = shape.firstDay.addDays((shape.days - days) / 2);
        shape.days = days;
        shape.notes /= divisor;
    }
    return shape;
}

class PlainGrid::Model : public QAbstractTableModel {
public:
    explicit Model(const QAbstractItemModel* like) : columns_(like ? like->columnCount() : 0) {
        for (int c = 0; c < columns_; ++c) titles_ << like->headerData(c, Qt::Horizontal).toString();
    }
    // Rows added or taken away at the end and the rest shown anew, as the program's grid shows its rows.
    void show(int rows, std::vector<QStringList> texts, int first) {
        // Views rely on the row count changing between the begin and end calls, and on the removed
        // or added range being told in terms of the old count. Going from 10 rows to 7 removes 7
        // to 9 and then reports 0 to 6 as changed.
        const int before = rows_;
        if (rows > before) beginInsertRows({}, before, rows - 1);
        else if (rows < before) beginRemoveRows({}, rows, before - 1);
        rows_ = rows;
        first_ = first;
        texts_ = std::move(texts);
        if (rows > before) endInsertRows();
        else if (rows < before) endRemoveRows();
        const int kept = std::min(before, rows);
        // With no kept row or no column there is no valid index to report.
        if (kept > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(kept - 1, columns_ - 1));
    }
    int rowCount(const QModelIndex& = {}) const override { return rows_; }
    int columnCount(const QModelIndex& = {}) const override { return columns_; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Only a window of the rows has texts: with first_ at 100 and 20 texts, rows 100 to 119
        // answer and the others are blank, though they still count for the scroll bar.
        const int at = index.row() - first_;
        if (role != Qt::DisplayRole || at < 0 || size_t(at) >= texts_.size()) return {};
        return texts_[size_t(at)].value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return titles_.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    int columns_;
    QStringList titles_;
    int rows_ = 0;
    int first_ = 0;  // the row of texts_'s first
    std::vector<QStringList> texts_;
};

PlainGrid::PlainGrid(const QTableView& like) : PlainGrid(like, {}) {}

// The window is made before the view, its parent, and members are destroyed in reverse, so the
// view leaves the window before the window deletes its remaining children. The model outlives
// both.
PlainGrid::PlainGrid(const QTableView& like, const std::vector<const QLineEdit*>& fields)
    : model_(std::make_unique<Model>(like.model())),
      window_(fields.empty() ? nullptr : std::make_unique<QWidget>()),
      view_(std::make_unique<QTableView>(window_.get())) {
    if (window_) {
        // Each widget where the program's window has it.
        const QWidget& likeWindow = *like.window();
        window_->resize(likeWindow.size());
        window_->setFont(likeWindow.font());
        view_->move(like.mapTo(&likeWindow, QPoint(0, 0)));
        for (const QLineEdit* f : fields) {
            // Owned by the window; fields_ only points to it.
            auto* copy = new QLineEdit(window_.get());
            copy->setFont(f->font());
            copy->setAlignment(f->alignment());
            copy->setReadOnly(f->isReadOnly());
            copy->setFrame(f->hasFrame());
            copy->setGeometry(QRect(f->mapTo(&likeWindow, QPoint(0, 0)), f->size()));
            copy->setText(f->text());
            // Asks whether the field would show if its window did, so the copy is right even while
            // the program's window is hidden.
            copy->setVisible(f->isVisibleTo(&likeWindow));
            fields_.push_back(copy);
        }
    }
    // The model comes before the column widths, as the header has no sections to size without it.
    view_->setModel(model_.get());
    view_->setFont(like.font());
    view_->resize(like.size());
    view_->verticalHeader()->setDefaultSectionSize(like.verticalHeader()->defaultSectionSize());
    view_->verticalHeader()->setVisible(like.verticalHeader()->isVisible());
    view_->horizontalHeader()->setVisible(like.horizontalHeader()->isVisible());
    for (int c = 0; c < model_->columnCount(); ++c) view_->setColumnWidth(c, like.columnWidth(c));
    if (window_) window_->show();
    else view_->show();
    // Lets the first layout and paint happen here and not inside the first measured run.
    QCoreApplication::processEvents();
}

// Defined here because Model is complete only in this file, and unique_ptr needs that to delete
// it.
PlainGrid::~PlainGrid() = default;

int PlainGrid::visibleRows() const {
    const int height = view_->verticalHeader()->defaultSectionSize();
    // One more for a row cut off at the bottom: a viewport of 300 pixels with rows of 22 gives 13
    // + 1 = 14.
    return height > 0 ? view_->viewport()->height() / height + 1 : 0;
}

void PlainGrid::show(int rows, std::vector<QStringList> texts, int first) { model_->show(rows, std::move(texts), first); }

void PlainGrid::scrollTo(int row) { view_->scrollTo(model_->index(row, 0)); }

void PlainGrid::setField(size_t i, const QString& text) {
    if (QLineEdit* f = fields_.at(i); f->text() != text) f->setText(text);
}

// repaint draws at once, where update would only queue the drawing and let it fall outside the
// measured time.
void PlainGrid::paint() { view_->viewport()->repaint(); }

void PlainGrid::open() { (window_ ? window_.get() : view_.get())->show(); }

void PlainGrid::close() { (window_ ? window_.get() : view_.get())->hide(); }

void paintShownRows(PlainGrid& grid, sqlite3_stmt* shown, int rows) {
    sqlite3_bind_int(shown, 1, grid.visibleRows());
    std::vector<QStringList> texts;
    const int columns = sqlite3_column_count(shown);
    while (sqlite3_step(shown) == SQLITE_ROW) {
        QStringList cells;
        // A NULL has no text and zero bytes, and so becomes an empty cell.
        for (int i = 0; i < columns; ++i)
            cells << (sqlite3_column_type(shown, i) == SQLITE_FLOAT
                          ? QString::number(sqlite3_column_double(shown, i), 'g', 15)
                          : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(shown, i)),
                                              sqlite3_column_bytes(shown, i)));
        texts.push_back(std::move(cells));
    }
    // Needed before the next call, since SQLite refuses to bind a statement that has been stepped
    // and not reset.
    sqlite3_reset(shown);
    grid.show(rows, std::move(texts));
    grid.paint();
}

int runFormBenchmarks(int argc, char** argv, const FormRun& run) {
    // The last argument 0 keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Takes the benchmark flags out of argv; whatever is left over is refused before any ground is
    // made.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    run.makeGround();
    QApplication app(argc, argv);
    run.setUp();
    std::fflush(stdout);
    TimingsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, run.ratios);
    if (run.afterRatios) run.afterRatios();
    benchmark::Shutdown();
    // Widgets must be gone before the application object, which lives until this function returns.
    run.tearDown();
    return exitStatus(reporter);
}

void run(db::Database& database, const char* sql) {
    // Matches by prefix and by case, so "BEGIN IMMEDIATE" counts too, but a savepoint of another
    // name does not.
    if (std::strncmp(sql, "BEGIN", 5) == 0 || std::strncmp(sql, "SAVEPOINT around", 16) == 0) database.releaseReaders();
    char* message = nullptr;
    if (sqlite3_exec(database.handle(), sql, nullptr, nullptr, &message) != SQLITE_OK)
        qFatal("%s: %s", message ? message : "?", sql);
}

YearCopy::YearCopy(db::Database& database, const QByteArray& clearSql, const QByteArray& copySql, int year)
    : database_(database),
      clear_(database.handle(), clearSql.constData()),
      copy_(database.handle(), copySql.constData()),
      from_(QDate(year, 1, 1).toString(Qt::ISODate).toUtf8()),
      to_(QDate(year + 1, 1, 1).toString(Qt::ISODate).toUtf8()) {}

void YearCopy::once() {
    run(database_, "BEGIN");
    if (!clear_.done()) qFatal("emptying the result failed: %s", sqlite3_errmsg(database_.handle()));
    copy_.text(1, from_).text(2, to_);
    if (!copy_.done()) qFatal("the copy failed: %s", sqlite3_errmsg(database_.handle()));
    run(database_, "COMMIT");
}

qint64 count(db::Database& database, const QString& sql, const QVariant& bound) {
    db::Query q(database, sql);
    if (bound.isValid()) q.bind(QStringLiteral("id1"), bound);
    // No row at all is a failure as well; a count(*) over an empty table still gives one row,
    // holding 0.
    if (!q.exec() || q.eof()) qFatal("%s: %s", qPrintable(q.errorText()), qPrintable(sql));
    return q.value(0).asInteger();
}

void measure(benchmark::State& state, const std::function<void()>& action) {
    // Lives from before the first run until after the last, and so spans the whole loop.
    CommitsPerRun commits(state);
    for (auto _ : state) action();
}

}  // namespace bench
