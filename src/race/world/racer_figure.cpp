/*
 * Draws a racer as a group of ready-made poses, with a numbered mark that follows it from a layer
 * of its own. Poses are built once in the constructor; setPose and carry record what has changed
 * and showPose turns that into visibility. Position and edge scale act on group_, while parts_
 * takes the extra fitting into the ring and is hidden when another picture stands in. Effects lie
 * outside parts_, so they stay visible then.
 */
#include "race/world/racer_figure.h"

#include <algorithm>

#include <fmt/core.h>

#include "race/held_item.h"

namespace dashlings::race {
namespace {

constexpr Millis kStride = 100ms;
constexpr float kScaleAtEdge = 0.75f;
/// Of the ring's height, the hole that a character at the edge is seen through.
constexpr float kRingHole = 0.78f;
constexpr float kOpponentMarkScale = 0.65f * refScale;

}  // namespace

RacerFigure::RacerFigure(Engine& engine, SpriteCache& sprites, const RacerLayers& layers, const Appearance& look,
                         int number, bool isLocal)
    : sprites_(sprites),
      kind_(look.kind()),
      group_((isLocal ? layers.player : layers.opponents).newGroup()),
      parts_(group_.newGroup()),
      effects_((isLocal ? layers.playerEffects : group_).newGroup()),
      mark_(newArtwork(layers.marks, fmt::format("image/ui/pmark{}.png", number), {})),
      run_(Figure::running(parts_, sprites, look, Figure::Gait::Run, kStride)),
      attack_(Figure::attacking(parts_, look)),
      jump_(Figure::jumping(parts_, look)),
      spinning_(engine),
      gliding_(engine) {
    if (isLocal) {
        carry_ = Figure::running(parts_, sprites, look, Figure::Gait::Carry, kStride);
    } else {
        arrow_ = newArtwork(group_, fmt::format("image/ui/place/op_waku{}.png", number), {}).toBack().setVisible(false);
        mark_.setScale(kOpponentMarkScale);
        // Ears, horns and shoes reach further from the body's middle than an egg does.
        const Rect run = run_.localBounds();
        // The furthest side of the box from the figure's origin; left and top are negated because
        // they lie on the negative side.
        const float reach = std::max({-run.left, run.right, -run.top, run.bottom});
        // A ring 100 high and a reach of 60 give 50 * 0.78 / 60 = 0.65. The cap of 1 keeps a small
        // character from being enlarged.
        fitInRing_ = std::min(1.0f, arrow_.size().height / 2 * kRingHole / reach);
    }
    extent_ = group_.size();
    showPose();
}

float RacerFigure::widthAtEdge() const {
    return extent_.width * kScaleAtEdge;
}

void RacerFigure::moveTo(Vec2 position) {
    group_.setPosition(position);
    mark_.setPosition(markAbove(position));
    // An opponent's effects are a child of group_ and move with it, so placing them too would
    // count the position twice.
    if (effects_.parent() != group_) effects_.setPosition(position);
}

Vec2 RacerFigure::markAbove(Vec2 position) const {
    return position - Vec2{0, figureSize(kind_).height / 2 + mark_.scaledSize().height};
}

void RacerFigure::setEdge(std::optional<Edge> edge) {
    group_.setScale(edge ? kScaleAtEdge : 1);
    // This multiplies with the group's scale: a fit of 0.8 shows the body at 0.75 * 0.8 = 0.6, but
    // the ring at 0.75.
    parts_.setScale(edge ? fitInRing_ : 1);
    // Asking the group as well keeps a hidden racer's mark from coming back when it leaves the
    // edge.
    mark_.setVisible(!edge && group_.isVisible());
    arrow_.setVisible(edge.has_value());
    if (edge) arrow_.setRotation(static_cast<float>(*edge));
}

void RacerFigure::glideTo(Vec2 position, Millis time, Callback<> onArrival) {
    restingPlace_ = position;
    const Vec2 mark = markAbove(position);
    gliding_.transition(group_, {.time = time, .x = position.x, .y = position.y});
    // Both glides take the same time, and onArrival goes with one of them so that it is not called
    // twice.
    gliding_.transition(mark_, {.time = time, .x = mark.x, .y = mark.y}, std::move(onArrival));
}

void RacerFigure::settleAt(Vec2 position) {
    gliding_.cancelAll();
    restingPlace_ = position;
    moveTo(position);
}

void RacerFigure::hide() {
    group_.setVisible(false);
    mark_.setVisible(false);
}

void RacerFigure::setPose(Pose pose) {
    pose_ = pose;
    showPose();
}

void RacerFigure::carry(std::optional<ItemIcon> icon) {
    heldItem_.remove();
    if (icon) heldItem_ = drawHeldItem(carry_, *icon, kind_);
    showPose();
}

void RacerFigure::showPose() {
    const bool carrying = static_cast<bool>(heldItem_);
    carry_.setVisible(carrying);
    run_.setVisible(!carrying && pose_ == Pose::Run);
    attack_.setVisible(!carrying && pose_ == Pose::Attack);
    jump_.setVisible(!carrying && pose_ == Pose::Jump);
}

void RacerFigure::spin() {
    // Starting again from 0 gives a repeated spin its two full turns; from 720 it would have
    // nowhere to go.
    spinning_.cancelAll();
    spinning_.transition(group_.setRotation(0), {.time = 250ms, .rotation = 720});
}

void RacerFigure::standStill() {
    // The item goes first, since showPose lets carrying win over the pose.
    carry(std::nullopt);
    setPose(Pose::Run);
    run_.pause();
}

void RacerFigure::showWing(bool shown) {
    wing_.remove();
    if (shown) wing_ = newArtwork(parts_, "image/item/hane.png", {}).toBack();
}

void RacerFigure::showBarrier(bool shown) {
    barrier_.remove();
    if (shown) barrier_ = newArtwork(parts_, pictureOf(ItemIcon::Barrier), {});
}

void RacerFigure::showSparks() {
    const Sprite sparks =
        sprites_.newAnimation(effects_, "image/item/trd.png", {128, 128}, {.count = 2, .duration = 125ms});
    sparks.setScale(refScale);
    sparks.play();
}

void RacerFigure::showInstead(const std::string& picture) {
    effects_.clear();
    parts_.setVisible(false);
    newArtwork(effects_, picture, {});
}

void RacerFigure::showItself() {
    effects_.clear();
    parts_.setVisible(true);
}

}  // namespace dashlings::race
