#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <thread>
#include <vector>

#include "desktop/graphics/bitmap.h"

namespace dashlings::desktop {

/// Decodes pictures in the background, in the order they were asked for. Only two at a time: a course asks for dozens
/// at once, and the few that its first frame shows would have to share the processor with all the others.
class Decoders {
public:
    Decoders();

    /// `bitmap` is a deferred future, so whoever needs it before its turn decodes it on the spot.
    void add(std::shared_future<Bitmap> bitmap);
    /// Nothing is waiting or being decoded.
    bool isIdle() const;

private:
    void work(const std::stop_token& stop);

    mutable std::mutex mutex_;
    std::condition_variable_any added_;
    std::deque<std::shared_future<Bitmap>> waiting_;
    int working_ = 0;
    std::vector<std::jthread> threads_;
};

}  // namespace dashlings::desktop
