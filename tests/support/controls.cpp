/*
 * Drives a form's widgets through Qt's own click and event delivery, and turns a control that
 * cannot be used into a test failure. A failed lookup or a disabled button is both recorded and
 * thrown, since ADD_FAILURE alone would let the test run on.
 */
#include "controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <string>

// Builds a message such as: no QAbstractButton named "ok" under QDialog "login". The object name
// is left out when it is empty.
void failControl(const QWidget* root, const QString& name, const char* what) {
    const std::string where = root ? std::string(root->metaObject()->className()) +
                                         (root->objectName().isEmpty()
                                              ? std::string()
                                              : " \"" + root->objectName().toStdString() + "\"")
                                   : std::string("(no widget)");
    const std::string message =
        "no " + std::string(what) + " named \"" + name.toStdString() + "\" under " + where;
    ADD_FAILURE() << message;
    throw ControlError(message);
}

void clickButton(const QWidget* root, const QString& name) {
    QAbstractButton* button = findControl<QAbstractButton>(root, name);
    // click() does nothing on a disabled button, so without this check the test would go on as if
    // it had been pressed.
    if (!button->isEnabled()) {
        const std::string message = "button \"" + name.toStdString() + "\" is disabled";
        ADD_FAILURE() << message;
        throw ControlError(message);
    }
    button->click();
}

void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        // Key_unknown leaves the character to the event's text, so "ab" sends four events: a press
        // and a release for each letter.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}
