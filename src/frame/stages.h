#pragma once

#include <algorithm>
#include <array>

#include "wire/columns.h"

namespace dashlings {

/// Each map owns five stage numbers, of which the first three are laid out. The save data keeps a record time for each;
/// courses/layouts/stages.h has their layouts, and the build checks that the two lists agree.
inline constexpr std::array kStagesWithCourse{1, 2, 3, 6, 7, 8, 11, 12, 13};
/// Open from the first run. The records page offers the others.
inline constexpr std::array kFirstRunStages{1, 2};

/// The game server keeps a record time for each stage number.
static_assert(std::ranges::all_of(kStagesWithCourse, [](int stage) { return stage >= 1 && stage <= kStageCount; }));

}  // namespace dashlings
