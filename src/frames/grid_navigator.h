#pragma once
// The four-button navigator under a grid (first, prior, next, last), moving the grid's current row.
#include <QString>

class QTableView;
class QWidget;

namespace frames {

// Buttons "firstButton", "priorButton", "nextButton" and "lastButton" in a row named `objectName`.
QWidget* makeGridNavigator(QWidget* parent, const QString& objectName, QTableView* grid);

}  // namespace frames
