#include "race/net/senders.h"

#include <algorithm>

namespace dashlings::race {
namespace {

const RacerRecord* entrant(const Lineup& lineup, PlayerId id) {
    const auto found = std::ranges::find_if(lineup, [&](const auto& record) { return record && record->id == id; });
    return found == lineup.end() ? nullptr : &**found;
}

}  // namespace

bool mayRaise(const Sender& sender, const RaceEvent& event, const Lineup& lineup) {
    const auto isComputer = [&](PlayerId id) {
        const RacerRecord* record = entrant(lineup, id);
        return record && record->cpuFlag;
    };
    const auto speaksFor = [&](PlayerId id) { return isComputer(id) ? sender.isRoomMaster : sender.player == id; };
    const bool isRacer = sender.player && entrant(lineup, *sender.player) && !isComputer(*sender.player);

    return std::visit(
        Overloaded{
            [&](const event::Refresh& e) { return speaksFor(e.racer.id); },
            // Every device sees a computer racer touch jump ground and says so, but a Jump moves its racer to where
            // it says: only the room master, who drives the computer racers, may move them.
            [&](const event::Jump& e) { return speaksFor(e.racer.id); },
            [&](const event::Attack& e) { return speaksFor(e.id); },
            [&](const event::Finish& e) { return speaksFor(e.id); },
            // Whoever attacked, it was on a racer's device.
            [&](const event::BlockHit&) { return isRacer; },
            [&](const event::UseItem& e) { return speaksFor(e.id); },
            [&](const event::TrapHit& e) { return speaksFor(e.victim); },
            // The log names racers by name: the victim's device tells of the hit.
            [&](const event::HitItem& e) {
                return std::ranges::any_of(lineup, [&](const auto& record) {
                    return record && record->name == e.entry.victim && speaksFor(record->id);
                });
            },
            [&](const event::CPURefresh& e) {
                return sender.isRoomMaster &&
                       std::ranges::all_of(e.racers, [&](const Whereabouts& racer) { return isComputer(racer.id); });
            },
            [&](const event::Timing& e) {
                const bool isMasters = e.phase == event::Timing::Phase::Ping || e.phase == event::Timing::Phase::Go;
                return sender.player == e.id && (sender.isRoomMaster || !isMasters);
            },
            [&](const event::MatchActorChange& e) { return sender.isRoomMaster && sender.player == e.roomMaster; },
            [&](const event::MatchFail&) { return sender.isRoomMaster; },
            [&](const event::RateRef& e) { return speaksFor(e.id); },
        },
        event);
}

}  // namespace dashlings::race
