#pragma once
// Plays the operator in front of a real Qt modal box or dialog: once it is up, `act` gets it.
#include <QApplication>
#include <QTimer>
#include <functional>

inline void whenModalOpens(std::function<void(QWidget*)> act, QWidget* over = nullptr, int triesLeft = 200) {
    QTimer::singleShot(5, [act = std::move(act), over, triesLeft]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != over) {
            act(modal);
        } else if (triesLeft > 0) {
            whenModalOpens(std::move(act), over, triesLeft - 1);
        }
    });
}
