// Fifty races with the real pictures and sounds in a window without a graphics card, on a clock that does not wait:
// what each course costs to build and to show, and whether memory stays flat. `bench-drawing WIDTH HEIGHT` tries
// another window size.

#include <thread>

#include <SDL.h>

#include "desktop/desktop_platform.h"
#include "figures.h"
#include "frame/stages.h"
#include "support/assets.h"
#include "support/playing/whole_game.h"
#include "support/racing/pilot.h"
#include "support/windowed/virtual_display.h"

namespace dashlings {
namespace {

constexpr int kCourses = kStagesWithCourse.size();
constexpr int kRaces = 50;
/// The last race repeats this one's course and character.
constexpr int kSettledAfter = kRaces - kCourses * 4;
/// Once every course has been timed, one frame in so many is enough to have all pictures decoded.
constexpr int kSparseFrames = 20;

/// The headless platform with the desktop's graphics and audio.
class HurriedPlatform final : public Platform {
public:
    HurriedPlatform(Platform& headless, Platform& desktop) : headless_(headless), desktop_(desktop) {}

    Graphics& graphics() override { return desktop_.graphics(); }
    Audio& audio() override { return desktop_.audio(); }
    void poll(EventSink& sink) override {
        desktop_.poll(sink);
        headless_.poll(sink);
    }

    const Device& device() const override { return headless_.device(); }
    Clock& clock() override { return headless_.clock(); }
    Random& random() override { return headless_.random(); }
    Files& files() override { return headless_.files(); }
    Http& http() override { return headless_.http(); }
    Store& store() override { return headless_.store(); }
    NativeUi& ui() override { return headless_.ui(); }
    std::unique_ptr<realtime::Transport> newRoomTransport() override { return headless_.newRoomTransport(); }
    void requestExit() override { headless_.requestExit(); }

private:
    Platform& headless_;
    Platform& desktop_;
};

struct RaceCost {
    Millis building;  ///< The frame that builds the race world and first shows it.
    std::vector<Millis> work;
    std::vector<std::string> moments;  ///< What the game was doing in each of those frames.

    std::string longestMoment() const { return moments.at(std::ranges::max_element(work) - work.begin()); }
};

class HurriedGame {
public:
    explicit HurriedGame(desktop::DesktopPlatform& window) : window_(window), platform_(device_.platform, window) {
        test::addEveryScreen(game_.gm);
        game_.start();
        runUntil([this] { return !game_.gm.isChanging(); });
    }

    /// From the lobby to the home screen.
    RaceCost race(int stage, Character character, bool showsEveryFrame) {
        Master& gm = game_.gm;
        gm.save_data.stage = {stage};
        gm.setView(ScreenId::Game, {"match", nameOf(character)});
        RaceCost cost{runUntil([&] { return test::raceOn(gm); }).back()};

        showsEveryFrame_ = showsEveryFrame;
        const Millis entered = engine_.now();
        std::optional<Millis> started;
        cost.work = runUntil([&] {
            const race::RaceWorld* race = test::raceOn(gm);
            if (race && race->isRunning() && !started) started = engine_.now();
            const Millis since = engine_.now() - started.value_or(entered);
            cost.moments.push_back(fmt::format("{} {:.1f} s",
                                               !race              ? "leaving the race, after"
                                               : race->goalFlag() ? "after the goal, raced for"
                                               : started          ? "racing, after"
                                                                  : "before the start, after",
                                               since / 1s));
            pilot_.tap(device_, race);
            return !race;
        });
        showsEveryFrame_ = false;

        runUntil([this, fireworksOver = engine_.now() + 4s] { return engine_.now() > fireworksOver; });
        gm.setView(ScreenId::Home);
        runUntil([&] { return !gm.isChanging(); });
        show();
        device_.platform.http().posted.clear();  // This record is ours, not the game's.
        return cost;
    }

private:
    void show() {
        window_.showFrame([this] { engine_.draw(); });
    }

    /// The work of each frame. The last one is always shown.
    std::vector<Millis> runUntil(const std::function<bool()>& done) {
        std::vector<Millis> work;
        for (bool isDone = false; !isDone;) {
            if (work.size() * kFrameTime > 5min) throw std::runtime_error("the game is stuck");
            const Millis began = window_.clock().now();
            world_.clock.advance(kFrameTime);
            engine_.step();
            isDone = done();
            if (isDone || showsEveryFrame_ || work.size() % kSparseFrames == 0) show();
            work.push_back(window_.clock().now() - began);
            // Pictures are decoded in real time, and the game waits for them by its own clock. Run ahead of them, it
            // would show frames that wait for a picture, where a player's game would have waited behind its curtain.
            if (platform_.graphics().isDecoding()) std::this_thread::sleep_for(kFrameTime - work.back());
        }
        return work;
    }

    desktop::DesktopPlatform& window_;
    test::TestWorld world_;
    test::GameDevice& device_ = world_.addPlayer("Momo");
    HurriedPlatform platform_;
    Engine engine_{platform_};
    Game game_{engine_, world_.settings};
    test::Pilot pilot_{test::Pilot::Skill::Everything, 1};
    bool showsEveryFrame_ = false;
};

void measureCourses(HurriedGame& game) {
    Millis building{};
    Millis work{};
    fmt::print("stage  built and shown   frame work: median       p99   longest, when\n");
    for (int number = 0; number < kCourses; ++number) {
        const RaceCost cost = game.race(kStagesWithCourse[number], characterInSlot(1 + number % kCharaSlots), true);
        fmt::print("{:5} {:13.0f} ms {:17.1f} ms {:6.1f} ms {:6.1f} ms, {}\n", kStagesWithCourse[number],
                   cost.building.count(), percentile(cost.work, 50).count(), percentile(cost.work, 99).count(),
                   percentile(cost.work, 100).count(), cost.longestMoment());
        building = std::max(building, cost.building);
        work = std::max(work, percentile(cost.work, 99));
    }
    printFigure("building the race world, worst course", fmt::format("{:.0f} ms", building.count()), "at most 200",
                building <= 200ms);
    printFigure("p99 frame work, worst course", fmt::format("{:.1f} ms", work.count()), "under 16", work < 16ms);
}

void measureMemory(HurriedGame& game) {
    double settled = 0;
    for (int raced = kCourses; raced < kRaces;) {
        game.race(kStagesWithCourse[raced % kCourses], characterInSlot(1 + raced % kCharaSlots), false);
        if (++raced == kSettledAfter) settled = residentMegabytes();
    }
    const double last = residentMegabytes();
    printFigure(fmt::format("memory at home after races {} and {}", kSettledAfter, kRaces),
                fmt::format("{:.1f}, {:.1f} MB", settled, last), "flat, within 4", last - settled < 4);
    printPeakMemory();
}

}  // namespace
}  // namespace dashlings

int main(int argc, char** argv) try {
    using namespace dashlings;
    const Size size = argc == 3 ? Size{std::stof(argv[1]), std::stof(argv[2])} : test::VirtualDisplay::kGameSize;
    const test::VirtualDisplay display(size);
    const test::ScratchDirectory documents;
    desktop::DesktopPlatform window({}, test::assetFile(""), documents.path());
    SDL_SetWindowSize(SDL_GetWindowFromID(1), size.width, size.height);
    SDL_SetWindowPosition(SDL_GetWindowFromID(1), 0, 0);

    HurriedGame game(window);
    measureCourses(game);
    measureMemory(game);
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return EXIT_FAILURE;
}
