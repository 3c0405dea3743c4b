// The game as it is played, in real time in a window without a graphics card: how soon it starts, and what one race
// costs.

#include <ctime>

#include <SDL.h>

#include "desktop/desktop_platform.h"
#include "desktop/frame_loop.h"
#include "desktop/screens/screens.h"
#include "engine/log.h"
#include "figures.h"
#include "server/server.h"
#include "support/assets.h"
#include "support/playing/whole_game.h"
#include "support/racing/pilot.h"
#include "support/windowed/virtual_display.h"

namespace dashlings {
namespace {

// Times the program from outside, as a child process, and then plays one race inside this process
// against a server of its own. Both parts use the same virtual display, and the starts come first,
// each waiting until no window is left on it. In the race, the frame loop calls the meter after
// each frame; the meter clicks for the player, takes samples and asks for the exit, and its
// figures are printed once the loop has returned. Whatever goes wrong is thrown and ends the run
// in main.
constexpr int kStarts = 5;
constexpr int kStage = 12;
/// No computer racer has it.
constexpr PlayerId kPlayerId = 1000;

/// From starting `dashlings` until its window shows something.
Millis timeStart(const test::VirtualDisplay& display, const std::filesystem::path& documents) {
    // A window still open from the run before would light the display and be taken for this start.
    if (!test::eventually([&] { return !display.isLit(); })) throw std::runtime_error("a window was left open");
    const auto began = std::chrono::steady_clock::now();
    test::ChildProcess game({DASHLINGS_PROGRAM, "--data-dir", documents});
    if (!test::eventually([&] { return display.isLit(); }, 2ms)) throw std::runtime_error("the game showed nothing");
    const Millis time = std::chrono::steady_clock::now() - began;
    // The time is already taken, so this wait does not count. The game is told to stop only once
    // its save file exists.
    if (!test::eventually([&] { return std::filesystem::exists(documents / "savedata.txt"); }) || !game.stop(SIGTERM)) {
        throw std::runtime_error("the game failed");
    }
    return time;
}

// The first start finds an empty directory and its time is dropped. The later ones share what it
// left there, and their median is the figure.
void measureStarts(const test::VirtualDisplay& display) {
    const test::ScratchDirectory documents;
    timeStart(display, documents.path());
    std::vector<Millis> times;
    for (int start = 0; start < kStarts; ++start) times.push_back(timeStart(display, documents.path()));
    const Millis median = percentile(times, 50);
    printFigure("first frame of a later start", fmt::format("{:.0f} ms", median.count()), "at most 500",
                median <= 500ms);
}

void click(Vec2 point) {
    // The pilot aims in the game's own coordinates, but SDL's mouse events are in pixels of the
    // window.
    const Vec2 pixel = desktop::stretch(kContentArea, Rect::at({}, test::VirtualDisplay::kGameSize)).apply(point);
    // Both events only join SDL's queue; the game sees them when the frame loop next reads it.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = int(pixel.x), .y = int(pixel.y)}};
        SDL_PushEvent(&event);
    }
}

/// Takes the player straight to the lobby, plays the race, and ends the game at the result.
class RaceMeter {
public:
    explicit RaceMeter(Master& gm) : gm_(gm) {}

    // Runs once for each frame shown, with the time that frame's work took. It moves from the logo
    // to the lobby, the race and the exit by looking at the game's state each time.
    void onShown(Millis work) {
        if (gm_.engine.now() > giveUpAt_) throw std::runtime_error("the race came to no result");
        if (gm_.nowView() == ScreenId::Logo && !gm_.isChanging()) enterLobby();
        const race::RaceWorld* race = test::raceOn(gm_);
        if (const auto point = pilot_.aim(race)) click(*point);
        // From the lobby's last frame to the race's first, no frame should be held up.
        const Millis shown = gm_.engine.now();
        // The last frame's time is kept on every screen, so the first gap measured here reaches
        // back to the lobby. Once a sample exists the race has started, and later waits no longer
        // count.
        if (race && !race->isRunning() && samples_.empty()) startGap_ = std::max(startGap_, shown - lastShown_);
        lastShown_ = shown;
        if (race && race->isRunning()) {
            // The clock counts processor time of the whole process, so the server's threads are in
            // it too. Dividing by a double keeps the fraction: 2,500,000 ticks at 1,000,000 a
            // second are 2.5 s.
            samples_.push_back({gm_.engine.now(), 1s * std::clock() / double{CLOCKS_PER_SEC}});
            work_.push_back(work);
        } else if (!samples_.empty()) {
            // Samples without a running race mean that the race is over. Before the start there
            // are none, so the lobby does not end the game.
            gm_.platform.requestExit();
        }
    }

