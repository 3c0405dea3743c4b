#pragma once

#include <string>

#include "engine/owner.h"
#include "frame/db/game_server.h"
#include "frame/run_state.h"

namespace dashlings::menus {

/// Creates a new player's rows on the game server, one request after the other.
class Registration {
public:
    /// One of these is called for each name sent.
    struct Outcomes {
        Callback<PlayerId, const std::string&> registered;
        Callback<> taken;
        Callback<> failed;
    };

    Registration(Engine& engine, GameServer& db, const RunState& run, const Clock& clock, Outcomes outcomes)
        : db_(db), run_(run), clock_(clock), outcomes_(std::move(outcomes)), owner_(engine) {}

    void send(const std::string& name);

private:
    void findId(const std::string& name);
    void createRows(PlayerId id, const std::string& name);

    GameServer& db_;
    const RunState& run_;
    const Clock& clock_;
    Outcomes outcomes_;
    Owner owner_;
};

}  // namespace dashlings::menus
