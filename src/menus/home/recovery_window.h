#pragma once

#include <string_view>

#include "frame/kit.h"
#include "frame/number_draw.h"
#include "frame/save/save_data.h"

namespace dashlings::menus {

/// Shows when the next entry point comes back, and takes a ticket for all of them.
class RecoveryWindow {
public:
    static constexpr std::string_view kUseTicketId = "bt_rep";

    struct Handlers {
        Callback<> toggled;       ///< The window has opened or closed.
        Callback<> wantsTickets;  ///< The player has none, and has been told.
    };

    RecoveryWindow(const Kit& kit, const Group& layer, SaveData& save, Handlers handlers)
        : kit_(kit), layer_(layer), save_(save), handlers_(std::move(handlers)) {}

    bool isOpen() const { return static_cast<bool>(window_); }
    void open();
    void close();
    void repWindow() { isOpen() ? close() : open(); }

    /// Every frame, open or not: gives back a point that is due.
    void update();
    void offerTicket();

private:
    void limNumDraw();
    void useTicket();

    const Kit kit_;
    Group layer_;
    SaveData& save_;
    Handlers handlers_;
    DisplayObject window_;
    NumberLabel countdown_;
    Owner owner_{kit_.engine};
};

}  // namespace dashlings::menus
