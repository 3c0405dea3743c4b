/*
 * Carries UDP datagrams on one thread, through a queue ordered by the time they are due; the
 * conditions at arrival decide which are dropped, doubled or held back. A second thread accepts
 * TCP connections, and a detached thread for each copies its bytes both ways. `mutex_` guards the
 * conditions and the record of cut datagrams, which the test's thread shares with the UDP thread.
 * `streamsMutex_` guards the set of open streams, and the destructor waits until that set is
 * empty, because the detached threads use the relay's members.
 */
#include "support/lossy_relay.h"

#include <algorithm>
#include <map>
#include <queue>
#include <random>
#include <stdexcept>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dashlings::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// Held back this much further, a datagram is overtaken by those of a busy link.
constexpr auto kReorderDelay = 30ms;
// Bounds how long `run` sleeps, and so how late it notices a request to stop.
constexpr auto kLongestNap = 50ms;

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

/// -1 when the port is taken.
int socketOn(int type, std::uint16_t port) {
    const int socket = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    if (socket < 0) throw std::runtime_error("the relay has no socket");
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return socket;
    close(socket);
    return -1;
}

int boundSocket(std::uint16_t port) {
    // Port 0 lets the system choose a free one. The socket does not block, so `run` can read it
    // until nothing is left.
    const int socket = socketOn(SOCK_DGRAM | SOCK_NONBLOCK, port);
    if (socket < 0) throw std::runtime_error("the relay has no socket");
    return socket;
}

std::uint16_t portOf(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// The socket is the one it leaves by, which decides the sender that the receiver sees.
struct Datagram {
    Clock::time_point due;
    int socket;
    sockaddr_in to;
    std::vector<std::uint8_t> bytes;

    // With `std::greater` this puts the earliest datagram on top of the queue, which would
    // otherwise hold the latest there.
    bool operator>(const Datagram& other) const { return due > other.due; }
};

}  // namespace

LossyRelay::LossyRelay(std::uint16_t targetPort) {
    // A free UDP port whose number is free for TCP too.
    for (int attempt = 0; listener_ < 0; ++attempt) {
        if (attempt == 100) throw std::runtime_error("the relay found no port free for both");
        // The last round's number was not free for TCP, so its UDP socket is given up before
        // another is tried.
        if (socket_ >= 0) close(socket_);
        socket_ = boundSocket(0);
        port_ = portOf(socket_);
        listener_ = socketOn(SOCK_STREAM, port_);
    }
    // Listens before the constructor returns, so that a caller can connect at once, even if the
    // acceptor thread has not yet run.
    if (listen(listener_, 64) != 0) throw std::runtime_error("the relay cannot listen");
    thread_ = std::jthread([this, targetPort](const std::stop_token& stop) { run(stop, targetPort); });
    acceptor_ = std::jthread([this, targetPort] { accept(targetPort); });
}

LossyRelay::~LossyRelay() {
    thread_.request_stop();
    thread_.join();
    close(socket_);
    // Wakes the acceptor out of its blocking call, which then fails and ends its loop. The
    // descriptor is closed after the join, so that the thread cannot use a number that has been
    // given to something else.
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    close(listener_);
    std::unique_lock lock(streamsMutex_);
    // With the acceptor gone, no stream is added any more. The shutdown wakes the threads in
    // `pass`, and the wait below releases the lock so that they can remove their streams.
    for (const int stream : streams_) shutdown(stream, SHUT_RDWR);
    streamsEnded_.wait(lock, [&] { return streams_.empty(); });
}

