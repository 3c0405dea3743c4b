/*
 * Gives the player's wording for goals and paid rewards, in the language the run state picks.
 */
#pragma once

#include <string>

#include "frame/run_state.h"
#include "menus/home/records/records.h"

namespace dashlings::menus {

std::string labelOf(Goal goal, const RunState& run);

struct RewardText {
    std::string title;
    std::string body;
};

RewardText announce(Reward reward, const RunState& run);

}  // namespace dashlings::menus
