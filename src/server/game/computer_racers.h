#pragma once

#include <cstdint>
#include <optional>

#include "server/game/condition.h"
#include "server/game/database.h"

/// The `players` rows that fill the places nobody takes.
namespace dashlings::server {

void seedComputerRacers(Database& database, std::int64_t now);

/// The player's rating, when `condition` is a room master's search for computer racers around that rating.
std::optional<std::int64_t> ratingSeekingOpponents(const Condition& condition);

/// Makes sure that search finds enough to fill a room. Computer racers gain rating as they race and would in time all
/// be out of a beginner's reach, so when too few are left the nearest ones are rated afresh.
void provideOpponents(Database& database, std::int64_t rating);

}  // namespace dashlings::server
