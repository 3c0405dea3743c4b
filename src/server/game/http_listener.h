#pragma once

#include <cstdint>
#include <thread>

#include "server/game/callers.h"
#include "server/game/fair_queue.h"
#include "server/game/game_server.h"
#include "server/game/limits.h"
#include "server/game/registrations.h"

struct MHD_Daemon;

namespace dashlings::server {

/// The game server on a TCP port. A few threads wait on every connection at once and take up a request only when it
/// is complete, so idle and slow callers hold nobody up. They answer what is quick themselves, and hand the rest to a
/// fair queue, so that a costly request holds up nobody but its own address.
class HttpListener {
public:
    /// `address` is an IPv4 address in network byte order. Throws when it cannot be had.
    HttpListener(GameServer& game, std::uint32_t address, std::uint16_t port, const Limits& limits);
    /// Answers what it has begun.
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    GameServer& game() { return game_; }
    FairQueue& queue() { return queue_; }
    Callers& callers() { return callers_; }
    Registrations& registrations() { return registrations_; }

private:
    GameServer& game_;
    FairQueue queue_;
    Callers callers_;
    Registrations registrations_;
    MHD_Daemon* daemon_;
    /// Closes the connections whose requests are late.
    std::jthread watchdog_;
};

}  // namespace dashlings::server