    // Needs at least two samples, so it may be called only after a race has been played.
    void print() const {
        const Millis time = samples_.back().time - samples_.front().time;
        // The samples mark the ends of the intervals, so there is one interval fewer: 301 samples
        // over 10 s are 30 frames a second.
        const double rate = (samples_.size() - 1) / (time / 1s);
        // Processor time over elapsed time: 15 s of work in a race of 60 s is 0.25. Several busy
        // threads can bring it above 1.
        const double share = (samples_.back().processorTime - samples_.front().processorTime) / time;
        const Millis p99 = percentile(work_, 99);
        // Unlike the frame work, this does not grow when other programs want the cores.
        std::vector<Millis> processorTimes;
        // Each sample holds the total so far, so a frame's own cost is the difference from the
        // sample before.
        for (std::size_t i = 1; i < samples_.size(); ++i) {
            processorTimes.push_back(samples_[i].processorTime - samples_[i - 1].processorTime);
        }
        const Millis busy = percentile(processorTimes, 99);
        fmt::print("a race of {:.0f} s on stage {}:\n", time / 1s, kStage);
        printFigure("longest wait for a frame, lobby to start", fmt::format("{:.0f} ms", startGap_.count()), "under 50",
                    startGap_ < 50ms);
        printFigure("frames a second", fmt::format("{:.1f}", rate), "30", rate >= 29.5);
        printFigure("frame work, median and p99",
                    fmt::format("{:.1f}, {:.1f} ms", percentile(work_, 50).count(), p99.count()), "p99 under 16",
                    p99 < 16ms);
        printFigure("processor time per frame, p99", fmt::format("{:.1f} ms", busy.count()), "under 16", busy < 16ms);
        printFigure("share of a core, without the X server's", fmt::format("{:.2f}", share), "at most 0.5",
                    share <= 0.5);
        printPeakMemory();
    }

private:
    struct Sample {
        Millis time;
        Millis processorTime;
    };

    // The save data must be filled in before the view changes, and the id must be that of the row
    // measureRace puts in the database.
    void enterLobby() {
        gm_.save_data.player.id = kPlayerId;
        gm_.save_data.player.name = "Momo";
        gm_.save_data.stage = {kStage};
        gm_.setView(ScreenId::Game, {"match", "egg1"});
    }

    Master& gm_;
    // Reads gm_, so it must stay declared after it.
    const Millis giveUpAt_ = gm_.engine.now() + 3min;
    test::Pilot pilot_{test::Pilot::Skill::Everything, 1};
    std::vector<Sample> samples_;
    std::vector<Millis> work_;
    Millis lastShown_{};
    Millis startGap_{};
};

void measureRace() {
    const test::ScratchDirectory documents;
    const std::filesystem::path database = documents.path() / "server.db";
    // This game server lives only for this statement: it adds the player's row and is gone before
    // the real server opens the same file.
    server::GameServer(database, [] { return 0; })
        .database()
        .change({"INSERT INTO players (id, name) VALUES (?, 'Momo')", {std::int64_t{kPlayerId}}});
    // No port is named here, so the game and its screens are given the one the server reports.
    const server::Server server({.database = database});
    desktop::DesktopPlatform platform({}, test::assetFile(""), documents.path());
    Engine engine(platform);
    Game game(engine, {.gameServerAddress = fmt::format("http://127.0.0.1:{}", server.port())});
    desktop::addScreens(game.gm, {.host = "127.0.0.1", .port = server.port()});
    game.start();
    RaceMeter meter(game.gm);
    desktop::runFrames(engine, platform, game.gm.owner.bind([&](Millis work) { meter.onShown(work); }));
    meter.print();
}

}  // namespace
}  // namespace dashlings

// The try covers the whole body, so the display is already destroyed when the message is printed.
int main() try {
    using namespace dashlings;
    setLogLevel(LogLevel::Warning);
    const test::VirtualDisplay display;
    measureStarts(display);
    measureRace();
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return EXIT_FAILURE;
}
