#pragma once

#include <map>

#include "race/world/race_world.h"
#include "support/headless_device.h"

namespace dashlings::test {

/// Looks at one device's race from outside, once a frame, and keeps what its player could see of each racer.
class RaceWatch {
public:
    struct Tally {
        int frames = 0;  ///< While it raced.
        /// Upward kicks of its body; those made at speed cannot be a stuck racer's.
        int jumps = 0;
        int jumpsAtSpeed = 0;
        int landings = 0;
        int attacks = 0;
        /// Between its figure and its body, while it is shown on the course.
        float widestGap = 0;
        /// Frames in which its mark on the progress bar, or its figure at the edge of the screen, was not where the
        /// racer is.
        int marksAstray = 0;
        int edgesAstray = 0;

        double perSecond(int count) const { return count * 30.0 / frames; }
    };

    explicit RaceWatch(HeadlessDevice& device) : device_(device) {}

    /// Once a frame, before or after it: it only looks.
    void look(const race::RaceWorld* world);

    /// By player id.
    std::map<PlayerId, Tally> tallies;

private:
    struct Seen {
        Vec2 velocity;
        bool isAirborne = false;
        bool isAttacking = false;
    };

    void lookAtMarks(const race::RaceWorld& world);

    HeadlessDevice& device_;
    std::map<PlayerId, Seen> last_;
    int frame_ = 0;
};

}  // namespace dashlings::test
