#pragma once

#include <deque>
#include <ranges>

#include "race/world/racer.h"

namespace dashlings::race {

/// The racers of a race, by index: the local one, then its opponents by their places in the room.
class Field : private std::deque<Racer> {
public:
    using deque::begin, deque::end, deque::operator[], deque::emplace_back;

    int size() const { return static_cast<int>(deque::size()); }
    Racer& local() { return front(); }
    const Racer& local() const { return front(); }
    auto opponents() { return std::ranges::subrange(begin() + 1, end()); }
    auto opponents() const { return std::ranges::subrange(begin() + 1, end()); }

    /// Null for an id that is not in the race.
    Racer* find(PlayerId id);
    /// An opponent who has neither finished nor left, or else null.
    Racer* runningOpponent(PlayerId id);
    /// The racer that a message is about: a running opponent for whom another device decides, or else null.
    Racer* replayed(PlayerId id);
    /// Whether both names are of racers in this race.
    bool knows(const LogEntry& entry) const;
    bool areAllDone() const;

    /// By how far each body has come. Racers level with each other share the better position.
    void updateLivePositions();
};

}  // namespace dashlings::race
