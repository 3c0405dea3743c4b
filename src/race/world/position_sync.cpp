#include "race/world/position_sync.h"

namespace dashlings::race {
namespace {

/// The first broadcast is drawn up to here, so that the devices do not all speak at once.
constexpr int kFirstRefreshWithinMs = 400;
constexpr Millis kRefreshInterval = 800ms;
constexpr Millis kRacerSilence = 8s;
/// A player who has finished is only waiting, and is kept waiting less.
constexpr Millis kRacerSilenceAfterGoal = 5s;
constexpr Millis kRoomSilence = 10s;

}  // namespace

PositionSync::PositionSync(Random& random, const RaceClock& clock, Field& field, FinishLine& finishLine,
                           EventOutlet& room, PlayerId roomMaster)
    : clock_(clock),
      field_(field),
      finishLine_(finishLine),
      room_(room),
      roomMaster_(roomMaster),
      nextRefreshAt_(random.roll(kFirstRefreshWithinMs)) {}

void PositionSync::start() {
    heardSomething();
    for (Racer& racer : field_) racer.resTime = clock_.now();
}

std::optional<Breakdown> PositionSync::step() {
    const bool isDue = nextRefreshAt_ < clock_.raceTime();
    if (isDue) broadcast();
    return isDue || field_.local().finFlag() ? checkSilence() : std::nullopt;
}

void PositionSync::broadcast() {
    nextRefreshAt_ += kRefreshInterval;
    if (!field_.local().finFlag()) room_.raise(event::Refresh{field_.local().whereabouts(), clock_.raceTime()});

    event::CPURefresh refresh;
    for (const Racer& racer : field_.opponents()) {
        if (racer.decidedHere && !racer.isDone()) refresh.racers.push_back(racer.whereabouts());
    }
    if (!refresh.racers.empty()) room_.raise(refresh);
}

std::optional<Breakdown> PositionSync::checkSilence() {
    const bool racing = !field_.local().finFlag();
    bool expectsMessages = false;
    for (Racer& racer : field_.opponents()) {
        if (!racer.isRemote() || racer.isDone()) continue;
        expectsMessages = true;
        if (clock_.now() - racer.resTime <= (racing ? kRacerSilence : kRacerSilenceAfterGoal)) continue;
        if (racing && racer.record.id == roomMaster_) return Breakdown::RoomMasterLost;
        finishLine_.markAsLeft(racer);
    }
    if (racing && expectsMessages && clock_.now() - lastHeard_ > kRoomSilence) return Breakdown::Timeout;
    return std::nullopt;
}

void PositionSync::receive(const Whereabouts& truth) {
    Racer* const racer = field_.runningOpponent(truth.id);
    if (!racer) return;
    racer->resTime = clock_.now();
    field_.local().finFlag() ? racer->moveTo(truth.position) : racer->correct(truth);
}

}  // namespace dashlings::race
