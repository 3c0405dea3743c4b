/*
 * A fade enters Fade in setFade, reaches Complete in fadePlay once its time is up, and rests at
 * Stop after fadeStop, which also cuts a running one short at its final opacity.
 */
#include "frame/fade.h"

#include <algorithm>
#include <cmath>

namespace dashlings {

Fade::Fade(const Group& parent, const Clock& clock)
    : clock_(clock), layer_(parent.newGroup()), curtain_(layer_.newRectangle(kContentArea, kWhite)) {}

void Fade::setFade(float from, float to, Millis time) {
    if (isRunning()) return;
    curtain_.setAlpha(from);
    startAlpha_ = from;
    end_alpha_ = to;
    time_ = time;
    startedAt_ = clock_.now();
    state_ = State::Fade;
}

void Fade::fadePlay() {
    if (!isRunning()) return;
    // Capped so that a late frame lands on the end value: 450 ms into a fade of 300 ms gives 1,
    // not 1.5.
    const double done = std::min((clock_.now() - startedAt_) / time_, 1.0);
    curtain_.setAlpha(std::lerp(startAlpha_, end_alpha_, static_cast<float>(done)));
    if (done == 1) state_ = State::Complete;
}

void Fade::fadeStop() {
    if (state_ == State::Stop) return;
    state_ = State::Stop;
    curtain_.setAlpha(end_alpha_);
}

}  // namespace dashlings
