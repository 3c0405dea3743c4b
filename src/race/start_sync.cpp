/*
 * Agrees on a common start through an exchange of timing messages: ready, ping, answer, go. The
 * frame loop polls startWait, which also handles the timeouts, while receive moves the exchange on
 * as messages come in. Both paths end in releaseAfter, whose timer sets the released state.
 */
#include "race/start_sync.h"

namespace dashlings::race {
namespace {

constexpr Millis kCountdown = 500ms;
constexpr Millis kReadyPatience = 8s;
constexpr Millis kAnswerPatience = 5s;
/// Well beyond the two above together.
constexpr Millis kGoPatience = 20s;

}  // namespace

StartSync::StartSync(Engine& engine, EventOutlet& room, PlayerId self, bool isRoomMaster, std::set<PlayerId> humans)
    : clock_(engine.platform().clock()),
      room_(room),
      self_(self),
      isRoomMaster_(isRoomMaster),
      humans_(std::move(humans)),
      began_(clock_.now()),
      owner_(engine) {
    if (!isRoomMaster_) {
        room_.raise(event::Timing{self_, Phase::Ready});
    } else if (humans_.empty()) {
        // With no humans there is nobody to wait for or to ping.
        releaseAfter(kCountdown);
    }
}

StartSync::State StartSync::startWait() {
    if (isAgreed_) return state_;
    const Millis now = clock_.now();
    if (!isRoomMaster_) {
        if (now - began_ > kGoPatience) state_ = State::Failed;
    } else if (isLastPing_) {
        // isLastPing_ is set only together with a ping, so pingTime_ holds a value here.
        if (now - *pingTime_ > kAnswerPatience) go();
    } else if (now - began_ > kReadyPatience) {
        isLastPing_ = true;
        ping();
    }
    return state_;
}

void StartSync::receive(const event::Timing& timing) {
    if (isAgreed_ || !humans_.contains(timing.id)) return;
    if (isRoomMaster_ && timing.phase == Phase::Ready) {
        // A repeated ready inserts nothing and so cannot start another ping, which would throw
        // away the answers already measured.
        if (ready_.insert(timing.id).second && ready_ == humans_) ping();
    } else if (isRoomMaster_ && timing.phase == Phase::Answer && pingTime_) {
        // Half the round trip: an answer after 120 ms counts as a latency of 60 ms.
        latencies_[timing.id] = (clock_.now() - *pingTime_) / 2;
        if (latencies_.size() == humans_.size()) go();
    } else if (!isRoomMaster_ && timing.phase == Phase::Ping) {
        room_.raise(event::Timing{self_, Phase::Answer});
    } else if (!isRoomMaster_ && timing.phase == Phase::Go) {
        if (timing.latencies.contains(self_)) {
            // A member with a latency of 60 ms waits 440 ms. Its go took about 60 ms to arrive, so
            // it starts some 500 ms after the go was sent, as the room master does.
            releaseAfter(kCountdown - timing.latencies.at(self_));
        } else {
            state_ = State::Failed;
        }
    }
}

void StartSync::ping() {
    pingTime_ = clock_.now();
    latencies_.clear();
    room_.raise(event::Timing{self_, Phase::Ping});
}

void StartSync::go() {
    room_.raise(event::Timing{self_, Phase::Go, latencies_});
    releaseAfter(kCountdown);
}

void StartSync::releaseAfter(Millis delay) {
    // Set before the timer runs out: until then startWait still reports Waiting, but no timeout or
    // late message can start a second release.
    isAgreed_ = true;
    owner_.after(delay, [this] { state_ = State::Released; });
}

}  // namespace dashlings::race
