#pragma once
// Finding and pressing a form's controls by their object names, as a test drives a form.
#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <stdexcept>

// Thrown, after the failure has been recorded, when a control a test needs is missing or cannot be used:
// it ends the test body (or the modal driver that looked for it).
class ControlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void failControl(const QWidget* root, const QString& name, const char* what);

// The control of type T named `name` under `root`; fails the test when there is none.
template <class T = QWidget>
T* findControl(const QWidget* root, const QString& name) {
    T* control = root ? root->findChild<T*>(name) : nullptr;
    if (!control) failControl(root, name, T::staticMetaObject.className());
    return control;
}

// Presses the button named `name` as the operator would; fails the test when it is missing or disabled.
void clickButton(const QWidget* root, const QString& name);

// Sends a key press and release to `target` as the keyboard would: unhandled keys go on to the parents.
void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types `text` into `target` one character at a time, as key presses carrying each character.
void typeText(QWidget* target, const QString& text);
