#pragma once

#include "engine/display.h"
#include "engine/owner.h"
#include "engine/platform.h"
#include "engine/scheduler.h"

namespace dashlings {

/// Runs one game on one platform. Whoever holds it waits for the next frame's time, calls step, and then draw.
class Engine : private EventSink {
public:
    explicit Engine(Platform& platform);

    Platform& platform() const { return platform_; }
    Display& display() { return display_; }
    Group stage() const { return display_.stage(); }
    Millis now() const { return platform_.clock().now(); }

    /// One frame: touches and other callbacks, the game's frame, physics, contacts. That touches come straight after
    /// the wait is part of the game: a jump costs forward speed by the time since the last frame, and that cost is what
    /// lets a racer hop up a wall. While suspended only the platform is polled.
    void step();
    void draw() { display_.draw(); }

    bool isSuspended() const { return suspended_; }
    /// True once the exit event has been delivered.
    bool hasExited() const { return exited_; }

private:
    friend class Owner;
    friend class PhysicsWorld;

    void deliver(TouchEvent event) override;
    void deliver(KeyEvent event) override;
    void deliver(SystemEvent event) override;

    Platform& platform_;
    Display display_;
    Scheduler scheduler_;
    Listeners<const TouchEvent&> touchListeners_;
    Listeners<KeyEvent&> keyListeners_;
    Listeners<SystemEvent> systemListeners_;
    Listeners<> frameListeners_;
    Listeners<> physicsWorlds_;
    bool suspended_ = false;
    bool exited_ = false;
};

}  // namespace dashlings
