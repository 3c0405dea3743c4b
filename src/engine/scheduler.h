#pragma once

#include <list>
#include <map>
#include <optional>

#include "engine/callback.h"
#include "engine/display_object.h"
#include "engine/time.h"

namespace dashlings {

enum class Easing { Linear, InQuad, OutQuad, InOutQuad };

/// Takes the properties that are given from where they stand after `delay` to these values.
struct Transition {
    Millis delay{};
    Millis time{};
    Easing easing = Easing::Linear;
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> xScale;
    std::optional<float> yScale;
    std::optional<float> rotation;
    std::optional<float> alpha;
};

/// Delayed calls and transitions. Game code reaches it through an Owner.
class Scheduler {
public:
    void callAt(Millis due, Callback<> call);
    /// The transition is dropped, completion and all, when its object is removed or the owner of `onComplete` ends.
    void start(Millis now, DisplayObject object, const Transition& transition, Callback<> onComplete);

    /// Runs what is due. What that schedules waits for the next call, however short its delay.
    void advance(Millis now);

private:
    struct Running {
        DisplayObject object;
        Transition to;
        Millis beginsAt;
        Callback<> onComplete;
        std::optional<Transition> from;  ///< Read off the object when the delay is over.

        /// True once it has arrived.
        bool advance(Millis now);
    };

    std::multimap<Millis, Callback<>> calls_;
    std::list<Running> transitions_;
};

}  // namespace dashlings
