#pragma once
// The real Progress: a QProgressDialog over the operator's window, once a task has run for half a second.
#include "progress.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

class QtProgress final : public Progress {
public:
    // The dialog opens once a task has run `showAfterMs`; then it and the windows are repainted at most
    // every `repaintEveryMs` while the work advances.
    explicit QtProgress(int showAfterMs = 500, int repaintEveryMs = 100);
    ~QtProgress() override;

    void begin(const QString& label, qint64 total, bool holdWindows) override;
    void relabel(const QString& label, qint64 total, qint64 done) override;
    void advance(qint64 done) override;
    void pulse() override;
    void end() override;

private:
    // Shows the dialog when it is due and lets the windows repaint; with `onlyDialog`, every other window
    // keeps its picture until the task ends, since painting it may read the database a statement is using.
    void refresh(bool onlyDialog);

    const int showAfterMs_;
    const int repaintEveryMs_;
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer running_;
    qint64 nextLookMs_ = 0;
    QString label_;
    qint64 total_ = 0;
    qint64 done_ = 0;
    bool holdWindows_ = false;
    bool changed_ = false;  // label or steps changed since the dialog last showed them
    QList<QPointer<QWidget>> held_;  // windows whose painting waits for the task's end
};

}  // namespace ui
