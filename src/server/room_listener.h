#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <thread>

#include "realtime/enet_host.h"
#include "server/doorway.h"
#include "server/room_service.h"

namespace dashlings::server {

/// The room service on a UDP port. It has a thread to itself, so that nothing the database does can hold up a race.
class RoomListener final : private PeerLinks {
public:
    /// Port 0 takes a free one. Throws when the address cannot be had.
    explicit RoomListener(const ENetAddress& address);
    /// Tells every peer goodbye.
    ~RoomListener();

    std::uint16_t port() const { return host_->address.port; }

private:
    void send(PeerId peer, realtime::ByteView message) override;
    void hangUp(PeerId peer) override;

    void run(const std::stop_token& stop);
    void dispatch(const ENetEvent& event);
    /// Drops those that have fallen silent or are piling up data.
    void sweepPeers();

    realtime::EnetHost host_;
    std::optional<Doorway> doorway_;
    RoomService service_{*this};
    int wakeUp_ = -1;  ///< An eventfd that ends the thread's sleep.
    std::jthread thread_;
};

}  // namespace dashlings::server
