#pragma once

#include <variant>
#include <vector>

#include "race/racer_record.h"
#include "race/rules/item_tables.h"

// What the members of a room tell each other. Racers are named by player id; positions are of their bodies.

namespace dashlings::race {

/// One hit as the event log lists it.
struct LogEntry {
    Millis raceTime{};  ///< On the clock of the device that decided the hit.
    std::string attacker;
    std::string victim;
    ItemIcon icon = ItemIcon::Flash;
};

/// Where a racer is and how it moves.
struct Whereabouts {
    PlayerId id = 0;
    Vec2 position;
    Vec2 velocity;
};

namespace event {

struct Refresh {
    Whereabouts racer;
    Millis raceTime{};
};

struct Jump {
    Whereabouts racer;         ///< Just after the jump.
    std::optional<int> frame;  ///< Computer racers count none.
};

struct Attack {
    PlayerId id = 0;
};

struct Finish {
    PlayerId id = 0;
    double finTime = 0;  ///< Seconds.
    int kime = 1;
};

struct BlockHit {
    int obstacle = 0;
    float damage = 0;
};

struct UseItem {
    PlayerId id = 0;
    Item item = Item::SpeedUp;
    std::optional<PlayerId> target;  ///< Of the ink.
    Vec2 position;
};

struct TrapHit {
    PlayerId victim = 0;
    LogEntry entry;
};

struct HitItem {
    LogEntry entry;
};

/// From the room master, about its computer racers that are still running.
struct CPURefresh {
    std::vector<Whereabouts> racers;
};

struct Timing {
    enum class Phase { Ready, Ping, Answer, Go };

    PlayerId id = 0;
    Phase phase = Phase::Ready;
    std::map<PlayerId, Millis> latencies;  ///< With Go.
};

struct MatchActorChange {
    PlayerId roomMaster = 0;
    Roster roster;
};

struct MatchFail {
    PlayerId refused = 0;
};

/// The game server has another rating for the racer than its record.
struct RateRef {
    PlayerId id = 0;
    int rate = 0;
};

}  // namespace event

using RaceEvent = std::variant<event::Refresh, event::Jump, event::Attack, event::Finish, event::BlockHit,
                               event::UseItem, event::TrapHit, event::HitItem, event::CPURefresh, event::Timing,
                               event::MatchActorChange, event::MatchFail, event::RateRef>;

/// Where events go. Whoever raises one need not care whether anyone is listening.
class EventOutlet {
public:
    virtual void raise(const RaceEvent& event) = 0;
    /// How long this device's own link has heard nothing from the room service.
    virtual Millis roomSilence() const = 0;

protected:
    ~EventOutlet() = default;
};

/// Several lambdas as one visitor of a RaceEvent.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

}  // namespace dashlings::race
