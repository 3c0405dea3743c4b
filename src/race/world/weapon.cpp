/*
 * Turns each shot into an entry of attackEffects_, holding its pictures, timer and age, and then
 * moves and retires it. A punch or magic ball ends by a timer set in fire, a projectile or beam by
 * the frames that step counts. Timers and callbacks hold references to their entry, which relies
 * on a std::list leaving its elements where they are. On a device that does not decide for the
 * racer, attacks are mostly pictures without bodies.
 */
#include "race/world/weapon.h"

#include "courses/body_tag.h"
#include "frame/images.h"

namespace dashlings::race {
namespace {

constexpr int kProjectileFrames = 300;
constexpr float kProjectileMargin = 0.3f * wWidth;
constexpr Millis kMagicTime = 500ms;
constexpr Millis kChargeTime = 300ms;
constexpr int kBeamFrames = 50;
constexpr int kFramesPerPulse = 5;
// 50 / 5 = 10 pulses, among which the beam's damage is divided: an attack of 50 deals 5 with each.
constexpr int kPulses = kBeamFrames / kFramesPerPulse;
constexpr float kFullBeamScale = 10;

}  // namespace

// Runs however an effect ends, be it pushed out, timed out or cleared, so none of those paths
// removes pictures itself.
Weapon::AttackEffect::~AttackEffect() {
    picture.remove();
    companion.remove();
}

Weapon::Weapon(Engine& engine, SpriteCache& sprites, PhysicsWorld& physics, Group layer, const Racer& racer)
    : engine_(engine),
      sprites_(sprites),
      physics_(physics),
      layer_(std::move(layer)),
      racer_(racer),
      style_(attackStyleOf(racer.record.look)) {}

void Weapon::fire() {
    // At the limit the oldest effect makes room for the new one. Both limits must be at least 1,
    // since pop_front needs an element.
    if (attackEffects_.size() >= (racer_.decidedHere ? style_.atOnce : style_.replayed)) attackEffects_.pop_front();
    AttackEffect& effect = attackEffects_.emplace_back(engine_);
    // The shot inherits the racer's horizontal speed but not its rise or fall: a speed of (3, -5)
    // and a launch of (10, 0) give (13, 0).
    const Vec2 launch = Vec2{racer_.speed.x, 0} + style_.launch;
    const float damage = racer_.record.stats.attack;

    switch (style_.kind) {
        case AttackStyle::Kind::Melee:
            show(effect);
            if (racer_.decidedHere) addBody(effect, damage);
            endAfter(effect, kAttackTime);
            break;
        case AttackStyle::Kind::Projectile:
            show(effect);
            // Its body is what makes a projectile fly, so it gets one on every device, whereas
            // step places a punch by hand.
            addBody(effect, damage).setVelocity(launch);
            break;
        case AttackStyle::Kind::Magic: launchMagic(effect, launch); break;
        case AttackStyle::Kind::Beam: chargeBeam(effect); break;
    }
}

Vec2 Weapon::front() const {
    // A figure at the screen's edge is only a sign of where the racer is.
    const Vec2 origin = racer_.figure.isAtEdge() ? racer_.position() : racer_.figure.position();
    return origin + Vec2{racer_.figure.attackWidth() * style_.reach, 0};
}

void Weapon::show(AttackEffect& effect) {
    effect.picture = newArtwork(layer_, style_.picture, front());
}

// The body is attached to the effect's picture, so show has to come first.
Body Weapon::addBody(const AttackEffect& effect, float damage, bool isSensor) {
    const Fixture box{.friction = style_.friction,
                      .filter = style_.kind == AttackStyle::Kind::Melee ? filter::kBlow : filter::kProjectile,
                      .isSensor = isSensor};
    const BodyTag tag{.typeName = racer_.decidedHere ? TypeName::Attack : TypeName::OAttack, .damage = damage};
    return physics_.addBody(effect.picture, BodyType::Dynamic, box, tag);
}

void Weapon::endAfter(AttackEffect& effect, Millis lifetime) {
    effect.owner.after(lifetime, [this, &effect] {
        // The effect is found by its address, as others may have come or gone since the timer was
        // set.
        attackEffects_.remove_if([&](const AttackEffect& each) { return &each == &effect; });
    });
}

void Weapon::launchMagic(AttackEffect& effect, Vec2 velocity) {
    // Only a dynamic body can hit an obstacle, and only a kinematic one flies straight: the ball rides on a carrier.
    effect.companion = newArtwork(layer_, "image/dummy.png", front()).setVisible(false);
    physics_.addBody(effect.companion, BodyType::Kinematic, Fixture{}, BodyTag{TypeName::AttackDummy})
        .setVelocity(velocity);
    show(effect);
    if (racer_.decidedHere) addBody(effect, racer_.record.stats.attack).setFixedRotation(true);
    endAfter(effect, kMagicTime);
}

void Weapon::chargeBeam(AttackEffect& effect) {
    const auto fireBeam = [this, &effect] {
        show(effect);
        // Anchored at its left end, the beam grows forward from the racer while that end stays at
        // front().
        effect.picture.setAnchor(anchor::kLeft).setScale({0.1f, refScale});
    };
    const Sprite charge = sprites_.newAnimation(racer_.figure.group(), "image/eff/beam_ss.png", {32, 32},
                                                {.count = 2, .duration = kChargeTime, .loops = 1});
    charge.play();
    effect.companion = charge.setScale(refScale);
    // Until this fires, effect.picture is empty, which is how step knows to leave a charging beam
    // alone.
    effect.owner.after(kChargeTime, fireBeam);
}

void Weapon::stepBeam(AttackEffect& effect) {
    const Vec2 scale = effect.picture.scale();
    // The width goes 0.1, 1.1, 2.1 and so on, and stops at 10.1 after ten frames; the height stays
    // as it was.
    if (scale.x < kFullBeamScale) effect.picture.setScale(scale + Vec2{1, 0});
    effect.picture.setPosition(front());
    effect.isOver = ++effect.time > kBeamFrames;

    // A contact deals damage as it begins, so the beam has a body for one frame at a time.
    effect.pulse.remove();
    // True at frames 4, 9, up to 49, which makes exactly kPulses pulses before the beam ends at
    // frame 51.
    if (racer_.decidedHere && effect.time % kFramesPerPulse == kFramesPerPulse - 1) {
        effect.pulse = addBody(effect, racer_.record.stats.attack / kPulses, true);
    }
}

void Weapon::step() {
    for (AttackEffect& effect : attackEffects_) {
        switch (style_.kind) {
            case AttackStyle::Kind::Melee: effect.picture.setPosition(front()); break;
            case AttackStyle::Kind::Projectile:
                effect.isOver = ++effect.time > kProjectileFrames || effect.picture.x() < kProjectileMargin ||
                                effect.picture.x() > kCourseWidth - kProjectileMargin;
                break;
            case AttackStyle::Kind::Magic: effect.picture.setPosition(effect.companion.position()); break;
            case AttackStyle::Kind::Beam:
                if (effect.picture) stepBeam(effect);
                break;
        }
    }
    // Finished effects are taken out after the loop, since erasing one inside it would invalidate
    // the loop's iterator.
    attackEffects_.remove_if([](const AttackEffect& effect) { return effect.isOver; });
}

}  // namespace dashlings::race
