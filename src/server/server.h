#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "server/game/game_server.h"
#include "server/game/limits.h"

namespace dashlings::server {

class HttpListener;
class RoomListener;

struct ServerOptions {
    std::filesystem::path database;
    std::string listen = "127.0.0.1";  ///< An IPv4 address or a host name.
    std::uint16_t port = 0;            ///< For both TCP and UDP; 0 takes a free one.
    Limits limits;
};

/// The game server and the room service, each on a thread of its own, for as long as this object lives.
class Server {
public:
    /// Ready for callers when it returns. Throws std::runtime_error when the database or the port cannot be had.
    explicit Server(const ServerOptions& options);
    ~Server();

    std::uint16_t port() const;
    const GameServer& game() const { return game_; }

private:
    GameServer game_;
    std::unique_ptr<RoomListener> rooms_;
    std::unique_ptr<HttpListener> http_;
};

}  // namespace dashlings::server
