#pragma once

#include "engine/physics.h"
#include "race/net/race_events.h"
#include "race/rules/motion.h"
#include "race/rules/standings.h"
#include "race/world/racer_figure.h"

namespace dashlings::race {

/// A racer's body, in shares of its picture's size from its middle: narrower than the figure, from a little below the
/// top of its head to a little above its feet. The figure's feet reach the ground below it.
inline constexpr float kBodyHalfWidth = 0.35f;
inline constexpr float kBodyTop = 0.35f;
inline constexpr float kBodyBottom = 0.45f;
inline constexpr float kBodyDensity = 10;

/// A racer is under one effect at a time.
enum class Effect { None, SpeedUp, Stunned, Barrier, Wing, Inked, Trapped };

/// What makes one racer different from another before the race begins.
struct Entrant {
    RacerRecord record;
    int index = 0;   ///< On this device: 0 is the local racer. Its body and its traps are tagged with it.
    int number = 0;  ///< Its place in the room, the same on every device.
    /// Whether this device decides the racer's hits and its finish: its own racer's, and on the room master the
    /// computer racers'. The other devices replay what they are told.
    bool decidedHere = false;
};

/// The local racer, another player or a computer racer: a body in the physics world, the figure that shows it, and
/// the effect it is under. Every device runs all four.
class Racer : public Entrant {
public:
    Racer(Engine& engine, SpriteCache& sprites, PhysicsWorld& physics, const RacerLayers& layers, Entrant entrant,
          Vec2 feet);

    bool isLocal() const { return index == 0; }
    bool isComputer() const { return record.cpuFlag; }
    /// Another person's racer, which only its own device can make jump, draw an item or step into a trap.
    bool isRemote() const { return !isLocal() && !isComputer(); }
    Size size() const { return figureSize(record.look.kind()); }

    // Motion

    /// Of the body. It stays where it was last when the racer is done.
    Vec2 position() const { return bodyObject_.position(); }
    Whereabouts whereabouts() const { return {record.id, position(), speed}; }
    Vec2 velocity() const { return body_.velocity(); }
    void setVelocity(Vec2 velocity) { body_.setVelocity(velocity); }
    void moveTo(Vec2 position) { bodyObject_.setPosition(position); }
    /// Takes over what the racer's own device says.
    void correct(const Whereabouts& truth);

    /// One frame: gains speed or is held in place, and its effect runs down.
    void run(Millis sinceFrame);
    /// False when it may not. A forced jump is a wing's: three times as strong, and never one too many.
    bool jump(bool forced, Millis sinceFrame);
    /// Counts a jump and shows it; the second one before landing is a somersault.
    void showJump();
    bool isAirborne() const { return jumpTmp_ > 0; }
    void land();

    Pose state() const { return state_; }
    void setState(Pose pose);

    // Effects

    Effect itemType() const { return itemType_; }
    /// Stunned, inked or trapped: it can neither move, jump, attack nor use an item.
    bool isHeld() const;
    /// Replaces the running effect, whose remaining steps are dropped. Without a `duration` something else must end it.
    void startEffect(Effect effect, std::optional<Millis> duration = std::nullopt);
    /// Stops the racer dead under an effect that holds it.
    void stop(Effect effect);
    /// While held, it stays where the last frame left it unless told to stay where it is now.
    void holdHere() { heldAt_ = position(); }
    void endEffect() { startEffect(Effect::None); }
    Millis effectLeft() const { return itemCount_.value_or(0ms); }
    void setEffectLeft(Millis time) { itemCount_ = time; }
    /// For the later steps of the running effect.
    /// `step` runs after `delay`, unless another effect has started by then or the caller's owner has ended.
    void afterEffectStep(Millis delay, Callback<> step) const { effectSteps_.after(delay, std::move(step)); }

    // The end of its race. Both take the body out of the world.

    void finish(double seconds, int pose);
    void markAsLeft();
    bool finFlag() const { return finFlag_; }
    bool leaveFlag() const { return leaveFlag_; }
    bool isDone() const { return finFlag_ || leaveFlag_; }
    Standing standing() const;

    RacerFigure figure;
    Vec2 speed;            ///< What the last frame or message gave it.
    float speedFound = 0;  ///< The horizontal speed that the last frame found it with.
    int rankTmp = 1;       ///< Its live position.
    Item haveItem = Item::None;
    Millis itemTiming{};  ///< When a computer racer means to use its item.
    Millis resTime{};     ///< When it last said where it is.

private:
    Drive drive(Millis sinceFrame) const;
    void noticeRest(float vy);
    void countDown(Millis sinceFrame);
    void retire();

    DisplayObject bodyObject_;
    Body body_;
    Vec2 heldAt_;
    Pose state_ = Pose::Run;
    int jumpTmp_ = 0;  ///< Jumps since the last landing.
    bool wasAtRest_ = false;

    Effect itemType_ = Effect::None;
    std::optional<Millis> itemCount_;
    Owner effectSteps_;

    bool finFlag_ = false;
    bool leaveFlag_ = false;
    double finTime_ = 0;
    int kime_ = 1;
};

}  // namespace dashlings::race
