// The order in which the game server's database threads take their turns.

#include "server/game/fair_queue.h"

#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

namespace dashlings::server {
namespace {

using namespace std::chrono_literals;
using Outcome = FairQueue::Outcome;

/// One thread, so that the turns are taken one at a time, and nothing is costly.
FairQueue::Shape oneThread() {
    return {.threads = 1,
            .workedOnPerAddress = 1,
            .admittedPerAddress = 64,
            .costlyRequest = 10s,
            .threadsForCostly = 1,
            .unsentBytesPerAddress = 1 << 20,
            .unsentBytes = 1 << 20,
            .smallReply = 1024};
}

class Order {
public:
    explicit Order(FairQueue& queue) : queue_(queue) {}

    /// A job of `address` that takes at least `time`, and notes when it ran.
    void submit(FairQueue::Address address, std::chrono::milliseconds time, Outcome outcome = Outcome::Done) {
        ASSERT_EQ(queue_.reserve(address), FairQueue::Admission::Admitted);
        queue_.submit(address, [=, this] {
            std::this_thread::sleep_for(time);
            const std::lock_guard lock(lock_);
            ran_.push_back(address);
            return outcome;
        });
    }

    /// Holds the thread from its return until `release`, so that what is submitted meanwhile waits together.
    void hold(FairQueue::Address address) {
        ASSERT_EQ(queue_.reserve(address), FairQueue::Admission::Admitted);
        queue_.submit(address, [this] {
            started_.count_down();
            held_.wait();
            return Outcome::Late;
        });
        started_.wait();
    }
    void release() { held_.count_down(); }

    void awaitRan(std::size_t count) {
        for (const auto deadline = std::chrono::steady_clock::now() + 5s; ran().size() < count;) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            std::this_thread::sleep_for(1ms);
        }
    }

    std::vector<FairQueue::Address> ran() {
        const std::lock_guard lock(lock_);
        return ran_;
    }

private:
    FairQueue& queue_;
    std::latch started_{1};
    std::latch held_{1};
    std::mutex lock_;
    std::vector<FairQueue::Address> ran_;
};

TEST(FairQueue, ATurnedAwayRequestTeachesNothingOfWhatItsAddressCosts) {
    FairQueue queue(oneThread());
    Order order(queue);
    constexpr FairQueue::Address kSlow = 1;
    constexpr FairQueue::Address kQuick = 2;
    order.submit(kSlow, 100ms);
    order.submit(kQuick, 10ms);
    // Turned away at once for its unread replies, again and again: that is not a quick request.
    for (int i = 0; i < 40; ++i) order.submit(kSlow, 0ms, Outcome::Refused);
    order.awaitRan(42);
    order.hold(3);
    order.submit(kSlow, 0ms);
    order.submit(kQuick, 0ms);
    order.release();
    queue.finish();
    const std::vector<FairQueue::Address> ran = order.ran();
    ASSERT_EQ(ran.size(), 44u);
    EXPECT_THAT(std::vector(ran.end() - 2, ran.end()), testing::ElementsAre(kQuick, kSlow));
}

TEST(FairQueue, ATurnThatWaitsMovesAheadOfQuickerOnes) {
    FairQueue queue(oneThread());
    Order order(queue);
    constexpr FairQueue::Address kSlow = 1;
    constexpr FairQueue::Address kQuick = 2;
    order.submit(kSlow, 100ms);
    order.submit(kQuick, 0ms);
    order.awaitRan(2);
    order.hold(3);
    order.submit(kSlow, 0ms);
    // Far longer than the quicker one's requests take less.
    std::this_thread::sleep_for(500ms);
    order.submit(kQuick, 0ms);
    order.release();
    queue.finish();
    EXPECT_THAT(order.ran(), testing::ElementsAre(kSlow, kQuick, kSlow, kQuick));
}

}  // namespace
}  // namespace dashlings::server
