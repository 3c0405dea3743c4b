#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/game/connections.h"
#include "server/game/limits.h"
#include "server/game/request_text.h"
#include "wire/addresses.h"

namespace dashlings::server {

inline constexpr std::size_t kMaxBodyBytes = 4096;

struct Reply {
    int status = 200;
    std::string text;
    const char* contentType = "text/plain; charset=utf-8";
};

/// A request that has arrived whole, read once.
class Request {
public:
    /// `body` is as it was posted, still percent-encoded. A request that cannot be read keeps its refusal.
    Request(std::string_view path, std::string_view body);
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    /// Whether it costs so little, and waits for nothing, that it may be answered on the thread that took it: the
    /// clock, the pages, a malformed request, and a load of the one row with a given id. A load that looks for
    /// opponents may have to write, and is no quick one.
    bool isQuick() const { return quick_; }
    /// A save that makes a new player.
    bool isRegistration() const { return registration_; }
    /// What it has, its wait for a thread included, from `arrived`: a budget, or for a save, which is a row or two,
    /// at least a second, rather than be lost.
    Deadline deadline(std::chrono::steady_clock::time_point arrived, std::chrono::milliseconds budget) const;

private:
    friend class GameServer;

    std::string path_;
    std::string text_;  ///< Unescaped.
    std::optional<Fields> fields_;
    std::optional<std::string> refusal_;
    bool quick_ = true;
    bool save_ = false;
    bool registration_ = false;
};

/// Answers the game's HTTP requests, knowing nothing of sockets. Any number of threads may ask at once.
class GameServer {
public:
    /// Whole seconds since the epoch.
    using Clock = std::function<std::int64_t()>;

    /// Creates and seeds the database if it is new, and throws if it cannot. ":memory:" keeps it in memory.
    GameServer(const std::filesystem::path& databaseFile, Clock clock,
               std::chrono::milliseconds budget = Limits().budget);

    /// Every failure becomes a reply. A request that would go past `deadline` changes nothing and is refused.
    Reply handle(const Request& request, Deadline deadline);
    Reply handle(std::string_view path, std::string_view body, Deadline deadline);
    /// With the whole budget from now.
    Reply handle(std::string_view path, std::string_view body);

    std::chrono::milliseconds budget() const { return budget_; }
    /// How many saves have shared each commit.
    Connections::Groups writeGroups() const { return connections_.groups(); }

    /// For what an operator does, and requests may not. Not while requests are being answered.
    Database& database() { return connections_.unguardedWriter(); }

private:
    std::string answer(const Request& request, Deadline deadline);

    Connections connections_;
    Clock clock_;
    std::chrono::milliseconds budget_;
};

}  // namespace dashlings::server
