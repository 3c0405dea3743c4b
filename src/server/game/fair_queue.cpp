#include "server/game/fair_queue.h"

#include <algorithm>

namespace dashlings::server {
namespace {

/// Each request's share of its address's average: a few slow answers on a busy machine do not make a player costly.
constexpr double kWeightOfTheLatest = 0.1;
/// How many addresses' costs are kept before those not heard from for a while are swept.
constexpr std::size_t kSweptAt = 4096;
constexpr auto kRemembered = std::chrono::minutes(1);
/// A new address's requests are taken to cost this share of a costly one's: about what a player's own rank costs
/// among many players. So it waits behind those known to be quicker for no longer than that difference.
constexpr double kOrdinaryShare = 1.0 / 8;

}  // namespace

FairQueue::FairQueue(const Shape& shape)
    : shape_(shape),
      costly_(std::chrono::duration<double>(shape.costlyRequest).count()),
      ordinary_(kOrdinaryShare * costly_) {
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

bool FairQueue::holdReply(Address address, std::size_t bytes) {
    const std::lock_guard lock(lock_);
    Client& client = clients_.at(address);
    if (client.unsentBytes > 0 && client.unsentBytes + bytes > shape_.unsentBytesPerAddress) return false;
    if (bytes > shape_.smallReply && unsentBytes_ + bytes > shape_.unsentBytes) return false;
    client.unsentBytes += bytes;
    unsentBytes_ += bytes;
    return true;
}

void FairQueue::release(Address address, std::size_t bytes) {
    const std::lock_guard lock(lock_);
    Client& client = clients_.at(address);
    const std::size_t sent = std::min(bytes, client.unsentBytes);
    client.unsentBytes -= sent;
    unsentBytes_ -= sent;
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
    turns_.push_back({address, Clock::now()});
    changed_.notify_one();
}

double FairQueue::costOf(Address address) const {
    const auto found = costs_.find(address);
    return found == costs_.end() ? ordinary_ : found->second.seconds;
}

bool FairQueue::isCostly(Address address) const {
    // One not yet heard from is ordinary in its place in the line, but shares the threads of the costly ones: a
    // crowd of new addresses must not have every thread.
    const auto found = costs_.find(address);
    return found == costs_.end() || found->second.seconds >= costly_;
}

std::vector<FairQueue::Turn>::iterator FairQueue::nextTurn() {
    // Each turn moves up by as long as it has waited, so that no stream of quicker ones can keep it waiting forever.
    // Ties go to the one that has waited longest.
    const Clock::time_point now = Clock::now();
    const bool costlyMayGo = costlyWorkedOn_ < shape_.threadsForCostly;
    auto next = turns_.end();
    double best = 0;
    for (auto turn = turns_.begin(); turn != turns_.end(); ++turn) {
        if (!costlyMayGo && isCostly(turn->address)) continue;
        const double rank = costOf(turn->address) - std::chrono::duration<double>(now - turn->since).count();
        if (next == turns_.end() || rank < best) {
            next = turn;
            best = rank;
        }
    }
    return next;
}

void FairQueue::learnCost(Address address, double seconds) {
    const Clock::time_point now = Clock::now();
    const auto [entry, isNew] = costs_.try_emplace(address, Cost{seconds, now});
    if (!isNew) entry->second = {entry->second.seconds + kWeightOfTheLatest * (seconds - entry->second.seconds), now};
    if (costs_.size() >= kSweptAt)
        std::erase_if(costs_, [&](const auto& cost) { return now - cost.second.at > kRemembered; });
}

void FairQueue::work() {
    std::unique_lock lock(lock_);
    for (;;) {
        // A place that was reserved is still to be filled, so the threads stay until every job is done.
        auto next = turns_.end();
        changed_.wait(lock, [&] {
            next = nextTurn();
            return next != turns_.end() || (stopping_ && jobs_ == 0);
        });
        if (next == turns_.end()) return;
        const Address address = next->address;
        turns_.erase(next);
        const bool costly = isCostly(address);
        costlyWorkedOn_ += costly;
        Client& client = clients_.at(address);
        client.wantsTurn = false;
        const Job job = std::move(client.waiting.front());
        client.waiting.pop_front();
        ++client.workedOn;
        offerTurn(address, client);

        lock.unlock();
        const Clock::time_point start = Clock::now();
        const Outcome outcome = job();
        const Clock::time_point end = Clock::now();
        lock.lock();

        costlyWorkedOn_ -= costly;
        // One that was cut short, perhaps for having begun late, is taken for costly whatever it had time for. One that
        // was not worked on teaches nothing.
        const double taken = std::chrono::duration<double>(end - start).count();
        if (outcome == Outcome::Done) learnCost(address, taken);
        if (outcome == Outcome::CutShort) learnCost(address, std::max(taken, 2 * costly_));
        Client& done = clients_.at(address);
        --done.workedOn;
        offerTurn(address, done);
        dropIfIdle(address, done);
        if (--jobs_ == 0 && stopping_) changed_.notify_all();
        // A costly turn may have waited for this thread.
        if (costly) changed_.notify_one();
    }
}

}  // namespace dashlings::server
