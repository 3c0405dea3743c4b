/*
 * Builds the home screen's bottom bar in one group and refreshes its gold and entry points each
 * frame. The rating is drawn once, on construction.
 */
#include "menus/home/bottom_bar.h"

#include "frame/bar.h"
#include "frame/images.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

// Runs while group_ is initialised, before the sound switch and the gold counter are built into
// that group, so the backdrop is there first.
Group withBackdrop(const Group& layer) {
    newArtwork(layer, "image/ui/waku.png", kScreenCentre);
    newArtwork(layer, "image/menu/menu.png", bar::kCentre);
    return layer;
}

}  // namespace

BottomBar::BottomBar(const Kit& kit, MusicPlayer& music, SaveData& save, const Group& layer)
    : group_(withBackdrop(layer)), soundSwitch_(kit.bt, kit.se, music, save, group_), gold_(group_, save.data.money) {
    bar::newHomeButton(kit.bt, group_);
    bar::newButton(kit.bt, group_, kEntryPointsId, "image/menu/menu_lim.png", bar::kLeftEnd);
    entryPoints_ = bar::newEntryPointCount(group_, save.data.limit);
    bar::drawRating(group_, save.data.rate);
}

void BottomBar::update(const DataSection& data) {
    gold_.moneyAddDraw(data.money);
    entryPoints_.show(data.limit);
}

}  // namespace dashlings::menus
