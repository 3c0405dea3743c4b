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
/// Client addresses take turns, and the next turn goes to the one whose requests have lately been the quickest to
/// answer: a player's own rank goes ahead of any number of addresses that each ask for something costly. A turn that
/// waits moves up by as long as it has waited, so the quick ones never keep an ordinary one waiting for long, and an
/// address never heard from starts as an ordinary one. Each may have a few requests worked on at once and some more
/// waiting; beyond that it is turned away, and so it is while its replies wait unread. So an address that asks too
/// much slows only itself. The replies that wait unread are bounded for all addresses together as well.
class FairQueue {
public:
    using Address = std::uint32_t;
    /// How a job went, which tells what its address's requests cost.
    enum class Outcome {
        Late,      ///< It had waited too long to begin, which says nothing of its cost.
        Refused,   ///< It was turned away unanswered, which says nothing of its cost either.
        Done,      ///< It took what it took.
        CutShort,  ///< It ran out of time: it would have taken longer.
    };
    using Job = std::function<Outcome()>;
    using Clock = std::chrono::steady_clock;

    struct Shape {
        int threads;
        int workedOnPerAddress;
        int admittedPerAddress;  ///< Worked on, waiting, or with a reply not yet sent.
        /// An address whose requests take this long on average, or that is new, has only `threadsForCostly` of the
        /// threads: the others are kept for the quick ones. Or a crowd of costly requests, begun together, would keep
        /// every thread until they all end.
        Clock::duration costlyRequest;
        int threadsForCostly;
        std::size_t unsentBytesPerAddress;
        /// Of all addresses together. A reply of `smallReply` bytes or fewer is let through past it: a player's own
        /// rank or save is never refused for a crowd's pages.
        std::size_t unsentBytes;
        std::size_t smallReply;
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
    /// Counts a reply of `bytes` as waiting to be read, if there is room for it: false, and nothing counted, when the
    /// others waiting would leave it none. A reply alone always has room, unless the replies of all addresses
    /// together leave none and it is more than a small one.
    bool holdReply(Address address, std::size_t bytes);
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
    /// How long an address's requests have lately taken to answer, on average.
    struct Cost {
        double seconds = 0;
        Clock::time_point at;  ///< Of the last.
    };
    struct Turn {
        Address address;
        Clock::time_point since;
    };

    void work();
    void offerTurn(Address address, Client& client);
    double costOf(Address address) const;
    /// Whether it has only the threads for costly ones.
    bool isCostly(Address address) const;
    /// The turn to take now, or the end when there is none this thread may take.
    std::vector<Turn>::iterator nextTurn();
    void learnCost(Address address, double seconds);
    void dropIfIdle(Address address, const Client& client);

    Shape shape_;
    double costly_;    ///< In seconds.
    double ordinary_;  ///< What a new address's requests are taken to cost, in seconds.
    std::mutex lock_;
    std::condition_variable changed_;
    std::unordered_map<Address, Client> clients_;
    std::unordered_map<Address, Cost> costs_;
    std::vector<Turn> turns_;
    std::size_t unsentBytes_ = 0;
    int jobs_ = 0;  ///< Waiting or worked on.
    int costlyWorkedOn_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;
};

}  // namespace dashlings::server
