/*
 * Answers existence questions about table rows and checks whether typed text is a number. Each
 * seek function writes its statement and binds its values on the shared Query1(), then hands over
 * to lookUp, which runs it, applies the row-count rule and reports failures. Because they share
 * that one query, a found row must be read before the next look-up replaces it. The pick list
 * walks a table object instead, and the text helpers touch no database.
 */
#include "tgrobals.h"

#include "platform/ui/dialogs.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {
const QString kRestore = QStringLiteral("恢复原来数据库");
const QString kDbError = QStringLiteral("数据库出错,恢复原来数据库");
}  // namespace

QString TgrobalsForm::likeLiteral(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The backslash is escaped too, or it would act on the character after it: 5%_a becomes
        // 5\%\_a.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Expects the statement set and its values bound. An empty result answers no silently, while a
// failure also answers no but after a message, so the return value alone does not tell them apart.
bool TgrobalsForm::lookUp(const QString& table, Found rule, const QString& failureMessage,
                          std::source_location step) {
    db::Query& q = Query1();
    auto fail = [&] {
        ui::Dialogs::current().inform(failureMessage);
        error_db(table, q, step);
        return false;
    };
    if (!q.exec()) return fail();
    if (q.eof()) return false;
    if (rule == Found::AtLeastOne) return true;

    // Count past the first row, then run again so the caller still reads the first one.
    const bool second = q.next();
    // next() also gives false when reading fails, so the error text decides whether this was
    // really the last row.
    if (!second && !q.errorText().isEmpty()) return fail();
    // The test for a second row moved the cursor, and running the statement again brings it back
    // to the first.
    if (!q.exec()) return fail();
    return !second;
}

bool TgrobalsForm::seek11(const QString& table, const QString& field, const QString& value) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select * from %1 where %2=:id1").arg(table, field));
    q.bind(QStringLiteral("id1"), value);
    return lookUp(table, Found::AtLeastOne, kRestore);
}

bool TgrobalsForm::seek21(const QString& table, const QString& field, const QString& value) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select * from %1 where %2=:id1").arg(table, field));
    q.bind(QStringLiteral("id1"), value);
    return lookUp(table, Found::ExactlyOne, kDbError);
}

bool TgrobalsForm::seek22(const QString& table, const QString& field1, const QString& value1,
                            const QString& field2, const QString& value2) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select * from %1 where (%2=:id1) and (%3=:id2)").arg(table, field1, field2));
    q.bind(QStringLiteral("id1"), value1);
    q.bind(QStringLiteral("id2"), value2);
    return lookUp(table, Found::AtLeastOne, kDbError);
}

bool TgrobalsForm::seek1(const QString& table, const QString& field, const QString& text) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select * from %1 where upper(%2) like :id1 escape '\\'").arg(table, field));
    // An empty text gives the pattern %%, which matches every row whose field is not NULL.
    q.bind(QStringLiteral("id1"), QLatin1Char('%') + likeLiteral(toUpperAscii(text)) + QLatin1Char('%'));
    return lookUp(table, Found::AtLeastOne, kRestore);
}

bool TgrobalsForm::seek_upper21(const QString& table, const QString& field, const QString& value) {
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select * from %1 where upper(%2)=:id1").arg(table, field));
    q.bind(QStringLiteral("id1"), value);
    return lookUp(table, Found::AtLeastOne, kDbError);
}

bool TgrobalsForm::seek3(const QString& operatorName, const QString& key, const QString& kind) {
    // Returns before Query1() is touched, so a yes for this operator leaves no empowers row to
    // read.
    if (operatorName == kSuperUserName) return true;
    db::Query& q = Query1();
    q.setSql(QStringLiteral("select * from empowers where (name=:id1) and (menu2=:id2) and (empowers=:id3)"));
    q.bind(QStringLiteral("id1"), operatorName);
    q.bind(QStringLiteral("id2"), key);
    q.bind(QStringLiteral("id3"), kind);
    return lookUp(QStringLiteral("empowers"), Found::ExactlyOne, kDbError);
}

// Moves the table's own cursor through to the end and leaves the table open. A table without rows
// is a success with no items.
bool TgrobalsForm::select11(db::Table& table, const QString& field, const QString& boxText, QStringList& items) {
    items.clear();
    if (!table.isActive() && !table.open()) return false;
    // From the first row: rows added by statement since the table was opened count too.
    if (!table.first()) return true;
    do {
        const QString v = table.value(field).asString();
        if (boxText.isEmpty() ? !v.isEmpty() : v.contains(boxText, Qt::CaseSensitive)) items << v;
    } while (table.next());
    return true;
}

bool TgrobalsForm::isint(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^ *[+-]?[0-9]+$"));
    if (!whole.match(text).hasMatch()) return false;
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    // Parsing in 64 bits lets 2147483648 be read and then refused by range; longer numbers already
    // fail in the conversion.
    return ok && v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

bool TgrobalsForm::isfloat(const QString& text) {
    // The two alternatives accept 5. and .5 but not a lone point, and trailing blanks are refused.
    static const QRegularExpression number(
        QStringLiteral("^ *[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!number.match(text).hasMatch()) return false;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Text can fit the pattern and still overflow a double, as 1e999 does.
    return ok && std::isfinite(v);
}

QString TgrobalsForm::toUpperAscii(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return out;
}
