/*
 * Looks up breakable obstacles by number, counting from 1: of three, 3 gives the last, 0 or 4
 * null.
 */
#include "courses/course.h"

namespace dashlings {

Obstacle* Course::obstacleNumbered(int typeNum) {
    return typeNum >= 1 && typeNum <= std::ssize(obstacles) ? &obstacles[typeNum - 1] : nullptr;
}

Obstacle* Course::obstacleOf(const BodyTag& tag) {
    return tag.typeName == TypeName::Obstacle && !tag.isMoving ? obstacleNumbered(tag.typeNum) : nullptr;
}

}  // namespace dashlings
