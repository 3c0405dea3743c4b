/*
 * Plays out the items from their use to their end. start picks the effect; speed, barrier and wing
 * act at once, while a flash or an ink strikes after a warning and a trap is laid in steps.
 * Striking effects stop the victim first and then hang their next step on that new effect, so the
 * order of these calls matters. Plain timers on owner_ serve what does not belong to a racer's
 * effect, such as pictures on the layers.
 */
#include "race/world/item_effects.h"

#include <fmt/core.h>

#include "courses/body_tag.h"
#include "frame/images.h"

namespace dashlings::race {
namespace {

constexpr Millis kSpeedUpTime = 1200ms;
constexpr Millis kBarrierTime = 2000ms;
constexpr Millis kBarrierGainPerFlash = 500ms;
/// A barrier given up for another item stays in sight this many times as long as it had left.
constexpr double kBarrierLingers = 1.6;

/// From the use of a flash or an ink to its strike.
constexpr Millis kWarningTime = 300ms;
constexpr Millis kSparksTime = 500ms;
constexpr Millis kDamageTime = 600ms;
constexpr Millis kInkTime = 1000ms;

/// How long each picture of laying a trap is shown.
constexpr std::array<Millis, 3> kLayingTimes{300ms, 300ms, 200ms};
constexpr Millis kTrapLife = 10s;
constexpr Millis kCaughtTime = 1000ms;

std::string damagePicture(const Appearance& look) {
    if (look.kind() == CharaKind::Egg) return "image/item/damagee.png";
    // The last character of the type's name picks the picture.
    return fmt::format("image/item/damagep{}.png", nameOf(look.type).back());
}

}  // namespace

ItemEffects::ItemEffects(Engine& engine, PhysicsWorld& physics, EffectLayers layers, Field& field, Jumps& jumps,
                         HitReports& reports, SoundPlayer& se)
    : physics_(physics),
      layers_(std::move(layers)),
      field_(field),
      jumps_(jumps),
      reports_(reports),
      se_(se),
      owner_(engine) {}

void ItemEffects::start(Racer& user, const event::UseItem& use) {
    Racer* const target = use.target ? field_.find(*use.target) : nullptr;
    // An ink whose target is missing or unknown here is dropped before it touches the user's
    // barrier.
    if (use.item == Item::Ink && !target) return;

    // Must come before the switch, because it reads the time left on the barrier that the new item
    // may replace.
    if (user.itemType() == Effect::Barrier) handOverBarrier(user);
    switch (use.item) {
        case Item::SpeedUp: user.startEffect(Effect::SpeedUp, kSpeedUpTime); return play(user, "sound/speedup.wav");
        case Item::Flash: return flash(user);
        case Item::Barrier: return barrier(user);
        case Item::Wing: return wing(user);
        case Item::Ink: return tako(*target, user);
        // The local racer's trap goes where its figure is seen; for others the position in the
        // message counts.
        case Item::Trap: return trap(user, user.isLocal() ? user.figure.position() : use.position);
        case Item::None: break;
    }
}

void ItemEffects::play(const Racer& racer, const std::string& sound) {
    if (racer.isLocal()) se_.play(sound);
}

void ItemEffects::handOverBarrier(Racer& user) {
    // With 1000 ms left the picture stays for 1600 ms. If a barrier is running when the timer
    // fires, the picture belongs to that one and is kept.
    owner_.after(user.effectLeft() * kBarrierLingers, [&user] {
        if (user.itemType() != Effect::Barrier) user.figure.showBarrier(false);
    });
}

void ItemEffects::barrier(Racer& user) {
    const bool addsUp = user.decidedHere && user.itemType() == Effect::Barrier;
    // The time left is read before the new effect starts: a second barrier with 800 ms to go lasts
    // 2800 ms.
    user.startEffect(Effect::Barrier, kBarrierTime + (addsUp ? user.effectLeft() : 0ms));
    user.figure.showBarrier(true);
    play(user, "sound/baria.wav");
}

void ItemEffects::wing(Racer& user) {
    user.startEffect(Effect::Wing);
    user.figure.showWing(true);
    // Other devices show the wing but do not start the jump from here.
    if (user.decidedHere) jumps_.jump(user, true);
}

void ItemEffects::flash(const Racer& user) {
    // A new flash takes the place of one that still darkens the course.
    layers_.flash.clear();
    const DisplayObject dark = layers_.flash.newRectangle({0, 0, kCourseWidth, kCourseHeight}, kBlack).setAlpha(0);
    owner_.transition(dark, {.time = kWarningTime, .alpha = 0.5f});
    // Victims are chosen after the warning and not at the use, so a barrier raised within these
    // 300 ms still protects.
    owner_.after(kWarningTime, [this, &user, dark] {
        strike(user);
        owner_.after(kSparksTime, [dark] { dark.remove(); });
    });
}

void ItemEffects::strike(const Racer& user) {
    bool struckAnyone = false;
    for (Racer& racer : field_) {
        // Tested first, so a barrier gains 500 ms from any flash, even its own bearer's.
        if (racer.itemType() == Effect::Barrier) {
            racer.setEffectLeft(racer.effectLeft() + kBarrierGainPerFlash);
        } else if (&racer != &user && !racer.isDone()) {
            struckAnyone = true;
            // Replaces the running effect. The step below must be added after this, or it would be
            // dropped along with the old effect.
            racer.stop(Effect::Stunned);
            racer.figure.showSparks();
            reports_.hit(user, racer, Item::Flash);
            racer.afterEffectStep(kSparksTime, owner_.bind([this, &racer] {
                showDamage(racer);
                // Counted from here: 500 ms of sparks and then 600 ms of damage make 1100 ms in
                // all.
                racer.setEffectLeft(kDamageTime);
            }));
        }
    }
    // One sound for the whole strike, however many it hits.
    if (struckAnyone) se_.play("sound/trd.wav");
}

void ItemEffects::showDamage(Racer& victim) {
    victim.figure.showInstead(damagePicture(victim.record.look));
    play(victim, "sound/damage.wav");
}

void ItemEffects::tako(Racer& target, const Racer& user) {
    // The warning is for the local player alone, and is left out when the racer is held already.
    if (target.isLocal() && !target.isHeld()) {
        const DisplayObject octopus = newArtwork(layers_.notices, "image/item/takobig.png", {wWidth, 0});
        owner_.transition(octopus.setAnchor(anchor::kTopRight).setAlpha(0), {.time = kWarningTime, .alpha = 1});
        // Stays through the warning and the ink's own time, 300 + 1000 = 1300 ms.
        owner_.after(kWarningTime + kInkTime, [octopus] { octopus.remove(); });
        se_.play("sound/tako.wav");
    }
    owner_.after(kWarningTime, [this, &target, &user] { ink(target, user); });
}

void ItemEffects::ink(Racer& target, const Racer& user) {
    // Checked at the strike, since the target may have raised a barrier, been stopped or finished
    // during the warning.
    if (target.isHeld() || target.itemType() == Effect::Barrier || target.isDone()) {
        if (user.isLocal() && !target.isLocal()) reports_.miss(target);
        return;
    }
    target.stop(Effect::Inked);
    target.figure.showInstead(fmt::format("image/item/tako_{}.png", nameOf(target.record.look.type)));
    reports_.hit(user, target, Item::Ink);
    target.afterEffectStep(kInkTime, owner_.bind([&target] { target.endEffect(); }));
}

void ItemEffects::trap(Racer& layer, Vec2 spot) {
    if (layer.isHeld()) return;
    // The velocity has to be saved before stop, so that the racer can run on with it afterwards.
    const Laying laying{spot, layer.velocity()};
    layer.stop(Effect::Trapped);
    layingStep(layer, laying, 1);
}

void ItemEffects::layingStep(Racer& layer, const Laying& laying, int step) {
    // Steps count from 1, one for each picture. The call with step 4 ends the laying, after 300 +
    // 300 + 200 = 800 ms.
    if (step > std::ssize(kLayingTimes)) {
        layer.endEffect();
        layer.setVelocity(laying.velocity);
        return placeTrap(layer, laying.spot);
    }
    const Appearance& look = layer.record.look;
    layer.figure.showInstead(fmt::format("image/item/trap/{}_{}.png", nameOf(look.type), step));
    if (step == 2) play(layer, fmt::format("sound/trap_{}.wav", letterOf(look.kind())));
    // The spot and velocity are copied into the callback, as the reference would not outlive this
    // call. If another effect stops the racer, the chain breaks and no trap is placed.
    layer.afterEffectStep(kLayingTimes[step - 1],
                          owner_.bind([=, this, &layer] { layingStep(layer, laying, step + 1); }));
}

void ItemEffects::placeTrap(const Racer& layer, Vec2 spot) {
    const std::string file = fmt::format("image/item/trap/trap{}.png", letterOf(layer.record.look.kind()));
    const DisplayObject picture = newArtwork(layers_.traps, file, spot);
    const auto [w, h] = picture.scaledSize();
    // Moves the picture from the racer's middle down towards its feet: a racer 100 high and a trap
    // 60 high give 50 - 21 = 29.
    picture.moveBy({0, layer.size().height / 2 - 0.35f * h});
    const Fixture sensor{.shape = boxPolygon({0, 0, w / 4, h / 2}), .filter = filter::kItem, .isSensor = true};
    // The sensor reports contact without blocking anyone, and the tag carries the layer's index,
    // so a hit can be traced to whoever laid the trap.
    physics_.addBody(picture, BodyType::Kinematic, sensor, BodyTag{TypeName::Trap, layer.index});
    owner_.after(kTrapLife, [picture] { picture.remove(); });
}

void ItemEffects::trapHit(Racer& victim, const Racer* layer) {
    victim.stop(Effect::Trapped);
    // Put back to where the last frame saw it, the racer would run into the same trap again.
    victim.holdHere();
    showDamage(victim);
    // Without a layer the hit has been listed elsewhere, and reporting it again would list it
    // twice.
    if (layer) reports_.hit(*layer, victim, Item::Trap);
    victim.afterEffectStep(kCaughtTime, owner_.bind([&victim] { victim.endEffect(); }));
}

}  // namespace dashlings::race
