#pragma once

#include <memory>

#include "frame/screen.h"
#include "realtime/realtime_settings.h"

namespace dashlings::race {

class GameStateManager;
class RaceWorld;

/// The race screen: lobby, race and result.
class GameScreen final : public Screen {
public:
    GameScreen(Master& master, realtime::RealtimeSettings settings);
    ~GameScreen() override;

    /// Null unless a race is lined up or running.
    RaceWorld* world();

private:
    void init(const ScreenArgument& argument) override;
    void touch(const TouchEvent& event) override;
    void play() override;
    void final() override;

    realtime::RealtimeSettings settings_;
    std::unique_ptr<GameStateManager> manager_;
    Millis touchBegan_{};  ///< When the finger that is down, or last was, came down.
};

}  // namespace dashlings::race
