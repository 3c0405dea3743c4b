#pragma once

#include "engine/display_object.h"
#include "engine/platform/clock.h"

namespace dashlings {

/// The white curtain. Its opacity follows the timer, so a fade takes as long at any frame rate.
class Fade {
public:
    enum class State { Stop, Fade, Complete };

    /// Starts opaque.
    Fade(const Group& parent, const Clock& clock);

    State state() const { return state_; }
    bool isRunning() const { return state_ == State::Fade; }
    const Group& layer() const { return layer_; }

    /// Ignored while a fade runs.
    void setFade(float from, float to, Millis time);
    void fadePlay();
    void fadeStop();

    void fadeOn() { layer_.setVisible(true); }
    void fadeOff() { layer_.setVisible(false); }
    void setColor(Color color) { curtain_.setFillColor(color); }

private:
    const Clock& clock_;
    Group layer_;
    Rectangle curtain_;
    State state_ = State::Stop;
    float startAlpha_ = 1;
    float end_alpha_ = 1;
    Millis time_{};
    Millis startedAt_{};
};

}  // namespace dashlings
