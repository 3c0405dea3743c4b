#pragma once

#include <optional>

#include "engine/owner.h"
#include "race/characters/figure.h"
#include "race/rules/following.h"
#include "race/rules/item_tables.h"

namespace dashlings::race {

enum class Pose { Run, Attack, Jump };

/// The layers of the world that racers draw on.
struct RacerLayers {
    Group marks;
    Group opponents;
    Group player;
    Group playerEffects;  ///< Above the darkness of a flash.
};

/// Everything that is seen of one racer on the course.
class RacerFigure {
public:
    /// `number` is the racer's place in the room.
    RacerFigure(Engine& engine, SpriteCache& sprites, const RacerLayers& layers, const Appearance& look, int number,
                bool isLocal);

    /// What rides on the racer goes in here, around its centre.
    const Group& group() const { return group_; }
    Vec2 position() const { return group_.position(); }
    /// With the arrow it wears at the screen's edge.
    Size extent() const { return extent_ * group_.scale().x; }
    /// What it takes of the screen's width while it waits at the left or right edge.
    float widthAtEdge() const;
    float attackWidth() const { return attack_.bodySize().width; }

    void moveTo(Vec2 position);
    /// At an edge it is small, and points to where it really is.
    void setEdge(std::optional<Edge> edge);
    bool isAtEdge() const { return arrow_.isVisible(); }
    /// Of the ring that it is seen in at an edge, as shown.
    float ringHeight() const { return arrow_.scaledSize().height * group_.scale().y; }
    /// `onArrival` is bound by the caller: the figure may outlive whatever asked for the glide.
    void glideTo(Vec2 position, Millis time, Callback<> onArrival);
    /// Puts it at once where it stays, cutting short a glide.
    void settleAt(Vec2 position);
    /// Where a glide or a settle leaves it, if it has had one.
    std::optional<Vec2> restingPlace() const { return restingPlace_; }
    void hide();

    void setPose(Pose pose);
    /// While it carries an item the figure shows no other pose.
    void carry(std::optional<ItemIcon> icon);
    void spin();
    /// Empty-handed, in mid-stride.
    void standStill();

    void showWing(bool shown);
    void showBarrier(bool shown);
    /// Sparks over the figure, until showItself.
    void showSparks();
    /// A picture in place of the figure, until showItself.
    void showInstead(const std::string& picture);
    void showItself();

private:
    void showPose();
    Vec2 markAbove(Vec2 position) const;

    SpriteCache& sprites_;
    CharaKind kind_;
    Group group_;
    DisplayObject arrow_;
    Group parts_;
    Group effects_;
    DisplayObject mark_;
    Figure run_;
    Figure attack_;
    Figure jump_;
    Figure carry_;
    DisplayObject heldItem_;
    DisplayObject wing_;
    DisplayObject barrier_;
    Size extent_;
    float fitInRing_ = 1;  ///< The figure's scale within its ring at an edge.
    Pose pose_ = Pose::Run;
    std::optional<Vec2> restingPlace_;
    Owner spinning_;
    Owner gliding_;
};

}  // namespace dashlings::race
