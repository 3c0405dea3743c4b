#pragma once

#include "engine/owner.h"
#include "frame/db/game_server.h"

namespace dashlings::race {

/// Tells the game server that the player is in a match, for as long as this exists. The server's count of online
/// racers only trusts a recent word, so it is repeated.
class MatchPresence {
public:
    MatchPresence(Engine& engine, GameServer& db, PlayerId player);

    /// Against computer racers only the player takes up no room, and need not say so again.
    void goOffline();

private:
    void beatLater();

    GameServer& db_;
    PlayerId player_;
    Owner heartbeat_;
};

}  // namespace dashlings::race
