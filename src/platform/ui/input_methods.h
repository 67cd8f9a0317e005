#pragma once
// Input methods. Linux has nothing to switch to by name, so the layer keeps the configured list of
// input-method names and records the operator's choice; a field's input method is switched on or off
// through Qt::WA_InputMethodEnabled ("off" for fields of codes and numbers).
#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

class InputMethods {
public:
    InputMethods() = default;
    explicit InputMethods(QStringList names) : names_(std::move(names)) {}

    void setNames(QStringList names) { names_ = std::move(names); }
    const QStringList& names() const { return names_; }

    // Switches to the method of that name (letter case aside) and records it under its listed spelling.
    // An empty or unknown name changes nothing and answers false.
    [[nodiscard]] bool choose(const QString& name);
    // The method chosen last; empty until one has been.
    const QString& chosen() const { return chosen_; }

    static void switchOn(QWidget* field) { setEnabled(field, true); }
    static void switchOff(QWidget* field) { setEnabled(field, false); }
    static void setEnabled(QWidget* field, bool on);
    static bool isEnabled(const QWidget* field);

private:
    QStringList names_;
    QString chosen_;
};

}  // namespace ui
