/*
 * Drives the desktop platform with SDL events and checks what reaches the game: touches, alerts,
 * text, web pages and sound. The helpers push an event and run a whole frame, so its effects can
 * be checked on the next line. Callbacks append words to one shared list, which makes the order of
 * events part of what is compared. What depends on other threads or on playing time is awaited
 * with runUntil.
 */
#include <csignal>

#include <SDL.h>
#include <gmock/gmock.h>

#include "desktop/desktop_platform.h"
#include "engine/engine.h"
#include "local_site.h"
#include "support/assets.h"
#include "support/scratch_directory.h"

namespace dashlings::desktop {
namespace {

using testing::ElementsAre;

/// Where a one-line alert has its only button.
constexpr Vec2 kAlertButton{240, 190};

/// The real platform, in a window nobody sees and with speakers nobody hears.
struct PlatformTest : testing::Test {
    // SDL reads these when it starts its video, audio and renderer, so they are set before the
    // first fixture builds a platform.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", true);
        setenv("SDL_AUDIODRIVER", "dummy", true);
        setenv("SDL_RENDER_DRIVER", "software", true);
    }

    PlatformTest() {
        owner.onTouch([this](const TouchEvent& event) {
            const char* phases[] = {"began", "moved", "ended"};
            const bool isOnScreen = kContentArea.contains(event.point);
            // The names are indexed by the phase's value, so their order has to match that of the
            // enumerators. Points outside the content area are noted without coordinates.
            seen.push_back(phases[static_cast<int>(event.phase)] +
                           (isOnScreen ? fmt::format(" {},{}", event.point.x, event.point.y) : " outside"));
        });
    }

    void frame() {
        engine.step();
        platform.showFrame([this] { engine.draw(); });
    }
    // The condition is tested before each frame and once more at the end, so running out of time
    // gives false. The short delay lets other threads get on with their work.
    bool runUntil(const std::function<bool()>& isDone) {
        for (const Millis limit = engine.now() + 30s; !isDone() && engine.now() < limit; SDL_Delay(2)) frame();
        return isDone();
    }
    void send(SDL_Event event) {
        SDL_PushEvent(&event);
        frame();
    }
    // Takes a point in the game's units. The window has two pixels to the unit, so {10, 20} is
    // pushed as 40 down and 20 across, and is reported as 10,20 again.
    void mouse(Uint32 type, Vec2 point, Uint8 button = SDL_BUTTON_LEFT) {
        send({.button = {.type = type,
                         .button = button,
                         .x = static_cast<int>(point.x * 2),
                         .y = static_cast<int>(point.y * 2)}});
    }
    void click(Vec2 point) {
        mouse(SDL_MOUSEBUTTONDOWN, point);
        mouse(SDL_MOUSEBUTTONUP, point);
    }
    void press(SDL_Keycode key) { send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = key}}}); }
    void window(Uint8 what) { send({.window = {.type = SDL_WINDOWEVENT, .event = what}}); }
    void alert(const std::string& name) {
        platform.ui().showAlert({name, "Text"}, owner.bind([this, name] { seen.push_back("closed " + name); }));
    }

    // The order matters: the platform needs the scratch path, the engine needs the platform and
    // the owner needs the engine. They are destroyed the other way round.
    test::ScratchDirectory scratch;
    DesktopPlatform platform{{}, test::assetFile(""), scratch.path()};
    Engine engine{platform};
    Owner owner{engine};
    std::vector<std::string> seen;
};

TEST_F(PlatformTest, OnlyTheLeftButtonIsAFinger) {
    const SDL_Event motion{.motion = {.type = SDL_MOUSEMOTION, .x = 50, .y = 60}};
    // No button is down yet, so this motion gives no touch. The same event during the drag does,
    // and its pixels 50,60 become 25,30.
    send(motion);
    mouse(SDL_MOUSEBUTTONDOWN, {1, 1}, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, {10, 20});
    send(motion);
    mouse(SDL_MOUSEBUTTONUP, {30, 40});
    EXPECT_THAT(seen, ElementsAre("began 10,20", "moved 25,30", "ended 30,40"));
}

