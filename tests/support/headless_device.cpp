/*
 * Steps the engine against a clock that the test moves, and reads the screen from the draw calls
 * of a fresh drawing.
 */
#include "support/headless_device.h"

#include <cmath>
#include <ranges>

#include <gtest/gtest.h>

namespace dashlings::test {

void HeadlessDevice::runFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // The clock moves first, so that the step sees its own frame's time.
        platform.clock().advance(kFrameTime);
        engine.step();
    }
}

void HeadlessDevice::runFor(Millis time) {
    runFrames(static_cast<int>(std::lround(time / kFrameTime)));
}

void HeadlessDevice::tap(Vec2 point) {
    platform.send(TouchEvent{TouchPhase::Began, point});
    platform.send(TouchEvent{TouchPhase::Ended, point});
}

void HeadlessDevice::tap(std::string_view name) {
    const auto target = find(name);
    ASSERT_TRUE(target) << name << " is not on the screen";
    tap(target->box.centre());
}

const std::vector<Drawn>& HeadlessDevice::look() {
    // Emptied first, or calls from earlier drawings would still count as shown.
    platform.graphics().drawn.clear();
    engine.draw();
    return platform.graphics().drawn;
}

std::optional<Drawn> HeadlessDevice::find(std::string_view name) {
    // Later calls paint over earlier ones, so the search starts at the last.
    for (const Drawn& drawn : look() | std::views::reverse) {
        if (drawn.name == name) return drawn;
    }
    return std::nullopt;
}

}  // namespace dashlings::test
