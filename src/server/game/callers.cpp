/*
 * Tracks each open socket's address and waiting time, and shuts down connections that are late or
 * that crowd out a newcomer. An entry comes in through opened, alternates between requestArrived
 * and replied, and is erased by closed. A connection that is shut down leaves the counts at once,
 * but its entry stays, marked, until closed. The shard locks guard the entries and countsLock_ the
 * totals.
 */
#include "server/game/callers.h"

#include <algorithm>
#include <optional>

#include <sys/socket.h>

namespace dashlings::server {
namespace {

/// While a request is answered.
constexpr Callers::Clock::time_point kAnswering = Callers::Clock::time_point::max();

}  // namespace

void Callers::opened(int socket, Address address) {
    bool isFull = false;
    {
        Shard& shard = shardOf(socket);
        const std::lock_guard lock(shard.lock);
        shard.bySocket[socket] = {address, Clock::now()};
        const std::lock_guard counting(countsLock_);
        ++perAddress_[address];
        isFull = ++live_ > most_;
    }
    // Called with both locks released, since makeRoom takes them again itself and a std::mutex
    // cannot be locked twice by one thread.
    if (isFull) makeRoom();
}

void Callers::closed(int socket) {
    Shard& shard = shardOf(socket);
    const std::lock_guard lock(shard.lock);
    const auto found = shard.bySocket.find(socket);
    if (found == shard.bySocket.end()) return;
    // doom has already counted a doomed connection out; a second time would leave live_ one too
    // low.
    if (!found->second.doomed) countGone(found->second.address);
    shard.bySocket.erase(found);
}

void Callers::requestArrived(int socket) {
    Shard& shard = shardOf(socket);
    const std::lock_guard lock(shard.lock);
    if (const auto found = shard.bySocket.find(socket); found != shard.bySocket.end()) found->second.since = kAnswering;
}

void Callers::replied(int socket) {
    const Clock::time_point now = Clock::now();
    Shard& shard = shardOf(socket);
    const std::lock_guard lock(shard.lock);
    if (const auto found = shard.bySocket.find(socket); found != shard.bySocket.end()) found->second.since = now;
}

void Callers::closeLate() {
    const Clock::time_point now = Clock::now();
    for (Shard& shard : shards_) {
        const std::lock_guard lock(shard.lock);
        for (auto& [socket, connection] : shard.bySocket) {
            // The kAnswering test comes before the sum, because adding to the clock's maximum
            // would overflow.
            if (!connection.doomed && connection.since != kAnswering && connection.since + requestTime_ <= now) {
                doom(socket, connection);
            }
        }
    }
}

void Callers::countGone(Address address) {
    const std::lock_guard counting(countsLock_);
    --live_;
    if (--perAddress_[address] == 0) perAddress_.erase(address);
}

// The entry is left in the map, so closeLate can call this in the middle of its loop.
void Callers::doom(int socket, Connection& connection) {
    connection.doomed = true;
    countGone(connection.address);
    shutdown(socket, SHUT_RDWR);
}

void Callers::makeRoom() {
    Address address = 0;
    {
        const std::lock_guard counting(countsLock_);
        // Another thread may have freed a place since opened looked.
        if (live_ <= most_) return;
        const auto fullest = std::ranges::max_element(perAddress_, {}, &decltype(perAddress_)::value_type::second);
        if (fullest == perAddress_.end()) return;
        address = fullest->first;
    }
    // Its longest-waiting connection; one whose request is being answered only when it has no other.
    std::optional<std::pair<Clock::time_point, int>> oldest;
    for (Shard& shard : shards_) {
        const std::lock_guard lock(shard.lock);
        for (const auto& [socket, connection] : shard.bySocket) {
            if (connection.doomed || connection.address != address) continue;
            // kAnswering is the latest time there is, so a connection being answered loses to one
            // that waits.
            if (!oldest || connection.since < oldest->first) oldest.emplace(connection.since, socket);
        }
    }
    if (!oldest) return;
    Shard& shard = shardOf(oldest->second);
    const std::lock_guard lock(shard.lock);
    // It may have gone meanwhile, and its number been given to another.
    const auto found = shard.bySocket.find(oldest->second);
    if (found != shard.bySocket.end() && !found->second.doomed && found->second.address == address) {
        doom(found->first, found->second);
    }
}

}  // namespace dashlings::server
