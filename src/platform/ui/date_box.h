#pragma once
// A box for a day, shown and typed as yyyy-MM-dd or picked from its calendar. Its day changes (and dateChanged
// is emitted) when an edit is finished (Enter, or the focus leaving), never for the half-typed days on the way.
// A key that would make a day that does not exist (2026-02-30) is refused with a message naming the box, and
// the box shows again the day it holds.
#include <QDateEdit>
#include <QString>

namespace ui {

class DateBox : public QDateEdit {
    Q_OBJECT

public:
    // `label` is the box's caption on its form, which the message names.
    DateBox(QWidget* parent, const QString& objectName, const QString& label);

    const QString& label() const { return label_; }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString label_;
    mutable QString refused_;  // the day the last key asked for, when there is no such day
};

}  // namespace ui
