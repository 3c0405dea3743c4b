#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace dashlings::server {

/// Work for the database, done on threads of its own so that the threads that speak HTTP never wait for SQLite.
/// Client addresses take turns, and the next turn goes to the one that has lately kept the threads busy the least: a
/// player asking now and then goes ahead of any number of addresses that each keep a thread busy. Each may have a few
/// requests worked on at once and some more waiting; beyond that it is turned away, and so it is while its replies
/// wait unread. So an address that asks too much slows only itself.
class FairQueue {
public:
    using Address = std::uint32_t;
    using Job = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    struct Shape {
        int threads;
        int workedOnPerAddress;
        int admittedPerAddress;  ///< Worked on, waiting, or with a reply not yet sent.
        std::size_t unsentBytesPerAddress;
    };

    explicit FairQueue(const Shape& shape);
    /// Finishes every job that was admitted.
    ~FairQueue();
    FairQueue(const FairQueue&) = delete;
    FairQueue& operator=(const FairQueue&) = delete;

    enum class Admission { Admitted, Full, Stopping };

    /// Holds a place for a request of `address`, unless it has its fill.
    [[nodiscard]] Admission reserve(Address address);
    /// Queues a job in the place that `reserve` held for it.
    void submit(Address address, Job job);
    /// Whether the replies that `address` has not yet read leave room for another.
    bool hasRoomForReplies(Address address);
    /// A reply of `bytes` waits to be read.
    void replyWaits(Address address, std::size_t bytes);
    /// The request is over, and its reply of `bytes` (0 if none) has gone: the place is free.
    void release(Address address, std::size_t bytes);
    /// Admits no more, and returns once the jobs admitted are done.
    void finish();

private:
    struct Client {
        std::deque<Job> waiting;
        int workedOn = 0;
        int admitted = 0;
        std::size_t unsentBytes = 0;
        bool wantsTurn = false;
    };
    /// Time an address has lately kept the threads busy, fading by half each second.
    struct Spent {
        double seconds = 0;
        Clock::time_point at;
        double now(Clock::time_point time) const;
    };

    void work();
    void offerTurn(Address address, Client& client);
    Address takeTurn(Clock::time_point now);
    void forget(Address address);
    void dropIfIdle(Address address, const Client& client);

    Shape shape_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::unordered_map<Address, Client> clients_;
    std::unordered_map<Address, Spent> spent_;
    std::vector<Address> turns_;
    int jobs_ = 0;  ///< Waiting or worked on.
    bool stopping_ = false;
    std::vector<std::jthread> threads_;
};

}  // namespace dashlings::server
