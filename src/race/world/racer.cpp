/*
 * Moves one racer's body and keeps the effect it is under. Each frame run() takes the velocity
 * that the physics left, turns it into the next one and then counts the effect down. Jumps,
 * landings and new effects change the same state between frames. finish() and markAsLeft() both
 * end in retire(), which gives up the body.
 */
#include "race/world/racer.h"

#include <cmath>

#include "courses/body_tag.h"

namespace dashlings::race {
namespace {

constexpr int kJumpNum = 2;
constexpr float kWingStrength = 3;

}  // namespace

Racer::Racer(Engine& engine, SpriteCache& sprites, PhysicsWorld& physics, const RacerLayers& layers, Entrant entrant,
             Vec2 feet)
    : Entrant(std::move(entrant)),
      figure(engine, sprites, layers, record.look, number, isLocal()),
      heldAt_(feet - Vec2{0, size().height / 2}),
      effectSteps_(engine) {
    const auto [w, h] = size();
    figure.moveTo(heldAt_);
    bodyObject_ = figure.group().parent().newRectangle(Rect::around(heldAt_, size()), kBlack).setVisible(false);
    // For a figure 80 wide and 100 high the body is 56 wide and reaches from 35 above the middle
    // to 45 below it, 5 short of the feet.
    const Fixture box{.shape = boxPolygon({-kBodyHalfWidth * w, -kBodyTop * h, kBodyHalfWidth * w, kBodyBottom * h}),
                      .density = kBodyDensity,
                      .friction = 0,
                      .filter = filter::kRacer};
    body_ = physics.addBody(bodyObject_, BodyType::Dynamic, box, BodyTag{TypeName::Chara, index});
    body_.setFixedRotation(true);
}

void Racer::correct(const Whereabouts& truth) {
    speed = truth.velocity;
    moveTo(truth.position);
    setVelocity(truth.velocity);
}

Drive Racer::drive(Millis sinceFrame) const {
    return {record.stats, itemType_ == Effect::SpeedUp, frameStep(sinceFrame)};
}

void Racer::run(Millis sinceFrame) {
    if (isHeld()) {
        // Put back every frame, because gravity goes on pulling at the body while it is held.
        moveTo(heldAt_);
        speed = {};
    } else {
        const Vec2 found = velocity();
        speedFound = found.x;
        noticeRest(found.y);
        speed = {speedStep(found.x, drive(sinceFrame), isLocal() ? Pickup::Own : Pickup::Opponent), found.y};
        setVelocity(speed);
        holdHere();
    }
    countDown(sinceFrame);
}

void Racer::noticeRest(float vy) {
    // A racer pinned down by a moving obstacle can jump without ever leaving the ground. No new contact would then give
    // it its jumps back. Nothing in the air is at rest for two frames running.
    const bool isAtRest = isAirborne() && std::abs(vy) < 1;
    // std::exchange() returns the last frame's answer while storing this one's: vertical speeds of
    // 0.4 and then 0.2 land the racer, 0.4 and then 3 do not.
    if (std::exchange(wasAtRest_, isAtRest) && isAtRest) land();
}

bool Racer::jump(bool forced, Millis sinceFrame) {
    if (isDone() || isHeld() || (!forced && jumpTmp_ >= kJumpNum)) return false;
    speed = velocity();
    speedFound = speed.x;
    const float lift = record.stats.jumpForce * (forced ? kWingStrength : 1);
    // The lift replaces the vertical speed instead of adding to it, so a second jump is as strong
    // out of a fall.
    setVelocity({speed.x - jumpCost(speed.x, drive(sinceFrame)), -lift});
    showJump();
    return true;
}

void Racer::showJump() {
    // Asked before the count goes up, or the first jump off the ground would already spin.
    if (isAirborne()) {
        figure.spin();
    } else {
        setState(Pose::Jump);
    }
    ++jumpTmp_;
}

void Racer::land() {
    jumpTmp_ = 0;
    figure.showWing(false);
    if (itemType_ == Effect::Wing) endEffect();
    setState(Pose::Run);
}

void Racer::setState(Pose pose) {
    state_ = pose;
    figure.setPose(pose);
}

bool Racer::isHeld() const {
    return itemType_ == Effect::Stunned || itemType_ == Effect::Inked || itemType_ == Effect::Trapped;
}

void Racer::startEffect(Effect effect, std::optional<Millis> duration) {
    // Steps still waiting belong to the old effect and would otherwise act on the new one.
    effectSteps_.cancelAll();
    figure.showItself();
    itemType_ = effect;
    itemCount_ = duration;
}

void Racer::stop(Effect effect) {
    startEffect(effect);
    figure.showBarrier(false);
    setVelocity({});
}

void Racer::countDown(Millis sinceFrame) {
    // Ends only below zero: 20 ms left and frames of 16 ms give 4, then -12. Exactly 0 lasts one
    // more frame.
    if (!itemCount_ || (*itemCount_ -= sinceFrame) >= 0ms) return;
    if (itemType_ == Effect::Barrier) figure.showBarrier(false);
    endEffect();
}

void Racer::finish(double seconds, int pose) {
    finFlag_ = true;
    finTime_ = seconds;
    kime_ = pose;
    retire();
}

void Racer::markAsLeft() {
    leaveFlag_ = true;
    finTime_ = kLeftTime;
    figure.hide();
    retire();
}

void Racer::retire() {
    body_.remove();
    figure.setEdge(std::nullopt);
    // Nothing runs an effect down any more, so one that hides the racer ends here.
    if (isHeld()) endEffect();
}

Standing Racer::standing() const {
    return {record, number, finTime_, kime_};
}

}  // namespace dashlings::race
