#include "qtprogress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressDialog>
#include <algorithm>

namespace ui {
namespace {

// The bar counts in thousandths, so that any number of steps fits its int range.
constexpr int kBarSteps = 1000;

// The work it shows cannot be stopped: no cancel button, and neither Esc nor the frame closes it.
class WorkDialog final : public QProgressDialog {
public:
    explicit WorkDialog(QWidget* parent)
        : QProgressDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setObjectName(QStringLiteral("progressDialog"));
        setWindowTitle(QStringLiteral("请稍候"));
        setCancelButton(nullptr);
        setAutoClose(false);
        setAutoReset(false);
        setMinimumDuration(0);
        setMinimumWidth(360);
    }
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

QWidget* workWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

}  // namespace

QtProgress::QtProgress(int showAfterMs, int repaintEveryMs)
    : showAfterMs_(showAfterMs), repaintEveryMs_(repaintEveryMs) {}

QtProgress::~QtProgress() { end(); }

void QtProgress::begin(const QString& label, qint64 total, bool holdWindows) {
    end();
    holdWindows_ = holdWindows;
    label_ = label;
    total_ = total;
    done_ = 0;
    changed_ = true;
    running_.start();
    nextLookMs_ = showAfterMs_;
}

void QtProgress::relabel(const QString& label, qint64 total, qint64 done) {
    label_ = label;
    total_ = total;
    done_ = done;
    changed_ = true;
}

void QtProgress::advance(qint64 done) {
    done_ = done;
    // Most calls end here: a look at the clock.
    if (!running_.isValid() || running_.elapsed() < nextLookMs_) return;
    refresh(holdWindows_);
}

void QtProgress::pulse() {
    if (!running_.isValid() || running_.elapsed() < nextLookMs_) return;
    refresh(true);
}

void QtProgress::refresh(bool onlyDialog) {
    if (!dialog_) {
        dialog_ = std::make_unique<WorkDialog>(workWindow());
        dialog_->show();
    }
    if (changed_) {
        dialog_->setLabelText(label_);
        dialog_->setRange(0, total_ > 0 ? kBarSteps : 0);  // no steps known: a busy bar
        changed_ = false;
    }
    if (total_ > 0) dialog_->setValue(int(std::clamp<qint64>(done_, 0, total_) * kBarSteps / total_));
    else dialog_->setValue(0);
    if (onlyDialog) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != dialog_.get() && window->isVisible() && window->updatesEnabled()) {
                window->setUpdatesEnabled(false);
                held_ << window;
            }
    }
    // The operator's input waits for the end of the work, as it would without the dialog: nothing can start
    // inside it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    nextLookMs_ = running_.elapsed() + repaintEveryMs_;
}

void QtProgress::end() {
    dialog_.reset();
    for (const QPointer<QWidget>& window : std::as_const(held_))
        if (window) window->setUpdatesEnabled(true);
    held_.clear();
    running_.invalidate();
}

}  // namespace ui
