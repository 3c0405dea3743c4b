#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "realtime/enet_host.h"
#include "server/rooms/doorway.h"
#include "server/rooms/room_service.h"

namespace dashlings::server {

/// The room service on a UDP port. It has a thread to itself, so that nothing the database does can hold up a race.
class RoomListener final : private PeerLinks {
public:
    /// Port 0 takes a free one. Throws when the address cannot be had.
    explicit RoomListener(const ENetAddress& address);
    /// `host` is an IPv4 address or a name that stands for one.
    RoomListener(const std::string& host, std::uint16_t port);
    /// Tells every peer goodbye.
    ~RoomListener();

    /// In network order.
    std::uint32_t host() const { return host_->address.host; }
    std::uint16_t port() const { return host_->address.port; }

private:
    void send(PeerId peer, realtime::ByteView message) override;
    void hangUp(PeerId peer) override;

    void run(const std::stop_token& stop);
    /// Takes in what has arrived. What calm peers sent is handled and relayed at once; the rest waits its turn.
    /// False when nothing had arrived.
    bool takeIn();
    /// A few of the waiting messages, a peer at a time.
    void serveBacklog();
    void dispatch(const ENetEvent& event);
    /// Everything that peer's messages are still waiting for, in order.
    void catchUp(PeerId peer);
    void receive(PeerId peer, realtime::Bytes message);
    /// Drops those that have fallen silent or announced too large a message.
    void sweepPeers();
    /// Drops those that have ENet hold too much for them, or whose machine does, or while everyone's together does.
    void dropHoarders();
    /// What is held for a peer until it can be handled, in bytes, with the cost of keeping each message.
    std::size_t heldFor(const ENetPeer& peer) const;
    void drop(ENetPeer& peer);

    struct Backlog {
        std::deque<realtime::Bytes> messages;
        std::size_t bytes = 0;
        bool isListed = false;  ///< In `busy_`.
    };

    realtime::EnetHost host_;
    std::optional<Doorway> doorway_;
    RoomService service_{*this};
    std::vector<Backlog> backlogs_;  ///< By peer.
    std::deque<PeerId> busy_;        ///< Whose backlog is served next, in turn. Some may have emptied since.
    int wakeUp_ = -1;                ///< An eventfd that ends the thread's sleep.
    std::jthread thread_;
};

}  // namespace dashlings::server
