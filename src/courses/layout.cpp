/*
 * Looks a stage up in layouts::kCourses and calls its entry for the placements; compilation fails
 * if kStagesWithCourse names other stages or the same in another order.
 */
#include "courses/layout.h"

#include <algorithm>

#include "courses/layouts/stages.h"
#include "frame/stages.h"

namespace dashlings {

static_assert(std::ranges::equal(layouts::kCourses, kStagesWithCourse, {}, &layouts::CourseEntry::stage),
              "frame/stages.h lists the stages of layouts::kCourses");

std::optional<Layout> layoutOf(int stage) {
    const auto course = std::ranges::find(layouts::kCourses, stage, &layouts::CourseEntry::stage);
    if (course == layouts::kCourses.end()) return std::nullopt;
    return course->layout();
}

}  // namespace dashlings
