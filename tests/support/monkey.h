#pragma once

#include "support/headless_device.h"

namespace dashlings::test {

/// Taps anything, at any time, several times a frame, and answers whatever it is asked at random.
class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : random_(seed) {}

    /// Whether it may take an alert's offer to end the game.
    bool mayExit = false;

    /// Once before a frame.
    void meddle(HeadlessDevice& device);

private:
    void answerAlert(HeadlessUi& ui);
    Vec2 somewhere(HeadlessDevice& device);

    Random random_;
    Vec2 finger_;
};

}  // namespace dashlings::test
