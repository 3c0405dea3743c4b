/*
 * Scrolls and scales the course group so that a racer appears at the camera's focus. follow sets
 * the position outright, from the figure rather than the body, while glideToEnd hands the move to
 * a transition; both take the height from courseY.
 */
#include "race/world/camera.h"

#include <cmath>

#include "race/switches.h"

namespace dashlings::race {
namespace {

constexpr float kZoomEasing = 0.05f;

}  // namespace

Camera::Camera(Engine& engine, Group courseGroup) : courseGroup_(std::move(courseGroup)), owner_(engine) {
    courseGroup_.setScale(zoomCamera.baseScale);
}

void Camera::follow(const Racer& racer) {
    if (zoomCamera.enabled) {
        const float pace = racer.speed.x / topSpeed({racer.record.stats, racer.itemType() == Effect::SpeedUp});
        const float wanted = std::lerp(zoomCamera.baseScale, 1.0f, pace);
        courseGroup_.setScale(std::lerp(courseGroup_.scale().x, wanted, kZoomEasing));
    }
    const Vec2 position = racer.figure.position();
    // The scale must be set before this, since the offset is measured in scaled course units.
    courseGroup_.setPosition({kCameraFocus.x - position.x * courseGroup_.scale().x, courseY(position.y)});
}

void Camera::glideToEnd(float y, Millis time) {
    // This x puts the course's right end on the screen's right edge.
    owner_.transition(courseGroup_,
                      {.time = time, .x = wWidth - kCourseWidth * courseGroup_.scale().x, .y = courseY(y)});
}

float Camera::courseY(float y) const {
    const float scale = courseGroup_.scale().y;
    // The second value puts the course's bottom on the screen's bottom; going lower would show
    // what lies beneath.
    return std::max(kCameraFocus.y - y * scale, wHeight - kCourseHeight * scale);
}

}  // namespace dashlings::race
