#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "realtime/protocol.h"
#include "realtime/realtime_settings.h"
#include "realtime/room.h"
#include "realtime/transport.h"

namespace dashlings::realtime {

/// In the order a client passes through them.
enum class ClientState {
    Error = -1,  ///< The connection failed, timed out or was closed by the service.
    Uninitialized,
    ConnectingToMaster,  ///< Also on the way back from a room.
    ConnectedToMaster,
    InLobby,
    ConnectingToRoom,
    ConnectedToRoom,
    Joined,
    Disconnecting,
    Disconnected,
};

enum class ErrorCode {
    ConnectFailed = 1001,
    ConnectionLost = 1002,
    BadMessage = 1003,
    AuthenticationRefused = 1101,  ///< A wrong application id, or the service is full.
};

/// Each runs only inside `RoomClient::update`, and may be left empty.
struct RoomCallbacks {
    std::function<void(ErrorCode code, const std::string& message)> onError;
    /// `sender` is the actor that raised it, as the room service vouches.
    std::function<void(const Actor& sender, int code, const nlohmann::json& content)> onEvent;
    std::function<void(ClientState state)> onStateChange;
    /// Another actor has joined after us.
    std::function<void(const Actor& actor)> onActorJoin;
    /// Also for every actor, the local one included, once we have left the room ourselves.
    std::function<void(const Actor& actor)> onActorLeave;
    /// Once at each entry into the lobby.
    std::function<void(const std::vector<Room>& rooms)> onRoomList;
};

/// The game's end of the room service. Requests are queued and leave with the next `update`; one that makes no sense
/// in the current state does nothing. A callback may call anything here, and may even destroy the client.
class RoomClient {
public:
    RoomClient(std::unique_ptr<Transport> transport, RealtimeSettings settings, RoomCallbacks callbacks);
    /// Sends what is still queued and hangs up, without callbacks.
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    /// A client connects once.
    void connect();
    void disconnect();

    /// The pump: sends, receives and runs the callbacks. Called from a callback, it only sends.
    void update();

    ClientState state() const { return state_; }
    bool isInLobby() const { return state_ == ClientState::InLobby; }
    bool isJoinedToRoom() const { return state_ == ClientState::Joined; }
    /// From the first entry into the lobby until the connection has ended, a few updates after `disconnect`.
    bool isConnectedToMaster() const { return admitted_; }

    /// How long our own link has heard nothing from the service: for ever once the connection has ended.
    std::chrono::milliseconds linkSilence() const {
        return isLive() ? transport_->silence() : std::chrono::milliseconds::max();
    }

    /// The local actor travels with each create or join, so set it up first.
    void setActorName(std::string name);
    void setActorProperty(const std::string& key, nlohmann::json value);

    /// The client stays in the lobby until the service agrees. A refusal leaves it there, without any callback.
    void createRoom(std::string name, RoomOptions options = {});
    void joinRoom(std::string name);
    /// Counts as left at once, and finds its own way back to the lobby. Also calls off a create or a join.
    void leaveRoom();

    /// The room being created, the one joined, or else the one last left.
    const Room& room() const { return room_; }
    /// Everyone in the room, the local actor included, in the order they joined.
    const std::vector<Actor>& actors() const { return actors_; }
    /// What is written between `createRoom` and the next `update` is there from the room's first moment. Only the
    /// room's master may write; what others write is not taken, by the service nor by the other members.
    void setRoomProperty(const std::string& key, nlohmann::json value);
    /// Drops a property from our own copy only.
    void forgetRoomProperty(const std::string& key);
    void setRoomVisible(bool visible);
    void setRoomOpen(bool open);

    /// To every other actor, once each, in order with other events and property writes. `code` is 0 or more.
    void raiseEvent(int code, nlohmann::json content);

private:
    enum class Entry { None, Creating, Joining };

    template <class Callback, class... Arguments>
    void report(Callback RoomCallbacks::*callback, Arguments... arguments);
    void enter(ClientState state);
    void fail(ErrorCode code, const std::string& message);
    void forgetMembership();
    bool isLive() const;
    void shareRoomChange(Request change);
    void flush();

    void receive(const TransportEvent& event);
    void handle(RelayedEvent& event);
    void handle(RelayedRoomProperty& change);
    void handle(RelayedRoomAccess& change);
    void handle(LobbyEntered& lobby);
    void handle(Rejected& rejected);
    void handle(RoomJoined& joined);
    void handle(RoomRefused& refused);
    void handle(ActorJoined& joined);
    void handle(ActorLeft& left);

    /// What a running `update` still needs after a callback has destroyed the client.
    struct Pump {
        RoomCallbacks callbacks;
        bool running = false;
        bool orphaned = false;
    };

    std::unique_ptr<Transport> transport_;
    RealtimeSettings settings_;
    std::shared_ptr<Pump> pump_;
    std::deque<std::function<void(const RoomCallbacks&)>> reports_;
    std::vector<Request> outbox_;

    ClientState state_ = ClientState::Uninitialized;
    bool admitted_ = false;
    Entry entry_ = Entry::None;  ///< The create or join that the service has yet to answer.
    Actor localActor_;
    Room room_;
    std::vector<Actor> actors_;
};

}  // namespace dashlings::realtime
