#include "menus/home/bottom_bar.h"

#include "frame/bar.h"
#include "frame/images.h"
#include "frame/master.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

Group withBackdrop(const Group& layer) {
    newArtwork(layer, "image/ui/waku.png", kScreenCentre);
    newArtwork(layer, "image/menu/menu.png", bar::kCentre);
    return layer;
}

}  // namespace

BottomBar::BottomBar(Master& gm, const Group& layer)
    : group_(withBackdrop(layer)),
      soundSwitch_(gm.bt, gm.se, gm.bgm, gm.save_data, group_),
      gold_(group_, gm.save_data.data.money) {
    bar::newHomeButton(gm.bt, group_);
    bar::newButton(gm.bt, group_, kEntryPointsId, "image/menu/menu_lim.png", bar::kLeftEnd);
    entryPoints_ = bar::newEntryPointCount(group_, gm.save_data.data.limit);
    bar::drawRating(group_, gm.save_data.data.rate);
}

void BottomBar::update(const DataSection& data) {
    gold_.moneyAddDraw(data.money);
    entryPoints_.show(data.limit);
}

}  // namespace dashlings::menus
