/*
 * Builds the table whose keys decide which stages' best times are loaded.
 */
#include "frame/save/sections.h"

#include "frame/stages.h"

namespace dashlings {

std::map<int, Millis> noBestTimes() {
    std::map<int, Millis> times;
    for (const int stage : kStagesWithCourse) times[stage] = 0ms;
    return times;
}

}  // namespace dashlings
