#pragma once
// A document as it stands before it is stored: its number, its day, the header's texts by control and its
// lines. A kind's checks work on it, so they run, and are tested, without a form.
#include "kinds/line_values.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

namespace kinds {

struct DocumentDraft {
    QString number;
    QDate date;
    QHash<QString, QString> fields;  // the header controls' texts, by control name
    std::vector<frames::LineValues> lines;

    // The text of the header control `control`; empty for one the document does not have.
    QString field(const QString& control) const { return fields.value(control); }
};

}  // namespace kinds
