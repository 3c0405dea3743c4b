#pragma once

#include "engine/callback.h"
#include "engine/time.h"

namespace dashlings {
class Engine;
}

namespace dashlings::desktop {

class DesktopPlatform;

/// Runs frames until the game has exited. `onShown` is told how much work each frame was.
void runFrames(Engine& engine, DesktopPlatform& platform, const Callback<Millis>& onShown = {});

/// When the next frame is due, after one that was `due` and had been stepped by `stepped`. Frames keep a steady beat,
/// but lost time is never made up: the game needs a real wait between one frame and the next one's touches.
Millis nextFrameTime(Millis due, Millis stepped);

}  // namespace dashlings::desktop
