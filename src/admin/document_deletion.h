#pragma once
// Deleting one stored document of any kind by its number: the stock its lines posted is taken back, its header
// and line rows go, and the deletion is logged in `delete_mx`, all in one transaction. It knows no widget and
// shows nothing beyond what the stock posting shows of its own failures; the caller tells the operator.
#include "kind_rows/document_kinds.h"
#include "kinds/document_saver.h"
#include "platform/db/database.h"

#include <QDateTime>
#include <QString>

namespace admin {

struct Deletion {
    QString kindName;      // a function_name value, as the kind box shows it
    QString number;        // matched whole: a part of a number names no document
    QString reason;
    QString operatorName;  // the operator the log-in admitted, written into the log
    QDateTime when;        // the log row's day and time
};

struct DeletionResult {
    enum class Outcome {
        Deleted,
        NoSuchDocument,  // nothing of the kind has that number; nothing changed, nothing logged
        NotAKind,        // the name is no kind's; nothing done
        Failed,          // a statement failed; the transaction left everything as it was
    };
    Outcome outcome = Outcome::NotAKind;
    const DocumentKind* kind = nullptr;  // the kind acted on
    kinds::SaveStatus status = {};     // the failed step, for Failed
};

// The kind of `kindName` that holds `number` and deletes it. Where kinds share their tables, the document
// is the rows of its number and its kind's type1; where several kinds share one name, the type1 of the
// first header row of the number picks the kind, and the first kind of the name stands for any other value.
[[nodiscard]] DeletionResult deleteDocument(db::Database& database, const Deletion& deletion);

}  // namespace admin
