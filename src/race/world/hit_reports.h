#pragma once

#include "race/world/event_log.h"
#include "race/world/race_clock.h"
#include "race/world/racer.h"

namespace dashlings::race {

/// Lists each item hit once on every device: the one that decides for the victim lists it and tells the others.
class HitReports {
public:
    HitReports(const RaceClock& clock, EventLog& log, EventOutlet& room) : clock_(clock), log_(log), room_(room) {}

    void hit(const Racer& attacker, const Racer& victim, Item item);
    /// The local racer's ink has found no mark. Nobody else is told.
    void miss(const Racer& target);

private:
    const RaceClock& clock_;
    EventLog& log_;
    EventOutlet& room_;
};

}  // namespace dashlings::race
