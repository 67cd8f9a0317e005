#pragma once
// The one source of "today" and "now", so that document numbers and date defaults can be tested.
#include <QDate>
#include <QDateTime>

namespace os {

class Clock {
public:
    static QDateTime now();
    static QDate today();

    // From now on now() answers `fixed` until reset() (for tests).
    static void setForTest(const QDateTime& fixed);
    static void reset();
};

}  // namespace os
