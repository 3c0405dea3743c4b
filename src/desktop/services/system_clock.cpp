/*
 * Reads the device's time and converts it to and from calendar fields in the local time zone.
 */
#include "desktop/services/system_clock.h"

#include <ctime>

namespace dashlings::desktop {

EpochSeconds SystemClock::deviceTime() const {
    return std::time(nullptr);
}

CalendarTime SystemClock::toCalendar(EpochSeconds time) const {
    const std::time_t moment = time;
    std::tm parts{};
    if (!localtime_r(&moment, &parts)) return {};
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

EpochSeconds SystemClock::fromCalendar(const CalendarTime& time) const {
    constexpr int kSummerTimeUnknown = -1;
    std::tm parts{time.second, time.minute, time.hour, time.day, time.month - 1, time.year - 1900};
    // This lets mktime work out whether summer time applies on that date; zero would claim that it
    // does not.
    parts.tm_isdst = kSummerTimeUnknown;
    return std::mktime(&parts);
}

}  // namespace dashlings::desktop
