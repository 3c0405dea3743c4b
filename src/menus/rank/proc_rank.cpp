/*
 * Builds the ranking screen and routes its touches. The constructor creates every tab, and each
 * starts loading its ranking at once, so changing tabs only hides one panel and shows another.
 * Each touch goes first to scroll(), which moves the shown tab's list, and then to the button
 * registry, whose id leads to a tab or home. nowTab_ counts from 1, like the tab numbers in ids
 * and picture names.
 */
#include "menus/rank/proc_rank.h"

#include <fmt/core.h>

#include "frame/images.h"
#include "frame/master.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

constexpr std::string_view kHomeId = "bt_home";
constexpr int kTabCount = kRankings.size();
constexpr Color kBackground{0x2A, 0x20, 0x50};
constexpr Rect kListArea{0.51f * wWidth, 0.15f * wHeight, 0.96f * wWidth, 0.78f * wHeight};
constexpr int kMusicFadeOutFrames = 10;

std::string tabId(int tab) {
    return fmt::format("bt_tab_{}", tab);
}

}  // namespace

RankManager::RankManager(Master& gm, const Group& rankGroup) : gm_(gm), visit_(gm.engine), kit_(gm), group_(rankGroup) {
    gm.bgm.load("sound/ranking_bgm.wav");
    group_.newRectangle(kContentArea, kBackground);
    // The panels share one group made ahead of the buttons, so that panels and buttons do not
    // alternate among the children of group_.
    const Group panels = group_.newGroup();
    for (int tab = 1; tab <= kTabCount; ++tab) {
        // Tabs bind callbacks that capture their own address, so they must not move. A deque
        // leaves its elements in place as more are added at the end, which a vector would not. The
        // network error callback is bound to gm.owner rather than to this visit, so it can still
        // run after the player has left.
        tabs_.emplace_back(kit_, gm.save_data, gm.db, gm.owner,
                           gm.owner.bind([&gm] { gm.showNetworkError(ScreenId::Top); }), panels, tab);
        kit_.newButton(group_, tabId(tab), fmt::format("image/ranking/tab{}.png", tab), {100, 90},
                       {215, 0.13f * wHeight + 46 * (tab - 1)});
    }
    // Panels start hidden, so the first one has to be shown here.
    shownTab().setVisible(true);

    drawDecoration();
    gm.bgm.play();
    drawPlayerCard();
    newArtwork(group_, "image/ui/waku.png", kScreenCentre);
    kit_.newButton(group_, kHomeId, "image/ranking/gohome.png", {90, 90}, screenPoint(0.92f, 0.92f));
}

void RankManager::touch(const TouchEvent& event) {
    // Scrolling sees every event, including those that turn out to press a button, so that oy_
    // follows the finger.
    scroll(event);
    const std::string id = gm_.bt.check(event);
    if (id == kHomeId) return goHome();
    for (int tab = 1; tab <= kTabCount; ++tab) {
        if (id != tabId(tab)) continue;
        gm_.se.click();
        tabChange(tab);
    }
}

void RankManager::final() {
    gm_.bgm.stop(kMusicFadeOutFrames);
    gm_.bgm.free();
}

void RankManager::drawDecoration() {
    const auto animated = [this](const std::string& file) {
        const Sprite sprite = gm_.sprite.newAnimation(group_, file, {128, 256}, {.count = 2, .duration = 760ms});
        sprite.play();
        return sprite;
    };
    // One draw decides both figures, so they are either both eating or both not. The eating egg is
    // a still picture, while the other three are animations of two frames.
    const bool isEating = gm_.platform.random().oneIn(2);
    const float scale = isEating ? refScale : 0.85f * refScale;
    const auto stand = [scale](const DisplayObject& figure, float x) {
        // Anchoring at the bottom keeps the feet at 290 whichever scale is used.
        figure.setAnchor(anchor::kBottom).setScale(scale).setPosition({x, 290});
    };
    stand(isEating ? group_.newImage("image/ranking/egg_mgmg.png") : animated("image/ranking/egg_ss.png"), 75);
    stand(animated(isEating ? "image/ranking/pantsu_mgmg.png" : "image/ranking/pantsu_ss.png"), 145);
}

void RankManager::drawPlayerCard() {
    const auto line = [this](const std::string& caption, int value, float y) {
        newLabel(group_, caption, {32, y}, {.size = 14, .anchor = anchor::kLeft});
        // Anchored on the right, so longer numbers grow towards the caption, up to 80 wide, and
        // then shrink.
        newLabel(group_, std::to_string(value), {164, y}, {.size = 14, .room = 80, .anchor = anchor::kRight});
    };
    newLabel(group_, gm_.save_data.player.name.value_or(""), {98, 44}, {.size = 15, .room = 140});
    line("Rate", gm_.save_data.data.rate, 78);
    line("Battle", gm_.save_data.data.raceCount(), 106);
}

void RankManager::tabChange(int tab) {
    // The old tab must be hidden before nowTab_ changes, because shownTab() looks it up by that
    // number. Choosing the tab already shown hides it and shows it again.
    shownTab().setVisible(false);
    nowTab_ = tab;
    shownTab().setVisible(true);
}

void RankManager::scroll(const TouchEvent& event) {
    // Forgetting the height outside the list keeps it from jumping when the finger comes back in
    // elsewhere.
    if (!kListArea.contains(event.point)) return oy_.reset();
    // A move from 200 to 188 scrolls by -12. An ended touch leaves its height in oy_, but the next
    // touch's beginning replaces it without scrolling.
    if (event.phase == TouchPhase::Moved && oy_) shownTab().scrollBy(event.point.y - *oy_);
    oy_ = event.point.y;
}

void RankManager::goHome() {
    for (RankTab& tab : tabs_) tab.stopListening();
    gm_.se.click();
    gm_.setView(ScreenId::Home);
}

}  // namespace dashlings::menus
