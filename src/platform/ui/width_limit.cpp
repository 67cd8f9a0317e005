/*
 * Holds edits to a width in GBK bytes by trimming the text during validation. The column overloads
 * look the width up in the database and end in the line edit overload, which installs, replaces or
 * removes the validator.
 */
#include "width_limit.h"

#include "platform/db/database.h"
#include "platform/db/gbk.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace ui {

GbkWidthValidator::GbkWidthValidator(int width, QObject* parent) : QValidator(parent), width_(width) {}

// Each path answers Acceptable: input that is too long is rewritten in place, not rejected. With
// width 6, pasting xyz into abcd after ab gives abxyzcd; the tail cd leaves room for 4, so abxycd
// remains with the cursor at 4.
QValidator::State GbkWidthValidator::validate(QString& input, int& pos) const {
    if (width_ <= 0 || db::gbkWidth(input) <= width_) return Acceptable;
    pos = std::clamp(pos, 0, int(input.size()));
    // What stands after the cursor was there before the insertion; what fits of the insertion goes before it.
    const QString tail = input.mid(pos);
    const int room = width_ - db::gbkWidth(tail);
    // The tail alone is too wide, so the start of the whole text is kept instead.
    if (room < 0) {
        fixup(input);
        pos = int(input.size());
        return Acceptable;
    }
    const QString head = db::cutToGbkWidth(input.left(pos), room);
    input = head + tail;
    pos = int(head.size());
    return Acceptable;
}

void GbkWidthValidator::fixup(QString& input) const {
    if (width_ > 0) input = db::cutToGbkWidth(input, width_);
}

void limitToGbkWidth(QLineEdit* edit, int width) {
    if (!edit) return;
    auto* own = qobject_cast<const GbkWidthValidator*>(edit->validator());
    if (edit->validator() && !own) return;
    if (width <= 0) {
        edit->setValidator(nullptr);
    } else {
        edit->setValidator(new GbkWidthValidator(width, edit));
        // Setting a validator does not cut the text already there, so it is cut here.
        if (db::gbkWidth(edit->text()) > width) edit->setText(db::cutToGbkWidth(edit->text(), width));
    }
    // Deleted last, once the edit no longer points to it; null deletes nothing.
    delete own;
}

void limitToGbkWidth(QComboBox* box, int width) {
    if (box && box->lineEdit()) limitToGbkWidth(box->lineEdit(), width);
}

void limitToColumn(QLineEdit* edit, db::Database& db, const QString& table, const QString& column) {
    limitToGbkWidth(edit, db.columnWidth(table, column));
}

void limitToColumn(QComboBox* box, db::Database& db, const QString& table, const QString& column) {
    limitToGbkWidth(box, db.columnWidth(table, column));
}

}  // namespace ui
