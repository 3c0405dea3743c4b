/*
 * Writes the online presence at construction and repeats it from a chain in which each write's
 * callback schedules the next one 60 s later, until goOffline() cancels it and reports a computer
 * match.
 */
#include "race/presence.h"

namespace dashlings::race {
namespace {

constexpr Millis kHeartbeat = 60s;

}  // namespace

MatchPresence::MatchPresence(Engine& engine, GameServer& db, PlayerId player)
    : db_(db), player_(player), heartbeat_(engine) {
    db_.writePresence(player_, Presence::OnlineMatch);
    beatLater();
}

void MatchPresence::goOffline() {
    heartbeat_.cancelAll();
    db_.writePresence(player_, Presence::ComputerMatch);
}

void MatchPresence::beatLater() {
    heartbeat_.after(kHeartbeat, [this] {
        db_.writePresence(player_, Presence::OnlineMatch, heartbeat_.bind([this] { beatLater(); }));
    });
}

}  // namespace dashlings::race
