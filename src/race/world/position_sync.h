#pragma once

#include "race/world/finish_line.h"

namespace dashlings::race {

/// Why a race cannot go on.
enum class Breakdown {
    RoomMasterLost,
    Timeout,  ///< Nothing has been heard from anyone.
};

/// Tells the room where this device's racers are, puts the others where they say they are, and notices who has fallen
/// silent.
class PositionSync {
public:
    PositionSync(Random& random, const RaceClock& clock, Field& field, FinishLine& finishLine, EventOutlet& room,
                 PlayerId roomMaster);

    /// At the start everyone counts as just heard from.
    void start();
    /// Once a frame.
    std::optional<Breakdown> step();

    /// For every event, whatever it is.
    void heardSomething() { lastHeard_ = clock_.now(); }
    void receive(const Whereabouts& truth);

private:
    void broadcast();
    std::optional<Breakdown> checkSilence();
    std::optional<Breakdown> checkSilenceAfterGoal();
    bool isRoomSilent() const;
    bool hearsTheRoom() const;

    const RaceClock& clock_;
    Field& field_;
    FinishLine& finishLine_;
    EventOutlet& room_;
    PlayerId roomMaster_;
    Millis nextRefreshAt_;
    Millis lastHeard_{};
};

}  // namespace dashlings::race