TEST_F(PlatformTest, AlertsQueueTakeEveryTouchAndLeaveNoFingerStuck) {
    // This finger goes down on the game before any alert is up. The alert takes the touch over,
    // and the game is told that it ended outside, so nothing goes on waiting for the release.
    mouse(SDL_MOUSEBUTTONDOWN, kAlertButton);
    alert("first");
    alert("second");
    // None of these closes the alert: a release whose press came before it, a click beside the
    // button, and a press that is let go elsewhere.
    mouse(SDL_MOUSEBUTTONUP, kAlertButton);
    click({5, 5});
    mouse(SDL_MOUSEBUTTONDOWN, kAlertButton);
    mouse(SDL_MOUSEBUTTONUP, {5, 5});
    // Emptying the list here lets the second half be compared on its own.
    EXPECT_THAT(std::exchange(seen, {}), ElementsAre("began 240,190", "ended outside"));

    // The click closes the first alert and brings up the second, which Return closes. After that,
    // touches reach the game again.
    click(kAlertButton);
    press(SDLK_RETURN);
    click({5, 5});
    EXPECT_THAT(seen, ElementsAre("closed first", "closed second", "began 5,5", "ended 5,5"));
}

TEST_F(PlatformTest, MinimisingSuspendsButLosingFocusOrMaximisingDoesNot) {
    std::vector<SystemEvent> events;
    owner.onSystem([&](SystemEvent event) { events.push_back(event); });
    // Being restored without having been minimised must not give a Resume that no Suspend came
    // before.
    for (const auto what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED})
        window(what);
    EXPECT_TRUE(events.empty());
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    // The signal has to be caught by the platform, or it would end the test process. The frame
    // that follows reports it as an Exit.
    std::raise(SIGTERM);
    frame();
    EXPECT_THAT(events, ElementsAre(SystemEvent::Suspend, SystemEvent::Resume, SystemEvent::Exit));
}

TEST_F(PlatformTest, TypingGoesToTheFieldOnShow) {
    using enum InputPhase;
    std::vector<InputPhase> phases;
    const auto field =
        platform.ui().newTextField({200, 30}, owner.bind([&](InputPhase phase) { phases.push_back(phase); }));
    const SDL_Event typed{.text = {.type = SDL_TEXTINPUT, .text = "あ"}};
    // The same text is typed three times, but it counts only while the field is on show with no
    // alert over it, so a single character is left at the end.
    send(typed);
    engine.stage().newWidget(field).setPosition({240, 100});
    frame();
    // While this composition is open, Return does not submit. The text typed next closes it, and
    // the second Return does.
    send({.edit = {.type = SDL_TEXTEDITING, .text = "あ"}});
    press(SDLK_RETURN);  // The input method's.
    send(typed);
    press(SDLK_RETURN);
    alert("in the way");
    send(typed);
    EXPECT_EQ(field->text(), "あ");
    EXPECT_THAT(phases, ElementsAre(Began, Editing, Submitted));
}

