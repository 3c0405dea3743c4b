/*
 * Runs the home screen, building its parts and routing touches among them. A touch goes through
 * the button check, then the reward popup, then the page that can be dragged; what is left acts on
 * release, by position or by button id. The parts share the save data and one checkout, and report
 * back through callbacks bound to visit_. When a page opens or closes, refresh settles which
 * controls show.
 */
#include "menus/home/proc_home.h"

#include "frame/bar.h"
#include "frame/images.h"
#include "frame/master.h"
#include "frame/tap_effect.h"
#include "menus/home/prices.h"
#include "menus/home/touch_area.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

constexpr std::string_view kMatchId = "bt_match";
constexpr std::string_view kRankId = "bt_rank";
constexpr std::string_view kShopId = "bt_custom";
constexpr std::string_view kLeftId = "bt_left";
constexpr std::string_view kRightId = "bt_right";

using Direction = CharacterCorner::Direction;
using Place = CharacterCorner::Place;

}  // namespace

// Members are built in the order of their declaration, and the arguments lean on it: bar_ must
// precede checkout_, which takes its gold counter, and checkout_ the parts that spend through it.
// The callbacks of character_ reach shop_ and records_, built after it, so they may not run during
// construction.
HomeManager::HomeManager(Master& gm, const Group& homeGroup)
    : gm_(gm),
      visit_(gm.engine),
      kit_(gm),
      layers_(homeGroup),
      tapImage_(clickImgInit(gm.sprite, layers_.tap, visit_)),
      bar_(kit_, gm.bgm, gm.save_data, layers_.bar),
      checkout_(kit_, layers_.mark, gm.save_data, bar_.gold()),
      character_(
          kit_, {layers_.character, layers_.profile}, gm.save_data, checkout_,
          {.bought = visit_.bind([this] { refresh(); }), .wantsGold = visit_.bind([this] { openPurchasePage(); })}),
      shop_(kit_, layers_.shop, gm.save_data, gm.data.state, checkout_,
            PurchasePage(gm.purchases, packPriceLabels(gm.platform.device().kind, gm.data.lang)),
            visit_.bind([this] { character_.charaDraw(); })),
      records_(kit_, {layers_.controls, layers_.records, layers_.popup}, gm.save_data, checkout_),
      recovery_(kit_, layers_.recovery, gm.save_data,
                {.toggled = visit_.bind([this] { shop_.setCovered(recovery_.isOpen()); }),
                 .wantsTickets = visit_.bind([this] { openPurchasePage(); })}),
      matchEntry_(kit_, gm.save_data.data, gm.db,
                  {.outOfPoints = visit_.bind([this] { recovery_.open(); }),
                   .toRace = visit_.bind([&gm](ScreenArgument race) { gm.setView(ScreenId::Game, std::move(race)); }),
                   .toTitle = visit_.bind([&gm] { gm.showNetworkError(ScreenId::Top); })}) {
    // Creates the buttons that refresh then sets, so it comes first.
    drawControls();
    refresh();
}

void HomeManager::touch(const TouchEvent& event) {
    // Each event passes through the button check, even when a match entry is under way and the id
    // goes unused.
    const std::string id = gm_.bt.check(event);
    if (matchEntry_.isUnderWay()) return;
    if (id == RewardPopup::kCloseId) {
        gm_.se.click();
        return records_.getOpenClose();
    }
    // An open reward popup swallows everything but its close button. The drag sees each phase; the
    // other controls act on a release alone.
    if (records_.showsReward() || dragPage(event)) return;
    if (event.phase == TouchPhase::Ended) release(event.point, id);
}

void HomeManager::play() {
    // Goes first, so that the bar shows in the same frame whatever this changes in the data
    // section.
    recovery_.update();
    bar_.update(gm_.save_data.data);
}

void HomeManager::final() {
    gm_.data.state = Activity::Menus;
}

void HomeManager::drawControls() {
    const Vec2 pedestal = CharacterCorner::kPedestal;
    newArtwork(layers_.background, "image/menu/bg_in.png", kScreenCentre);
    newArtwork(layers_.background, "image/ui/select_stage.png", pedestal);

    const Group& layer = layers_.controls;
    match_ = gm_.bt.newButton(layer, {.id = std::string(kMatchId),
                                      .normal = "image/menu/bt_match.png",
                                      .hit = "image/menu/bt_match_h.png",
                                      .none = "image/menu/bt_match_n.png",
                                      .size = Size{476, 196} * (0.85f * refScale),
                                      .position = screenPoint(0.33f, 0.255f)});
    kit_.newButton(layer, kRankId, "image/menu/bt_rank.png", {122, 106}, {326, 0.188f * wHeight});
    left_ = kit_.newButton(layer, kLeftId, "image/menu/left.png", {104, 176}, pedestal + screenPoint(-0.13f, -0.26f));
    right_ = kit_.newButton(layer, kRightId, "image/menu/right.png", {104, 176}, pedestal + screenPoint(0.13f, -0.26f));
    custom_ = kit_.newButton(layer, kShopId, "image/menu/custom.png", {122, 92}, screenPoint(0.795f, 0.73f),
                             "image/menu/custom_n.png");
}

