#pragma once

#include <cstdint>

#include "server/game_server.h"

struct MHD_Daemon;

namespace dashlings::server {

/// The game server on a TCP port. One thread waits on every connection at once and takes up a request only when it
/// is complete, so idle and slow callers hold nobody up.
class HttpListener {
public:
    /// `address` is an IPv4 address in network byte order. Throws when it cannot be had.
    HttpListener(GameServer& game, std::uint32_t address, std::uint16_t port);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

private:
    MHD_Daemon* daemon_;
};

}  // namespace dashlings::server
