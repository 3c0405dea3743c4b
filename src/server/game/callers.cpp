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
    const Clock::time_point now = Clock::now();
    bySocket_[socket] = {address, now};
    byAddress_[address].emplace(now, socket);
    late_.emplace(now, socket);
    if (bySocket_.size() - doomed_ > most_) makeRoom();
}

void Callers::closed(int socket) {
    const std::lock_guard lock(lock_);
    const auto found = bySocket_.find(socket);
    if (found == bySocket_.end()) return;
    if (found->second.doomed) {
        --doomed_;
    } else {
        forget(socket, found->second);
    }
    bySocket_.erase(found);
}

void Callers::requestArrived(int socket) {
    const std::lock_guard lock(lock_);
    const auto found = bySocket_.find(socket);
    if (found != bySocket_.end() && !found->second.doomed) wait(socket, found->second, kAnswering);
}

void Callers::replied(int socket) {
    const std::lock_guard lock(lock_);
    const auto found = bySocket_.find(socket);
    if (found != bySocket_.end() && !found->second.doomed) wait(socket, found->second, Clock::now());
}

void Callers::closeLate() {
    const std::lock_guard lock(lock_);
    const Clock::time_point now = Clock::now();
    while (!late_.empty() && late_.begin()->first + requestTime_ <= now) doom(late_.begin()->second);
}

std::size_t Callers::count() {
    const std::lock_guard lock(lock_);
    return bySocket_.size() - doomed_;
}

void Callers::forget(int socket, const Connection& connection) {
    const auto waiting = byAddress_.find(connection.address);
    waiting->second.erase({connection.since, socket});
    if (waiting->second.empty()) byAddress_.erase(waiting);
    late_.erase({connection.since, socket});
}

void Callers::wait(int socket, Connection& connection, Clock::time_point since) {
    forget(socket, connection);
    connection.since = since;
    byAddress_[connection.address].emplace(since, socket);
    if (since != kAnswering) late_.emplace(since, socket);
}

void Callers::doom(int socket) {
    Connection& connection = bySocket_.at(socket);
    forget(socket, connection);
    connection.doomed = true;
    ++doomed_;
    shutdown(socket, SHUT_RDWR);
}

void Callers::makeRoom() {
    const auto fullest =
        std::ranges::max_element(byAddress_, {}, [](const auto& entry) { return entry.second.size(); });
    if (fullest != byAddress_.end()) doom(fullest->second.begin()->second);
}

}  // namespace dashlings::server
