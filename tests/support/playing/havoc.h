#pragma once

#include <string>

#include "engine/time.h"

namespace dashlings::test {

/// How much a spell of havoc has put the game through.
struct HavocTally {
    int racesBegun = 0;
    int racesWithPeople = 0;
    int networkCuts = 0;
    int suspensions = 0;
    int restarts = 0;
    int purchases = 0;
    /// What every device asked of the server and played, and the server's tables at the end.
    std::string trace;

    bool operator==(const HavocTally&) const = default;
};

/// Four players of one server by turns play properly, touch anything, put the game away and switch it off, while their
/// networks come and go. Then all is calm, and each must get through the home screen and a race to its result. A dead
/// end, a damaged save and a count out of range fail the running test. It repeats exactly from `seed`.
void wreakHavoc(std::uint64_t seed, Millis duration, HavocTally& tally);

}  // namespace dashlings::test