TEST_F(PlatformTest, TheWebViewReportsEachAddressAndLoadsThoseNotStopped) {
    // The start page redirects to /apps/list. The link there is relative, so "next" leads to
    // /apps/next, whose own link is the address game:close.
    const LocalSite site([](const std::string& request) {
        EXPECT_FALSE(request.starts_with("GET /stopped"));
        if (request.starts_with("GET / ")) return httpReply(302, "", "Location: /apps/list\r\n");
        const char* link = request.starts_with("GET /apps/list") ? "next" : "game:close";
        return httpReply(200, fmt::format("<a href='{}' style='display: block; height: 300px'><b>Go</b></a>", link));
    });
    // Declared apart from its value because the callback captures it by reference and calls stop
    // on it. The first request is made after it is set.
    std::shared_ptr<WebView> view;
    view = platform.ui().newWebView(kContentArea.size(), owner.bind([&](const std::string& url) {
        // The loop below may click the same link more than once before the page changes, so
        // repeats in a row are noted once.
        if (seen.empty() || seen.back() != url) seen.push_back(url);
        if (url.ends_with("stopped")) view->stop();
    }));
    engine.stage().newWidget(view).setPosition(kContentArea.centre());
    // The callback stops this one while its address is being reported, so the server must never be
    // asked for it. The view has to remain usable for the next request.
    view->request(site.url + "stopped");
    view->request(site.url);
    // The three are the stopped address, the start page and the page it redirects to.
    ASSERT_TRUE(runUntil([&] { return seen.size() == 3; }));
    ASSERT_TRUE(runUntil([&] {
        // A click may come before the page is laid out, so it is repeated until both links have
        // been followed. The links are blocks 300 pixels high, which puts this point well within
        // them.
        click({20, 15});
        SDL_Delay(50);
        return seen.back() == "game:close";
    }));
    EXPECT_THAT(seen, ElementsAre(site.url + "stopped", site.url, site.url + "apps/list", site.url + "apps/next",
                                  "game:close"));
}

TEST_F(PlatformTest, SoundsAndStreamsPlaySideBySideAndReportTheirEnd) {
    Audio& audio = platform.audio();
    // A file that is not there and a file that holds no sound both give an empty result.
    EXPECT_FALSE(audio.loadSound("sound/missing.wav"));
    EXPECT_FALSE(audio.loadStream("image/dummy.png"));
    const auto play = [&](std::shared_ptr<Sound> sound, int loops, const char* name) {
        // The channel is looked up just before playing, so sounds still under way keep theirs.
        // With none free, value() throws and the test fails.
        const Channel channel = audio.findFreeChannel().value();
        audio.play(std::move(sound), channel, loops, owner.bind([this, name] { seen.push_back(name); }));
        return channel;
    };
    const Channel endless = play(audio.loadStream("sound/click.wav"), Audio::kForever, "endless");
    // A sound that is stopped does not report an end, so this name must not turn up in the list.
    audio.stop(play(audio.loadSound("sound/click.wav"), 0, "stopped"));
    const Channel effect = play(audio.loadSound("sound/click.wav"), 0, "effect");
    // The loops make the stream outlast the effect, which plays the same file once. That fixes the
    // order of the two reports.
    play(audio.loadStream("sound/click.wav"), 3, "stream");

    ASSERT_TRUE(runUntil([&] { return seen.size() >= 2; }));
    EXPECT_THAT(seen, ElementsAre("effect", "stream"));
    EXPECT_TRUE(audio.isPlaying(endless));
    // The stream's channel is free again too, so this also checks that the effect's is the one
    // offered first.
    EXPECT_EQ(audio.findFreeChannel(), effect);
}

TEST(WaveStream, LoopsWithoutAGap) {
    const auto file = test::assetFile("sound/click.wav");
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    ASSERT_TRUE(SDL_LoadWAV(file.c_str(), &format, &samples, &length));
    // The samples are copied because SDL owns the buffer and it is freed on the next line.
    const std::string once(samples, samples + length);
    SDL_FreeWAV(samples);

    // The number counts repeats, so 2 gives the samples three times. The blocks need not divide
    // the file evenly, so a read may have to run across the join, where no silence may slip in.
    const auto stream = WaveStream::open(file, 2);
    std::string heard;
    for (char block[4096]; const std::size_t count = stream->read(block);) heard.append(block, count);
    // Compared inside EXPECT_TRUE, so a failure does not print the raw samples.
    EXPECT_TRUE(heard == once + once + once);
}

}  // namespace
}  // namespace dashlings::desktop
