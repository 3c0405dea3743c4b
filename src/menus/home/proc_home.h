#pragma once

#include <string_view>

#include "menus/home/bottom_bar.h"
#include "menus/home/character/character_corner.h"
#include "menus/home/match_entry.h"
#include "menus/home/records/records_page.h"
#include "menus/home/recovery_window.h"
#include "menus/home/shop/shop.h"

namespace dashlings::menus {

/// One visit to the home screen. It routes touches to the parts, and decides which of them may be open together.
class HomeManager {
public:
    HomeManager(Master& gm, const Group& homeGroup);

    void touch(const TouchEvent& event);
    void play();
    void final();

private:
    /// Back to front.
    struct Layers {
        explicit Layers(const Group& parent) : root(parent) {}

        Group root;
        Group background = root.newGroup();
        Group controls = root.newGroup();
        Group profile = root.newGroup();
        Group shop = root.newGroup();
        Group records = root.newGroup();
        Group bar = root.newGroup();
        Group recovery = root.newGroup();
        Group popup = root.newGroup();
        Group tap = root.newGroup();
        Group character = root.newGroup();
        Group mark = root.newGroup();
    };

    void drawControls();
    /// Brings the buttons and the profile in line with what is open and who is shown.
    void refresh();

    /// True when the open page has used the touch up.
    bool dragPage(const TouchEvent& event);
    void release(Vec2 point, std::string_view id);
    void tap(Vec2 point);
    void press(std::string_view id);
    /// False for an id that is none of the buttons which open, close and browse.
    bool navigate(std::string_view id);

    void charaChange(CharacterCorner::Direction direction);
    void customChange();
    void recordChange();
    void moneyChange();
    void openPurchasePage();
    void closePages();

    Master& gm_;
    Owner visit_;
    Kit kit_;
    Layers layers_;
    Sprite tapImage_;
    BottomBar bar_;
    Checkout checkout_;
    CharacterCorner character_;
    Shop shop_;
    RecordsPage records_;
    RecoveryWindow recovery_;
    MatchEntry matchEntry_;
    Button match_;
    Button custom_;
    Button left_;
    Button right_;
};

}  // namespace dashlings::menus
