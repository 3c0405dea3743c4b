/*
 * Draws the race's controls and progress on the screen. RaceButtons swaps the attack button for
 * the item button and shows the held item in its box. ProgressDisplay builds one mark for each
 * racer in the field's order, then update moves the marks, the rank picture and the ink cursor
 * from the racers' current state.
 */
#include "race/world/hud.h"

#include <fmt/core.h>

#include "frame/images.h"

namespace dashlings::race {
namespace {

constexpr Size kButtonSize{240, 240};
// Positions are centres: a button 240 wide in the left corner has its centre at 120.
constexpr Vec2 kLeftButton{kButtonSize.width / 2, wHeight - kButtonSize.height / 2};
constexpr Vec2 kRightButton{wWidth - kLeftButton.x, kLeftButton.y};
constexpr Vec2 kItemBox{50, wHeight - 50};
constexpr float kMarkScale = 0.4f * refScale;

/// An egg is known by its face, a mascot by its shorts.
std::string faceOf(const Appearance& look) {
    return look.kind() == CharaKind::Egg ? nameOf(look.type) : fmt::format("p{}", look.equ.clothes);
}

}  // namespace

RaceButtons::RaceButtons(ButtonRegistry& buttons, const Group& uiGroup, Group itemBoxGroup)
    : itemBoxGroup_(std::move(itemBoxGroup)) {
    const auto newButton = [&](std::string_view id, std::string normal, std::string hit, Vec2 position) {
        const Button button = buttons.newButton(uiGroup, {.id = std::string(id),
                                                          .normal = std::move(normal),
                                                          .hit = std::move(hit),
                                                          .size = kButtonSize,
                                                          .position = position});
        button.setAlpha(0.8f);
        return button;
    };
    newButton(kJumpId, "image/ui/jump.png", "image/ui/jump_p.png", kRightButton);
    attack_ = newButton(kAttackId, "image/ui/attack.png", "image/ui/attack_p.png", kLeftButton);
    // It lies exactly over the attack button, so the two must not be available together; showItem
    // sees to that.
    item_ = newButton(kItemId, "image/item/iwin.png", "", kLeftButton);
    // Begins with no item held, which leaves the attack button in use.
    showItem(std::nullopt);
}

void RaceButtons::showItem(std::optional<ItemIcon> icon) {
    attack_.setAvailable(!icon);
    item_.setAvailable(icon.has_value());
    // Cleared first, as a new item may replace one whose icon is still in the box.
    itemBoxGroup_.clear();
    if (icon) newArtwork(itemBoxGroup_, pictureOf(*icon), kItemBox);
}

ProgressDisplay::ProgressDisplay(SpriteCache& sprites, const Group& progressGroup, const Group& uiGroup,
                                 const Field& field)
    : field_(field),
      rankSprite_(
          sprites.newAnimation(uiGroup, "image/ui/rank.png", {60, 60}, {.count = kRoomSize, .duration = 125ms})) {
    rankSprite_.setScale(refScale).setAnchor(anchor::kTop).setPosition({wCenterX, 0});

    const DisplayObject bar = progressGroup.newImage("image/ui/len.png");
    for (const Racer& racer : field) {
        // update finds a mark by racer index, so the marks must be made in the field's order.
        const Group mark = marks_.emplace_back(progressGroup.newGroup());
        const DisplayObject badge = mark.newImage(fmt::format("image/ui/place/w{}.png", racer.number));
        mark.newImage(fmt::format("image/ui/place/{}.png", faceOf(racer.record.look)));
        // Raised by half the badge's scaled height, so that the badge ends at the lower edge of
        // the screen.
        mark.setScale(kMarkScale).setY(wHeight - badge.size().height * kMarkScale / 2);
    }
    // The first mark is the local racer's; in front, it stays visible when others are level with
    // it.
    marks_.front().toFront();
    if (bar) bar.setScale(0.7f * wWidth / bar.size().width).setPosition({wCenterX, marks_.front().y()});
    cursor_ = newArtwork(progressGroup, "image/ui/pmark.png", {0, 0.85f * wHeight}).setScale(0.5f * refScale);
    // Places the marks at once, so that they do not wait at their starting spot for the next
    // update.
    update(std::nullopt);
}

void ProgressDisplay::update(std::optional<int> inkTarget) {
    rankSprite_.setCurrentFrame(field_.local().rankTmp);
    for (const Racer& racer : field_) {
        // The local racer's mark goes with its figure, which glides on after its body has left the world.
        const float x = (racer.isLocal() ? racer.figure.position() : racer.position()).x;
        // The course maps to the stretch from 20% to 80% of the screen's width: halfway along
        // gives 0.2 + 0.6 * 0.5 = 0.5, the middle.
        marks_[racer.index].setX(wWidth * (0.2f + 0.6f * x / kCourseWidth)).setAlpha(racer.leaveFlag() ? 0.5f : 1);
    }
    cursor_.setVisible(inkTarget.has_value());
    // Read after the loop above, so that the cursor stands over the mark's new place and not the
    // last one.
    if (inkTarget) cursor_.setX(marks_[*inkTarget].x());
}

}  // namespace dashlings::race
