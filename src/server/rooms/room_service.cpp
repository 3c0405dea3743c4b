#include "server/rooms/room_service.h"

#include <algorithm>

#include "realtime/realtime_settings.h"

namespace dashlings::server {
namespace {

using namespace realtime;
using namespace std::chrono_literals;

constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxRoomPropertyBytes = 1024;
constexpr int kMaxActors = 8;
constexpr std::size_t kMaxListedRooms = 128;
static_assert(kMaxListedRooms * (kMaxRoomPropertyBytes + 2 * kMaxNameBytes) < kMaxNoticeBytes);
static_assert(kMaxActors * kMaxRequestBytes + 2 * kMaxRoomPropertyBytes < kMaxNoticeBytes);

// Flood control. Each message costs its sender some time, and a peer may run only so far into debt: that allows 250
// small messages a second and a burst of 1000, where a busy race sends a few dozen. A room list costs far more.
constexpr auto kMessageCost = 4ms;
constexpr std::size_t kBytesPerMillisecond = 64;
constexpr auto kRoomListCost = 200ms;
constexpr auto kMaxDebt = 4s;

// The connections from one machine share what four may send, and there may be sixteen of them: room enough for a
// household behind one router, and none for a program that spreads its flood over connections.
constexpr int kMachineShare = 4;
constexpr std::size_t kMaxConnectionsPerMachine = 16;

/// A peer whose debt, or whose machine's, goes beyond this is served after the others.
constexpr auto kCalmDebt = 1s;

}  // namespace

RoomService::RoomService(PeerLinks& links, std::size_t capacity) : links_(links), capacity_(capacity) {}

void RoomService::connected(PeerId id, Address address, Time now) {
    Machine& machine = machines_[address];
    if (machine.connections >= kMaxConnectionsPerMachine) return links_.hangUp(id);
    ++machine.connections;
    peers_.emplace(id, Peer{.id = id, .address = address, .connectedAt = now, .paidUntil = now});
}

void RoomService::received(PeerId id, ByteView message, Time now) {
    const auto found = peers_.find(id);
    if (found == peers_.end()) return;
    Peer& peer = found->second;

    std::optional<Request> request = decodeRequest(message);
    // A hello comes first, and only then.
    const bool inTurn = request && std::holds_alternative<Hello>(*request) != peer.version.has_value();
    const bool welcome = inTurn && charge(peer, *request, message.size(), now) &&
                         std::visit([&](auto& record) { return handle(peer, record); }, *request);
    if (!welcome) drop(id);
}

void RoomService::disconnected(PeerId id) {
    const auto found = peers_.find(id);
    if (found == peers_.end()) return;
    leaveRoom(found->second);
    if (found->second.version) --admitted_;
    --machines_.at(found->second.address).connections;
    peers_.erase(found);
}

void RoomService::dropStrangers(Time now) {
    for (auto next = peers_.begin(); next != peers_.end();) {
        const Peer& peer = (next++)->second;
        if (!peer.version && now - peer.connectedAt > kSilenceLimit) drop(peer.id);
    }
    // A machine's debt outlasts its connections, so that hanging up and calling again pays nothing off.
    std::erase_if(machines_, [&](const auto& entry) {
        const Machine& machine = entry.second;
        return machine.connections == 0 && machine.paidUntil <= now;
    });
}

bool RoomService::isCalm(PeerId id, Time now) const {
    const auto found = peers_.find(id);
    if (found == peers_.end()) return true;
    const Peer& peer = found->second;
    return peer.paidUntil - now <= kCalmDebt && machines_.at(peer.address).paidUntil - now <= kCalmDebt;
}

bool RoomService::charge(Peer& peer, const Request& request, std::size_t bytes, Time now) {
    const bool listsRooms = std::holds_alternative<LeaveRoom>(request) || std::holds_alternative<Hello>(request);
    const Time cost = (listsRooms ? kRoomListCost : kMessageCost) + Time(bytes / kBytesPerMillisecond);
    Machine& machine = machines_.at(peer.address);
    peer.paidUntil = std::max(peer.paidUntil, now) + cost;
    machine.paidUntil = std::max(machine.paidUntil, now) + cost / kMachineShare;
    return peer.paidUntil - now <= kMaxDebt && machine.paidUntil - now <= kMaxDebt;
}

bool RoomService::handle(Peer& peer, Hello& hello) {
    const bool known = hello.applicationId == kApplicationId && hello.applicationVersion.size() <= kMaxNameBytes;
    if (!known || admitted_ >= capacity_) {
        tell(peer, Rejected{known ? "the room service is full" : "unknown application"});
        return false;
    }
    peer.version = std::move(hello.applicationVersion);
    ++admitted_;
    enterLobby(peer);
    return true;
}

bool RoomService::handle(Peer& peer, CreateRoom& create) {
    const Room& room = create.room;
    if (room.name.size() > kMaxNameBytes || encodedSize(room.properties) > kMaxRoomPropertyBytes) return false;

    RoomKey key{*peer.version, room.name};
    if (peer.room || rooms_.contains(key) || room.options.maxActors < 1 || room.options.maxActors > kMaxActors) {
        tell(peer, RoomRefused{});
    } else {
        enterRoom(peer, rooms_.emplace(std::move(key), LiveRoom{room}).first, std::move(create.actor));
    }
    return true;
}

bool RoomService::handle(Peer& peer, JoinRoom& join) {
    const auto room = rooms_.find({*peer.version, join.name});
    if (peer.room || room == rooms_.end() || !room->second.canBeJoined()) {
        tell(peer, RoomRefused{});
    } else {
        enterRoom(peer, room, std::move(join.actor));
    }
    return true;
}

bool RoomService::handle(Peer& peer, LeaveRoom&) {
    leaveRoom(peer);
    enterLobby(peer);
    return true;
}

// An honest client can write to a room it is not in, behind a create that was refused. So that is only ignored, as is
// a member's write to a room that is its master's to keep.

bool RoomService::handle(Peer& peer, Event& event) {
    if (peer.room) tellOtherMembers(peer, RelayedEvent{event.code, std::move(event.content), peer.actorNumber});
    return true;
}

bool RoomService::handle(Peer& peer, SetRoomProperty& change) {
    if (!peer.room) return true;
    if (encodedSize({{change.key, change.value}}) > kMaxRoomPropertyBytes) return false;
    if (!isMaster(peer)) return true;
    Room& room = (*peer.room)->second.room;
    Properties changed = room.properties;
    changed[change.key] = change.value;
    // Another member may have filled the room up, so the write that no longer fits is no offence.
    if (encodedSize(changed) > kMaxRoomPropertyBytes) return true;
    room.properties = std::move(changed);
    tellOtherMembers(peer, RelayedRoomProperty{std::move(change.key), std::move(change.value), peer.actorNumber});
    return true;
}

bool RoomService::handle(Peer& peer, SetRoomAccess& change) {
    if (!peer.room || !isMaster(peer)) return true;
    RoomOptions& options = (*peer.room)->second.room.options;
    options.visible = change.visible;
    options.open = change.open;
    tellOtherMembers(peer, RelayedRoomAccess{change.visible, change.open, peer.actorNumber});
    return true;
}

void RoomService::enterLobby(const Peer& peer) {
    // A long list is cut short, so the rooms worth seeing go first.
    LobbyEntered lobby;
    for (const bool joinable : {true, false}) {
        for (const auto& [key, live] : rooms_) {
            const bool listed = key.first == *peer.version && live.room.options.visible;
            if (listed && live.canBeJoined() == joinable && lobby.rooms.size() < kMaxListedRooms) {
                lobby.rooms.push_back(live.room);
            }
        }
    }
    tell(peer, std::move(lobby));
}

void RoomService::enterRoom(Peer& peer, Rooms::iterator room, Actor actor) {
    LiveRoom& live = room->second;
    peer.room = room;
    actor.number = ++live.lastActorNumber;
    peer.actorNumber = actor.number;

    RoomJoined joined{.room = live.room, .actorNumber = actor.number};
    for (const Member& member : live.members) joined.others.push_back(member.actor);
    tell(peer, std::move(joined));
    tellOtherMembers(peer, ActorJoined{actor});
    live.members.push_back({peer.id, std::move(actor)});
}

void RoomService::leaveRoom(Peer& peer) {
    if (!peer.room) return;
    std::vector<Member>& members = (*peer.room)->second.members;
    const auto member = std::ranges::find(members, peer.id, &Member::peer);
    tellOtherMembers(peer, ActorLeft{member->actor.number});
    members.erase(member);
    if (members.empty()) rooms_.erase(*peer.room);
    peer.room.reset();
    peer.actorNumber = 0;
}

void RoomService::drop(PeerId id) {
    disconnected(id);
    links_.hangUp(id);
}

void RoomService::tell(const Peer& peer, const Notice& notice) {
    links_.send(peer.id, encodeNotice(notice));
}

void RoomService::tellOtherMembers(const Peer& peer, const Notice& notice) {
    const Bytes message = encodeNotice(notice);
    for (const Member& member : (*peer.room)->second.members) {
        if (member.peer != peer.id) links_.send(member.peer, message);
    }
}

}  // namespace dashlings::server