void LossyRelay::accept(std::uint16_t targetPort) {
    const sockaddr_in target = loopback(targetPort);
    for (int caller; (caller = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // With nobody listening at the target, the caller is hung up on and the relay goes on
        // accepting.
        if (connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
            close(server);
            close(caller);
            continue;
        }
        const std::scoped_lock lock(streamsMutex_);
        // Both ends are entered under the lock before their thread starts, so that it cannot
        // remove them before they are in.
        streams_.insert({caller, server});
        std::thread([this, caller, server] { pass(caller, server); }).detach();
    }
}

void LossyRelay::pass(int caller, int server) {
    std::vector<char> buffer(65536);
    pollfd ends[]{{caller, POLLIN, 0}, {server, POLLIN, 0}};
    for (int open = 2; open > 0 && poll(ends, 2, -1) > 0;) {
        for (int side = 0; side < 2; ++side) {
            if (ends[side].fd < 0 || ends[side].revents == 0) continue;
            // A finished end is stored as its complement, which is negative and so skipped by
            // `poll`, yet still gives the socket back: ~5 is -6, and ~-6 is 5. The opposite
            // direction can thus go on sending to it.
            const int to = ends[1 - side].fd < 0 ? ~ends[1 - side].fd : ends[1 - side].fd;
            const ssize_t size = recv(ends[side].fd, buffer.data(), buffer.size(), 0);
            // Without `MSG_NOSIGNAL`, sending to a connection that is gone would raise a signal
            // that by default ends the test process.
            if (size > 0 && send(to, buffer.data(), static_cast<std::size_t>(size), MSG_NOSIGNAL) == size) continue;
            // This way is over: the other end hears it, and this one is no longer watched.
            shutdown(to, SHUT_WR);
            ends[side].fd = ~ends[side].fd;
            --open;
        }
    }
    const std::scoped_lock lock(streamsMutex_);
    for (const int stream : {caller, server}) {
        // Closed and removed under one lock, so that the destructor cannot shut down a number that
        // has since been reused.
        close(stream);
        streams_.erase(stream);
    }
    // Notified with the lock held: the destructor cannot finish its wait, and destroy the
    // condition, before this call is done.
    streamsEnded_.notify_all();
}

void LossyRelay::set(Conditions conditions) {
    const std::scoped_lock lock(mutex_);
    // Applies to datagrams read from now on; those already queued keep their times.
    conditions_ = conditions;
}

std::vector<std::vector<Clock::time_point>> LossyRelay::cutOff() {
    const std::scoped_lock lock(mutex_);
    std::vector<std::vector<Clock::time_point>> all;
    for (const auto& [caller, times] : cutOff_) all.push_back(times);
    return all;
}

void LossyRelay::run(const std::stop_token& stop, std::uint16_t targetPort) {
    const sockaddr_in target = loopback(targetPort);
    std::map<std::pair<std::uint32_t, std::uint16_t>, int> upstreams;  // by caller
    std::map<int, sockaddr_in> callers;                                // by upstream socket
    std::priority_queue<Datagram, std::vector<Datagram>, std::greater<>> queue;
    // The fixed seed gives the same sequence of draws in each run.
    std::mt19937 random(7);
    std::vector<std::uint8_t> buffer(65536);

    const auto schedule = [&](int socket, const sockaddr_in& to, std::size_t size) {
        // One copy under the lock, so that a datagram is not judged by half old and half new
        // conditions.
        const Conditions now = [&] {
            const std::scoped_lock lock(mutex_);
            return conditions_;
        }();
        const auto chance = [&](double share) { return std::bernoulli_distribution(share)(random); };
        if (now.cut || chance(now.loss)) return;
        // The chance is drawn at each check, but the draw before the second copy alone decides: 0
        // is below both 1 and 2, and 2 is below neither. Each copy gets a delay of its own.
        for (int copy = 0; copy < (chance(now.duplicates) ? 2 : 1); ++copy) {
            // A delay of 20 ms with a jitter of 5 gives 15 to 25, or 45 to 55 when held back. A
            // sum below zero, from a jitter larger than the delay, is sent at once.
            auto delay = now.delay + std::chrono::milliseconds(std::uniform_int_distribution<long>(
                                         -now.jitter.count(), now.jitter.count())(random));
            if (chance(now.reordering)) delay += kReorderDelay;
            queue.push({Clock::now() + std::max(delay, std::chrono::milliseconds::zero()),
                        socket,
                        to,
                        {buffer.begin(), buffer.begin() + static_cast<long>(size)}});
        }
    };

    while (!stop.stop_requested()) {
        while (!queue.empty() && queue.top().due <= Clock::now()) {
            const Datagram& next = queue.top();
            sendto(next.socket, next.bytes.data(), next.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&next.to),
                   sizeof next.to);
            queue.pop();
        }
        std::vector<pollfd> sources{{socket_, POLLIN, 0}};
        for (const auto& [socket, caller] : callers) sources.push_back({socket, POLLIN, 0});
        // Sleeps until the next datagram is due or one arrives. The lower bound matters, since
        // `poll` takes a negative time as no limit. Less than a millisecond is cut to 0, so the
        // loop spins for that moment.
        const auto nap =
            queue.empty()
                ? kLongestNap
                : std::clamp(std::chrono::duration_cast<std::chrono::milliseconds>(queue.top().due - Clock::now()), 0ms,
                             kLongestNap);
        poll(sources.data(), sources.size(), static_cast<int>(nap.count()));

        sockaddr_in from{};
        socklen_t length = sizeof from;
        for (ssize_t size; (size = recvfrom(socket_, buffer.data(), buffer.size(), 0,
                                            reinterpret_cast<sockaddr*>(&from), &length)) >= 0;
             length = sizeof from) {
            // A new caller's entry starts as 0, which stands for no socket yet.
            int& upstream = upstreams[{from.sin_addr.s_addr, from.sin_port}];
            if (upstream == 0) {
                upstream = boundSocket(0);
                callers[upstream] = from;
            }
            {
                // The lock must end with this block, because `schedule` takes the same mutex.
                const std::scoped_lock lock(mutex_);
                if (conditions_.cut) cutOff_[{from.sin_addr.s_addr, from.sin_port}].push_back(Clock::now());
            }
            schedule(upstream, target, static_cast<std::size_t>(size));
        }
        for (const auto& [socket, caller] : callers) {
            for (ssize_t size; (size = recv(socket, buffer.data(), buffer.size(), 0)) >= 0;) {
                // Replies leave by the socket that the caller sent to, so they come from the
                // address it knows.
                schedule(socket_, caller, static_cast<std::size_t>(size));
            }
        }
    }
    for (const auto& [socket, caller] : callers) close(socket);
}

}  // namespace dashlings::test
