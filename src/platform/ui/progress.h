#pragma once
// Long work shown to the operator while it runs: imports, exports, the stock verification, the backup and
// the restore, the long printouts. The work reports its steps to a ProgressTask; the one Progress service
// decides what the operator sees (the program's shows a dialog once the work has run for half a second,
// tests record it). The work never waits on it and cannot be stopped by it, so its result and its commits
// are what they are without it.
#include <QString>

namespace ui {

class Progress {
public:
    virtual ~Progress() = default;

    // The installed one (the entry installs ui::QtProgress); with none, one that shows nothing.
    static Progress& current();
    // Makes `progress` current (nullptr: none) and returns the one it replaces. The caller keeps ownership.
    static Progress* install(Progress* progress);

    // Called by ProgressTask only. A task begins with what it does and its number of steps (0: not known);
    // with `holdWindows` no window but the progress itself may repaint until it ends (a window's paint may
    // read a database that is closed or inside a statement); it may go on under another label, counted
    // anew; `advance` says how many steps are done and is called as often as the work likes (once per row),
    // so it must be cheap; `pulse` says the work goes on, from inside a running database statement, where
    // nothing may touch that database; `end` ends the task.
    virtual void begin(const QString& label, qint64 total, bool holdWindows) = 0;
    virtual void relabel(const QString& label, qint64 total, qint64 done) = 0;
    virtual void advance(qint64 done) = 0;
    virtual void pulse() = 0;
    virtual void end() = 0;
};

// One piece of long work, from its construction to its destruction (every path out). A task made while
// another lives is a phase of that one: its label and steps are shown until it ends, and then the outer
// task's come back.
class ProgressTask {
public:
    enum class Windows {
        Repainted,  // the operator's windows repaint as the work advances
        Held,       // they keep their picture until the task ends: the database is closed meanwhile
    };
    explicit ProgressTask(const QString& label, qint64 total = 0, Windows windows = Windows::Repainted);
    ~ProgressTask();
    ProgressTask(const ProgressTask&) = delete;
    ProgressTask& operator=(const ProgressTask&) = delete;

    // `done` of the task's steps are done.
    void advance(qint64 done) {
        done_ = done;
        progress_.advance(done);
    }
    void step(qint64 steps = 1) { advance(done_ + steps); }
    // The work goes on under another label with `total` steps, counted from 0.
    void phase(const QString& label, qint64 total);
    // The work goes on without a count; safe inside a running statement (a SQLite progress handler).
    void pulse() { progress_.pulse(); }

    qint64 done() const { return done_; }

private:
    Progress& progress_;
    ProgressTask* outer_;
    QString label_;
    qint64 total_;
    qint64 done_ = 0;
};

}  // namespace ui
