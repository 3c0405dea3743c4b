#pragma once

#include <array>
#include <string_view>

#include "frame/save/save_data.h"
#include "menus/home/checkout.h"
#include "menus/home/shop/purchase_page.h"
#include "menus/home/shop/rack.h"
#include "menus/home/shop/swipe.h"

namespace dashlings::menus {

/// The window in which the shown character is dressed and gold is bought. For a character that is not owned there is a
/// money-only form of it, without tabs.
class Shop {
public:
    static constexpr std::string_view kCloseId = "bt_money_close";

    enum class Tab { Cloth, Shoes, Money };

    /// `activity` is the run state's; `dressed` runs when the shown character's equipment has changed.
    Shop(const Kit& kit, const Group& layer, SaveData& save, Activity& activity, Checkout& checkout,
         PurchasePage purchasePage, Callback<> dressed);

    bool isOpen() const { return static_cast<bool>(window_); }
    bool isMoneyOnly() const { return moneyFlag_; }

    void open(Tab tab);
    void openMoneyOnly();
    void close();
    /// For another character: the first page of the clothes.
    void startOver();
    void setCovered(bool covered) { purchasePage_.setCovered(covered); }

    /// True when the touch has turned the page.
    bool customSwipe(const TouchEvent& event);
    /// Answers the tabs, the page buttons and the items.
    void press(std::string_view id);

private:
    void drawWindow();
    void customPageOpen(Tab tab);
    bool customPageChange(int pages);
    void changeEqu(int number);
    void buyEqu(int number);
    /// Null while the purchase page is shown.
    Rack* shownRack();

    const Kit kit_;
    Group layer_;
    SaveData& save_;
    Activity& activity_;
    Checkout& checkout_;
    PurchasePage purchasePage_;
    Callback<> dressed_;

    Rack clothes_;
    Rack shoes_;
    DisplayObject window_;
    Group items_;
    std::array<Button, 3> tabButtons_;
    Tab nowPage_ = Tab::Cloth;
    bool moneyFlag_ = false;
    Swipe swipe_;
    Owner owner_{kit_.engine};
};

}  // namespace dashlings::menus
