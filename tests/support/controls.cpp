#include "controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>
#include <string>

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
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

namespace {

QStringList shownList(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    box->hidePopup();
    return items;
}

}  // namespace

QStringList pickListOnEntering(QComboBox* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    return shownList(box);
}

QStringList pickListOpenedByMouse(QComboBox* box) {
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.subControls = QStyle::SC_All;
    const QPointF at = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, box).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    EXPECT_TRUE(box->view()->isVisible()) << "the list did not open";
    return shownList(box);
}

QStringList pickListOpenedByKeyboard(QComboBox* box) {
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    QApplication::sendEvent(box, &altDown);
    EXPECT_TRUE(box->view()->isVisible()) << "the list did not open";
    return shownList(box);
}
