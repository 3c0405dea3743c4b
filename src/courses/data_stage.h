#pragma once

#include <optional>

#include "courses/course.h"
#include "courses/outlines/map.h"

namespace dashlings {

/// Builds a stage in front of whatever `courseGroup` holds: backdrop, ground, pickups, obstacles and ceiling, each body
/// kinematic and tagged with a BodyTag. All of it lasts as long as the group and the world do.
///
/// A stage without a course gives nothing: it gets its map's backdrop and the ceiling, or, if it has no map, is not
/// built at all. `hideObjects` makes pickups, obstacles and moving objects invisible but leaves their bodies.
std::optional<Course> setStageData(int stage, PhysicsWorld& physics, const Group& courseGroup,
                                   bool hideObjects = false);

}  // namespace dashlings
