#pragma once

#include "frame/sound_player.h"
#include "race/world/race_clock.h"
#include "race/world/racer.h"

namespace dashlings::race {

/// Makes the local racer and computer racers jump, and tells the room.
class Jumps {
public:
    Jumps(const RaceClock& clock, EventOutlet& room, SoundPlayer& se) : clock_(clock), room_(room), se_(se) {}

    void jump(Racer& racer, bool forced = false);
    /// Replays a jump that another device decided.
    static void oJump(Racer& racer, const event::Jump& jump);

private:
    const RaceClock& clock_;
    EventOutlet& room_;
    SoundPlayer& se_;
};

}  // namespace dashlings::race
