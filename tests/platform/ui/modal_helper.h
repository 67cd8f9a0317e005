#pragma once
// Plays the operator in front of a real Qt modal box or dialog: once it is up, `act` gets it.
#include "platform/ui/qtdialogs.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// The Qt dialogs current for a test's scope, as the program's entry makes them.
class QtDialogsInstalled {
public:
    QtDialogsInstalled() : previous_(ui::Dialogs::install(&qt_)) {}
    ~QtDialogsInstalled() { ui::Dialogs::install(previous_); }
    QtDialogsInstalled(const QtDialogsInstalled&) = delete;
    QtDialogsInstalled& operator=(const QtDialogsInstalled&) = delete;

private:
    ui::QtDialogs qt_;
    ui::Dialogs* previous_;
};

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
