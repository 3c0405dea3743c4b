#pragma once

// The game's achievements: which are met, what each pays, and what collecting one changes.

#include <compare>
#include <vector>

#include "frame/save/sections.h"

namespace dashlings::menus {

struct Goal {
    /// Past records are listed in this order.
    enum class Kind { DailyRaces, DailyWins, Races, Rate, Purchase };

    Kind kind;
    int target;

    auto operator<=>(const Goal&) const = default;
};

struct Reward {
    enum class Kind { Gold, Ticket, Map };

    Kind kind;
    int amount;  ///< For a map, the stage's number.

    bool operator==(const Reward&) const = default;
};

struct RecordEntry {
    RewardState state;
    Goal goal;
    Reward reward;
    int progress;  ///< Towards the goal's target.

    bool operator==(const RecordEntry&) const = default;
};

struct RecordLists {
    std::vector<RecordEntry> ready;
    std::vector<RecordEntry> pending;  ///< Not yet met, or daily and already collected.
    std::vector<Goal> done;
    bool reachedMilestone = false;  ///< The check has marked one in the record section, which wants saving.
};

/// Marks what has been met since the last check, so a rating that falls again keeps its reward. `dayStart` is when the
/// current game day began.
RecordLists recordCheck(Sections& save, EpochSeconds dayStart);

/// Pays a ready entry and moves its record on. That changes the record section and the one returned.
Section collect(Sections& save, const RecordEntry& entry);

}  // namespace dashlings::menus
