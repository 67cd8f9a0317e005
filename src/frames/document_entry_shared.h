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

inline bool insertRow(db::Database& database, const QString& table, const kinds::ColumnValues& row, qint64* rowid = nullptr) {
    return kinds::insertValues(database, table, row, rowid);
}

}  // namespace frames::entry_shared
