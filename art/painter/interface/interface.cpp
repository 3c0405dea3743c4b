/*
 * Makes one set of widgets and hands it, with the catalogue, to each group of interface pictures
 * in turn.
 */
#include <algorithm>

#include "painter/families.h"
#include "painter/interface/screens.h"

namespace dashlings::art {

void addIconButton(Catalogue& catalogue, const Widgets& ui, const std::string& path, Size size, std::string_view colour,
                   const std::string& icon, double degrees) {
    // Going by the shorter side keeps the icon within a narrow button: 72 by 96 gives an icon of
    // 41.76.
    const double side = std::min(size.width, size.height);
    catalogue.add(path, size,
                  ui.button(whole(size), colour, side * 0.36) +
                      ui.icon(icon, size.width / 2.0, size.height / 2.0 - 2, side * 0.58, degrees));
}

void addInterface(Catalogue& catalogue) {
    const Widgets ui(catalogue);
    for (const auto add : {addDigits, addOpening, addHome, addRecords, addShop, addRanking, addTapMarks}) {
        add(catalogue, ui);
    }
}

}  // namespace dashlings::art
