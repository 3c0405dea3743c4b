/*
 * Runs delayed calls and transitions when advance() is given the time. It first takes out the
 * calls that are due, then moves the live transitions and sets the arrived ones aside. Calls and
 * then completions run last, when neither container is being walked, so they may schedule more.
 */
#include "engine/scheduler.h"

#include <cmath>
#include <vector>

namespace dashlings {
namespace {

/// Frame times are thirds of a millisecond and add up inexactly; without slack a call could come a frame late.
constexpr Millis kRounding{1e-6};

float ease(Easing easing, float t) {
    switch (easing) {
        case Easing::InQuad: return t * t;
        case Easing::OutQuad: return t * (2 - t);
        case Easing::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Easing::Linear: break;
    }
    return t;
}

Transition propertiesOf(const DisplayObject& object) {
    return {.x = object.x(),
            .y = object.y(),
            .xScale = object.scale().x,
            .yScale = object.scale().y,
            .rotation = object.rotation(),
            .alpha = object.alpha()};
}

}  // namespace

bool Scheduler::Running::advance(Millis now) {
    const Millis elapsed = now - beginsAt;
    if (elapsed + kRounding < 0ms) return false;
    if (!from) from = propertiesOf(object);

    // A transition with a time of 0 arrives at once, which also keeps the division below from
    // dividing by zero.
    const bool arrived = elapsed + kRounding >= to.time;
    const float progress = arrived ? 1 : ease(to.easing, static_cast<float>(elapsed / to.time));
    // Properties that are not given are written back as they stand, so transitions of different
    // properties can share an object.
    const Transition current = propertiesOf(object);
    const auto value = [&](std::optional<float> Transition::*property) {
        return to.*property ? std::lerp(*(*from.*property), *(to.*property), progress) : *(current.*property);
    };
    object.setPosition({value(&Transition::x), value(&Transition::y)})
        .setScale({value(&Transition::xScale), value(&Transition::yScale)})
        .setRotation(value(&Transition::rotation))
        .setAlpha(value(&Transition::alpha));
    return arrived;
}

void Scheduler::callAt(Millis due, Callback<> call) {
    calls_.emplace(due, std::move(call));
}

void Scheduler::start(Millis now, DisplayObject object, const Transition& transition, Callback<> onComplete) {
    transitions_.push_back({std::move(object), transition, now + transition.delay, std::move(onComplete)});
}

void Scheduler::advance(Millis now) {
    std::vector<Callback<>> due;
    // The multimap yields the earliest first, and calls due at the same time in the order they
    // were added.
    while (!calls_.empty() && calls_.begin()->first <= now + kRounding) {
        due.push_back(std::move(calls_.extract(calls_.begin()).mapped()));
    }

    std::list<Running> arrived;
    transitions_.remove_if([](const Running& running) { return !running.object || !running.onComplete; });
    for (auto next = transitions_.begin(); next != transitions_.end();) {
        // `next` moves on first, because splice takes this element into the other list.
        const auto running = next++;
        if (running->advance(now)) arrived.splice(arrived.end(), transitions_, running);
    }

    for (const auto& call : due) call();
    for (const auto& running : arrived) {
        // A call that has just run may have removed the object.
        if (running.object) running.onComplete();
    }
}

}  // namespace dashlings
