#pragma once

#include <string>
#include <variant>

#include "frame/kit.h"
#include "menus/top/name_entry.h"
#include "menus/top/news_window.h"
#include "menus/top/registration.h"

namespace dashlings::menus {

/// One visit to the title: the server's limits and news first, then the tap prompt or, for a new player, the name.
class TopManager {
public:
    TopManager(Master& gm, const Group& topGroup);

    void touch(const TouchEvent& event);

private:
    void initDraw();
    void onMasters(const RowsReply& reply);
    void offerRestart();
    void newsDraw(const Masters& masters);
    void newsClose();
    void addDraw();
    /// Fades the prompt out after `shownFor`, back in, and so on for as long as it is there.
    void blink(const DisplayObject& prompt, Millis shownFor);
    void onRegistered(PlayerId id, const std::string& name);
    void moveScene();

    Master& gm_;
    Owner visit_;
    Kit kit_;
    Group group_;
    DisplayObject logo_;
    Registration registration_;
    /// Until the server's limits and news have come.
    struct Waiting {};
    /// A tap anywhere goes home.
    struct Prompt {};
    std::variant<Waiting, NewsWindow, NameEntry, Prompt> state_;
};

}  // namespace dashlings::menus
