/*
 * Names the images, tap points and gold helpers that the home screen tests share.
 */
#pragma once

#include "menu_fixture.h"

namespace dashlings::test {

inline constexpr char kMatch[] = "image/menu/bt_match.png";
inline constexpr char kShop[] = "image/menu/custom.png";
inline constexpr char kRecords[] = "image/menu/bt_record.png";
inline constexpr char kLeft[] = "image/menu/left.png";
inline constexpr char kRight[] = "image/menu/right.png";
inline constexpr char kHome[] = "image/menu/menu_home.png";
inline constexpr char kEntryPoints[] = "image/menu/menu_lim.png";
inline constexpr char kUseTicket[] = "image/menu/rep_use.png";
inline constexpr char kRecordsPage[] = "image/record/record_page.png";
inline constexpr char kGoldPack[] = "image/shop/money/money2.png";
// Title and message joined by a colon, the form in which answerAlert() returns them.
inline constexpr char kNoGold[] = "warning: You don't have enough gold.";

// Points instead of image names, because the picture under them changes with the character or the
// amount. kGold lies inside the area that goldShown() reads.
inline constexpr Vec2 kFigure{382, 150};
inline constexpr Vec2 kGold{150, 296};

class HomeTest : public MenuTest {
protected:
    // Sets the gold before the screen opens, so the first frame already shows it.
    void openWithGold(int gold) {
        openHome([gold](Sections& saves) { saves.data.money = gold; });
    }
    std::string goldShown() { return digitsIn({60, 280, 220, 310}); }
};

}  // namespace dashlings::test
