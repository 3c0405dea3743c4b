#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menus/screens.h"
#include "support/test_world.h"

namespace dashlings::test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// One player at the menus, against the real server. Every action lets a frame pass.
class MenuTest : public ::testing::Test {
protected:
    using Edit = std::function<void(Sections&)>;

    /// Each of these replaces the device. The player is Ann.
    void newPlayer();
    void returningPlayer(const Edit& edit = {});
    void openHome(const Edit& edit = {});
    /// Waits for the screen and for what it asks of the server.
    void open(ScreenId screen);
    void expectToReach(ScreenId screen);

    void tap(Vec2 point);
    void tap(std::string_view name);
    void tapTwice(auto what) {
        tap(what);
        tap(what);
    }
    void drag(Vec2 from, Vec2 to, Millis time = 100ms);

    bool shows(std::string_view name) { return device->shows(name); }
    int countOf(std::string_view name);
    /// The texts whose middle is in `area`, back to front.
    std::vector<std::string> textsIn(const Rect& area);
    /// The digit pictures whose middle is in `area`, as the text they spell.
    std::string digitsIn(const Rect& area);

    /// The alert on show as "title: message", which `button` then closes. "" when there is none.
    std::string answerAlert(int button = 0);
    /// The sounds since the last call.
    std::vector<std::string> heard();

    SaveData& saves() { return device->saves(); }
    /// What a restart would find.
    Sections stored();

    /// Requests that contain `part` get `reply` from now on.
    void spoil(const std::string& part, const NetworkEvent& reply = {.isError = true});
    int requestsWith(std::string_view part);

    TestWorld world{menus::addScreens};
    GameDevice* device = nullptr;
    Device deviceInfo;

private:
    void use(GameDevice& next);
};

}  // namespace dashlings::test
