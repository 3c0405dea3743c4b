#include "server/game/callers.h"

#include <algorithm>

#include <sys/socket.h>

namespace dashlings::server {
namespace {

/// While a request is answered.
constexpr Callers::Clock::time_point kAnswering = Callers::Clock::time_point::max();

}  // namespace

void Callers::opened(int socket, Address address) {
    const std::lock_guard lock(lock_);
    bySocket_[socket] = {address, Clock::now()};
    ++perAddress_[address];
    if (bySocket_.size() - doomed_ > most_) makeRoom();
}

void Callers::closed(int socket) {
    const std::lock_guard lock(lock_);
    const auto found = bySocket_.find(socket);
    if (found == bySocket_.end()) return;
    if (found->second.doomed) {
        --doomed_;
    } else if (--perAddress_[found->second.address] == 0) {
        perAddress_.erase(found->second.address);
    }
    bySocket_.erase(found);
}

void Callers::requestArrived(int socket) {
    const std::lock_guard lock(lock_);
    if (const auto found = bySocket_.find(socket); found != bySocket_.end()) found->second.since = kAnswering;
}

void Callers::replied(int socket) {
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(lock_);
    if (const auto found = bySocket_.find(socket); found != bySocket_.end()) found->second.since = now;
}

void Callers::closeLate() {
    const std::lock_guard lock(lock_);
    const Clock::time_point now = Clock::now();
    for (auto& [socket, connection] : bySocket_) {
        if (!connection.doomed && connection.since != kAnswering && connection.since + requestTime_ <= now) {
            doom(socket, connection);
        }
    }
}

std::size_t Callers::count() {
    const std::lock_guard lock(lock_);
    return bySocket_.size() - doomed_;
}

void Callers::doom(int socket, Connection& connection) {
    connection.doomed = true;
    ++doomed_;
    if (--perAddress_[connection.address] == 0) perAddress_.erase(connection.address);
    shutdown(socket, SHUT_RDWR);
}

void Callers::makeRoom() {
    const auto fullest = std::ranges::max_element(perAddress_, {}, &decltype(perAddress_)::value_type::second);
    if (fullest == perAddress_.end()) return;
    const Address address = fullest->first;
    // Its longest-waiting connection; one whose request is being answered only when it has no other.
    auto oldest = bySocket_.end();
    for (auto entry = bySocket_.begin(); entry != bySocket_.end(); ++entry) {
        const Connection& connection = entry->second;
        if (connection.doomed || connection.address != address) continue;
        if (oldest == bySocket_.end() || connection.since < oldest->second.since) oldest = entry;
    }
    if (oldest != bySocket_.end()) doom(oldest->first, oldest->second);
}

}  // namespace dashlings::server
