#pragma once

#include <set>

#include "engine/engine.h"
#include "race/net/race_events.h"

namespace dashlings::race {

/// Starts every device of a room at the same moment. Members say that they are ready; the room master pings them, and
/// sends what it measured with its go; each then waits half a second less its own latency.
class StartSync {
public:
    enum class State {
        Waiting,
        Released,
        Failed,  ///< The go never came, or left us out.
    };

    /// The wait begins now. `humans` are the opponents who are not computer racers.
    StartSync(Engine& engine, EventOutlet& room, PlayerId self, bool isRoomMaster, std::set<PlayerId> humans);

    /// The frame of the wait.
    State startWait();
    void receive(const event::Timing& timing);

private:
    using Phase = event::Timing::Phase;

    void ping();
    void go();
    void releaseAfter(Millis delay);

    const Clock& clock_;
    EventOutlet& room_;
    PlayerId self_;
    bool isRoomMaster_;
    std::set<PlayerId> humans_;

    State state_ = State::Waiting;
    Millis began_;
    std::set<PlayerId> ready_;
    std::optional<Millis> pingTime_;
    std::map<PlayerId, Millis> latencies_;
    bool isLastPing_ = false;  ///< Sent without everyone having spoken; the go follows whoever answers.
    bool isAgreed_ = false;    ///< The release is on its way, and no message changes anything any more.
    Owner owner_;
};

}  // namespace dashlings::race
