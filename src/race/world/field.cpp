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

bool Field::areOpponentsDone() const {
    return std::ranges::all_of(opponents(), &Racer::isDone);
}

void Field::updateLivePositions() {
    for (Racer& racer : *this) {
        const auto isAhead = [x = racer.position().x](const Racer& other) { return other.position().x > x; };
        racer.rankTmp = 1 + static_cast<int>(std::count_if(begin(), end(), isAhead));
    }
}

}  // namespace dashlings::race
