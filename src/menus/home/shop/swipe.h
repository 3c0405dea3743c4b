#pragma once

#include <optional>

#include "engine/events.h"
#include "engine/time.h"

namespace dashlings::menus {

/// Tells a quick sideways stroke from other touches.
class Swipe {
public:
    /// The pages that `event` turns by ending a stroke: 1 for one to the left, -1 to the right, otherwise 0.
    int pagesTurned(const TouchEvent& event, Millis now);

private:
    struct Start {
        Millis time;
        float x;
    };

    std::optional<Start> start_;
};

}  // namespace dashlings::menus
