#pragma once

#include <memory>

#include "race/net/senders.h"
#include "realtime/room_client.h"

namespace dashlings::race {

/// A room of the service's list.
struct RoomOffer {
    std::string name;
    Places places;
    bool started = false;
    int rate = 0;  ///< Its creator's.
};

/// The realtime client in the race's own terms. It outlives the client it holds: once that is released, every request
/// does nothing.
class RoomLink final : public EventOutlet {
public:
    /// Called inside `update` only. What does not decode is never reported.
    class Listener {
    public:
        virtual void onError(realtime::ErrorCode code) = 0;
        virtual void onEvent(const RaceEvent& event, const Sender& sender) = 0;
        virtual void onStateChange(realtime::ClientState state) = 0;
        virtual void onActorJoin(const RacerRecord& record) = 0;
        /// Another player has left a room that we are still in.
        virtual void onActorLeave(PlayerId id) = 0;
        virtual void onRoomList(const std::vector<RoomOffer>& rooms) = 0;

    protected:
        ~Listener() = default;
    };

    RoomLink(std::unique_ptr<realtime::Transport> transport, const realtime::RealtimeSettings& settings,
             Listener& listener);
    ~RoomLink();

    /// The pump.
    void update();
    void raise(const RaceEvent& event) override;
    /// Without a client, nothing is heard.
    Millis roomSilence() const override;

    bool isInLobby() const { return client_ && client_->isInLobby(); }
    bool isJoined() const { return client_ && client_->isJoinedToRoom(); }

    /// `randMap` is the stage raced unless chooseStage names one.
    void createRoom(const std::string& name, const RacerRecord& creator, int randMap);
    void joinRoom(const std::string& name, const RacerRecord& joiner);
    void leaveRoom();

    /// Whether the room's master, who made it, is in it now. Known by its number in the room, which no one else can
    /// have; a name anyone may take.
    bool isRoomMasterPresent() const;
    /// All free while we are in no room.
    Places places() const;
    bool hasStarted() const;
    int stage() const;

    // For the room master.
    void setPlaces(const Places& places);
    /// 0 for the stage drawn at random.
    void chooseStage(int mapNum);
    void markStarted(PlayerId roomMaster);
    void markOver();
    void withdrawRoom();

    /// One step towards hanging up, for when no room is joined. True once the client is released.
    bool release();
    /// Hangs up at once.
    void peerFin();

private:
    void createClient(std::unique_ptr<realtime::Transport> transport, const realtime::RealtimeSettings& settings);
    void introduce(const RacerRecord& record);
    /// The player whose device the actor is: none when its name is no id, or when an earlier actor has that name.
    std::optional<PlayerId> playerOf(const realtime::Actor& actor) const;
    void reportJoin(const realtime::Actor& actor);
    void reportLeave(const realtime::Actor& actor);
    void reportRooms(const std::vector<realtime::Room>& rooms);

    Listener& listener_;
    std::unique_ptr<realtime::RoomClient> client_;
    bool peerFlag_ = true;  ///< Until we have asked to disconnect.
};

}  // namespace dashlings::race
