/*
 * Two threads take futures from a shared queue and wait on them, which runs their deferred
 * decoding. One mutex guards both the queue and the count of pictures in work.
 */
#include "desktop/graphics/decoders.h"

namespace dashlings::desktop {

Decoders::Decoders() {
    constexpr int kThreads = 2;
    for (int i = 0; i < kThreads; ++i) threads_.emplace_back([this](const std::stop_token& stop) { work(stop); });
}

void Decoders::add(std::shared_future<Bitmap> bitmap) {
    const std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(bitmap));
    added_.notify_one();
}

bool Decoders::isIdle() const {
    const std::lock_guard lock(mutex_);
    return waiting_.empty() && working_ == 0;
}

void Decoders::work(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        std::unique_lock lock(mutex_);
        if (!added_.wait(lock, stop, [this] { return !waiting_.empty(); })) return;
        const std::shared_future<Bitmap> bitmap = std::move(waiting_.front());
        waiting_.pop_front();
        // Counted before the lock is released, or `isIdle` could find the queue empty while a
        // picture is still being decoded.
        ++working_;
        lock.unlock();
        bitmap.wait();
        lock.lock();
        --working_;
    }
}

}  // namespace dashlings::desktop
