/*
 * Runs the shop window: press() sorts a button id into a tab, a page arrow or an item, and nearly
 * every path ends in customPageOpen, which redraws the page from the save data. The two racks
 * supply the item pages and purchasePage_ the gold page, with nowPage_ choosing between them.
 * Wearing an owned item changes the save data in memory, and close() writes it. Buying goes
 * through checkout_, which marks on one tap and commits on a second.
 */
#include "menus/home/shop/shop.h"

#include <fmt/core.h>

#include "frame/images.h"
#include "menus/home/prices.h"
#include "menus/home/shop/grid.h"

namespace dashlings::menus {
namespace {

/// In the order of Shop::Tab. Button ids and pictures are named after them.
constexpr std::array<std::string_view, 3> kTabNames{"cloth", "shoes", "money"};

std::string tabId(std::size_t index) {
    return fmt::format("bt_{}", kTabNames[index]);
}

}  // namespace

Shop::Shop(const Kit& kit, const Group& layer, SaveData& save, Activity& activity, Checkout& checkout,
           PurchasePage purchasePage, Callback<> dressed)
    : kit_(kit),
      layer_(layer),
      save_(save),
      activity_(activity),
      checkout_(checkout),
      purchasePage_(std::move(purchasePage)),
      dressed_(std::move(dressed)),
      clothes_(Rack::Slot::Clothes, save.player),
      shoes_(Rack::Slot::Shoes, save.player) {}

// The window comes first because customPageOpen draws into the items_ group that drawWindow
// creates, and the tab buttons must exist before it switches them.
void Shop::open(Tab tab) {
    drawWindow();
    for (std::size_t i = 0; i < kTabNames.size(); ++i) {
        tabButtons_[i] = kit_.newButton(layer_, tabId(i), fmt::format("image/shop/{}.png", kTabNames[i]), {128, 64},
                                        {60.0f + 66 * i, 28}, fmt::format("image/shop/{}_s.png", kTabNames[i]));
    }
    customPageOpen(tab);
}

void Shop::openMoneyOnly() {
    drawWindow();
    moneyFlag_ = true;
    nowPage_ = Tab::Money;
    kit_.newButton(layer_, kCloseId, "image/menu/close.png", {50, 50}, {22, 44});
    // Draws the products directly, since customPageOpen would also switch tab buttons, which this
    // form does not create.
    purchasePage_.moneyBuyOpen(items_);
}

void Shop::close() {
    activity_ = Activity::Menus;
    moneyFlag_ = false;
    layer_.clear();
    // changeEqu does not save, so a change of clothes is written here, and only when the shown
    // character is owned.
    if (save_.player.chara(save_.player.charaNum).isOwned()) save_.save(Section::Player);
}

void Shop::startOver() {
    layer_.clear();
    open(Tab::Cloth);
}

bool Shop::customSwipe(const TouchEvent& event) {
    const int pages = swipe_.pagesTurned(event, kit_.clock.now());
    // A touch that ends no stroke gives 0 and leaves the page alone. A stroke past the first or
    // last page also returns false, because the rack refuses to turn.
    return pages != 0 && customPageChange(pages);
}

void Shop::press(std::string_view id) {
    for (std::size_t i = 0; i < kTabNames.size(); ++i) {
        if (id != tabId(i)) continue;
        kit_.se.click();
        return customPageOpen(static_cast<Tab>(i));
    }
    if (id == Rack::kPrevId || id == Rack::kNextId) {
        kit_.se.click();
        customPageChange(id == Rack::kNextId ? 1 : -1);
        return;
    }

    const Rack* rack = shownRack();
    // The purchase page has no rack, so number stays empty there and the return below comes before
    // rack is used.
    const auto number = rack ? rack->itemOf(id) : std::nullopt;
    if (!number) return;
    if (!save_.player.owns(rack->kind(), *number)) return buyEqu(*number);
    kit_.se.click();
    changeEqu(*number);
}

void Shop::drawWindow() {
    clothes_.turnToFirstPage();
    shoes_.turnToFirstPage();
    // Forgets a stroke begun before the window was drawn, so its end cannot turn a page of the new
    // one.
    swipe_ = {};
    window_ = newArtwork(layer_, "image/shop/window.png", kShopCentre);
    items_ = layer_.newGroup();
}

// Also used to refresh the page already shown. It clears the mark, so an item marked before a
// redraw needs two taps again.
void Shop::customPageOpen(Tab tab) {
    nowPage_ = tab;
    activity_ = tab == Tab::Money ? Activity::GoldPage : Activity::Menus;
    checkout_.clearMark();
    items_.clear();
    // The shown tab's own button is inactive and the others are active.
    for (std::size_t i = 0; i < tabButtons_.size(); ++i) tabButtons_[i].active(static_cast<Tab>(i) != tab);

    if (const Rack* rack = shownRack()) {
        rack->draw(kit_, items_);
    } else {
        purchasePage_.moneyBuyOpen(items_);
    }
}

bool Shop::customPageChange(int pages) {
    Rack* rack = shownRack();
    // turn() has already moved the rack when it returns true, so reopening the same tab draws the
    // new page.
    if (!rack || !rack->turn(pages)) return false;
    customPageOpen(nowPage_);
    return true;
}

void Shop::changeEqu(int number) {
    // Needs a rack to be shown. press() gets here only after finding the item in one, and the same
    // holds for buyEqu.
    shownRack()->wear(number);
    customPageOpen(nowPage_);
    dressed_();
}

void Shop::buyEqu(int number) {
    const Rack& rack = *shownRack();
    const auto showGold = [this] {
        // The state is checked when the callback runs, not when it is bound: it does nothing if
        // the window is closed by then or shows the money-only form.
        if (isOpen() && !moneyFlag_) customPageOpen(Tab::Money);
    };
    const TapOutcome outcome =
        checkout_.tap(rack.markFor(number), itemPrice(rack.kind(), number), owner_.bind(showGold));
    if (outcome == TapOutcome::Marked) {
        checkout_.showBubble("image/shop/buy.png", Rack::placeOf(number) - Vec2{0, 26});
    } else if (outcome == TapOutcome::Committed) {
        save_.player.itemInfo.at(rack.kind()).insert(number);
        shownRack()->wear(number);
        // The item is already owned and worn in the save data when keep is called. If keep returns
        // false, the page is redrawn without the sound and without telling dressed_.
        if (!checkout_.keep({Section::Player, Section::Data})) return customPageOpen(nowPage_);
        kit_.se.play("sound/itembuy.wav");
        customPageOpen(nowPage_);
        dressed_();
    }
}

Rack* Shop::shownRack() {
    if (nowPage_ == Tab::Money) return nullptr;
    return nowPage_ == Tab::Cloth ? &clothes_ : &shoes_;
}

}  // namespace dashlings::menus
