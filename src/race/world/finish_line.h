#pragma once

#include "engine/owner.h"
#include "engine/random.h"
#include "race/world/camera.h"
#include "race/world/field.h"
#include "race/world/race_clock.h"

namespace dashlings::race {

inline constexpr float kGoalLine = kCourseWidth - 0.75f * wWidth;

/// Takes racers out of the race as they finish or leave, and knows when it is over.
class FinishLine {
public:
    FinishLine(Engine& engine, Random& random, const RaceClock& clock, Field& field, Camera& camera, EventOutlet& room,
               float goalGroundY);

    static bool isCrossedBy(const Racer& racer) { return racer.position().x > kGoalLine; }

    /// For a racer that this device decides for. It glides to its place behind the line.
    void goal(Racer& racer);
    void receive(const event::Finish& finish);
    void markAsLeft(Racer& racer);

    /// Everyone is done. A local racer who came last has ended its glide too.
    bool isOver() const { return isOver_; }

private:
    Vec2 placeOf(const Racer& racer) const;
    void checkOver();

    Random& random_;
    const RaceClock& clock_;
    Field& field_;
    Camera& camera_;
    EventOutlet& room_;
    float goalGroundY_;
    bool isOver_ = false;
    Owner owner_;
};

}  // namespace dashlings::race
