/*
 * Has a racer jump and raises its position and velocity just after take-off; a jump decided
 * elsewhere first overwrites the racer's motion, then is counted and shown.
 */
#include "race/world/jumps.h"

namespace dashlings::race {

void Jumps::jump(Racer& racer, bool forced) {
    if (!clock_.isRunning() || !racer.jump(forced, clock_.sinceFrame())) return;
    const auto frame = racer.isLocal() ? std::optional(clock_.frame()) : std::nullopt;
    room_.raise(event::Jump{{racer.record.id, racer.position(), racer.velocity()}, frame});
    if (racer.isLocal()) se_.play("sound/jump.wav");
}

void Jumps::oJump(Racer& racer, const event::Jump& jump) {
    racer.correct(jump.racer);
    racer.showJump();
}

}  // namespace dashlings::race
