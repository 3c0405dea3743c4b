#pragma once

#include <initializer_list>

#include "support/racing/pilot.h"
#include "support/test_world.h"

namespace dashlings::test {

/// Wants to race, again and again, and finds the way there from wherever the game is by what the screen shows.
class CalmPlayer {
public:
    explicit CalmPlayer(std::uint64_t seed) : random_(seed), pilot_(Pilot::Skill::Everything, seed) {}

    /// Once before a frame.
    void play(GameDevice& device);

private:
    void findTheWay(GameDevice& device);
    void leaveTitle(GameDevice& device);
    void leaveHome(GameDevice& device);
    /// False when none of them is on the screen.
    static bool tapFirstOf(GameDevice& device, std::initializer_list<const char*> names);

    Random random_;
    Pilot pilot_;
    Millis waited_{};  ///< On the race screen, with no race on.
};

}  // namespace dashlings::test
