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
/// When our own link has heard nothing from the service for this long, the others' silence may be our own: they do
/// not hear us either, and mark us as left. Before our goal we then leave by the room's silence rather than mark them,
/// so that both devices see the same racer gone. The service is heard every half second or so, acknowledgements
/// included.
constexpr Millis kOwnLinkSilence = 3s;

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
    if (field_.local().finFlag()) return checkSilenceAfterGoal();
    return isDue ? checkSilence() : std::nullopt;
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
    std::optional<Breakdown> breakdown;
    bool expectsMessages = false;
    for (Racer& racer : field_.opponents()) {
        if (!racer.isRemote() || racer.isDone()) continue;
        expectsMessages = true;
        if (clock_.now() - racer.resTime <= kRacerSilence || !hearsTheRoom()) continue;
        if (racer.record.id == roomMaster_) {
            breakdown = Breakdown::RoomMasterLost;
        } else {
            finishLine_.markAsLeft(racer);
        }
    }
    return expectsMessages && isRoomSilent() ? Breakdown::Timeout : breakdown;
}

std::optional<Breakdown> PositionSync::checkSilenceAfterGoal() {
    // Our own racer is home, so nothing that goes quiet now may keep its result from us, our own dead link included:
    // whoever is still on the way comes in behind us.
    for (Racer& racer : field_.opponents()) {
        if (racer.decidedHere || racer.isDone()) continue;
        if (racer.isRemote()) {
            if (clock_.now() - racer.resTime > kRacerSilenceAfterGoal) finishLine_.markAsLeft(racer);
        } else if (isRoomSilent()) {
            // Only the room master can finish a computer racer. While our link hears the room, the master has gone;
            // when it is our own link that has, we only know that it had not come in when we did.
            if (hearsTheRoom()) return Breakdown::RoomMasterLost;
            finishLine_.markAsLeft(racer);
        }
    }
    return std::nullopt;
}

bool PositionSync::hearsTheRoom() const {
    return room_.roomSilence() < kOwnLinkSilence;
}

bool PositionSync::isRoomSilent() const {
    return clock_.now() - lastHeard_ > kRoomSilence;
}

void PositionSync::receive(const Whereabouts& truth) {
    Racer* const racer = field_.replayed(truth.id);
    if (!racer) return;
    racer->resTime = clock_.now();
    if (field_.local().finFlag()) {
        racer->moveTo(truth.position);
    } else {
        racer->correct(truth);
    }
}

}  // namespace dashlings::race
