/*
 * Passes queued inputs to the game first, then lets the services answer what is due.
 */
#include "support/headless_platform.h"

#include "realtime/transport.h"

namespace dashlings::test {

HeadlessPlatform::HeadlessPlatform(SteppedClock& clock, std::uint64_t seed)
    : clock_(clock), random_(seed), http_(clock), ui_(graphics_) {}

std::unique_ptr<realtime::Transport> HeadlessPlatform::newRoomTransport() {
    return roomTransports();
}

void HeadlessPlatform::poll(EventSink& sink) {
    // The queue is emptied beforehand, so an input sent during delivery waits for the next poll.
    for (const Input& input : std::exchange(inputs_, {})) {
        // Touches under an alert are dropped, not kept for later.
        if (std::holds_alternative<TouchEvent>(input) && !ui_.alerts.empty()) continue;
        std::visit([&](auto event) { sink.deliver(event); }, input);
    }
    http_.poll();
    store_.poll();
    audio_.poll();
    ui_.poll();
}

}  // namespace dashlings::test
