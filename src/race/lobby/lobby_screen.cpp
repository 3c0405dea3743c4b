/*
 * Draws the waiting room in three groups: the fixed scenery with the selectors, the racers in
 * their places, and the current notice. The selectors are dead until enterRoom, after which each
 * press moves an index, redraws just that selector's picture and returns the choice to the caller.
 * The racers' group is thrown away and rebuilt whenever the lineup or the start item changes,
 * because the player's own figure carries the chosen item.
 */
#include "race/lobby/lobby_screen.h"

#include <fmt/core.h>

#include "frame/bar.h"
#include "frame/images.h"
#include "race/held_item.h"

namespace dashlings::race {
namespace {

constexpr float kSelectorX = 61;
constexpr Vec2 kStageTitle{kSelectorX, 18};
constexpr Vec2 kStagePicture{kSelectorX, 94.5f};
constexpr Vec2 kStagePrev{kSelectorX, 43};
constexpr Vec2 kStageNext{kSelectorX, 146};
constexpr Size kStageArrow{68, 92};
constexpr Vec2 kItemTitle{kSelectorX, 173};
constexpr Vec2 kItemFrame{kSelectorX, 216};
constexpr float kItemFrameScale = 0.8f * refScale;
constexpr Size kItemArrow{120, 68};
/// From the middle of the item's frame to either of its arrows.
constexpr Vec2 kItemArrowOffset{39, 0};
constexpr float kItemScale = 0.48f * refScale;
constexpr Vec2 kPricePlate{kSelectorX, 256};
constexpr Vec2 kPriceOnPlate{8, -1};
constexpr float kPriceScale = 0.5f * refScale;
/// An item that the player cannot afford is shown faded, under the mark that says so.
constexpr float kUnaffordableAlpha = 0.5f;
constexpr float kUnaffordableScale = 0.8f * refScale;

constexpr float kGoldX = 0.38f * wWidth;
constexpr float kSlotY = 215;
constexpr float kSlotScale = 0.7f * refScale;

constexpr Vec2 kNotice = screenPoint(0.59f, 0.44f);
/// Against the sky, for its small runners are lost among the crowd.
constexpr Vec2 kLoadingNotice = screenPoint(0.59f, 0.33f);
constexpr float kRunnerScale = 0.8f * refScale;
constexpr int kRunnerFrames = 6;
constexpr Size kEggRunnerFrame{50, 64};
constexpr Size kPantsuRunnerFrame{80, 110};
/// The waiting notice blinks: first shown this long, then hidden and shown by turns.
constexpr Millis kNoticeFirstShown = 1000ms;
constexpr Millis kNoticeShown = 1200ms;
constexpr Millis kNoticeHidden = 800ms;

constexpr float kFeetY = 0.62f * wHeight;
/// Over a mascot's head, the rating and the pin clear its ears by this much; over an egg's they come down with it.
constexpr float kRatingAboveHead = 7;
constexpr float kPinAboveHead = 24;
constexpr float kRatingSize = 10;
constexpr float kNameSize = 12;
/// On the front of the racer's stand: right under the rating it would lie on a mascot's ears.
constexpr float kNameY = 221;
constexpr float kNameRoom = 70;
constexpr Millis kStride = 200ms;

// Slots count from 1: the first four lie at 0.333, 0.511, 0.689 and 0.867 of the width.
constexpr float slotX(int slot) {
    return wWidth * (0.155f + 0.178f * slot);
}

// `count` is added before the remainder is taken because % keeps the sign of a negative number:
// from 0 back among 5 gives (0 - 1 + 5) % 5 = 4.
int wrapped(int position, Direction direction, int count) {
    return (position + static_cast<int>(direction) + count) % count;
}

}  // namespace

LobbyScreen::LobbyScreen(const Kit& kit, const Group& parent, SaveData& save, MusicPlayer& bgm)
    : kit_(kit),
      save_(save),
      root_(parent.newGroup()),
      lobbyGroup_(root_.newGroup()),
      slotGroup_(root_.newGroup()),
      loadingGroup_(root_.newGroup()),
      mapList_{0},
      blinking_(kit.engine) {
    // The 0 already in front stands for a random stage, so the list is never empty and wrapped
    // never divides by zero. This has to come before matchInitDraw, which draws the first entry.
    mapList_.insert(mapList_.end(), save_.stage.begin(), save_.stage.end());
    matchInitDraw(save, bgm);
}

LobbyScreen::~LobbyScreen() {
    // The groups go first, since the runners in them may still be drawing from the two sheets.
    root_.remove();
    kit_.sprite.deleteSheet("image/ui/loadegg.png");
    kit_.sprite.deleteSheet("image/ui/loadpantsu.png");
}

void LobbyScreen::matchInitDraw(SaveData& save, MusicPlayer& bgm) {
    newArtwork(lobbyGroup_, "image/menu/bg_in.png", kContentArea.centre());
    newArtwork(lobbyGroup_, "image/room/selmap_bg.png", {}).setAnchor(anchor::kTopLeft);
    newArtwork(lobbyGroup_, "image/ui/waku.png", kContentArea.centre());
    drawBar(save, bgm);

    newArtwork(lobbyGroup_, "image/room/selmap_title.png", kStageTitle);
    mapSelector_ = {lobbyGroup_.newGroup(), newArrow(kMapPrevId, "prev", kStageArrow, kStagePrev),
                    newArrow(kMapNextId, "next", kStageArrow, kStageNext)};
    drawStage();

    newArtwork(lobbyGroup_, "image/room/selsitem_title.png", kItemTitle);
    newArtwork(lobbyGroup_, "image/room/selsitem_waku.png", kItemFrame).setScale(kItemFrameScale);
    startItemSelector_ = {lobbyGroup_.newGroup(),
                          newArrow(kStartItemPrevId, "selsitem_prev", kItemArrow, kItemFrame - kItemArrowOffset),
                          newArrow(kStartItemNextId, "selsitem_next", kItemArrow, kItemFrame + kItemArrowOffset)};
    // The kind does not matter here: with no item chosen, the cube is drawn for either.
    drawStartItem({});

    for (int slot = 1; slot <= kRoomSize; ++slot) {
        newArtwork(lobbyGroup_, "image/ui/select_stage.png", {slotX(slot), kSlotY}).setScale(kSlotScale);
    }
    drawLoading();
}

void LobbyScreen::drawBar(SaveData& save, MusicPlayer& bgm) {
    newArtwork(lobbyGroup_, "image/ui/menu.png", bar::kCentre);
    soundSwitch_.emplace(kit_.bt, kit_.se, bgm, save, lobbyGroup_);
    bar::newHomeButton(kit_.bt, lobbyGroup_);
    const Group gold = numberDraw(lobbyGroup_, save_.data.money, {});
    shrinkToWidth(gold.setPosition({kGoldX, bar::kDigitsY}), bar::kGoldRoom);
    bar::drawRating(lobbyGroup_, save_.data.rate);
}

void LobbyScreen::drawLoading() {
    // The runners are placed from the notice's edges, so they stay beside it and on its bottom
    // line if the picture or its position changes.
    const Rect notice = newArtwork(loadingGroup_, "image/ui/loading.png", kLoadingNotice).bounds();
    const auto runner = [&](const std::string& sheet, Size frame, Vec2 anchor, float x) {
        const Sprite sprite =
            kit_.sprite.newAnimation(loadingGroup_, sheet, frame, {.count = kRunnerFrames, .duration = kStride});
        sprite.setScale(kRunnerScale).setAnchor(anchor).setPosition({x, notice.bottom});
        sprite.play();
    };
    runner("image/ui/loadegg.png", kEggRunnerFrame, anchor::kBottomLeft, notice.right);
    runner("image/ui/loadpantsu.png", kPantsuRunnerFrame, anchor::kBottomRight, notice.left);
}

Button LobbyScreen::newArrow(std::string_view id, const std::string& picture, Size pixels, Vec2 position) {
    const Button arrow = kit_.bt.newButton(lobbyGroup_, {.id = std::string(id),
                                                         .normal = fmt::format("image/room/{}.png", picture),
                                                         .size = pixels * refScale,
                                                         .position = position});
    // Stays so until enterRoom knows whether the player is the room master.
    arrow.setAvailable(false);
    return arrow;
}

// Can be called more than once, as a player who is turned away from one room goes on to another,
// perhaps in the other role. So the stage arrows are switched off as well as on, and the old
// notice goes along with its timer.
void LobbyScreen::enterRoom(bool isRoomMaster) {
    loadingGroup_.clear();
    mapSelector_.prev.setAvailable(isRoomMaster);
    mapSelector_.next.setAvailable(isRoomMaster);
    startItemSelector_.prev.setAvailable(true);
    startItemSelector_.next.setAvailable(true);
    blinking_.cancelAll();
    blink(newArtwork(loadingGroup_, "image/room/waiting.png", kNotice), kNoticeFirstShown);
}

// Each timer toggles the notice and sets the next one, so it goes on until blinking_ is cancelled
// or destroyed. The notice is visible for 1000 ms, hidden for 800, visible for 1200, hidden for
// 800, and so on.
void LobbyScreen::blink(const DisplayObject& notice, Millis wait) {
    blinking_.after(wait, [this, notice] {
        notice.setVisible(!notice.isVisible());
        blink(notice, notice.isVisible() ? kNoticeShown : kNoticeHidden);
    });
}

// Returns the stage's number, not its index: with stages 3 and 5 the list is 0, 3, 5, and a step
// back from the start gives 5.
int LobbyScreen::mapChange(Direction direction) {
    map_ = wrapped(map_, direction, std::ssize(mapList_));
    drawStage();
    return mapList_[map_];
}

void LobbyScreen::drawStage() {
    mapSelector_.picture.clear();
    newArtwork(mapSelector_.picture, fmt::format("image/room/map{}.png", mapList_[map_]), kStagePicture);
}

Item LobbyScreen::sitemChange(Direction direction, CharaKind kind) {
    // One more than the kinds of item, because having none is a position too.
    sitem_ = static_cast<Item>(wrapped(static_cast<int>(sitem_), direction, kItemKinds + 1));
    // sitem_ keeps an item that is too dear, so that the next press moves on from what is shown.
    // With 500 in hand and a cost of 600, the item is displayed but the choice is none.
    chosen_ = startItemCost(sitem_) <= save_.data.money ? sitem_ : Item::None;
    drawStartItem(kind);
    // Puts the item into the hands of the player's figure, or takes it out. No arrival sound is
    // heard, since the number of filled places is the same.
    matchPlayerDraw();
    return chosen_;
}

void LobbyScreen::drawStartItem(CharaKind kind) {
    const Group& group = startItemSelector_.picture;
    group.clear();
    const std::string file = sitem_ == Item::None ? "image/item/cube.png" : pictureOf(iconOf(sitem_, kind));
    const DisplayObject picture = newArtwork(group, file, kItemFrame).setScale(kItemScale);
    if (sitem_ == Item::None) return;

    newArtwork(group, "image/room/selsitem_price.png", kPricePlate);
    numberDraw(group, startItemCost(sitem_), {.scale = kPriceScale, .align = NumberAlign::Center})
        .setPosition(kPricePlate + kPriceOnPlate);
    // The two differ only when the item costs more than the player has, so sitemChange must settle
    // chosen_ before it draws.
    if (chosen_ != sitem_) {
        picture.setAlpha(kUnaffordableAlpha);
        newArtwork(group, "image/room/none.png", kItemFrame).setScale(kUnaffordableScale);
    }
}

void LobbyScreen::show(const Lineup& lineup) {
    // Lets the caller pass the lineup as often as it likes: without this the figures would be
    // rebuilt each time and their strides would start over.
    if (lineup == lineup_) return;
    lineup_ = lineup;
    matchPlayerDraw();
}

void LobbyScreen::matchPlayerDraw() {
    slotGroup_.clear();
    const int previousCount = std::exchange(lobbyCount_, 0);
    for (int slot = 1; slot <= kRoomSize; ++slot) {
        if (!lineup_[slot - 1]) continue;
        // A sound for each place beyond those filled last time: going from 2 to 4 plays it for
        // slots 3 and 4. The first racers to appear make none. This counts on the places being
        // filled from the front without gaps.
        if (previousCount != 0 && previousCount < slot) kit_.se.play("sound/plin.wav");
        matchPlayerInfoDraw(slot, *lineup_[slot - 1]);
        ++lobbyCount_;
    }
}

void LobbyScreen::matchPlayerInfoDraw(int slot, const RacerRecord& record) {
    const float x = slotX(slot);
    // Only the player's own start item is known here, so the others are drawn with empty hands.
    const Item item = record.id == save_.player.id ? chosen_ : Item::None;
    const auto gait = item == Item::None ? Figure::Gait::Run : Figure::Gait::Carry;
    const Figure figure = Figure::running(slotGroup_, kit_.sprite, record.look, gait, kStride);
    figure.standOn({x, kFeetY});
    // Drawn inside the figure's group, whose origin is the body's centre, so the item moves with
    // the figure.
    if (item != Item::None) drawHeldItem(figure, iconOf(item, record.look.kind()), record.look.kind());

    // The figure's group is not scaled here, so the body's size is also its height on the screen.
    const float head = kFeetY - figure.bodySize().height;
    slotGroup_.newText(std::to_string(record.rate), {.size = kRatingSize, .bold = true})
        .setPosition({x, head - kRatingAboveHead});
    const DisplayObject name = slotGroup_.newText(record.name, {.size = kNameSize, .bold = true});
    shrinkToWidth(name.setPosition({x, kNameY}), kNameRoom);
    newArtwork(slotGroup_, fmt::format("image/ui/pmark{}.png", slot), {x, head - kPinAboveHead});
}

}  // namespace dashlings::race
