#include "enter_moves_on.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {
namespace {

EnterMovesOn* behaviourOf(QWidget* field) {
    return field->findChild<EnterMovesOn*>(QString(), Qt::FindDirectChildrenOnly);
}

bool isEnter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers();
    return (key->key() == Qt::Key_Return && mods == Qt::NoModifier) ||
           (key->key() == Qt::Key_Enter && (mods == Qt::NoModifier || mods == Qt::KeypadModifier));
}

}  // namespace

EnterMovesOn::EnterMovesOn(QWidget* field, QWidget* next) : QObject(field), field_(field), next_(next) {
    field->installEventFilter(this);
    // An editable combo box's key presses reach its line edit first, which would handle Enter there.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

bool EnterMovesOn::isOneLineField(const QWidget* widget) {
    if (!widget) return false;
    if (qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)) return true;
    if (qobject_cast<const QLineEdit*>(widget)) {
        // The line edits inside combo and spin boxes are parts of those fields, not fields of their own.
        const QWidget* parent = widget->parentWidget();
        return !(qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent));
    }
    return false;
}

bool EnterMovesOn::enable(QWidget* field, QWidget* next) {
    if (!isOneLineField(field)) return false;
    if (EnterMovesOn* existing = behaviourOf(field)) {
        existing->next_ = next;
        return true;
    }
    new EnterMovesOn(field, next);
    return true;
}

int EnterMovesOn::enableAll(QWidget* form) {
    int count = 0;
    for (QWidget* widget : form->findChildren<QWidget*>())
        if (enable(widget)) ++count;
    return count;
}

void EnterMovesOn::disable(QWidget* field) {
    if (EnterMovesOn* existing = behaviourOf(field)) {
        // The filter on a combo box's line edit goes with the object.
        delete existing;
    }
}

bool EnterMovesOn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event)))
        return QObject::eventFilter(watched, event);
    // An open drop-down list takes Enter as the pick.
    if (auto* combo = qobject_cast<QComboBox*>(field_); combo && combo->view() && combo->view()->isVisible())
        return false;
    if (next_ && next_->isEnabled() && next_->isVisibleTo(field_->window())) {
        next_->setFocus(Qt::TabFocusReason);
    } else {
        // Same as the operator pressing Tab in the field: the focus chain of its window decides.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(field_, &tab);
    }
    return true;
}

}  // namespace ui
