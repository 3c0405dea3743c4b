#include "painter/world/race_pictures.h"

namespace dashlings::art {
namespace {

/// The selectors' touch areas are larger than the panel has room to show, so the keys fill only their middles.
void addArrow(Catalogue& catalogue, const Widgets& ui, const std::string& name, Size size, Size key, double degrees) {
    const double x = size.width / 2.0, y = size.height / 2.0;
    Box box = whole(key);
    box.x = x - box.width / 2;
    box.y = y - box.height / 2;
    catalogue.add("image/room/" + name + ".png", size,
                  ui.button(box, kOrange, 14) + ui.icon("chevron", x, y - 3, 28, degrees));
}

void addWaitingNotice(Catalogue& catalogue, const Widgets& ui) {
    // Its centre lies among the racers; the words hang below their stands, so as to hide nobody.
    const Size size{440, 508};
    const Box sign{0, size.height - 46.0, 440, 46};
    catalogue.add("image/room/waiting.png", size,
                  ui.plate(sign, kNight, 23) + ui.label("WAITING FOR RACERS...", 220, sign.y + 20, 27));
}

}  // namespace

void addLobby(Catalogue& catalogue, const Widgets& ui) {
    // The panel runs on under the bezel and the bar.
    catalogue.add("image/room/selmap_bg.png", {236, 560},
                  ui.plate({-30, -30, 266, 620}, kViolet) + ui.well({18, 56, 208, 266}) + ui.well({18, 368, 208, 172}));
    catalogue.add("image/room/selmap_title.png", {200, 40},
                  ui.icon("flag", 44, 20, 32) + ui.label("STAGE", 116, 19, 28, kGold));
    catalogue.add("image/room/selsitem_title.png", {200, 40}, ui.label("START ITEM", 100, 19, 28, kGold));

    addArrow(catalogue, ui, "prev", {68, 92}, {68, 46}, -90);
    addArrow(catalogue, ui, "next", {68, 92}, {68, 46}, 90);
    addArrow(catalogue, ui, "selsitem_prev", {120, 68}, {44, 68}, 180);
    addArrow(catalogue, ui, "selsitem_next", {120, 68}, {44, 68}, 0);

    const PartSheet& parts = catalogue.sheet("world/controls");
    catalogue.add("image/room/selsitem_waku.png", {136, 136}, placed(parts.part("itemWindow"), 68, 68, 0.73));
    catalogue.add("image/room/none.png", {112, 112}, placed(parts.part("forbidden"), 56, 56));
    catalogue.add("image/room/selsitem_price.png", {116, 42},
                  ui.plate({0, 0, 116, 42}, kViolet, 21) + ui.icon("coin", 22, 19, 30));
    addWaitingNotice(catalogue, ui);
}

}  // namespace dashlings::art
