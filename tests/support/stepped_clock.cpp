/*
 * Converts by shifting the time nine hours and using the UTC functions, so the time zone of the
 * machine that runs the tests has no effect.
 */
#include "support/stepped_clock.h"

#include <ctime>

namespace dashlings::test {
namespace {

constexpr EpochSeconds kZoneOffset = 9 * 3600;

}  // namespace

CalendarTime SteppedClock::toCalendar(EpochSeconds time) const {
    // `kStart` + 32400 is 1781524800, which read as UTC is noon on 15 June 2026.
    const std::time_t local = time + kZoneOffset;
    std::tm parts{};
    gmtime_r(&local, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

EpochSeconds SteppedClock::fromCalendar(const CalendarTime& time) const {
    std::tm parts{.tm_sec = time.second,
                  .tm_min = time.minute,
                  .tm_hour = time.hour,
                  .tm_mday = time.day,
                  .tm_mon = time.month - 1,
                  .tm_year = time.year - 1900};
    return timegm(&parts) - kZoneOffset;
}

}  // namespace dashlings::test
