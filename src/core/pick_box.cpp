#include "pick_box.h"

#include "core/grobals/tgrobals.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QSignalBlocker>

namespace pickbox {

namespace {

class EnterWatcher : public QObject {
public:
    EnterWatcher(QComboBox* box, std::function<void()> entered) : QObject(box), entered_(std::move(entered)) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // Coming back from a message box or from the box's own drop-down is not entering the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) entered_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> entered_;
};

}  // namespace

void setItems(QComboBox* box, const QStringList& items) {
    const QString text = box->currentText();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

void refill(QComboBox* box, db::Table& table, const QString& field) {
    if (!grobalsForm) return;
    QStringList items;
    // A table that cannot be opened offers nothing; the form meets the table's error where it works on it.
    (void)grobalsForm->select11(table, field, box->currentText(), items);
    setItems(box, items);
}

void onEntered(QComboBox* box, std::function<void()> entered) { new EnterWatcher(box, std::move(entered)); }

}  // namespace pickbox
