#pragma once

#include <list>

#include "race/world/attack_styles.h"
#include "race/world/racer.h"

namespace dashlings::race {

/// What one racer's attacks put into the world. They deal damage only on the device that decides for the racer.
class Weapon {
public:
    Weapon(Engine& engine, SpriteCache& sprites, PhysicsWorld& physics, Group layer, const Racer& racer);

    bool isBusy() const { return style_.kind != AttackStyle::Kind::Projectile && !attackEffects_.empty(); }
    void fire();
    /// Once a frame.
    void step();
    /// A punch is pulled at the line.
    void atGoal() {
        if (style_.endsAtGoal) attackEffects_.clear();
    }

private:
    /// Takes its pictures with it, and they their bodies.
    struct AttackEffect {
        explicit AttackEffect(Engine& engine) : owner(engine) {}
        ~AttackEffect();

        DisplayObject picture;
        DisplayObject companion;  ///< The magic's carrier, or the beam's charge.
        Body pulse;
        int time = 0;  ///< Frames lived.
        bool isOver = false;
        Owner owner;
    };

    Vec2 front() const;
    void show(AttackEffect& effect);
    Body addBody(const AttackEffect& effect, float damage, bool isSensor = false);
    void endAfter(AttackEffect& effect, Millis lifetime);
    void launchMagic(AttackEffect& effect, Vec2 velocity);
    void chargeBeam(AttackEffect& effect);
    void stepBeam(AttackEffect& effect);

    Engine& engine_;
    SpriteCache& sprites_;
    PhysicsWorld& physics_;
    Group layer_;
    const Racer& racer_;
    AttackStyle style_;
    std::list<AttackEffect> attackEffects_;  ///< The oldest first.
};

/// How long the attack pose lasts.
inline constexpr Millis kAttackTime = 250ms;

}  // namespace dashlings::race
