#pragma once
// Enter moves on: Enter or Return in a one-line field moves the focus on, as a Tab key would, instead of
// reaching the field or the form. Opt-in per field or per form; multi-line edits and buttons keep their Enter.
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class EnterMovesOn : public QObject {
    Q_OBJECT

public:
    // Enter in `field` moves to the next control in tab order, or to `next` when given. Returns false, and
    // changes nothing, for a widget that is not a one-line field (multi-line edits, buttons, lists).
    // Enabling a field again replaces its target. The behaviour lives as long as the field.
    [[nodiscard]] static bool enable(QWidget* field, QWidget* next = nullptr);
    // enable() on every one-line field under `form` that exists now (line edits, combo boxes, spin and
    // date boxes); returns how many were enabled.
    static int enableAll(QWidget* form);
    static void disable(QWidget* field);

    // Line edits, combo boxes and spin boxes (date and time edits included); the line edit inside a combo
    // or spin box is part of that field, not a field of its own.
    static bool isOneLineField(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EnterMovesOn(QWidget* field, QWidget* next);

    QWidget* field_;
    QPointer<QWidget> next_;
};

}  // namespace ui
