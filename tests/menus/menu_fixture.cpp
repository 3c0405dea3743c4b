/*
 * Gives menu tests their hands and eyes: it puts a player's device into the simulated world, taps
 * and drags on it, and reads back images, texts, sounds, alerts, requests and files. One device is
 * in use at a time, and the helpers act on that one. Input helpers run frames afterwards, so a
 * test can check the result straight away.
 */
#include "menu_fixture.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace dashlings::test {

// Switches the previous device off before taking the next. The device info is copied here, so a
// test has to change it before this call.
void MenuTest::use(GameDevice& next) {
    if (device) world.switchOff(*device);
    device = &next;
    device->platform.deviceInfo = deviceInfo;
}

void MenuTest::newPlayer() {
    use(world.addDevice());
}

void MenuTest::returningPlayer(const Edit& edit) {
    // A test may open the home screen several times, and each time Ann is added anew, so her
    // earlier row has to go first.
    world.sql("DELETE FROM players WHERE name = 'Ann'");
    use(world.addPlayer("Ann", edit));
}

void MenuTest::openHome(const Edit& edit) {
    returningPlayer(edit);
    open(ScreenId::Top);
    open(ScreenId::Home);
}

void MenuTest::open(ScreenId screen) {
    world.open(*device, screen);
    world.runFrames(3);
    // Drops the sounds made while opening, so a test hears just what its own taps cause.
    heard();
}

void MenuTest::expectToReach(ScreenId screen) {
    EXPECT_TRUE(world.runUntilOn(*device, screen));
}

void MenuTest::tap(Vec2 point) {
    device->tap(point);
    world.runFrames();
}

void MenuTest::tap(std::string_view name) {
    device->tap(name);
    world.runFrames();
}

void MenuTest::drag(Vec2 from, Vec2 to, Millis time) {
    device->platform.send(TouchEvent{TouchPhase::Began, from});
    world.runFor(time);
    // The move and the release arrive with no frame between them, so the whole distance is covered
    // at the very end of the given time.
    device->platform.send(TouchEvent{TouchPhase::Moved, to});
    device->platform.send(TouchEvent{TouchPhase::Ended, to});
    world.runFrames();
}

int MenuTest::countOf(std::string_view name) {
    return std::ranges::count(device->look(), name, &Drawn::name);
}

std::vector<std::string> MenuTest::textsIn(const Rect& area) {
    std::vector<std::string> texts;
    for (const Drawn& drawn : device->look()) {
        if (drawn.kind == Drawn::Kind::Text && area.contains(drawn.box.centre())) texts.push_back(drawn.name);
    }
    return texts;
}

// Builds the text in drawing order from number images whose centre lies in the area. The file name
// gives the character: images named 1, co, 0 and 5 read as "1:05".
std::string MenuTest::digitsIn(const Rect& area) {
    const std::map<std::string, std::string> signs{{"co", ":"},  {"sla", "/"}, {"min", "-"}, {"yen", "|"},
                                                   {"com", ","}, {"pil", "."}, {"dol", "$"}};
    std::string text;
    for (const Drawn& drawn : device->look()) {
        if (!drawn.name.starts_with("image/ui/number") || !area.contains(drawn.box.centre())) continue;
        const std::string name = std::filesystem::path(drawn.name).stem();
        text += signs.contains(name) ? signs.at(name) : name;
    }
    return text;
}

std::string MenuTest::answerAlert(int button) {
    HeadlessUi& ui = device->platform.ui();
    if (ui.alerts.empty()) return "";
    // Copied before the alert is closed, as closing may remove it from the list. Without an alert
    // the result is empty and no frame runs.
    const std::string text = ui.alerts.front().title + ": " + ui.alerts.front().message;
    ui.closeAlert(button);
    world.runFrames();
    return text;
}

std::vector<std::string> MenuTest::heard() {
    // Hands over the sounds and leaves the list empty, so each call covers the time since the last
    // one.
    return std::exchange(device->platform.audio().played, {});
}

Sections MenuTest::stored() {
    // Loads a copy of the documents as a fresh start would, so the result holds what was really
    // written and the device's own files stay untouched.
    HeadlessFiles copy;
    copy.documents = device->platform.files().documents;
    SaveData saves(copy);
    saves.prepare();
    return saves;
}

void MenuTest::spoil(const std::string& part, const NetworkEvent& reply) {
    // The text and reply are captured by value because the handler outlives this call. Requests
    // without the text still get the world's normal answer.
    device->platform.http().server = [this, part, reply](const HttpRequest& request) {
        return textOf(request).find(part) == std::string::npos ? world.answer(request) : reply;
    };
}

int MenuTest::requestsWith(std::string_view part) {
    return std::ranges::count_if(device->requests(), [&](const auto& text) { return text.find(part) != text.npos; });
}

}  // namespace dashlings::test
