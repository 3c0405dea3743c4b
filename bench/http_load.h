#pragma once

// Many HTTP callers on loopback, each asking again as soon as it is answered. A few threads drive them all, so that
// the callers cost the machine little beside the server they measure.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <unistd.h>

namespace dashlings {

using LoadClock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// The whole request, headers and all, for a caller's next turn.
using RequestMaker = std::function<std::string(std::mt19937& random)>;

/// 127.0.0.`host`, and on into 127.0.1.0 and beyond past 255.
inline in_addr loopback(int host) {
    return {htonl(0x7F000000u | static_cast<std::uint32_t>(host))};
}

/// A connection from 127.0.0.`host`, not yet connected when `waits` is false. Throws when it cannot be made.
inline int dialFrom(int host, std::uint16_t port, bool waits = true) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (waits ? 0 : SOCK_NONBLOCK), 0);
    const sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = loopback(host)};
    const sockaddr_in remote{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = loopback(1)};
    const int one = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const bool bound = bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
    const int connected = connect(socket, reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
    if (socket < 0 || !bound || (connected != 0 && (waits || errno != EINPROGRESS))) {
        throw std::system_error(errno, std::generic_category(), "connect");
    }
    return socket;
}

inline std::string httpPost(std::string_view path, std::string_view body) {
    return fmt::format("POST {} HTTP/1.1\r\nHost: localhost\r\nContent-Length: {}\r\n\r\n{}", path, body.size(), body);
}

struct LoadResult {
    std::vector<Milliseconds> times;
    std::map<int, int> statuses;  ///< How many replies had each status.
    Milliseconds elapsed{};

    double perSecond() const { return times.size() / (elapsed.count() / 1000); }
};

/// One caller for each entry of `hosts`, from that address, until `duration` has passed or `total` have been
/// answered (0: no such limit).
/// A caller waits `patience` for a reply before it gives up on the server.
inline LoadResult loadFor(std::uint16_t port, const std::vector<int>& hosts, const RequestMaker& request,
                          LoadClock::duration duration, int total = 0, int threads = 4,
                          std::chrono::milliseconds patience = std::chrono::seconds(1)) {
    struct Caller {
        int socket;
        std::string received;
        LoadClock::time_point sent;
        std::mt19937 random;
    };
    std::atomic<int> begun = 0;
    const auto start = LoadClock::now();
    const auto end = start + duration;
    std::vector<LoadResult> results(threads);
    std::vector<std::exception_ptr> failures(threads);
    std::vector<std::jthread> workers;
    for (int thread = 0; thread < threads; ++thread) {
        workers.emplace_back([&, thread] {
            try {
                std::vector<Caller> callers;
                for (std::size_t i = thread; i < hosts.size(); i += threads) {
                    callers.push_back({dialFrom(hosts[i], port), {}, {}, std::mt19937(static_cast<unsigned>(i))});
                }
                const int poller = epoll_create1(EPOLL_CLOEXEC);
                LoadResult& result = results[thread];
                const auto askAgain = [&](Caller& caller) {
                    if (LoadClock::now() >= end || (total > 0 && begun++ >= total)) return false;
                    const std::string text = request(caller.random);
                    caller.sent = LoadClock::now();
                    if (send(caller.socket, text.data(), text.size(), MSG_NOSIGNAL) != std::ssize(text)) {
                        throw std::runtime_error("a request was not sent whole");
                    }
                    return true;
                };
                int waiting = 0;
                for (Caller& caller : callers) {
                    epoll_event event{.events = EPOLLIN, .data = {.ptr = &caller}};
                    epoll_ctl(poller, EPOLL_CTL_ADD, caller.socket, &event);
                    waiting += askAgain(caller);
                }
                epoll_event events[64];
                while (waiting > 0) {
                    const int count = epoll_wait(poller, events, std::size(events), static_cast<int>(patience.count()));
                    if (count <= 0) throw std::runtime_error("the server stopped answering");
                    for (const epoll_event& event : std::span(events, count)) {
                        Caller& caller = *static_cast<Caller*>(event.data.ptr);
                        char buffer[16384];
                        const ssize_t bytes = recv(caller.socket, buffer, sizeof buffer, 0);
                        if (bytes <= 0) throw std::runtime_error("the server hung up");
                        caller.received.append(buffer, bytes);
                        const std::size_t headerEnd = caller.received.find("\r\n\r\n");
                        const std::size_t length = caller.received.find("Content-Length: ");
                        if (headerEnd == std::string::npos || length == std::string::npos) continue;
                        const std::size_t whole = headerEnd + 4 + std::stoul(caller.received.substr(length + 16));
                        if (caller.received.size() < whole) continue;
                        result.times.push_back(LoadClock::now() - caller.sent);
                        ++result.statuses[std::stoi(caller.received.substr(9, 3))];
                        caller.received.erase(0, whole);
                        if (!askAgain(caller)) --waiting;
                    }
                }
                close(poller);
                for (const Caller& caller : callers) close(caller.socket);
            } catch (...) {
                failures[thread] = std::current_exception();
            }
        });
    }
    workers.clear();
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
    LoadResult all{.elapsed = LoadClock::now() - start};
    for (const LoadResult& result : results) {
        all.times.insert(all.times.end(), result.times.begin(), result.times.end());
        for (const auto& [status, count] : result.statuses) all.statuses[status] += count;
    }
    return all;
}

}  // namespace dashlings
