#include "desktop/frame_loop.h"

#include <thread>

#include "desktop/desktop_platform.h"
#include "engine/engine.h"

namespace dashlings::desktop {
namespace {

/// Racers hop up walls only if their jumps come at least 17 ms after the last frame.
constexpr Millis kShortestWait = 25ms;
constexpr Millis kSuspendedWait = 100ms;

}  // namespace

Millis nextFrameTime(Millis due, Millis stepped) {
    return std::max(due + kFrameTime, stepped + kShortestWait);
}

void runFrames(Engine& engine, DesktopPlatform& platform, const Callback<Millis>& onShown) {
    for (Millis due = engine.now();;) {
        std::this_thread::sleep_for(due - engine.now());
        const Millis woke = engine.now();
        engine.step();
        if (engine.hasExited()) return;
        if (engine.isSuspended()) {
            due = engine.now() + kSuspendedWait;
        } else {
            due = nextFrameTime(due, engine.now());
            platform.showFrame([&] { engine.draw(); });
            onShown(engine.now() - woke);
        }
    }
}

}  // namespace dashlings::desktop
