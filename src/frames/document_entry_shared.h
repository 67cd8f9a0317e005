#pragma once
// What the entry form's files share inside the frame: the ways a control is shown a text, and a row inserted.
// Not for the kinds' forms.
#include "kinds/document_saver.h"
#include "platform/db/engine.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QString>
#include <optional>

namespace frames::entry_shared {

// A field given the text it shows already is left alone: setting it again lays its text out again and
// changes nothing, and walking a day's notes shows mostly the same warehouse, department and day.
inline void showText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

inline void showText(QComboBox* box, const QString& text) {
    if (box->isEditable()) {
        if (box->currentText() != text) box->setEditText(text);
    } else if (const int at = box->findText(text); at != box->currentIndex()) {
        box->setCurrentIndex(at);
    }
}

inline void showDate(QDateEdit* edit, const QDate& day) {
    if (edit->date() != day) edit->setDate(day);
}

// A header control by what it holds, told once from its type: a pick box's or an edit's text, or a date
// picker's day. Every read, show and put-back of a field goes through it.
struct FieldControl {
    enum class Kind { Box, Edit, Day };
    Kind kind;
    QWidget* widget;

    // Nothing for a control that holds no field (a button, a radio button).
    static std::optional<FieldControl> of(QWidget* w) {
        if (qobject_cast<QComboBox*>(w)) return FieldControl{Kind::Box, w};
        if (qobject_cast<QLineEdit*>(w)) return FieldControl{Kind::Edit, w};
        if (qobject_cast<QDateEdit*>(w)) return FieldControl{Kind::Day, w};
        return std::nullopt;
    }
    QString text() const {
        switch (kind) {
        case Kind::Box: return static_cast<QComboBox*>(widget)->currentText();
        case Kind::Edit: return static_cast<QLineEdit*>(widget)->text();
        case Kind::Day: return day().toString(Qt::ISODate);
        }
        return {};
    }
    QDate day() const { return kind == Kind::Day ? static_cast<QDateEdit*>(widget)->date() : QDate(); }
    // Shown, not typed: the caller blocks the control's signals where its handlers must stay quiet.
    void show(const QString& text) const {
        switch (kind) {
        case Kind::Box: showText(static_cast<QComboBox*>(widget), text); break;
        case Kind::Edit: showText(static_cast<QLineEdit*>(widget), text); break;
        case Kind::Day: showDay(QDate::fromString(text, QStringLiteral("yyyy-MM-dd"))); break;
        }
    }
    void showDay(const QDate& day) const {
        if (kind == Kind::Day) showDate(static_cast<QDateEdit*>(widget), day);
    }
};

inline bool insertRow(db::Database& database, const QString& table, const kinds::ColumnValues& row, qint64* rowid = nullptr) {
    return kinds::insertValues(database, table, row, rowid);
}

}  // namespace frames::entry_shared
