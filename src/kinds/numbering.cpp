/*
 * Builds a day's document numbers from the stored headers, with no counter kept anywhere. The
 * highest number of the day is read and its tail raised by one; an empty answer lets the proposal
 * fall back to the day's first number. Nothing is reserved here, so a proposed number is taken
 * only once a header is stored under it.
 */
#include "kinds/numbering.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace kinds {

QString firstNumberOfDay(const DayNumbering& numbering, const QDate& day) {
    QString code;  // YYMMDD0001
    if (!grobalsForm->cac_codefirst(day, code)) return code;
    const int width = numbering.width;
    // Only the six date digits are kept and the sequence is rebuilt: width 6 ends in 000001.
    if (width != 4) code = code.left(6) + u"1"_s.rightJustified(width, u'0');
    return numbering.prefix + code;
}

QString nextNumberOfDay(db::Database& database, const DayNumbering& rule, const QDate& day) {
    QString code;
    // The shared routine takes no prefix, width or date column, so a rule that departs from any
    // default needs the query below.
    if (rule.prefix.isEmpty() && rule.width == 4 && !rule.ownKindOnly && !rule.ownShapeOnly &&
        rule.dateColumn == u"date1"_s) {
        // The day's numbering runs over every row of the header table of that date.
        if (!grobalsForm->codenext_table(rule.headerTable, code, day)) return {};
        return code;
    }
    QString sql = u"select code from %1 where (%2=:id1)"_s.arg(rule.headerTable, rule.dateColumn);
    if (rule.ownKindOnly) {
        if (!rule.typeWord.isEmpty()) sql += u" and (type1=:id2)"_s;
        // Comparing by substr keeps wildcard characters in a prefix literal.
        sql += u" and (substr(code,1,length(:id3))=:id3)"_s;
    }
    if (rule.ownShapeOnly) sql += u" and (code glob :id4)"_s;
    db::Query q(database, sql + u" order by code desc limit 1"_s);
    q.bind(u"id1"_s, day).bind(u"id2"_s, rule.typeWord).bind(u"id3"_s, rule.prefix);
    if (rule.ownShapeOnly) {
        QString shape = rule.prefix;
        // The bracket must be escaped first, since the later replacements add brackets of their
        // own.
        shape.replace(u'[', u"[[]"_s).replace(u'*', u"[*]"_s).replace(u'?', u"[?]"_s);
        q.bind(u"id4"_s, shape + u"[0-9]"_s.repeated(6 + rule.width));
    }
    if (!q.exec()) {
        grobalsForm->error_db(rule.headerTable + u".db"_s);
        return {};
    }
    if (q.eof()) return {};
    // The last `width` characters are the sequence; what does not continue is left empty, as a day without
    // numbers is.
    const QString last = q.value(0).asString();
    const int width = rule.width;
    const QString tail = last.right(width);
    bool digits = tail.size() == width;
    // isDigit also accepts digits of other scripts, hence the limit to ASCII.
    for (const QChar c : tail) digits = digits && c.isDigit() && c.unicode() < 128;
    if (!digits) return {};
    // The head comes from the stored number, not from `day`: ls001-YYMMDD0009 gives
    // ls001-YYMMDD0010.
    return last.left(last.size() - width) + QString::number(tail.toLongLong() + 1).rightJustified(width, u'0');
}

QString proposedNumberOfDay(db::Database& database, const DayNumbering& numbering, const QDate& day) {
    const QString next = nextNumberOfDay(database, numbering, day);
    return next.isEmpty() ? firstNumberOfDay(numbering, day) : next;
}

}  // namespace kinds
