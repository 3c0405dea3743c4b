#pragma once

#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "support/headless_platform.h"

namespace dashlings::test {

/// An engine on a headless platform, with a finger to touch it and eyes to see what it shows.
class HeadlessDevice {
public:
    explicit HeadlessDevice(SteppedClock& clock, std::uint64_t seed = 1) : platform(clock, seed), engine(platform) {}

    HeadlessPlatform platform;
    Engine engine;

    /// Moves the clock on by a frame and steps, `frames` times. Devices that share a clock are stepped by whoever
    /// holds them all instead.
    void runFrames(int frames = 1);
    void runFor(Millis time);

    /// The finger comes down and lifts again before the next frame.
    void tap(Vec2 point);
    /// Taps the middle of what `find` finds; it fails the test when there is nothing.
    void tap(std::string_view name);

    /// Draws the screen, and gives its draw calls back to front.
    const std::vector<Drawn>& look();
    /// The frontmost picture with that path, or text with those words, that is on the screen now.
    std::optional<Drawn> find(std::string_view name);
    bool shows(std::string_view name) { return find(name).has_value(); }
};

}  // namespace dashlings::test
