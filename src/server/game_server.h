#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "server/database.h"
#include "wire/addresses.h"

namespace dashlings::server {

inline constexpr std::size_t kMaxBodyBytes = 4096;

struct Reply {
    int status = 200;
    std::string text;
    const char* contentType = "text/plain; charset=utf-8";
};

/// Answers the game's HTTP requests, knowing nothing of sockets. For one thread at a time.
class GameServer {
public:
    /// Whole seconds since the epoch.
    using Clock = std::function<std::int64_t()>;

    /// Creates and seeds the database if it is new, and throws if it cannot. ":memory:" keeps it in memory.
    GameServer(const std::filesystem::path& databaseFile, Clock clock);

    /// `body` is as it was posted, still percent-encoded. Every failure becomes a reply.
    Reply handle(std::string_view path, std::string_view body);

    /// For what an operator does, and requests may not.
    Database& database() { return database_; }

private:
    std::string answer(std::string_view path, std::string_view body);

    Database database_;
    Clock clock_;
};

}  // namespace dashlings::server
