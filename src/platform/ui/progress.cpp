/*
 * Links nested tasks into a stack through outer_, with `innermost` at its top. The service sees
 * one begin and one end for the outermost task, and a relabel for whatever starts or ends inside
 * it. Tasks must therefore end in the reverse order of their making.
 */
#include "progress.h"

namespace ui {
namespace {

Progress* installed = nullptr;
// The innermost task alive; tasks live on the stack of the one thread that shows windows.
ProgressTask* innermost = nullptr;

class NoProgress final : public Progress {
public:
    void begin(const QString&, qint64, bool) override {}
    void relabel(const QString&, qint64, qint64) override {}
    void advance(qint64) override {}
    void pulse() override {}
    void end() override {}
};

}  // namespace

Progress& Progress::current() {
    if (installed) return *installed;
    static NoProgress none;
    return none;
}

Progress* Progress::install(Progress* progress) {
    Progress* previous = installed;
    installed = progress;
    return previous;
}

// An inner task keeps the outer one's service, even if another was installed meanwhile; its
// `windows` has no effect, as only begin() passes it on.
ProgressTask::ProgressTask(const QString& label, qint64 total, Windows windows)
    : progress_(innermost ? innermost->progress_ : Progress::current()), outer_(innermost), label_(label), total_(total) {
    innermost = this;
    if (outer_) progress_.relabel(label_, total_, 0);
    else progress_.begin(label_, total_, windows == Windows::Held);
}

ProgressTask::~ProgressTask() {
    innermost = outer_;
    if (outer_) progress_.relabel(outer_->label_, outer_->total_, outer_->done_);
    else progress_.end();
}

void ProgressTask::phase(const QString& label, qint64 total) {
    label_ = label;
    total_ = total;
    done_ = 0;
    progress_.relabel(label_, total_, 0);
}

}  // namespace ui
