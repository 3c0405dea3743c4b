#pragma once

#include "engine/owner.h"
#include "race/world/racer.h"

namespace dashlings::race {

/// Moves the course under the screen.
class Camera {
public:
    Camera(Engine& engine, Group courseGroup);

    void follow(const Racer& racer);
    /// To the end of the course, with a racer standing at height `y`.
    void glideToEnd(float y, Millis time);

private:
    /// The course's y that shows a racer at `y`, and nothing below the course.
    float courseY(float y) const;

    Group courseGroup_;
    Owner owner_;
};

}  // namespace dashlings::race
