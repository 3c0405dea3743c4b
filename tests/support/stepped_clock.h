#pragma once

#include "engine/platform/clock.h"

namespace dashlings::test {

/// Stands still until it is advanced. Its time zone is nine hours ahead of UTC, so that mixing the two up shows.
class SteppedClock final : public Clock {
public:
    /// 15 June 2026, noon, local time.
    static constexpr EpochSeconds kStart = 1781492400;

    void advance(Millis time) { now_ += time; }
    /// Sets the wall clock and leaves the timer alone.
    void setDeviceTime(EpochSeconds time) { epochAtZero_ += time - deviceTime(); }

    Millis now() const override { return now_; }
    EpochSeconds deviceTime() const override { return epochAtZero_ + static_cast<EpochSeconds>(now_ / 1s); }
    CalendarTime toCalendar(EpochSeconds time) const override;
    EpochSeconds fromCalendar(const CalendarTime& time) const override;

private:
    Millis now_ = 1s;
    EpochSeconds epochAtZero_ = kStart - 1;
};

}  // namespace dashlings::test
