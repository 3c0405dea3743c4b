#pragma once

#include <deque>

#include "engine/engine.h"
#include "frame/db/game_server.h"
#include "race/racer_record.h"

namespace dashlings::race {

/// Racers and rooms are matched within this many rating points.
inline constexpr int kRatingRange = 2000;

/// The computer racers that a room master has at hand to fill its room with.
class CpuCandidates {
public:
    /// `onFailure` is called when the game server cannot offer any. Nothing more is asked for after that.
    CpuCandidates(Engine& engine, GameServer& db, int rating, Callback<> onFailure);

    void load();
    /// The next one who is not in `roster`. When there is none yet, more are asked for.
    std::optional<RacerRecord> take(const Roster& roster);

private:
    void onReply(const RowsReply& reply);

    GameServer& db_;
    Random& random_;
    int rating_;
    Callback<> onFailure_;
    std::deque<RacerRecord> cpuQueue_;
    bool mayAsk_ = true;
    Owner owner_;
};

}  // namespace dashlings::race
