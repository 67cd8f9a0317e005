/*
 * Matches a requested name against the configured list and switches Qt's input-method attribute on
 * a field.
 */
#include "input_methods.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace ui {

bool InputMethods::choose(const QString& name) {
    if (name.isEmpty()) return false;
    for (const QString& known : names_) {
        // The first match wins: with "Pinyin" listed, "PINYIN" records "Pinyin".
        if (known.compare(name, Qt::CaseInsensitive) == 0) {
            chosen_ = known;
            return true;
        }
    }
    return false;
}

void InputMethods::setEnabled(QWidget* field, bool on) {
    field->setAttribute(Qt::WA_InputMethodEnabled, on);
    // An editable combo box's typing happens in its line edit.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, on);
}

// Asks the widget itself, not the line edit inside a combo box.
bool InputMethods::isEnabled(const QWidget* field) {
    return field->testAttribute(Qt::WA_InputMethodEnabled);
}

}  // namespace ui
