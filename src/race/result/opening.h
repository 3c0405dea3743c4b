#pragma once

#include "frame/db/game_server.h"
#include "frame/game_day.h"
#include "frame/save/save_data.h"
#include "race/net/race_events.h"

namespace dashlings::race {

/// The books at the start of a race: the entry point is spent, a new game day is begun if it is time, and the player's
/// rating and scores are read again from the game server. The race does not wait for any of it.
class Opening {
public:
    /// `playerRecord` takes over the server's rating and race counts. `lostServer` is called if the player's row cannot
    /// be read.
    Opening(Engine& engine, const Clock& clock, SaveData& save, GameServer& db, RacerRecord& playerRecord,
            EventOutlet& room, Callback<> lostServer);

    /// Once the server has told its time.
    const std::optional<DayBounds>& dayBounds() const { return dayBounds_; }

private:
    void onServerTime(EpochSeconds time);
    void adopt(const PlayerRow& row, EpochSeconds time);

    const Clock& clock_;
    SaveData& save_;
    GameServer& db_;
    RacerRecord& playerRecord_;
    EventOutlet& room_;
    Callback<> lostServer_;
    std::optional<DayBounds> dayBounds_;
    Owner owner_;
};

}  // namespace dashlings::race
