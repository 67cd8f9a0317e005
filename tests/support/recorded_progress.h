#pragma once
// The progress a test sees: installed as ui::Progress::current() for its lifetime, it records every task
// the work began, whatever its length, with the labels it showed and how far it counted.
#include "platform/ui/progress.h"

#include <QStringList>
#include <vector>

class RecordedProgress final : public ui::Progress {
public:
    struct Phase {
        QString label;
        qint64 total = 0;
        qint64 done = 0;  // the highest count reached under this label
    };
    struct Task {
        QString label;     // the first label
        qint64 total = 0;  // its steps
        qint64 done = 0;   // the highest count reached under the first label
        std::vector<Phase> phases = {};  // every label after the first, in order
        int advances = 0;  // calls of advance and pulse, all labels together
        bool windowsHeld = false;  // the other windows kept their picture
        bool ended = false;
    };

    RecordedProgress();
    ~RecordedProgress() override;
    RecordedProgress(const RecordedProgress&) = delete;
    RecordedProgress& operator=(const RecordedProgress&) = delete;

    const std::vector<Task>& tasks() const { return tasks_; }
    // Every label shown, tasks and phases, in order.
    QStringList labels() const;

    void begin(const QString& label, qint64 total, bool holdWindows) override;
    void relabel(const QString& label, qint64 total, qint64 done) override;
    void advance(qint64 done) override;
    void pulse() override;
    void end() override;

private:
    qint64& shownDone();
    ui::Progress* previous_;
    std::vector<Task> tasks_;
};
