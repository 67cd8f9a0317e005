#include "tgrobals.h"

#include "platform/db/database.h"
#include "platform/db/gbk.h"
#include "platform/os/clock.h"
#include "platform/ui/dialogs.h"

#include <QSet>

namespace {

const QString kRestore = QStringLiteral("恢复原来数据库");

bool isDecimalDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString masterCode(int number) {
    return QLatin1Char('C') + QString::number(number).rightJustified(5, QLatin1Char('0'));
}

}  // namespace

bool TgrobalsForm::cac_codefirst(const QDate& day, QString& code) const {
    if (!day.isValid()) return false;
    const QString year = QString::number(day.year());
    code = year.mid(2, 2) + QString::number(day.month()).rightJustified(2, QLatin1Char('0')) +
           QString::number(day.day()).rightJustified(2, QLatin1Char('0')) + QStringLiteral("0001");
    return true;
}

bool TgrobalsForm::cac_codefirst(QString& code) const { return cac_codefirst(os::Clock::today(), code); }

bool TgrobalsForm::codenext(const QString& code, QString& next) const {
    if (code.isEmpty()) {
        next.clear();
        return true;
    }
    // A code shorter than four characters is all sequence.
    const qsizetype headLength = qMax<qsizetype>(0, code.size() - 4);
    const QStringView tail = QStringView(code).mid(headLength);
    if (!isDecimalDigits(tail)) return false;
    const int n = tail.toInt() + 1;
    next = code.left(headLength) + QString::number(n).rightJustified(4, QLatin1Char('0'));
    return true;
}

bool TgrobalsForm::codenext_table(const QString& table, QString& code, const QDate& day) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select code from %1 where date1=:id1 order by code desc limit 1").arg(table));
    q.bind(QStringLiteral("id1"), day);
    if (!q.exec()) {
        q.close();
        error_db(table);
        return false;
    }
    bool ok = true;
    if (!q.eof()) {
        QString next;
        ok = codenext(q.value(QStringLiteral("code")).asString(), next);
        if (ok) code = next;
    }
    q.close();
    return ok;
}

TgrobalsForm::Presence TgrobalsForm::masterCodePresence(const QString& table, const QString& code) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select * from %1 where upper(code)=:id1").arg(table));
    // Compared as the code column would store it: a code past its width is the stored code it would become.
    q.bind(QStringLiteral("id1"), toUpperAscii(q.database().storedText(table, QStringLiteral("code"), code)));
    if (!q.exec()) {
        q.close();
        ui::Dialogs::current().inform(kRestore);
        error_db(table);
        return Presence::Failed;
    }
    return q.eof() ? Presence::Absent : Presence::Present;
}

bool TgrobalsForm::codenext_gxfdm(db::Table& table, const QString& tableName, QString& code) {
    auto failed = [&] {
        Query1().close();
        ui::Dialogs::current().inform(kRestore);
        error_db(tableName);
        return false;
    };
    db::Query& q = Query1();

    // Every number taken, in any letter case; one read instead of one look-up per candidate.
    QSet<int> taken;
    q.setSql(QStringLiteral("select upper(code) as upper_code from %1 "
                            "where upper(code) glob 'C[0-9][0-9][0-9][0-9][0-9]'")
                 .arg(tableName));
    if (!q.exec()) return failed();
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) taken.insert(q.value(0).asString().mid(1).toInt());
    if (!q.errorText().isEmpty()) return failed();
    q.close();
    if (!taken.contains(1)) {
        code = masterCode(1);
        return true;
    }

    // The last well-formed code in stored order is where the sequence goes on.
    q.setSql(QStringLiteral("select rowid, code from %1 where code glob 'C[0-9][0-9][0-9][0-9][0-9]' "
                            "order by rowid desc limit 1")
                 .arg(tableName));
    if (!q.exec()) return failed();
    const bool walkFound = !q.eof();
    const qint64 stopRowid = walkFound ? q.value(0).asInteger() : 0;
    int n = walkFound ? q.value(1).asString().mid(1).toInt() : 1;
    q.close();

    while (n <= MaxMasterNumber && taken.contains(n)) ++n;
    if (n > MaxMasterNumber) {
        // The sequence ran out at the top: the lowest gap, if any.
        n = 1;
        while (n <= MaxMasterNumber && taken.contains(n)) ++n;
    }
    // Positioning a row being edited or added would post it; such a table object is left alone.
    if (!table.isActive() && !table.open()) return failed();
    code = n <= MaxMasterNumber ? masterCode(n) : QString();
    if (table.state() == db::Table::State::Browse) {
        // Where the cursor stands is for the operator's eye only; the proposal does not depend on it.
        if (walkFound) (void)table.moveToRowid(stopRowid);
        else (void)table.first();
    }
    return true;
}

bool TgrobalsForm::codenext_wzdm(const QString& tableName, const QString& category, QString& code) {
    int width = 0;
    if (const db::TableDef* def = Query1().database().tableDef(tableName))
        if (const db::FieldDef* f = def->field(QStringLiteral("code"))) width = f->width;
    auto fitted = [&](const QString& proposal) {
        return width > 0 && db::gbkWidth(proposal) > width ? QString() : proposal;
    };

    const QString first = category + QStringLiteral("-00001");
    switch (masterCodePresence(tableName, first)) {
    case Presence::Failed: return false;
    case Presence::Absent:
        code = fitted(first);
        return true;
    case Presence::Present: break;
    }

    const QString prefix = toUpperAscii(category + QLatin1Char('-'));
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select code from %1 where upper(code) like :id1 escape '\\'").arg(tableName));
    q.bind(QStringLiteral("id1"), likeLiteral(prefix) + QLatin1Char('%'));
    if (!q.exec()) {
        q.close();
        ui::Dialogs::current().inform(kRestore);
        error_db(tableName);
        return false;
    }
    // The highest number, not the last code in text order: a mixed-case or unpadded code sorts out of
    // numeric order and would make the proposal repeat a stored code.
    int highest = -1;
    bool tooHigh = false;
    for (bool onRow = !q.eof(); onRow; onRow = q.next()) {
        const QString rest = q.value(0).asString().mid(prefix.size());
        if (!isDecimalDigits(rest)) continue;
        QStringView digits(rest);
        while (digits.size() > 1 && digits.front() == QLatin1Char('0')) digits = digits.mid(1);
        if (digits.size() > 5) tooHigh = true;
        else highest = qMax(highest, digits.toInt());
    }
    const bool readAll = q.errorText().isEmpty();
    q.close();
    if (!readAll) {
        ui::Dialogs::current().inform(kRestore);
        error_db(tableName);
        return false;
    }
    const int n = highest + 1;
    if (highest < 0 || tooHigh || n > MaxMasterNumber) code.clear();
    else code = fitted(prefix + QString::number(n).rightJustified(5, QLatin1Char('0')));
    return true;
}
