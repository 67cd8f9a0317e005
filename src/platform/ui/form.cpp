/*
 * Runs the activation hooks from the show event and turns Enter and Escape into clicks on the
 * buttons the form was given. While the hooks run, done() only stores its result; showEvent() then
 * posts it back to done(), which by then passes it on to QDialog. The buttons are held by
 * QPointer, so one deleted meanwhile counts as none.
 */
#include "form.h"

#include "dialogs.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

namespace ui {
namespace {

bool pressable(const QAbstractButton* button, const QWidget* form) {
    return button && button->isEnabled() && button->isVisibleTo(form);
}

}  // namespace

Form::Form(QWidget* parent) : QDialog(parent) {}

int Form::showModal() {
    return Dialogs::current().execModal(*this);
}

void Form::setDefaultButton(QAbstractButton* button) {
    if (auto* old = qobject_cast<QPushButton*>(defaultButton_.data())) old->setDefault(false);
    defaultButton_ = button;
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setDefault(true);
}

void Form::setCancelButton(QAbstractButton* button) {
    cancelButton_ = button;
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system (a restore from minimised), not from a show.
    if (event->spontaneous()) return;
    inActivation_ = true;
    if (!activated_) {
        activated_ = true;
        firstActivation();
    }
    // A form that firstActivation() has already ended skips this hook.
    if (!doneDuringActivation_) activation();
    inActivation_ = false;
    if (doneDuringActivation_) {
        const int result = *doneDuringActivation_;
        doneDuringActivation_.reset();
        // Queued, so it runs from an event loop and not inside the show; it is dropped if the form
        // is destroyed first.
        QMetaObject::invokeMethod(this, [this, result] { done(result); }, Qt::QueuedConnection);
    }
}

void Form::done(int result) {
    if (inActivation_) {
        // The last call wins: done(0) followed by done(1) in the hooks ends the form with 1.
        doneDuringActivation_ = result;
        return;
    }
    QDialog::done(result);
}

void Form::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Enter on the keypad carries KeypadModifier, hence the second case.
    const bool enter = (key == Qt::Key_Return && mods == Qt::NoModifier) ||
                       (key == Qt::Key_Enter && (mods == Qt::NoModifier || mods == Qt::KeypadModifier));
    if (enter) {
        if (pressable(defaultButton_, this)) defaultButton_->click();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cancel)) {
        if (pressable(cancelButton_, this)) cancelButton_->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ui
