/*
 * Resets the run state, asks the server for its time, runs the start-up work and plays an intro
 * that ends by opening the top screen. A lifted finger or the end of the frame countdown begins
 * the intro, whichever comes first. From then on the remote's press, its return and the change of
 * view each start from the callback of the step before.
 */
#include "frame/boot_screen.h"

#include "engine/log.h"
#include "frame/images.h"
#include "frame/master.h"
#include "frame/save/startup.h"
#include "frame/util/device.h"

namespace dashlings {
namespace {

constexpr int kLogoFrames = 60;
constexpr const char* kLogo =
    wWidth < wHeight ? "extension/logo/logo_vertical.png" : "extension/logo/logo_parallel.png";

// Of the middle of the remote control's bottom edge.
constexpr Vec2 kRemoteStart = screenPoint(0.72f, 1.5f);
constexpr float kRemoteRaisedY = 1.05f * wHeight;
constexpr float kRemotePressedY = 1.10f * wHeight;

Language languageOf(const Device& device) {
    const bool japanese = device.language == "ja" || device.language == "日本語" || isSimulator(device);
    return japanese ? Language::Japanese : Language::Other;
}

}  // namespace

void BootScreen::init(const ScreenArgument&) {
    wait_ = kLogoFrames;
    introStarted_ = false;
    // Replaced before the clock is asked for, since the reply writes its timelag into this state.
    gm.data = {.lang = languageOf(gm.platform.device())};
    gm.restarted();

    measureTimelag();
    Startup(gm).run();

    logoGroup_ = group.newGroup();
    logoGroup_.newImage(kLogo).setAnchor(anchor::kTopLeft);
}

void BootScreen::touch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Ended) startIntro();
}

void BootScreen::play() {
    // Tested before the decrement: from 60, the first 61 calls bring the count down to -1 and the
    // 62nd starts the intro.
    if (wait_ < 0) startIntro();
    --wait_;
}

void BootScreen::measureTimelag() {
    // The reply may come after this screen has gone, so it holds the master, which outlives it, and not the screen.
    gm.db.getDBtime(gm.owner.bind([&gm = gm](std::optional<EpochSeconds> serverTime) {
        if (!serverTime) return logInfo("error");
        // Positive when the server is ahead: server 1000 and device 990 give 10. Without a reply
        // the value stays as it was.
        gm.data.timelag = *serverTime - gm.platform.clock().deviceTime();
    }));
}

void BootScreen::startIntro() {
    // Touches and the countdown go on calling this during the intro, and a second pass would add
    // another bezel and remote.
    if (std::exchange(introStarted_, true)) return;

    visit.transition(logoGroup_, {.time = 500ms, .alpha = 0});
    const DisplayObject bezel = newArtwork(group, "image/ui/waku.png", {wCenterX, wCenterY}).setAlpha(0);
    visit.transition(bezel, {.time = 300ms, .alpha = 1});

    const DisplayObject remote = newArtwork(group, "image/ui/remcon.png", kRemoteStart);
    remote.setAnchor(anchor::kBottom).setRotation(-90);
    visit.transition(remote,
                     {.delay = 300ms, .time = 700ms, .easing = Easing::InOutQuad, .y = kRemoteRaisedY, .rotation = 0});
    // Counted from the start of the intro, the rise ends at 1000 ms and this press at 1205 ms.
    visit.transition(remote, {.delay = 1200ms, .time = 5ms, .y = kRemotePressedY}, [=, this] { pressRemote(remote); });
}

void BootScreen::pressRemote(const DisplayObject& remote) {
    gm.se.play("sound/tvclick.wav");
    visit.transition(remote, {.delay = 150ms, .time = 5ms, .y = kRemoteRaisedY},
                     [this] { visit.after(100ms, [this] { switchOn(); }); });
}

void BootScreen::switchOn() {
    gm.se.play("sound/tvon.wav");
    gm.setView(ScreenId::Top);
}

}  // namespace dashlings
