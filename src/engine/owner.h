#pragma once

#include <functional>
#include <memory>

#include "engine/callback.h"
#include "engine/events.h"
#include "engine/scheduler.h"

namespace dashlings {

class Engine;

/// The one answer to late callbacks. Timers, transitions, listeners, replies and alert buttons are all started through
/// an owner, and dropped when it ends. An object that has an Owner as a member may capture `this` in all of them.
class Owner {
public:
    explicit Owner(Engine& engine) : engine_(engine) {}
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    template <class Function>
    Bound<Function> bind(Function function) const {
        return {life_, std::move(function)};
    }

    /// Runs between frames, in the first gap at or after `delay`.
    void after(Millis delay, std::function<void()> call) const;
    /// Removing the object drops the transition and its completion too.
    void transition(const DisplayObject& object, const Transition& to, std::function<void()> onComplete = {}) const;

    void everyFrame(std::function<void()> listener) const;
    void onTouch(std::function<void(const TouchEvent&)> listener) const;
    void onKey(std::function<void(KeyEvent&)> listener) const;
    void onSystem(std::function<void(SystemEvent)> listener) const;

    /// Drops everything started so far. The owner can be used again afterwards.
    void cancelAll() { life_ = std::make_shared<char>(); }

private:
    Engine& engine_;
    std::shared_ptr<const void> life_ = std::make_shared<char>();
};

}  // namespace dashlings
