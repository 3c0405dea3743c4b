/*
 * Opens the room service on UDP, then HTTP on the same address and port number, retrying while the
 * port is free to choose.
 */
#include "server/server.h"

#include <ctime>
#include <system_error>

#include "server/game/http_listener.h"
#include "server/rooms/room_listener.h"

namespace dashlings::server {
namespace {

/// A port that is free for UDP may be taken for TCP.
constexpr int kFreePortAttempts = 20;

}  // namespace

Server::Server(const ServerOptions& options)
    : game_(
          options.database, [] { return std::time(nullptr); }, options.limits.budget) {
    // On a retry the new room listener binds before the assignment destroys the old one, so it
    // cannot get the same port again.
    for (int attempt = 1; !http_; ++attempt) {
        rooms_ = std::make_unique<RoomListener>(options.listen, options.port);
        try {
            http_ = std::make_unique<HttpListener>(game_, rooms_->host(), port(), options.limits);
        } catch (const std::system_error&) {
            // A fixed port gets one try; with port 0, the twentieth failure reaches the caller.
            if (options.port != 0 || attempt == kFreePortAttempts) throw;
        }
    }
}

// Defaulted here because unique_ptr needs both listener types complete to delete them.
Server::~Server() = default;

std::uint16_t Server::port() const {
    return rooms_->port();
}

}  // namespace dashlings::server
