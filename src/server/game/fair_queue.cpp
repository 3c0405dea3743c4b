#include "server/game/fair_queue.h"

namespace dashlings::server {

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
    if (client.admitted == shape_.admittedPerAddress) return Admission::Full;
    ++client.admitted;
    return Admission::Admitted;
}

void FairQueue::submit(Address address, Job job) {
    const std::lock_guard lock(lock_);
    Client& client = clients_.at(address);
    client.waiting.push_back(std::move(job));
    offerTurn(address, client);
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
    if (client.hasTurn || client.waiting.empty() || client.workedOn == shape_.workedOnPerAddress) return;
    client.hasTurn = true;
    turns_.push_back(address);
    changed_.notify_one();
}

void FairQueue::work() {
    std::unique_lock lock(lock_);
    for (;;) {
        // A place that was reserved is still to be filled, so the threads stay until every client has gone.
        changed_.wait(lock, [&] { return !turns_.empty() || (stopping_ && clients_.empty()); });
        if (turns_.empty()) return;
        const Address address = turns_.front();
        turns_.pop_front();
        Client& client = clients_.at(address);
        client.hasTurn = false;
        const Job job = std::move(client.waiting.front());
        client.waiting.pop_front();
        ++client.workedOn;
        offerTurn(address, client);

        lock.unlock();
        job();
        lock.lock();

        Client& done = clients_.at(address);
        --done.workedOn;
        if (--done.admitted > 0) {
            offerTurn(address, done);
        } else {
            clients_.erase(address);
            if (stopping_ && clients_.empty()) changed_.notify_all();
        }
    }
}

}  // namespace dashlings::server
