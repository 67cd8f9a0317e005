#pragma once
// Pick boxes: editable drop-down boxes whose list is read afresh from a table each time the operator enters
// them (and, where the form asks, each time the list opens), while the text already in the box is kept.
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

// Which values of its source a box lists.
enum class Listing {
    Containing,  // those containing the box's text; every non-empty value while it is empty
    Every,       // every non-empty value, whatever the box holds
};

// setItems with the values of `field` in `table` (`select11`).
void refill(QComboBox* box, db::Table& table, const QString& field, Listing listing = Listing::Containing);

// Runs `entered` each time focus comes into the box, except when focus only comes back to it from another
// window (a message box) or from its own drop-down list. The watcher belongs to the box.
void onEntered(QComboBox* box, std::function<void()> entered);

// As onEntered, and `fill` runs again just before the box's list opens, by the mouse (its arrow) or by the
// keyboard (F4, Alt+Down), so that the list shows what its source holds now, not what it held when the
// box was entered with another text.
void onListed(QComboBox* box, std::function<void()> fill);

}  // namespace pickbox
