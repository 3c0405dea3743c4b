#pragma once

#include "race/data_cpu.h"
#include "race/world/attacks.h"
#include "race/world/items.h"

namespace dashlings::race {

/// Decides for one computer racer. Only the room master has these.
class ComputerDriver {
public:
    ComputerDriver(Racer& racer, Random& random, const RaceClock& clock, Jumps& jumps, Attacks& attacks, Items& items);

    Racer& racer() const { return racer_; }
    /// How often it was stuck for so long that it had to be lifted out.
    int lifts() const { return lifts_; }

    /// Once a frame. `x` is where the racer counts as being for its action points.
    void decide(float x);
    /// It has been caught here, and will jump just before this spot.
    void learnTrap();

private:
    struct Intent {
        bool jump = false;
        bool attack = false;
    };

    bool isRested() const;
    void followActionPoints(float x, Intent& intent);
    void checkStuck(Intent& intent);
    void cpuAttack();

    Racer& racer_;
    Random& random_;
    const RaceClock& clock_;
    Jumps& jumps_;
    Attacks& attacks_;
    Items& items_;

    CpuBehaviour behaviour_;
    std::size_t cpuNum_ = 0;  ///< The index of the next action point.
    Millis cpuTime_{};        ///< The race time of the last action point, or of the last check that found it stuck.
    int conJumpNum_ = 0;      ///< Such checks in a row.
    int lifts_ = 0;
};

}  // namespace dashlings::race
