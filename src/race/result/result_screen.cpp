/*
 * Builds the result picture in layered groups and fills it in as the race is settled. The
 * constructor lays out the artwork with the rating and entry points as they then stand;
 * `showStandings` adds the place, the list and the figures, and later calls add the money, the
 * rating and the way home. Totals are read from the shared save data, so a caller changes that
 * first. Delayed effects are scheduled through `owner_`.
 */
#include "race/result/result_screen.h"

#include <fmt/core.h>

#include "engine/display.h"
#include "frame/bar.h"
#include "frame/entry_points.h"
#include "frame/images.h"

namespace dashlings::race {
namespace {

constexpr float kGainY = 306;
constexpr char kNoTime[] = "―";
constexpr Millis kGoHomeDeafTime = 1s;

/// Where the feet of each row's racer stand.
constexpr std::array kPodium{screenPoint(0.26f, 0.45f), screenPoint(0.115f, 0.54f), screenPoint(0.411f, 0.585f),
                             screenPoint(0.6f, 1)};

// The large pictures: decoded ahead of time, they do not hold up the frame that first shows the result.
constexpr char kBackFile[] = "image/result/bg.png";
constexpr char kMidFile[] = "image/result/mg.png";
constexpr char kFrameFile[] = "image/result/waku.png";
constexpr char kFrontFile[] = "image/result/fg.png";
constexpr char kBarFile[] = "image/result/bar.png";

std::string placeFile(int rank) {
    return fmt::format("image/result/rank{}.png", rank);
}

struct Firework {
    Millis delay;
    float scale;
    Vec2 centre;
};

constexpr Size kFireworkFrame{128, 128};
// The first burst touches the corner: half of 128 at scale 1.2 is 76.8, and so is 0.6 of the
// frame.
constexpr Firework kFireworks[]{{400ms, 1.2f, Vec2{kFireworkFrame.width, kFireworkFrame.height} * 0.6f},
                                {2500ms, refScale, screenPoint(0.45f, 0.48f)},
                                {1800ms, 1.8f * refScale, screenPoint(0.8f, 0.28f)}};

}  // namespace

std::string timeText(const Standing& racer, const Standing& winner) {
    // Comes before any use of `finTime`, which holds a marker and not a time for a racer who has
    // left.
    if (racer.hasLeft()) return " hang up";
    if (racer.finTime <= 0) return kNoTime;
    // The winner is known by address, so both arguments must come from the same list; a copy would
    // read "+0.000s". With a winner at 40.250, a racer at 41.500 reads "+1.250s".
    return &racer == &winner ? fmt::format("{:.3f}s", racer.finTime)
                             : fmt::format("{:+.3f}s", racer.finTime - winner.finTime);
}

void ResultScreen::preload(Display& display, std::optional<int> rank) {
    if (rank) {
        display.picture(placeFile(*rank));
        return;
    }
    for (const char* file : {kBackFile, kMidFile, kFrameFile, kFrontFile, kBarFile}) display.picture(file);
}

ResultScreen::ResultScreen(const Kit& kit, const Group& parent, SaveData& save)
    : kit_(kit),
      save_(save),
      resultBackGroup_(parent.newGroup()),
      resultMidGroup_(parent.newGroup()),
      figureGroup_(parent.newGroup()),
      resultFrontGroup_(parent.newGroup()),
      uiGroup_(parent.newGroup()),
      owner_(kit.engine) {
    newArtwork(resultBackGroup_, kBackFile, kContentArea.centre());
    // Bursts go into the back group after its picture, and so appear behind the podium.
    launchFireworks();
    newArtwork(resultMidGroup_, kMidFile, kContentArea.centre());
    const DisplayObject frame = newArtwork(resultMidGroup_, kFrameFile, {});
    const Size size = frame.scaledSize();
    // The frame is made first and placed second because its position depends on its scaled size.
    // The bounds kept here lay out the list and the place.
    frame_ = frame.setPosition({wWidth - 0.53f * size.width, 0.53f * size.height}).bounds();
    newArtwork(resultFrontGroup_, kFrontFile, {wCenterX, wHeight}).setAnchor(anchor::kBottom);

    newArtwork(uiGroup_, kBarFile, bar::kCentre);
    rating_ = {uiGroup_, {0.68f * wWidth, bar::kDigitsY}, {.width = 4, .align = NumberAlign::Center}};
    rating_.show(save_.data.rate);
    newArtwork(uiGroup_, "image/menu/menu_lim.png", bar::kLeftEnd);
    limitNumber_ = bar::newEntryPointCount(uiGroup_, save_.data.limit);
}

void ResultScreen::launchFireworks() {
    for (const Firework& firework : kFireworks) {
        owner_.after(firework.delay, [this, firework] {
            const Sprite burst = kit_.sprite.newAnimation(resultBackGroup_, "image/result/hanabi.png", kFireworkFrame,
                                                          {.count = 4, .duration = 800ms, .loops = 1});
            burst.setScale(firework.scale).setPosition(firework.centre);
            burst.play();
            // The burst plays for 800 ms, so it has ended when it is removed.
            owner_.after(1000ms, [burst] { burst.remove(); });
        });
    }
}

void ResultScreen::showStandings(const Standings& standings) {
    const Standings order = resultOrder(standings);
    // Taken from the list as passed, which must not be empty and has the player first; in `order`
    // the winner is first.
    showRank(standings.front().rank);
    drawList(order);
    resRefresh(order);
}

void ResultScreen::showRank(int rank) {
    const Sprite place =
        kit_.sprite.newAnimation(uiGroup_, placeFile(rank), {160, 100}, {.count = 15, .duration = 1000ms, .loops = 1});
    place.setScale(0.7f);
    // Reads the scaled size, so the scale has to be set before this.
    place.setPosition({0.7f * (wWidth - frame_.width()), 0.45f * place.scaledSize().height});
    place.play();
    kit_.se.play(fmt::format("sound/result{}.wav", rank));
    if (rank == 1) owner_.after(kArrowAppears, [this, from = place.position()] { flyArrow(from); });
}

void ResultScreen::flyArrow(Vec2 from) {
    constexpr Millis kHover = 350ms;
    const Sprite arrow = kit_.sprite.newAnimation(uiGroup_, "image/result/up_ss.png", {90, 90},
                                                  {.count = 19, .duration = 1200ms, .loops = 1});
    arrow.setScale(refScale).setPosition(from);
    owner_.transition(arrow, {.delay = kHover, .time = 1500ms, .x = bar::kLeftEnd.x});
    // Starts 100 ms after the sideways movement but ends with it, at 1850 ms, so the path bends.
    owner_.transition(arrow, {.delay = kHover + 100ms, .time = 1400ms, .easing = Easing::InQuad, .y = bar::kLeftEnd.y});
    // The star plays from 2150 ms for 1200 ms. With the 1000 ms of `kArrowAppears` that makes 4350
    // ms, which is `kArrowHasArrived`, when the point is granted; a change to these times must
    // keep that sum.
    owner_.after(kHover + 1800ms, [this, arrow] {
        arrow.play();
        kit_.se.play("sound/star.wav");
    });
}

void ResultScreen::drawList(const Standings& order) {
    // Positions are fractions of the frame measured from its centre, so its edges lie at -0.5 and
    // 0.5.
    const auto at = [&](float across, float down) {
        return frame_.centre() + Vec2{across * frame_.width(), down * frame_.height()};
    };
    const auto write = [&](const std::string& text, Vec2 position, float room) {
        const DisplayObject label = uiGroup_.newText(text, {.size = 16, .bold = true});
        shrinkToWidth(label.setAnchor(anchor::kLeft).setPosition(position), room * frame_.width());
    };
    uiGroup_.newText("Result", {.size = 22, .bold = true}).setAnchor(anchor::kTopLeft).setPosition(at(-0.45f, -0.45f));
    for (int row = 0; row < std::ssize(order); ++row) {
        const float down = 0.164f * row - 0.2f;
        const std::string time = timeText(order[row], order.front());
        // A name starts at -0.45 and may take 0.63, so it ends by 0.18, short of the times at 0.2.
        // Those end by 0.46, still inside the frame.
        write(fmt::format("{}. {}", row + 1, order[row].record.name), at(-0.45f, down), 0.63f);
        write(time, at(time == kNoTime ? 0.27f : 0.2f, down), 0.26f);
    }
}

void ResultScreen::resRefresh(const Standings& order) {
    for (std::size_t row = 0; row < order.size(); ++row) {
        const Appearance& look = order[row].record.look;
        const Figure figure = Figure::finishing(figureGroup_, look, order[row].kime);
        figure.standOn(kPodium[row]);
        // True for all but the fourth place, so with fewer than four racers nobody is turned over.
        // `order` must not be longer than `kPodium`.
        if (row + 1 < kPodium.size()) continue;
        // The last one lies head first in the ground, an egg a little higher so that its legs still show.
        figure.setRotation(180);
        if (look.kind() == CharaKind::Egg) figure.moveBy({0, -figure.bodySize().height / 4});
    }
}

void ResultScreen::showMoney(int gold) {
    numberDraw(uiGroup_, save_.data.money, {.width = 7}).setPosition({0.48f * wWidth, bar::kDigitsY});
    drawGain(fmt::format("(+{})", gold), {230, kGainY});
}

void ResultScreen::showRatingChange(int change) {
    rating_.show(save_.data.rate);
    // Only a gain needs its sign added: 12 gives "(+12)", -8 gives "(-8)" and 0 gives "(0)".
    drawGain(fmt::format("({}{})", change > 0 ? "+" : "", change), {385, kGainY});
}

void ResultScreen::drawGain(const std::string& text, Vec2 position) {
    numberDraw(uiGroup_, text, {.scale = 0.35f * refScale, .width = 5, .align = NumberAlign::Center})
        .setPosition(position);
}

void ResultScreen::showGoHome() {
    bar::newButton(kit_.bt, uiGroup_, kGoHomeId, "image/result/gohome.png", bar::kRightEnd);
    goHomeShownAt_ = kit_.clock.now();
}

bool ResultScreen::takesGoHomeTap(Millis touchBegan) const {
    // What counts is when the touch began: with the button shown at 20 s, one begun at 20.9 s is
    // refused even if it is released at 21.5 s. Before the button is shown this is false.
    return goHomeShownAt_ && touchBegan >= *goHomeShownAt_ + kGoHomeDeafTime;
}

void ResultScreen::resultUpdate() {
    DataSection& data = save_.data;
    if (recoverEntryPoint(data, kit_.clock.deviceTime(), RecoveryDue::AfterTheSecond)) {
        save_.save(Section::Data);
    }
    // Shown every frame and not only after a recovery, as the winner's point is added to the save
    // data from elsewhere.
    limitNumber_.show(data.limit);
}

}  // namespace dashlings::race
