#include "menus/home/bottom_bar.h"

#include "frame/images.h"
#include "frame/master.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

constexpr float kBarY = 295;
constexpr Size kButtonPixels{106, 100};
constexpr float kButtonWidth = kButtonPixels.width * refScale;

const Group& withBackdrop(const Group& layer) {
    newArtwork(layer, "image/ui/waku.png", kScreenCentre);
    newArtwork(layer, "image/menu/menu.png", {wCenterX, kBarY});
    return layer;
}

}  // namespace

BottomBar::BottomBar(Master& gm, const Kit& kit, const Group& layer)
    : group_(withBackdrop(layer)),
      soundSwitch_(gm, group_, {wWidth - kButtonWidth / 2, kBarY}),
      gold_(group_, gm.saveData.data.money) {
    kit.newButton(group_, kHomeId, "image/menu/menu_home.png", kButtonPixels, {wWidth - 1.5f * kButtonWidth, kBarY});
    kit.newButton(group_, kEntryPointsId, "image/menu/menu_lim.png", kButtonPixels, {kButtonWidth / 2, kBarY});
    entryPoints_ =
        NumberLabel(group_, {kButtonWidth / 2, 300}, {.scale = 0.8f * refScale, .align = NumberAlign::Center});
    entryPoints_.show(gm.saveData.data.limit);
    newDigits(group_, gm.saveData.data.rate, {0.61f * wWidth + 9, 296}, {.room = 82});
}

void BottomBar::update(const DataSection& data) {
    gold_.moneyAddDraw(data.money);
    entryPoints_.show(data.limit);
}

}  // namespace dashlings::menus
