/*
 * Builds buttons and captions as children of the given parent, which deletes them; with a null
 * parent the caller owns them.
 */
#include "widgets.h"

#include <QLabel>
#include <QPushButton>

namespace ui {

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

QLabel* makeCaption(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace ui
