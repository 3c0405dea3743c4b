#pragma once

#include "engine/time.h"

namespace dashlings {

/// A date and a time of day in the device's time zone.
struct CalendarTime {
    int year = 1970;
    int month = 1;  ///< 1 to 12.
    int day = 1;    ///< From 1.
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;

    /// The timer: it never goes back and is never 0.
    virtual Millis now() const = 0;
    /// The device's wall clock, which its user may set.
    virtual EpochSeconds deviceTime() const = 0;

    virtual CalendarTime toCalendar(EpochSeconds time) const = 0;
    virtual EpochSeconds fromCalendar(const CalendarTime& time) const = 0;
};

}  // namespace dashlings
