#pragma once

#include "engine/platform/clock.h"

namespace dashlings::race {

class RaceClock {
public:
    explicit RaceClock(const Clock& clock) : clock_(clock), raceClock_(clock.now()), lastFrameTime_(clock.now()) {}

    /// Until the start nobody moves, and no button or contact counts.
    bool isRunning() const { return isRunning_; }
    void start() {
        isRunning_ = true;
        raceClock_ = lastFrameTime_ = now();
    }

    Millis now() const { return clock_.now(); }
    Millis raceTime() const { return now() - raceClock_; }
    /// A whole frame's time during the frame and for a touch before it; next to nothing for a contact after it.
    Millis sinceFrame() const { return now() - lastFrameTime_; }

    int frame() const { return frame_; }
    void endFrame(Millis frameTime) {
        ++frame_;
        lastFrameTime_ = frameTime;
    }

private:
    const Clock& clock_;
    Millis raceClock_;
    Millis lastFrameTime_;
    int frame_ = 0;
    bool isRunning_ = false;
};

}  // namespace dashlings::race
