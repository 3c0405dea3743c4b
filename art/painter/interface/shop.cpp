/*
 * Composes the shop's pictures as SVG text and adds them to the catalogue under their file paths.
 * `addShop` runs three helpers: for the window with its tabs, for the marks on items and for the
 * goods on sale. Pieces joined with `+` are painted in that order, so a backdrop must come before
 * what lies on it.
 */
#include <fmt/format.h>

#include "painter/interface/screens.h"

namespace dashlings::art {
namespace {

/// The shown tab is gold like the window's rim and stands taller than the others.
void addTab(Catalogue& catalogue, const Widgets& ui, std::string_view name, const std::string& icon,
            std::string_view text) {
    const Size size{128, 64};
    // The button starts 10 down while the `_s` plate fills the full 64, so the shown tab is the
    // taller one. Both pictures have the same size, so they can trade places without a shift.
    catalogue.add(fmt::format("image/shop/{}.png", name), size,
                  ui.button({0, 10, 128, 54}, kViolet, 16) + ui.icon(icon, 26, 35, 30) + ui.label(text, 82, 34, 18));
    catalogue.add(fmt::format("image/shop/{}_s.png", name), size,
                  ui.plate(whole(size), kGold, 16) + ui.icon(icon, 26, 30, 36) + ui.caption(text, 84, 30, 19));
}

void addWindow(Catalogue& catalogue, const Widgets& ui) {
    catalogue.add("image/shop/window.png", {552, 456},
                  ui.plate({0, 0, 552, 456}, kGold, 26) + ui.well({11, 14, 530, 426}, kCream, 16));
    addTab(catalogue, ui, "cloth", "shorts", "WEAR");
    addTab(catalogue, ui, "shoes", "shoe", "SHOES");
    addTab(catalogue, ui, "money", "coin", "GOLD");
    addIconButton(catalogue, ui, "image/menu/close.png", {50, 50}, kRed, "cross");
    addIconButton(catalogue, ui, "image/shop/item_next.png", {70, 70}, kMint, "chevron");
    addIconButton(catalogue, ui, "image/shop/item_prev.png", {70, 70}, kMint, "chevron", 180);
    // The default radius of 20 is more than half the box, so `shape` cuts it to 10 and the plate
    // becomes a round dot.
    catalogue.add("image/shop/popen.png", {24, 24}, ui.plate({0, 0, 24, 24}, kOrange));
    catalogue.add("image/shop/pother.png", {24, 24}, ui.well({4, 4, 16, 16}, "#DDBF8E"));
}

void addItemMarks(Catalogue& catalogue, const Widgets& ui) {
    catalogue.add("image/shop/e.png", {120, 120}, ui.part("furniture", "wornFrame") + ui.icon("check", 97, 97, 44));
    catalogue.add("image/shop/lock.png", {44, 52}, ui.icon("lock", 22, 27, 45));
    catalogue.add("image/shop/price.png", {132, 36},
                  ui.plate({2, 0, 130, 36}, kViolet, 17) + ui.icon("coin", 17, 18, 35));
    catalogue.add("image/shop/price_m.png", {150, 44}, ui.plate({0, 0, 150, 44}, "#2FA84F", 16));
}

void addProducts(Catalogue& catalogue, const Widgets& ui) {
    // From back to front: button, faint rays, goods, sparkle, amount. `goods` must already be laid
    // out for a picture of 150 by 140.
    const auto addPack = [&](std::string_view name, const char* colour, const Svg& goods, std::string_view amount) {
        catalogue.add(fmt::format("image/shop/money/{}.png", name), {150, 140},
                      ui.button({0, 0, 150, 140}, colour, 24) +
                          group(R"(opacity=".35")", ui.icon("rays", 75, 62, 114)) + goods +
                          ui.icon("sparkle", 126, 24, 22) + ui.label(amount, 75, 112, 29));
    };
    addPack("money1", kBlue, ui.icon("coinStack", 62, 58, 56) + ui.icon("coin", 96, 68, 48), "500");
    addPack("money2", kBlue,
            ui.icon("coinStack", 110, 72, 40) + ui.icon("purse", 70, 54, 84) + ui.icon("coin", 32, 80, 32), "3,000");
    addPack("money3", kBlue,
            ui.icon("coinStack", 28, 76, 36) + ui.icon("coinStack", 122, 76, 36) + ui.icon("chest", 75, 55, 90),
            "15,000");

    const auto fan = [&](int count) {
        Svg tickets;
        for (int i = 0; i < count; ++i) {
            // The angles lie evenly about upright, and the gap shrinks as the count grows: three
            // tickets turn by -20, 0 and 20 degrees, seven go from about -33 to 33 in steps of
            // about 11.
            const double turn = (i - (count - 1) / 2.0) * 100 / (count + 2);
            // The ticket sits 44 above the origin before it is turned, so the whole fan swings
            // about one spot, (75, 100).
            tickets += placed(ui.icon("ticket", 0, -44, 62, -90), 75, 100, 1, turn);
        }
        return tickets;
    };
    addPack("ticket1", kMint, ui.icon("ticket", 75, 56, 84, -12), "×3");
    addPack("ticket2", kMint, fan(3), "×15");
    addPack("ticket3", kMint, fan(7) + ui.icon("ticket", 75, 74, 62), "×40");
}

}  // namespace

void addShop(Catalogue& catalogue, const Widgets& ui) {
    addWindow(catalogue, ui);
    addItemMarks(catalogue, ui);
    addProducts(catalogue, ui);
}

}  // namespace dashlings::art
