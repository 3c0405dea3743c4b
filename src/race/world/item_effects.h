#pragma once

#include "frame/sound_player.h"
#include "race/world/field.h"
#include "race/world/hit_reports.h"
#include "race/world/jumps.h"

namespace dashlings::race {

/// The layers that effects draw on besides the racers themselves.
struct EffectLayers {
    Group traps;
    Group flash;
    Group notices;  ///< On the screen, not in the world.
};

/// What the six items do. Every device plays every effect, from the same message, on all the racers it shows.
///
/// Effects overlap. Each step that follows on a racer is owned by that racer's running effect, and so is dropped when
/// another replaces it: no old step can free a racer early or leave its picture behind.
class ItemEffects {
public:
    ItemEffects(Engine& engine, PhysicsWorld& physics, EffectLayers layers, Field& field, Jumps& jumps,
                HitReports& reports, SoundPlayer& se);

    void start(Racer& user, const event::UseItem& use);
    /// `layer` is null when another device has decided and listed the hit.
    void trapHit(Racer& victim, const Racer* layer);

private:
    /// A trap in the making.
    struct Laying {
        Vec2 spot;
        Vec2 velocity;  ///< With which the racer runs on afterwards.
    };

    void play(const Racer& racer, const std::string& sound);
    void handOverBarrier(Racer& user);
    void barrier(Racer& user);
    void wing(Racer& user);
    void flash(const Racer& user);
    void strike(const Racer& user);
    void showDamage(Racer& victim);
    void tako(Racer& target, const Racer& user);
    void ink(Racer& target, const Racer& user);
    void trap(Racer& layer, Vec2 spot);
    void layingStep(Racer& layer, const Laying& laying, int step);
    void placeTrap(const Racer& layer, Vec2 spot);

    PhysicsWorld& physics_;
    EffectLayers layers_;
    Field& field_;
    Jumps& jumps_;
    HitReports& reports_;
    SoundPlayer& se_;
    Owner owner_;
};

}  // namespace dashlings::race
