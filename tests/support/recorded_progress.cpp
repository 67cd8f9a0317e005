/*
 * Stands in as the current ui::Progress while it lives, and records the calls as tasks with their
 * phases. Calls made outside a running task, or a task begun inside another, fail the test. The
 * destructor reports unfinished tasks and puts the previous receiver back.
 */
#include "recorded_progress.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>

RecordedProgress::RecordedProgress() : previous_(ui::Progress::install(this)) {}

RecordedProgress::~RecordedProgress() {
    for (const Task& t : tasks_)
        if (!t.ended) ADD_FAILURE() << "the task \"" << t.label.toStdString() << "\" never ended";
    ui::Progress::install(previous_);
}

QStringList RecordedProgress::labels() const {
    QStringList out;
    for (const Task& t : tasks_) {
        out << t.label;
        for (const Phase& p : t.phases) out << p.label;
    }
    return out;
}

// Answers the count being moved now: the latest phase's, or the task's own before any phase.
// Callers must first check that a task exists.
qint64& RecordedProgress::shownDone() {
    Task& t = tasks_.back();
    return t.phases.empty() ? t.done : t.phases.back().done;
}

void RecordedProgress::begin(const QString& label, qint64 total, bool holdWindows) {
    if (!tasks_.empty() && !tasks_.back().ended) ADD_FAILURE() << "a task began inside another";
    tasks_.push_back({.label = label, .total = total, .windowsHeld = holdWindows});
}

void RecordedProgress::relabel(const QString& label, qint64 total, qint64 done) {
    if (tasks_.empty() || tasks_.back().ended) {
        ADD_FAILURE() << "a phase outside any task";
        return;
    }
    // Later advances go to this new phase, and the counts before it stay as they were.
    tasks_.back().phases.push_back({label, total, done});
}

void RecordedProgress::advance(qint64 done) {
    if (tasks_.empty() || tasks_.back().ended) {
        ADD_FAILURE() << "progress outside any task";
        return;
    }
    ++tasks_.back().advances;
    qint64& shown = shownDone();
    // The count never falls: advance(5) and then advance(3) leaves 5, though both calls are
    // counted.
    shown = std::max(shown, done);
}

void RecordedProgress::pulse() {
    if (tasks_.empty() || tasks_.back().ended) {
        ADD_FAILURE() << "progress outside any task";
        return;
    }
    // A pulse counts as an advance but leaves the done amount alone.
    ++tasks_.back().advances;
}

void RecordedProgress::end() {
    if (tasks_.empty() || tasks_.back().ended) {
        ADD_FAILURE() << "the end of no task";
        return;
    }
    tasks_.back().ended = true;
}
