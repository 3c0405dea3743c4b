#include "server/game/fair_queue.h"

#include <algorithm>
#include <cmath>

namespace dashlings::server {
namespace {

constexpr double kHalfLifeSeconds = 1;
/// Below this an address's time is as good as none, and it is forgotten.
constexpr double kNegligibleSeconds = 1e-4;
/// How many addresses' times are kept before those that have faded away are swept.
constexpr std::size_t kSweptAt = 4096;

}  // namespace

double FairQueue::Spent::now(Clock::time_point time) const {
    const double elapsed = std::chrono::duration<double>(time - at).count();
    return seconds * std::exp2(-elapsed / kHalfLifeSeconds);
}

FairQueue::FairQueue(const Shape& shape) : shape_(shape) {
    for (int i = 0; i < shape.threads; ++i) threads_.emplace_back([this] { work(); });
}

FairQueue::~FairQueue() {
    finish();
}

FairQueue::Admission FairQueue::reserve(Address address) {
    const std::lock_guard lock(lock_);
    if (stopping_) return Admission::Stopping;
    Client& client = clients_[address];
    if (client.admitted == shape_.admittedPerAddress || client.unsentBytes >= shape_.unsentBytesPerAddress) {
        return Admission::Full;
    }
    ++client.admitted;
    return Admission::Admitted;
}

void FairQueue::submit(Address address, Job job) {
    const std::lock_guard lock(lock_);
    Client& client = clients_.at(address);
    client.waiting.push_back(std::move(job));
    ++jobs_;
    offerTurn(address, client);
}

bool FairQueue::hasRoomForReplies(Address address) {
    const std::lock_guard lock(lock_);
    return clients_.at(address).unsentBytes < shape_.unsentBytesPerAddress;
}

void FairQueue::replyWaits(Address address, std::size_t bytes) {
    const std::lock_guard lock(lock_);
    clients_.at(address).unsentBytes += bytes;
}

void FairQueue::release(Address address, std::size_t bytes) {
    const std::lock_guard lock(lock_);
    Client& client = clients_.at(address);
    client.unsentBytes -= std::min(bytes, client.unsentBytes);
    --client.admitted;
    dropIfIdle(address, client);
}

void FairQueue::dropIfIdle(Address address, const Client& client) {
    // A job's thread may still be finishing after its reply has gone.
    if (client.admitted == 0 && client.workedOn == 0) clients_.erase(address);
}

void FairQueue::finish() {
    {
        const std::lock_guard lock(lock_);
        stopping_ = true;
        changed_.notify_all();
    }
    threads_.clear();
}

void FairQueue::offerTurn(Address address, Client& client) {
    if (client.wantsTurn || client.waiting.empty() || client.workedOn == shape_.workedOnPerAddress) return;
    client.wantsTurn = true;
    turns_.push_back(address);
    changed_.notify_one();
}

FairQueue::Address FairQueue::takeTurn(Clock::time_point now) {
    const auto spentNow = [&](Address address) {
        const auto found = spent_.find(address);
        return found == spent_.end() ? 0.0 : found->second.now(now);
    };
    // Ties go to the address that has waited longest.
    const auto next = std::ranges::min_element(turns_, {}, spentNow);
    const Address address = *next;
    turns_.erase(next);
    return address;
}

void FairQueue::forget(Address address) {
    if (spent_.size() < kSweptAt) return;
    const Clock::time_point now = Clock::now();
    std::erase_if(spent_, [&](const auto& entry) {
        return entry.first != address && entry.second.now(now) < kNegligibleSeconds;
    });
}

void FairQueue::work() {
    std::unique_lock lock(lock_);
    for (;;) {
        // A place that was reserved is still to be filled, so the threads stay until every job is done.
        changed_.wait(lock, [&] { return !turns_.empty() || (stopping_ && jobs_ == 0); });
        if (turns_.empty()) return;
        const Address address = takeTurn(Clock::now());
        Client& client = clients_.at(address);
        client.wantsTurn = false;
        const Job job = std::move(client.waiting.front());
        client.waiting.pop_front();
        ++client.workedOn;
        offerTurn(address, client);

        lock.unlock();
        const Clock::time_point start = Clock::now();
        job();
        const Clock::time_point end = Clock::now();
        lock.lock();

        Spent& spent = spent_[address];
        spent = {spent.now(end) + std::chrono::duration<double>(end - start).count(), end};
        forget(address);
        Client& done = clients_.at(address);
        --done.workedOn;
        offerTurn(address, done);
        dropIfIdle(address, done);
        if (--jobs_ == 0 && stopping_) changed_.notify_all();
    }
}

}  // namespace dashlings::server
