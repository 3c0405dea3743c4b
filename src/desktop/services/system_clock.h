/*
 * Gives a steady running time, which changes to the device's clock do not affect, beside the
 * calendar time that follows it.
 */
#pragma once

#include "engine/platform/clock.h"

namespace dashlings::desktop {

class SystemClock final : public Clock {
public:
    Millis now() const override { return std::chrono::steady_clock::now() - zero_; }
    EpochSeconds deviceTime() const override;
    CalendarTime toCalendar(EpochSeconds time) const override;
    EpochSeconds fromCalendar(const CalendarTime& time) const override;

private:
    // Set 1 ms back so that now is above zero from the first call.
    std::chrono::steady_clock::time_point zero_ = std::chrono::steady_clock::now() - 1ms;
};

}  // namespace dashlings::desktop
