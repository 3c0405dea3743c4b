#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "frame/game.h"
#include "server/game/game_server.h"
#include "support/headless_device.h"
#include "support/memory_rooms.h"

namespace dashlings::test {

/// Stands for a screen that a test does not care about, and remembers what it was given.
class StandInScreen final : public Screen {
public:
    StandInScreen(Master& master, ScreenArgument& lastArgument) : Screen(master), lastArgument_(lastArgument) {}

private:
    void init(const ScreenArgument& argument) override { lastArgument_ = argument; }

    ScreenArgument& lastArgument_;
};

/// A device with the game on it. The game starts in the device's first frame, so until then its platform can be set up.
class GameDevice : public HeadlessDevice {
public:
    GameDevice(SteppedClock& clock, std::uint64_t seed, int number) : HeadlessDevice(clock, seed), number(number) {}

    /// Only once the game has started.
    Master& gm() { return game.value().gm; }
    SaveData& saves() { return gm().save_data; }
    /// Whether `screen` is on and takes touches.
    bool isOn(ScreenId screen) { return game && gm().nowView() == screen && !gm().isChanging(); }

    /// Every request posted so far, decoded.
    std::vector<std::string> requests();

    /// From 0. The room network knows the device by it.
    const int number;
    /// What the last stand-in screen to be entered was given.
    ScreenArgument standInArgument;
    std::optional<Game> game;
};

/// The real game server and room service, and any number of games, in one process on one stepped clock.
///
///     TestWorld world([](Master& gm) { gm.extend<HomeScreen>(ScreenId::Home); });
///     GameDevice& ann = world.addPlayer("Ann", [](Sections& saves) { saves.data.money = 500; });
///     world.open(ann, ScreenId::Home);
///     ann.tap("image/menu/menu_se.png");
///     world.runFrames();
class TestWorld {
public:
    using AddScreens = std::function<void(Master&)>;

    /// Screens that `addScreens` does not add are stand-ins. The whole run repeats exactly from `seed`.
    explicit TestWorld(AddScreens addScreens = {}, std::uint64_t seed = 1);

    SteppedClock clock;
    /// How far the game server's clock is ahead of the devices'.
    EpochSeconds serverLead = 0;
    server::GameServer server;
    MemoryRooms rooms;
    Settings settings;

    /// A device on which the game has never run.
    GameDevice& addDevice();
    /// A device whose player has registered. The saves, as `edit` leaves them, agree with the server's row.
    GameDevice& addPlayer(const std::string& name, const std::function<void(Sections&)>& edit = {});
    /// Ends the game without warning, as a flat battery does.
    void switchOff(GameDevice& device);
    /// Switches the device off, and gives one like it with the same files.
    GameDevice& reopen(GameDevice& device);

    /// Goes straight to a screen, after the boot screen's start if the game is new, and waits until it takes touches.
    void open(GameDevice& device, ScreenId screen, ScreenArgument argument = {});

    void runFrames(int frames = 1);
    void runFor(Millis time);
    /// False when the limit comes first.
    [[nodiscard]] bool runUntil(const std::function<bool()>& done, Millis limit = 10s);
    [[nodiscard]] bool runUntilOn(GameDevice& device, ScreenId screen, Millis limit = 10s);

    /// Runs any statement on the server's database. Values come as text.
    std::vector<server::Database::Row> sql(const std::string& statement);
    /// The first value that a query gives; "" when there is no row.
    std::string sqlValue(const std::string& query);

    /// The game server's answer, for a test that replaces a device's `http().server` to spoil only some requests.
    NetworkEvent answer(const HttpRequest& request);

private:
    void startGame(GameDevice& device);

    AddScreens addScreens_;
    std::uint64_t seed_;
    int devicesMade_ = 0;
    std::list<GameDevice> devices_;
};

/// The request as it was before it was encoded.
std::string textOf(const HttpRequest& request);

}  // namespace dashlings::test
