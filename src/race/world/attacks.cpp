/*
 * Starts attacks, tells the room of them and advances the racers' weapons. An attack decided here
 * goes through attack, which checks it, raises the event and then shows it with oAttack; one
 * decided elsewhere enters at oAttack directly, without the checks.
 */
#include "race/world/attacks.h"

namespace dashlings::race {

Attacks::Attacks(Engine& engine, SpriteCache& sprites, PhysicsWorld& physics, const Group& layer, const Field& field,
                 const RaceClock& clock, EventOutlet& room, SoundPlayer& se)
    : clock_(clock), room_(room), se_(se), owner_(engine) {
    // Must keep the order of the field, because weapons are looked up by racer.index.
    for (const Racer& racer : field) weapons_.emplace_back(engine, sprites, physics, layer, racer);
}

bool Attacks::canAttack(const Racer& racer) const {
    return clock_.isRunning() && racer.state() != Pose::Attack && !racer.isHeld() && !weapons_[racer.index].isBusy();
}

void Attacks::attack(Racer& racer) {
    // Holding an item stops the local racer's attack, but not a computer racer's.
    if (!canAttack(racer) || (racer.isLocal() && racer.haveItem != Item::None)) return;
    room_.raise(event::Attack{racer.record.id});
    oAttack(racer);
    if (racer.isLocal()) se_.play("sound/attack_" + nameOf(racer.record.look.type) + ".wav");
}

void Attacks::oAttack(Racer& racer) {
    racer.setState(Pose::Attack);
    weapons_[racer.index].fire();
    owner_.after(kAttackTime, [&racer] {
        // An item picked up in mid-blow leaves the racer in its attack until it next lands.
        const bool handsFull = racer.decidedHere && racer.haveItem != Item::None;
        // The pose is checked again because it may have changed since the blow began, and a newer
        // pose must not be overwritten.
        if (racer.state() == Pose::Attack && !handsFull) racer.setState(Pose::Run);
    });
}

void Attacks::step() {
    for (Weapon& weapon : weapons_) weapon.step();
}

}  // namespace dashlings::race
