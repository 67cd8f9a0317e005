#pragma once
// What the select and add dialog tests read and do alike: a side file's bytes, the codes a one-pick grid lists,
// a partner field by its column, entering a control as the Tab key would, and pressing keys.
#include "support/controls.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>

// The file's bytes; "<missing>" when there is none.
inline QByteArray fileBytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The first column of every row of the grid named `grid`.
inline QStringList listedCodes(QDialog& d, const QString& grid) {
    auto* table = findControl<QTableWidget>(&d, grid);
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r) out << table->item(r, 0)->text();
    return out;
}

inline void enterControl(QWidget* w) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &in);
}

// A partner add dialog's field of `column` ("unitname" -> "unitnameEdit").
inline QLineEdit* partnerField(QDialog& a, const char* column) {
    return findControl<QLineEdit>(&a, QLatin1String(column) + QStringLiteral("Edit"));
}

// Presses `keys` one after another on the dialog's window, each a key event to the control holding the focus,
// as the keyboard sends them.
inline void pressKeys(QDialog& d, std::initializer_list<Qt::Key> keys) {
    if (QApplication::activeWindow() != &d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    for (Qt::Key key : keys) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused) << "no control holds the focus";
        QTest::keyClick(focused, key);
    }
}
