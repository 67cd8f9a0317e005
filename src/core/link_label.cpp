/*
 * Turns mouse events on a QLabel into signals; each override lets QLabel handle the event first,
 * then emits.
 */
#include "link_label.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    // Without tracking, Qt sends move events only while a button is held, so plain hovering would
    // never emit pointerMoved.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(restingLook());
}

QString LinkLabel::restingLook() { return QStringLiteral("color: blue; text-decoration: underline;"); }
QString LinkLabel::hoverLook() { return QStringLiteral("color: green; font-weight: bold; text-decoration: underline;"); }
QString LinkLabel::backgroundLook() { return QStringLiteral("color: maroon; font-weight: bold; text-decoration: none;"); }

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The release still arrives here after a drag off the label, hence the rect test.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    emit pointerMoved();
}
