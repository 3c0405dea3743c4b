#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "realtime/room.h"
#include "realtime/transport.h"

/// The messages between a room client and the room service. docs/server.md shows them on the wire.
namespace dashlings::realtime {

inline constexpr std::size_t kMaxRequestBytes = 16 * 1024;
inline constexpr std::size_t kMaxNoticeBytes = 256 * 1024;

/// How deeply the lists and maps of an event's content or of a property may nest.
inline constexpr int kMaxValueDepth = 12;

/// The service takes a peer that has been silent for this long to have left, as the client does the service. It is
/// the silence after which a race gives up on everyone; shorter cuts are bridged by resending.
inline constexpr std::chrono::milliseconds kSilenceLimit{10'000};

/// A room's creator is its master, and has the first actor number. Once it has left, the room has none.
inline constexpr int kMasterActorNumber = 1;

// Sent by a member, and passed on to the other members with the sender's actor number.

struct Event {
    int code = 0;
    Value content;
};
struct SetRoomProperty {
    std::string key;
    Value value;
};
struct SetRoomAccess {
    bool visible = true;
    bool open = true;
};

// From a client.

struct Hello {
    std::string applicationId;
    std::string applicationVersion;
};
struct CreateRoom {
    Room room;
    Actor actor;
};
struct JoinRoom {
    std::string name;
    Actor actor;
};
struct LeaveRoom {};

// From the service.

// What a member sent, stamped with the number of its actor. A client judges the sender by that, never by the content.

struct RelayedEvent {
    int code = 0;
    Value content;
    int sender = 0;
};
struct RelayedRoomProperty {
    std::string key;
    Value value;
    int sender = 0;
};
struct RelayedRoomAccess {
    bool visible = true;
    bool open = true;
    int sender = 0;
};

/// Answers `Hello` and `LeaveRoom`.
struct LobbyEntered {
    std::vector<Room> rooms;
};
/// Answers `Hello`; the service then hangs up.
struct Rejected {
    std::string reason;
};
struct RoomJoined {
    Room room;
    std::vector<Actor> others;
    int actorNumber = 0;
};
/// Answers a create or a join; the client is still in the lobby.
struct RoomRefused {};
struct ActorJoined {
    Actor actor;
};
struct ActorLeft {
    int actorNumber = 0;
};

/// A message's place in its list is its number on the wire, so new ones go at the end.
using Request = std::variant<Event, SetRoomProperty, SetRoomAccess, Hello, CreateRoom, JoinRoom, LeaveRoom>;
using Notice = std::variant<RelayedEvent, RelayedRoomProperty, RelayedRoomAccess, LobbyEntered, Rejected, RoomJoined,
                            RoomRefused, ActorJoined, ActorLeft>;

Bytes encodeRequest(const Request& request);
Bytes encodeNotice(const Notice& notice);

/// Nothing for a message that is malformed, too long or nested too deeply.
std::optional<Request> decodeRequest(ByteView message);
std::optional<Notice> decodeNotice(ByteView message);

/// The bytes that these properties take in a message.
std::size_t encodedSize(const Properties& properties);

}  // namespace dashlings::realtime
