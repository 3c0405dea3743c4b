#pragma once

#include <optional>

#include "engine/owner.h"
#include "frame/db/reply.h"
#include "frame/screen.h"

namespace dashlings::menus {

/// The way from the match button to the race: an entry point in hand, and room on the server.
class MatchEntry {
public:
    /// `outOfPoints` runs once the player has been told that there are none.
    MatchEntry(Master& gm, Callback<int> outOfPoints);

    void matchMove(ScreenArgument race);
    /// From the button until the entry is refused or the screen ends.
    bool isUnderWay() const { return moveFlag_; }

private:
    void countPlayers(std::optional<EpochSeconds> serverTime);
    void onPlayers(const RowsReply& reply);
    void fail();
    int overNum() const;

    Master& gm_;
    Owner replies_;
    Callback<int> outOfPoints_;
    ScreenArgument race_;
    bool moveFlag_ = false;
};

}  // namespace dashlings::menus
