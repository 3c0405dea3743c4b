#pragma once

#include "race/world/race_world.h"
#include "support/headless_device.h"

namespace dashlings::test {

/// Plays a race as a fairly clumsy person would: jumps now and then, and keeps tapping when stopped.
class Pilot {
public:
    enum class Skill { JumpOnly, Everything };

    Pilot(Skill skill, std::uint64_t seed) : skill_(skill), random_(seed) {}

    /// One of these is called before every frame. They work the race directly, work it through the screen, and only
    /// say where to touch.
    void steer(race::RaceWorld& world);
    void tap(HeadlessDevice& device, const race::RaceWorld* world);
    std::optional<Vec2> aim(const race::RaceWorld* world);

private:
    enum class Press { None, Right, Left };

    Press decide(const race::RaceWorld& world);

    Skill skill_;
    Random random_;
    int rest_ = 0;  ///< Frames until the thumb is ready again.
};

}  // namespace dashlings::test
