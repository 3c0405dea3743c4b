/*
 * Drives the server, the rooms and every device from one clock. `runFrames` advances it once and
 * then steps the devices in the order they were added, and the other ways of waiting are built on
 * that. HTTP requests go through `answer` straight into the server, without a socket. A game is
 * made only in its device's first frame, so whatever it should find at its start must be set up
 * before.
 */
#include "support/test_world.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace dashlings::test {

std::string textOf(const HttpRequest& request) {
    const std::string& body = request.body;
    std::string text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '%') {
            // "%41" becomes "A". The two digits are skipped here and the percent sign by the loop
            // itself. A real plus sign comes as "%2B", since a bare one stands for a space.
            text += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            text += body[i] == '+' ? ' ' : body[i];
        }
    }
    return text;
}

std::vector<std::string> GameDevice::requests() {
    std::vector<std::string> texts;
    for (const HttpRequest& request : platform.http().posted) texts.push_back(textOf(request));
    return texts;
}

TestWorld::TestWorld(AddScreens addScreens, std::uint64_t seed)
    : server(":memory:", [this] { return clock.deviceTime() + serverLead; }),
      rooms(clock),
      addScreens_(std::move(addScreens)),
      seed_(seed) {
    setLogLevel(LogLevel::Warning);
}

GameDevice& TestWorld::addDevice() {
    const int number = devicesMade_++;
    // Device 2 of seed 1 gets the seed 1002, so devices differ from each other but repeat from run
    // to run. Numbers are not used again after a device is switched off. The list keeps references
    // to the other devices valid as it grows and shrinks.
    GameDevice& device = devices_.emplace_back(clock, seed_ * 1000 + number, number);
    device.platform.http().server = [this](const HttpRequest& request) { return answer(request); };
    device.platform.roomTransports = [this, number] { return rooms.newTransport(number); };
    return device;
}

GameDevice& TestWorld::addPlayer(const std::string& name, const std::function<void(Sections&)>& edit) {
    GameDevice& device = addDevice();
    SaveData saves(device.platform.files());
    saves.prepare();
    saves.player.name = name;
    if (edit) edit(saves);

    const DataSection& data = saves.data;
    // The row is filled from the edited saves, which is what makes the two agree.
    server.database().change(
        {"INSERT INTO players (name, rate, point, allscore, monthscore, dayscore, matchpl, matchcp, modified) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {name, data.rate, data.money, data.allscore, data.monthscore, data.dayscore, data.matchNumPL, data.matchNumCP,
          clock.deviceTime() + serverLead}});
    // The id exists only once the row does, so the saves are written to the device after this.
    saves.player.id = std::stoi(sqlValue("SELECT max(id) FROM players"));
    for (const Section section : kLoadedSections) saves.save(section);
    return device;
}

void TestWorld::switchOff(GameDevice& device) {
    // Destroys the device: references to it are dead from here on.
    devices_.remove_if([&](const GameDevice& each) { return &each == &device; });
}

GameDevice& TestWorld::reopen(GameDevice& device) {
    GameDevice& next = addDevice();
    next.platform.deviceInfo = device.platform.deviceInfo;
    // Copied before `switchOff`, which destroys the source. The new device also has a new number,
    // so the rooms see it as another one.
    next.platform.files().documents = device.platform.files().documents;
    switchOff(device);
    return next;
}

void TestWorld::open(GameDevice& device, ScreenId screen, ScreenArgument argument) {
    // Running frames is also what starts a new game. A failed ASSERT only leaves this function,
    // and the caller carries on.
    ASSERT_TRUE(runUntil([&] { return device.game && !device.gm().isChanging(); }));
    if (screen == ScreenId::Logo && device.isOn(screen)) return;
    device.gm().setView(screen, std::move(argument));
    ASSERT_TRUE(runUntilOn(device, screen));
}

void TestWorld::runFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        clock.advance(kFrameTime);
        for (GameDevice& device : devices_) {
            if (!device.game) startGame(device);
            device.engine.step();
        }
    }
}

void TestWorld::runFor(Millis time) {
    // Rounds to the nearest frame, since cutting off would lose one whenever the division came out
    // just below a whole number.
    runFrames(static_cast<int>(std::lround(time / kFrameTime)));
}

bool TestWorld::runUntil(const std::function<bool()>& done, Millis limit) {
    // The condition is asked before the first frame, so one that already holds takes no time, and
    // once more after the last frame before giving up.
    for (const Millis deadline = clock.now() + limit; !done(); runFrames()) {
        if (clock.now() >= deadline) return false;
    }
    return true;
}

bool TestWorld::runUntilOn(GameDevice& device, ScreenId screen, Millis limit) {
    return runUntil([&] { return device.isOn(screen); }, limit);
}

std::vector<server::Database::Row> TestWorld::sql(const std::string& statement) {
    return server.database().query({statement});
}

std::string TestWorld::sqlValue(const std::string& query) {
    const auto rows = sql(query);
    return rows.empty() ? "" : rows.front().front();
}

NetworkEvent TestWorld::answer(const HttpRequest& request) {
    EXPECT_TRUE(request.url.starts_with(settings.gameServerAddress)) << request.url;
    // Without the address in front, what is left of the URL is the path that the server expects.
    const server::Reply reply = server.handle(request.url.substr(settings.gameServerAddress.size()), request.body);
    return {reply.status != 200, reply.text};
}

void TestWorld::startGame(GameDevice& device) {
    Game& game = device.game.emplace(device.engine, settings);
    for (const ScreenId id : {ScreenId::Top, ScreenId::Home, ScreenId::Rank, ScreenId::Game}) {
        game.gm.extend<StandInScreen>(id, device.standInArgument);
    }
    if (addScreens_) addScreens_(game.gm);
    game.start();
}

}  // namespace dashlings::test
