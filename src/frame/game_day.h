#pragma once

#include "engine/platform/clock.h"

namespace dashlings {

/// When the current game day and game month began. Both turn at 05:00, local time.
struct DayBounds {
    EpochSeconds day = 0;
    EpochSeconds month = 0;
};

DayBounds dayBoundsAt(const Clock& clock, EpochSeconds serverTime);

}  // namespace dashlings
