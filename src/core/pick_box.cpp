#include "pick_box.h"

#include "core/grobals/tgrobals.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace pickbox {

namespace {

// The events by which the box opens its list: a left press on the box itself (its arrow: the edit field
// of an editable box takes its own presses), F4, Alt+Down, and Space on a box without an edit field.
bool opensList(const QComboBox* box, const QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_F4 && mods == Qt::NoModifier) ||
           (key->key() == Qt::Key_Down && (mods & Qt::AltModifier)) ||
           (key->key() == Qt::Key_Space && !box->isEditable());
}

class EnterWatcher : public QObject {
public:
    EnterWatcher(QComboBox* box, std::function<void()> entered, bool onOpening)
        : QObject(box), box_(box), entered_(std::move(entered)), onOpening_(onOpening) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // Coming back from a message box or from the box's own drop-down is not entering the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) entered_();
        } else if (onOpening_ && watched == box_ && box_->isEnabled() && opensList(box_, event)) {
            entered_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* box_;
    std::function<void()> entered_;
    bool onOpening_;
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

void refill(QComboBox* box, db::Table& table, const QString& field, Listing listing) {
    if (!grobalsForm) return;
    QStringList items;
    // A table that cannot be opened offers nothing; the form meets the table's error where it works on it.
    (void)grobalsForm->select11(table, field, listing == Listing::Every ? QString() : box->currentText(), items);
    setItems(box, items);
}

void onEntered(QComboBox* box, std::function<void()> entered) { new EnterWatcher(box, std::move(entered), false); }

void onListed(QComboBox* box, std::function<void()> fill) { new EnterWatcher(box, std::move(fill), true); }

}  // namespace pickbox
