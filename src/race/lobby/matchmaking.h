#pragma once

#include <set>
#include <variant>

#include "race/lobby/cpu_candidates.h"
#include "race/net/room_link.h"

namespace dashlings::race {

/// Whether a player would join that room.
bool suits(const RoomOffer& room, const RacerRecord& player);

/// Gets the player into a room of four: joins a suitable one, or creates one and, as its room master, places those who
/// join and fills the rest with computer racers.
class Matchmaking {
public:
    enum class Step {
        Waiting,
        EnteredRoom,
        Start,
        GaveUp,  ///< The service has neither let us in nor said no.
    };

    /// A created room races one of `stages` unless its master chooses.
    Matchmaking(Engine& engine, RoomLink& link, CpuCandidates& candidates, const RacerRecord& playerRecord,
                const std::set<int>& stages);

    /// The lobby's frame, after the pump.
    Step matchWait();

    void onStateChange(realtime::ClientState state);
    void onRoomList(const std::vector<RoomOffer>& rooms);
    void onActorJoin(const RacerRecord& record);
    void onActorLeave(PlayerId id);
    void receive(const event::MatchActorChange& change);
    void receive(const event::MatchFail& refusal);

    bool isRoomMaster() const { return std::holds_alternative<Hosting>(entry_); }
    /// Until its first message has come, the room master is known by having the first place.
    std::optional<PlayerId> roomMaster() const;
    /// A place whose record has not come is free.
    Lineup lineup() const;

private:
    /// Neither in a room nor on the way into one.
    struct Looking {};
    /// On the way into a room, or in it.
    struct Entry {
        std::optional<Millis> joinedAt;
    };
    /// A room of our own, whose master we are.
    struct Hosting : Entry {
        Places ownPlaces;  ///< Any member can overwrite the room's copy, so it is not read back.
    };
    /// Someone else's room.
    struct Joining : Entry {
        std::optional<PlayerId> roomMaster;  ///< Once its first message has come.
    };
    /// Leave this room and find another.
    struct Retrying {};

    Entry* entry();
    void beginEntry();
    void roomCreate();
    void roomJoin(const std::string& roomName);
    void retry();
    Step fillRoom(Millis inRoom);
    Step awaitStart(Millis inRoom);
    Places places() const;
    int lobbyCount() const;
    void place(const RacerRecord& record);
    void announce();

    const Clock& clock_;
    Random& random_;
    RoomLink& link_;
    CpuCandidates& candidates_;
    const RacerRecord& playerRecord_;
    const std::set<int>& stages_;

    std::array<Millis, kRoomSize - 1> fillTimes_;  ///< When the room is brought up to two, three and four racers.
    Roster roster_;
    std::set<std::string> triedRooms_;  ///< We are only looking again because these came to nothing.
    std::variant<Looking, Hosting, Joining, Retrying> entry_;
    realtime::ClientState state_ = realtime::ClientState::Uninitialized;
    Millis stateSince_{};
};

}  // namespace dashlings::race
