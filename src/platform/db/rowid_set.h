#pragma once
// Rows of one table named by their rowids, so one statement serves all of them: the statement says
// `rowid in (select value from json_each(:lines))` (rowidIn()) and binds json() to that parameter.
#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <vector>

namespace db {

class RowidSet {
public:
    RowidSet() = default;
    RowidSet(std::initializer_list<qint64> rowids) : rowids_(rowids) {}

    void add(qint64 rowid) { rowids_.push_back(rowid); }
    bool empty() const { return rowids_.empty(); }
    qsizetype size() const { return qsizetype(rowids_.size()); }
    const std::vector<qint64>& rowids() const { return rowids_; }

    // The rowids as a JSON array, e.g. "[3,7,8]".
    QString json() const {
        QString out(QLatin1Char('['));
        for (size_t i = 0; i < rowids_.size(); ++i) {
            if (i) out += QLatin1Char(',');
            out += QString::number(rowids_[i]);
        }
        return out + QLatin1Char(']');
    }
    // The condition "`rowid` is one of the set", the set bound as json() to `parameter` (named without colon).
    static QString rowidIn(const QString& parameter, const QString& rowid = QStringLiteral("rowid")) {
        return QStringLiteral("%1 in (select value from json_each(:%2))").arg(rowid, parameter);
    }

private:
    std::vector<qint64> rowids_;
};

}  // namespace db
