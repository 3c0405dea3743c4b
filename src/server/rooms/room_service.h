#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "realtime/protocol.h"

namespace dashlings::server {

/// Names a connection while it lasts.
using PeerId = std::size_t;
/// The machine a connection comes from: an IPv4 address, as ENet holds it.
using Address = std::uint32_t;

/// The network as the room service sees it. Neither call may call back into the service.
class PeerLinks {
public:
    virtual void send(PeerId peer, realtime::ByteView message) = 0;
    /// Ends the connection behind the messages already sent. The service has forgotten the peer.
    virtual void hangUp(PeerId peer) = 0;

protected:
    ~PeerLinks() = default;
};

/// The lobby and its rooms, apart from any network or clock. For one thread at a time.
class RoomService {
public:
    /// From any fixed moment.
    using Time = std::chrono::milliseconds;

    /// Above the game's own limit on players in matches, so that its friendlier refusal comes first.
    static constexpr std::size_t kDefaultCapacity = 1500;

    explicit RoomService(PeerLinks& links, std::size_t capacity = kDefaultCapacity);

    /// An address may have only so many connections; the service hangs up on the others at once.
    void connected(PeerId id, Address address, Time now);
    void received(PeerId id, realtime::ByteView message, Time now);
    void disconnected(PeerId id);

    /// Hangs up on peers that connected and never said hello, and forgets machines that owe nothing. To be called
    /// about once a second.
    void dropStrangers(Time now);

    /// Whether what the peer sends should be served before the messages of those who send too much. True for a peer
    /// the service does not know.
    bool isCalm(PeerId id, Time now) const;

    std::size_t roomCount() const { return rooms_.size(); }

private:
    /// The application version, then the room's name: each version has a lobby of its own.
    using RoomKey = std::pair<std::string, std::string>;

    struct Member {
        PeerId peer;
        realtime::Actor actor;
    };

    struct LiveRoom {
        realtime::Room room;
        std::vector<Member> members;
        int lastActorNumber = 0;

        bool canBeJoined() const { return room.options.open && std::ssize(members) < room.options.maxActors; }
    };
    using Rooms = std::map<RoomKey, LiveRoom>;

    struct Peer {
        PeerId id;
        Address address;
        Time connectedAt;
        Time paidUntil;                      ///< Runs ahead of the clock as the peer sends; see `charge`.
        std::optional<std::string> version;  ///< Known once the peer is admitted.
        std::optional<Rooms::iterator> room;
        int actorNumber = 0;  ///< In its room.
    };

    /// What all the connections from one machine share.
    struct Machine {
        std::size_t connections = 0;
        Time paidUntil{};
    };

    // Each returns false when the peer is to be dropped.
    bool charge(Peer& peer, const realtime::Request& request, std::size_t bytes, Time now);
    bool handle(Peer& peer, realtime::Hello& hello);
    bool handle(Peer& peer, realtime::CreateRoom& create);
    bool handle(Peer& peer, realtime::JoinRoom& join);
    bool handle(Peer& peer, realtime::LeaveRoom& leave);
    bool handle(Peer& peer, realtime::Event& event);
    bool handle(Peer& peer, realtime::SetRoomProperty& change);
    bool handle(Peer& peer, realtime::SetRoomAccess& change);

    void enterLobby(const Peer& peer);
    void enterRoom(Peer& peer, Rooms::iterator room, realtime::Actor actor);
    void leaveRoom(Peer& peer);
    void drop(PeerId id);
    void tell(const Peer& peer, const realtime::Notice& notice);
    void tellOtherMembers(const Peer& peer, const realtime::Notice& notice);
    bool isMaster(const Peer& peer) const { return peer.actorNumber == realtime::kMasterActorNumber; }

    PeerLinks& links_;
    std::size_t capacity_;
    std::size_t admitted_ = 0;
    std::map<PeerId, Peer> peers_;
    std::map<Address, Machine> machines_;
    Rooms rooms_;
};

}  // namespace dashlings::server
