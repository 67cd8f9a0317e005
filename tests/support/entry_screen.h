#pragma once
// What the operator sees of a document on an entry form: its number, every header control's text and the
// grid's cells, for checks that a form shows a document as it did before.
#include "frames/document_entry.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

inline QStringList entryOnScreen(frames::DocumentEntryForm& f) {
    QStringList seen{f.number()};
    for (const frames::HeaderField& h : f.descriptor().headerFields)
        if (!h.control.isEmpty()) seen << h.control + u'=' + f.fieldText(h.control);
    const QAbstractItemModel* grid = f.gridView()->model();
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < grid->columnCount(); ++c) line << grid->index(r, c).data().toString();
        seen << line.join(u'|');
    }
    return seen;
}
