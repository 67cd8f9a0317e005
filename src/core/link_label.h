#pragma once
// A label that acts as a web or mail link: it reports a click and pointer movement over it, and its owner
// decides what opening means and how the link looks.
#include <QLabel>

class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // Looks of a link, as style sheets: resting, under the pointer, and with the pointer on the window
    // around it.
    static QString restingLook();
    static QString hoverLook();
    static QString backgroundLook();

signals:
    void clicked();
    void pointerMoved();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
