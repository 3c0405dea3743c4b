#pragma once

#include "race/net/race_events.h"

namespace dashlings::race {

/// Who raised an event, as the room service vouches for it. Nothing in the event itself says so.
struct Sender {
    int actor = 0;  ///< Its number in the room, which tells two senders apart whatever their names.
    /// The player whose device it is. None for an actor whose name is no player id, or is taken by an earlier one.
    std::optional<PlayerId> player;
    bool isRoomMaster = false;  ///< The room's creator.
};

/// Whether the sender may say this. An event about a racer is taken only from that racer's own device, or from the
/// room master for its computer racers; the start's ping and go, and the lobby's news, only from the room master.
/// `lineup` is the race's, and empty in the lobby.
bool mayRaise(const Sender& sender, const RaceEvent& event, const Lineup& lineup);

}  // namespace dashlings::race
