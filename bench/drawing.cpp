// What it costs to build and show a race: each course scrolls by behind four racers and the controls. It uses a real
// window if there is a display. `bench-drawing WIDTH HEIGHT` tries another window size.

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include "courses/data_stage.h"
#include "desktop/desktop_platform.h"
#include "engine/engine.h"
#include "frame/stages.h"
#include "race/characters/figure.h"
#include "support/assets.h"

namespace dashlings {
namespace {

constexpr int kFrames = 900;

void addRacers(const Group& layer, SpriteCache& sprites) {
    for (float x = 100;
         const Character type : {Character::Egg1, Character::Egg2, Character::Pantsu1, Character::Pantsu2}) {
        const Appearance look{type, {1, 1}};
        Figure::attacking(layer, look).setVisible(false);
        Figure::jumping(layer, look).setVisible(false);
        Figure::running(layer, sprites, look, Figure::Gait::Carry, 400ms).setVisible(false);
        Figure::running(layer, sprites, look, Figure::Gait::Run, 400ms)
            .setPosition({x, 200})
            .setRotation(x > 200 ? 15 : 0);
        x += 80;
    }
}

void addControls(const Group& layer) {
    layer.newImage("image/ui/attack.png").setScale(0.5f).setPosition({120, 200});
    layer.newImage("image/ui/jump.png").setScale(0.5f).setPosition({360, 200});
    layer.newImage("image/ui/len.png").setScale(0.5f).setPosition({240, 307});
    layer.newText("Momo  たまご", {.size = 12, .color = kBlack}).setPosition({400, 30});
    layer.newImage("image/ui/waku.png").setScale(0.5f).setPosition(kContentArea.centre());
}

void measure(desktop::DesktopPlatform& platform, int stage) {
    Engine engine(platform);
    const Millis began = engine.now();
    SpriteCache sprites(engine);
    PhysicsWorld physics(engine, {});
    const Group course = engine.stage().newGroup();
    const float groundY = setStageData(stage, physics, course)->startGroundY;
    addRacers(engine.stage(), sprites);
    addControls(engine.stage());
    const auto scrollTo = [&](int frame) {
        const float climb = 250 * (1 - std::cos(frame / 40.0f));
        course.setPosition({-(kCourseWidth - kContentArea.width()) * frame / kFrames, 290 - groundY + climb});
        engine.step();
        platform.showFrame([&] { engine.draw(); });
    };
    scrollTo(0);
    const Millis building = engine.now() - began;

    std::vector<Millis> work;
    for (int frame = 0; frame < kFrames; ++frame) {
        const Millis start = engine.now();
        scrollTo(frame);
        work.push_back(engine.now() - start);
    }
    std::ranges::sort(work);
    fmt::print("stage {:2}: built and shown in {:3.0f} ms; frame work median {:.1f} ms, p99 {:.1f} ms\n", stage,
               building.count(), work[kFrames / 2].count(), work[kFrames * 99 / 100].count());
}

}  // namespace
}  // namespace dashlings

int main(int argc, char** argv) {
    using namespace dashlings;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    desktop::DesktopPlatform platform({}, test::assetFile(""), std::filesystem::temp_directory_path());
    if (argc == 3) SDL_SetWindowSize(SDL_GetWindowFromID(1), std::atoi(argv[1]), std::atoi(argv[2]));
    fmt::print("video driver: {}\n", SDL_GetCurrentVideoDriver());
    for (const int stage : kStagesWithCourse) measure(platform, stage);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    fmt::print("peak memory: {} MB\n", usage.ru_maxrss / 1024);
}
