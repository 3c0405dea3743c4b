#pragma once

#include <optional>

#include "engine/owner.h"
#include "frame/db/game_server.h"
#include "frame/kit.h"
#include "frame/save/sections.h"
#include "frame/screen.h"

namespace dashlings::menus {

/// The way from the match button to the race: an entry point in hand, and room on the server.
class MatchEntry {
public:
    struct Exits {
        Callback<int> outOfPoints;        ///< Once the player has been told that there are none.
        Callback<ScreenArgument> toRace;  ///< There is room.
        Callback<> toTitle;               ///< The server could not be asked.
    };

    /// Reads the entry points from `data`.
    MatchEntry(const Kit& kit, const DataSection& data, GameServer& db, Exits exits);

    void matchMove(ScreenArgument race);
    /// From the button until the entry is refused or the screen ends.
    bool isUnderWay() const { return moveFlag_; }

private:
    void countPlayers(std::optional<EpochSeconds> serverTime);
    void onPlayers(const RowsReply& reply);
    void fail();
    int overNum() const;

    const Kit kit_;
    const DataSection& data_;
    GameServer& db_;
    Exits exits_;
    Owner replies_;
    ScreenArgument race_;
    bool moveFlag_ = false;
};

}  // namespace dashlings::menus
