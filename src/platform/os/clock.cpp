/*
 * Tells the time from one override shared by the whole process, or from the system's local clock
 * while none is set.
 */
#include "clock.h"

#include <optional>

namespace os {

namespace {
std::optional<QDateTime>& fixedTime() {
    static std::optional<QDateTime> fixed;
    return fixed;
}
}  // namespace

QDateTime Clock::now() { return fixedTime() ? *fixedTime() : QDateTime::currentDateTime(); }

QDate Clock::today() { return now().date(); }

void Clock::setForTest(const QDateTime& fixed) { fixedTime() = fixed; }

void Clock::reset() { fixedTime().reset(); }

}  // namespace os
