#pragma once
// Small builders for the controls every form makes the same way.
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace ui {

// A push button showing `text`, found by `objectName`.
QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text);

// A caption for `buddy`: its shortcut letter, if any, moves the focus there.
QLabel* makeCaption(QWidget* parent, const QString& text, QWidget* buddy);

}  // namespace ui
