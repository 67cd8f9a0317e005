/*
 * Opens or refreshes a combo box's list in one of three ways, by focus, mouse or keyboard, and
 * returns the item texts. The events are sent synchronously, so the box has handled them by the
 * time the list is read.
 */
#include "pick_lists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

namespace {

// Reads the items before closing the popup, so the result is the list as it stood while open.
QStringList shownList(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    box->hidePopup();
    return items;
}

}  // namespace

QStringList pickListOnEntering(QComboBox* box) {
    // Focus leaves first, so that handlers tied to either change run, even if the box was already
    // entered.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    return shownList(box);
}

QStringList pickListOpenedByMouse(QComboBox* box) {
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    // The style lays out an editable box differently, so the option must match the box for the
    // arrow's rectangle to be right.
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
