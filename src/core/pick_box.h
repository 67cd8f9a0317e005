#pragma once
// Pick boxes: editable drop-down boxes whose list is read afresh from a table each time the operator enters
// them, while the text already in the box is kept.
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;

namespace db {
class Table;
}

namespace pickbox {

// The box's list becomes `items`; its text stays as it was and no item is chosen. Quiet: the box sends no
// signals while it is refilled.
void setItems(QComboBox* box, const QStringList& items);

// setItems with the values of `field` in `table` (`select11`).
void refill(QComboBox* box, db::Table& table, const QString& field);

// Runs `entered` each time focus comes into the box, except when focus only comes back to it from another
// window (a message box) or from its own drop-down list. The watcher belongs to the box.
void onEntered(QComboBox* box, std::function<void()> entered);

}  // namespace pickbox
