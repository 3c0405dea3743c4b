#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <stop_token>
#include <thread>
#include <vector>

namespace dashlings::test {

/// A bad network between loopback callers and a port on 127.0.0.1: it delays, loses, repeats and reorders UDP
/// datagrams, each way. Every caller reaches the port from a socket of its own, as through a router. TCP connections
/// to the same port number pass as they are, for a game that finds its server and its rooms at one address.
class LossyRelay {
public:
    struct Conditions {
        std::chrono::milliseconds delay{0};
        std::chrono::milliseconds jitter{0};  ///< Up to this much more or less, so that some overtake others.
        double loss = 0;
        double duplicates = 0;
        double reordering = 0;  ///< The share held back by a further delay, for others to overtake.
        bool cut = false;       ///< No datagram passes.
    };

    /// At first it lets everything through at once.
    explicit LossyRelay(std::uint16_t targetPort);
    ~LossyRelay();
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;

    /// Where callers send.
    std::uint16_t port() const { return port_; }
    void set(Conditions conditions);
    /// For each caller, when the datagrams that it sent into a cut came.
    std::vector<std::vector<std::chrono::steady_clock::time_point>> cutOff();

private:
    void run(const std::stop_token& stop, std::uint16_t targetPort);
    void accept(std::uint16_t targetPort);
    void pass(int caller, int server);

    int socket_ = -1;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::mutex mutex_;
    Conditions conditions_;
    std::map<std::pair<std::uint32_t, std::uint16_t>, std::vector<std::chrono::steady_clock::time_point>> cutOff_;
    std::jthread thread_;
    std::mutex streamsMutex_;
    std::condition_variable streamsEnded_;
    std::set<int> streams_;  ///< Both ends of every open TCP connection, so that they can be cut at the end.
    std::jthread acceptor_;
};

}  // namespace dashlings::test
