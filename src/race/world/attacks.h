#pragma once

#include "frame/sound_player.h"
#include "race/world/field.h"
#include "race/world/race_clock.h"
#include "race/world/weapon.h"

namespace dashlings::race {

/// Who may attack when, and what the room is told of it. Attacks break obstacles; they never touch a racer.
class Attacks {
public:
    Attacks(Engine& engine, SpriteCache& sprites, PhysicsWorld& physics, const Group& layer, const Field& field,
            const RaceClock& clock, EventOutlet& room, SoundPlayer& se);

    bool canAttack(const Racer& racer) const;
    /// For the local racer and computer racers.
    void attack(Racer& racer);
    /// Shows an attack that another device decided.
    void oAttack(Racer& racer);
    /// Once a frame.
    void step();
    /// The racer has crossed the line.
    void atGoal(const Racer& racer) { weapons_[racer.index].atGoal(); }

private:
    const RaceClock& clock_;
    EventOutlet& room_;
    SoundPlayer& se_;
    std::deque<Weapon> weapons_;  ///< By racer index.
    Owner owner_;
};

}  // namespace dashlings::race
