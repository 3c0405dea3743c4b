#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "server/game/connections.h"
#include "server/game/limits.h"
#include "wire/addresses.h"

namespace dashlings::server {

inline constexpr std::size_t kMaxBodyBytes = 4096;

struct Reply {
    int status = 200;
    std::string text;
    const char* contentType = "text/plain; charset=utf-8";
};

/// Answers the game's HTTP requests, knowing nothing of sockets. Any number of threads may ask at once.
class GameServer {
public:
    /// Whole seconds since the epoch.
    using Clock = std::function<std::int64_t()>;

    /// Creates and seeds the database if it is new, and throws if it cannot. ":memory:" keeps it in memory.
    GameServer(const std::filesystem::path& databaseFile, Clock clock,
               std::chrono::milliseconds budget = Limits().budget);

    /// Whether a request costs so little that it may be answered on the thread that took it: the clock, the pages,
    /// a malformed request, and a load of the one row with a given id. The rest may take up to the budget.
    static bool isQuick(std::string_view path, std::string_view body);

    /// `body` is as it was posted, still percent-encoded. Every failure becomes a reply. A request that would go past
    /// `deadline` changes nothing and is refused.
    Reply handle(std::string_view path, std::string_view body, Deadline deadline);
    /// With the whole budget from now.
    Reply handle(std::string_view path, std::string_view body);

    std::chrono::milliseconds budget() const { return budget_; }

    /// For what an operator does, and requests may not. Not while requests are being answered.
    Database& database() { return connections_.unguardedWriter(); }

private:
    std::string answer(std::string_view path, std::string_view body, Deadline deadline);

    Connections connections_;
    Clock clock_;
    std::chrono::milliseconds budget_;
};

}  // namespace dashlings::server
