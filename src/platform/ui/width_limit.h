#pragma once
// An edit bound to a text column takes no more than the column's width in GBK bytes, in whole characters, so
// the operator sees the cut while typing or pasting, before anything is saved.
#include <QString>
#include <QValidator>

class QComboBox;
class QLineEdit;

namespace db {
class Database;
}

namespace ui {

// Keeps a text within `width` GBK bytes (0: any width). Of an insertion that does not fit, the part typed or
// pasted last is dropped, as a maximum length drops it; text set as a whole keeps its first characters.
class GbkWidthValidator : public QValidator {
    Q_OBJECT

public:
    GbkWidthValidator(int width, QObject* parent);
    int width() const { return width_; }
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    int width_;
};

// Limits `edit` (or an editable combo box's edit) to `width` GBK bytes; 0 removes the limit. An edit that
// already holds a validator of its own keeps it.
void limitToGbkWidth(QLineEdit* edit, int width);
void limitToGbkWidth(QComboBox* box, int width);
// The same, to the width of `column` of `table`.
void limitToColumn(QLineEdit* edit, db::Database& db, const QString& table, const QString& column);
void limitToColumn(QComboBox* box, db::Database& db, const QString& table, const QString& column);

}  // namespace ui
