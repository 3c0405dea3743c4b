#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace dashlings::server {

/// Work for the database, done on threads of its own so that the threads that speak HTTP never wait for SQLite.
/// Client addresses take turns. Each may have a few requests worked on at once and some more waiting; beyond that it
/// is turned away. So an address that asks too much slows only itself.
class FairQueue {
public:
    using Address = std::uint32_t;
    using Job = std::function<void()>;

    struct Shape {
        int threads;
        int workedOnPerAddress;
        int admittedPerAddress;  ///< Worked on or waiting.
    };

    explicit FairQueue(const Shape& shape);
    /// Finishes every job that was admitted.
    ~FairQueue();
    FairQueue(const FairQueue&) = delete;
    FairQueue& operator=(const FairQueue&) = delete;

    enum class Admission { Admitted, Full, Stopping };

    /// Holds a place for a job of `address`, unless it has its fill.
    [[nodiscard]] Admission reserve(Address address);
    /// Queues a job in the place that `reserve` held for it.
    void submit(Address address, Job job);
    /// Admits no more, and returns once the jobs admitted are done.
    void finish();

private:
    struct Client {
        std::deque<Job> waiting;
        int workedOn = 0;
        int admitted = 0;
        bool hasTurn = false;
    };

    void work();
    void offerTurn(Address address, Client& client);

    Shape shape_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::unordered_map<Address, Client> clients_;
    std::deque<Address> turns_;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;
};

}  // namespace dashlings::server
