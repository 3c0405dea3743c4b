#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace dashlings::server {

/// Every connection the game server has, by socket, and how long it has had to send its request. A request has one
/// deadline for its headers and its body, from the connection's opening or the last reply: a trickle of bytes does
/// not renew it. At the cap, a newcomer is let in by closing the longest-waiting connection of the address that holds
/// the most, so that no crowd of addresses, each within its own limit, can keep a new one out.
///
/// Closing is a shutdown of the socket, which the thread that owns the connection then sees and cleans up after.
/// Any thread may call any of these.
class Callers {
public:
    using Address = std::uint32_t;
    using Clock = std::chrono::steady_clock;

    Callers(std::size_t most, Clock::duration requestTime) : most_(most), requestTime_(requestTime) {}

    void opened(int socket, Address address);
    /// Before the socket is closed, so that its number is not taken by another meanwhile.
    void closed(int socket);
    /// The request has arrived whole, and no deadline runs while it is answered.
    void requestArrived(int socket);
    /// The reply has gone: the next request's time starts.
    void replied(int socket);

    /// Closes the connections whose requests are late.
    void closeLate();

private:
    struct Connection {
        Address address;
        Clock::time_point since;  ///< Of the request it is waiting for, or max while a request is answered.
        bool doomed = false;      ///< Shut down, and soon closed.
    };
    /// Connections by socket, in a few shards: each request looks up its own, and the threads seldom meet.
    struct Shard {
        std::mutex lock;
        std::unordered_map<int, Connection> bySocket;
    };

    Shard& shardOf(int socket) { return shards_[static_cast<unsigned>(socket) % shards_.size()]; }
    /// With its shard locked.
    void doom(int socket, Connection& connection);
    void countGone(Address address);
    void makeRoom();

    std::size_t most_;
    Clock::duration requestTime_;
    std::array<Shard, 16> shards_;
    /// Taken after a shard's lock, never before.
    std::mutex countsLock_;
    std::unordered_map<Address, int> perAddress_;
    std::size_t live_ = 0;  ///< Open and not doomed.
};

}  // namespace dashlings::server
