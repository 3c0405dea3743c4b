#pragma once

#include "frame/kit.h"
#include "race/world/collisions.h"
#include "race/world/position_sync.h"

namespace dashlings::race {

/// What every member of a room builds the same race from.
struct RaceSetup {
    int stage = 1;  ///< One with a course.
    Lineup lineup;
    PlayerId self = 0;  ///< In the lineup.
    PlayerId roomMaster = 0;
    Item startItem = Item::None;
};

/// One race on one device, from the line-up until everyone is done. It wires its parts together, runs them in order,
/// and hands them the buttons and the room's events. Destroying it stops everything but leaves the last picture.
class RaceWorld {
public:
    RaceWorld(const Kit& kit, const Group& parent, Random& random, const RaceSetup& setup, EventOutlet& room);

    /// The first frame of the race comes next.
    void start();
    bool isRunning() const { return clock_.isRunning(); }
    /// One frame.
    std::optional<Breakdown> update();

    void jump() { jumps_.jump(field_.local()); }
    void attack() { attacks_.attack(field_.local()); }
    void useItem() { items_.useItem(field_.local()); }

    void onEvent(const RaceEvent& event);
    void onActorLeave(PlayerId id);

    bool goalFlag() const { return field_.local().finFlag(); }
    bool isOver() const { return finishLine_.isOver(); }
    Standings standings() const;

    Field& field() { return field_; }
    const Field& field() const { return field_; }
    const Course& course() const { return course_; }
    const std::vector<ComputerDriver>& drivers() const { return drivers_; }

private:
    /// Back to front.
    struct Layers {
        explicit Layers(const Group& parent);

        Group courseGroup;  ///< The world, which the camera moves. It holds the next five.
        Group scenery;
        RacerLayers racers;
        Group attacks;
        EffectLayers effects;
        Group progressGroup;
        Group uiGroup;
        Group itemBoxGroup;
    };

    Field lineUp(const Kit& kit, const RaceSetup& setup);
    void raceFrame(Millis sinceFrame);
    void goalUpdate(Millis sinceFrame);
    void driveComputers();

    void receive(const event::Refresh& refresh) { sync_.receive(refresh.racer); }
    void receive(const event::CPURefresh& refresh);
    void receive(const event::Finish& finish) { finishLine_.receive(finish); }
    void receive(const event::Jump& jump);
    void receive(const event::Attack& attack);
    void receive(const event::BlockHit& hit);
    void receive(const event::UseItem& use);
    void receive(const event::HitItem& hit);
    void receive(const event::TrapHit& hit);
    void receive(const event::RateRef& news);
    /// The lobby's and the start's.
    void receive(const auto&) {}

    Layers layers_;
    RaceClock clock_;
    PhysicsWorld physics_;
    Course course_;
    Field field_;

    Camera camera_;
    RaceButtons buttons_;
    ProgressDisplay progress_;
    EventLog log_;
    HitReports reports_;
    Jumps jumps_;
    Attacks attacks_;
    ItemEffects effects_;
    Items items_;
    std::vector<ComputerDriver> drivers_;
    Collisions collisions_;
    FinishLine finishLine_;
    PositionSync sync_;

    DisplayObject waitNotice_;
    Owner owner_;
};

}  // namespace dashlings::race
