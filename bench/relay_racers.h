#pragma once

// What the room benchmarks' racers hear: one host of ENet peers that joins rooms and times the events relayed to it.

#include <chrono>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <enet/enet.h>
#include <nlohmann/json.hpp>
#include <poll.h>

#include "realtime/enet_host.h"
#include "realtime/protocol.h"

namespace dashlings {

/// What the racers of one host have heard so far. An event's content starts with the time of its raising.
struct RelayTally {
    using Clock = std::chrono::steady_clock;
    using Milliseconds = std::chrono::duration<double, std::milli>;

    int joined = 0;                    ///< Rooms joined by any of the peers.
    std::vector<Milliseconds> delays;  ///< From each event's raising to its arrival.

    static Milliseconds now() { return Clock::now().time_since_epoch(); }

    /// Naps first: a thread that spins would take the core from a server woken beside it. `dropped` is what to throw
    /// when a peer is cut off.
    void receive(ENetHost& host, const std::string& dropped) {
        ENetHost* one = &host;
        receive(std::span(&one, 1), dropped);
    }

    /// The same, for the peers of several hosts at once.
    void receive(std::span<ENetHost* const> hosts, const std::string& dropped) {
        std::vector<pollfd> sockets;
        for (ENetHost* host : hosts) {
            enet_host_flush(host);
            sockets.push_back({host->socket, POLLIN, 0});
        }
        const timespec nap{.tv_nsec = 100'000};
        ppoll(sockets.data(), sockets.size(), &nap, nullptr);
        for (ENetHost* host : hosts) serve(*host, dropped);
    }

private:
    void serve(ENetHost& host, const std::string& dropped) {
        for (ENetEvent event; enet_host_service(&host, &event, 0) > 0;) {
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) throw std::runtime_error(dropped);
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            const realtime::Notice notice = realtime::decodeNotice(realtime::takePacket(event.packet)).value();
            joined += std::holds_alternative<realtime::RoomJoined>(notice);
            if (const auto* relayed = std::get_if<realtime::RelayedEvent>(&notice)) {
                delays.push_back(now() - Milliseconds(relayed->content.json()[0].get<double>()));
            }
        }
    }
};

}  // namespace dashlings