// The match button and the profile give way to either page, and a match also needs an owned
// character. The shop button and the arrows stay beside an open shop, where they close it or
// change the character, and give way only to the records. The profile is drawn afresh each time,
// which also brings it up to date after a purchase.
void HomeManager::refresh() {
    const bool isLeftFree = !shop_.isOpen() && !records_.isOpen();
    match_.active(isLeftFree && character_.isOwned());
    match_.setVisible(isLeftFree);
    character_.showProfile(isLeftFree);

    const bool canBrowse = !records_.isOpen();
    custom_.active(canBrowse && character_.isOwned());
    custom_.setVisible(canBrowse);
    left_.setAvailable(canBrowse);
    right_.setAvailable(canBrowse);
}

// True when a page has taken the event, which then goes no further.
bool HomeManager::dragPage(const TouchEvent& event) {
    if (recovery_.isOpen()) return false;  // It lies over the page.
    if (shop_.isOpen()) return shop_.customSwipe(event);
    return records_.isOpen() && records_.recordTap(event);
}

void HomeManager::release(Vec2 point, std::string_view id) {
    tap(point);
    if (id == RecoveryWindow::kUseTicketId) return recovery_.offerTicket();
    // While the recovery window is open, a release anywhere but on its ticket button ends here, so
    // nothing beneath it is reached.
    if (id == BottomBar::kEntryPointsId || recovery_.isOpen()) {
        gm_.se.click();
        return recovery_.repWindow();
    }
    if (!records_.isOpen()) {
        // The figure and the gold are areas, not buttons, so they are tested by position, and only
        // while the records page does not cover them.
        if (isStrictlyInside(point, CharacterCorner::kFigureArea)) character_.buyChara(Place::Figure);
        if (isStrictlyInside(point, BottomBar::kGoldArea)) {
            gm_.se.click();
            moneyChange();
        }
    }
    press(id);
}

void HomeManager::tap(Vec2 point) {
    tapImage_.setPosition(point).setVisible(true);
    tapImage_.play();
}

// An id that nothing here claims goes to the shop, if that is open.
void HomeManager::press(std::string_view id) {
    if (navigate(id)) {
        gm_.se.click();
    } else if (id == SoundSwitch::kButtonId) {
        bar_.soundSwitch().toggle();
    } else if (id == kMatchId) {
        // Browsing changes the chosen slot in memory only, so it is saved before the race.
        gm_.save_data.save(Section::Player);
        matchEntry_.matchMove({"match", nameOf(character_.shown())});
    } else if (id == Profile::kBuyId) {
        character_.buyChara(Place::Profile);
    } else if (id == Profile::kLevelUpId) {
        character_.lvup();
    } else if (shop_.isOpen()) {
        shop_.press(id);
    }
}

bool HomeManager::navigate(std::string_view id) {
    // With no page open there is nothing to go home from, and the button makes no click.
    if (id == bar::kHomeId && (shop_.isOpen() || records_.isOpen())) {
        closePages();
    } else if (id == kRankId) {
        gm_.setView(ScreenId::Rank);
    } else if (id == RecordsPage::kButtonId) {
        recordChange();
    } else if (id == kLeftId || id == kRightId) {
        charaChange(id == kLeftId ? Direction::Left : Direction::Right);
    } else if (id == kShopId || id == Shop::kCloseId) {
        customChange();
    } else {
        return false;
    }
    return true;
}

// An open shop follows the character: it starts over for another owned one, and closes for one not
// owned or when it sells money only. Without a shop, the profile and the buttons are refreshed.
void HomeManager::charaChange(Direction direction) {
    character_.charaChange(direction);
    if (!shop_.isOpen()) return refresh();
    if (shop_.isMoneyOnly() || !character_.isOwned()) return closePages();
    shop_.startOver();
}

void HomeManager::customChange() {
    if (shop_.isOpen()) return closePages();
    shop_.open(Shop::Tab::Cloth);
    refresh();
}

void HomeManager::recordChange() {
    // Read before closePages, which closes the records; read later, a second tap would open them
    // again.
    const bool wasOpen = records_.isOpen();
    closePages();
    if (wasOpen) return;
    records_.recordDraw();
    refresh();
}

void HomeManager::moneyChange() {
    shop_.isOpen() ? closePages() : openPurchasePage();
}

void HomeManager::openPurchasePage() {
    if (shop_.isOpen()) return;
    if (records_.isOpen()) records_.close();
    // Without an owned character to equip, the shop opens with its money page alone.
    character_.isOwned() ? shop_.open(Shop::Tab::Money) : shop_.openMoneyOnly();
    refresh();
}

void HomeManager::closePages() {
    if (shop_.isOpen()) shop_.close();
    records_.close();  // Open or not, this recounts the badge, and a purchase may have met a record.
    refresh();
}

}  // namespace dashlings::menus
