/*
 * Looks racers up by id or name and ranks them while they run. The lookups build on each other,
 * each adding a condition, so callers get null instead of a racer they must not touch.
 */
#include "race/world/field.h"

#include <algorithm>

namespace dashlings::race {

Racer* Field::find(PlayerId id) {
    const auto racer = std::find_if(begin(), end(), [&](const Racer& each) { return each.record.id == id; });
    return racer == end() ? nullptr : &*racer;
}

Racer* Field::runningOpponent(PlayerId id) {
    Racer* racer = find(id);
    return racer && !racer->isLocal() && !racer->isDone() ? racer : nullptr;
}

Racer* Field::replayed(PlayerId id) {
    Racer* racer = runningOpponent(id);
    // Messages about a racer decided on this device are dropped here, since its state is already
    // known at first hand.
    return racer && !racer->decidedHere ? racer : nullptr;
}

bool Field::knows(const LogEntry& entry) const {
    const auto races = [this](const std::string& name) {
        return std::ranges::any_of(*this, [&](const Racer& racer) { return racer.record.name == name; });
    };
    return races(entry.attacker) && races(entry.victim);
}

bool Field::areAllDone() const {
    return std::ranges::all_of(*this, &Racer::isDone);
}

void Field::updateLivePositions() {
    for (Racer& racer : *this) {
        // Counts those strictly ahead: racers at 500, 500 and 300 get the positions 1, 1 and 3.
        const auto isAhead = [x = racer.position().x](const Racer& other) { return other.position().x > x; };
        racer.rankTmp = 1 + static_cast<int>(std::count_if(begin(), end(), isAhead));
    }
}

}  // namespace dashlings::race
