#include "date_box.h"

#include "dialogs.h"

#include <QDate>
#include <QKeyEvent>
#include <QRegularExpression>
#include <utility>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

// "2026-02-30" (and the "2026-02-030" a key in the day section makes of it) -> "2026-02-30"; empty when the
// text is a day that exists or no day at all.
QString nonexistentDay(const QString& text) {
    // A section being typed holds a leading zero more than it shows ("030" for 30).
    static const QRegularExpression shape(u"^\\s*(\\d{4})-(\\d{1,3})-(\\d{1,3})\\s*$"_s);
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch()) return {};
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    if (month < 1 || month > 99 || day < 1 || day > 99 || QDate(year, month, day).isValid()) return {};
    return u"%1-%2-%3"_s.arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

}  // namespace

DateBox::DateBox(QWidget* parent, const QString& objectName, const QString& label) : QDateEdit(parent), label_(label) {
    setObjectName(objectName);
    setCalendarPopup(true);
    setDisplayFormat(u"yyyy-MM-dd"_s);
    setKeyboardTracking(false);
}

QValidator::State DateBox::validate(QString& input, int& pos) const {
    // Judged on the text as typed: the toolkit would make another day of it (2026-04-31 becomes 04-30, and
    // 2026-02-30 keeps 02-03 of the keys before), which nobody asked for.
    const QString typed = input;
    const QValidator::State state = QDateEdit::validate(input, pos);
    const QString day = nonexistentDay(typed);
    if (day.isEmpty()) return state;
    refused_ = day;
    input = typed;
    return QValidator::Invalid;
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    refused_.clear();
    QDateEdit::keyPressEvent(event);
    if (refused_.isEmpty()) return;
    const QString day = std::exchange(refused_, QString());
    setDate(date());  // the text half typed goes; the day held stays, and no change is signalled
    Dialogs::current().inform(u"%1“%2”这一天不存在，请重新输入"_s.arg(label_, day));
}

}  // namespace ui
