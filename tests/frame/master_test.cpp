/*
 * Follows the Master through changes of screen, using two screens that write each call they
 * receive into one shared string. A change runs in a fixed order: the old screen plays on while
 * white fades in, it ends and the new one starts behind full white, then the white fades out. The
 * tests step through this frame by frame and interfere with late requests, touches, slow pictures
 * or a resume. The string then shows which calls were made and in what order.
 */
#include <gmock/gmock.h>

#include "frame/images.h"
#include "support/test_world.h"

namespace dashlings::test {
namespace {

using ::testing::IsEmpty;

constexpr const char* kPicture = "image/ui/waku.png";

/// Writes down each call as its own letter and the call's.
class NotingScreen final : public Screen {
public:
    NotingScreen(Master& master, std::string letter, std::string& notes)
        : Screen(master), letter_(std::move(letter)), notes_(notes) {}

    int frames = 0;

private:
    // Sets up a button, a sprite sheet and a timer, none of which the screen clears away itself.
    // The tests can thus see whether the Master does it when the visit ends.
    void init(const ScreenArgument& argument) override {
        note("init" + argument.charaName);
        gm.bt.newButton(group, {.id = "bt_go", .normal = kPicture, .size = {50, 50}});
        gm.sprite.newSpriteSet("image/ui/tap.png", {82, 82}, 1, 7);
        visit.after(5s, [this] { note("timer"); });
    }
    void touch(const TouchEvent& event) override {
        if (event.phase == TouchPhase::Ended) note("touch" + gm.bt.check(event));
    }
    // Counted rather than noted, since an entry per frame would bury the other calls.
    void play() override { ++frames; }
    void final() override { note("final"); }
    void note(const std::string& call) { notes_ += letter_ + ':' + call + ' '; }

    std::string letter_;
    std::string& notes_;
};

class MasterTest : public ::testing::Test {
protected:
    MasterTest() {
        world.open(device, ScreenId::Home);
        // Drops the entries from opening Home, so that a test's notes begin with its own actions.
        notes.clear();
    }

    float whiteness() {
        const auto& drawn = device.look();
        const auto fill = std::ranges::find(drawn, Drawn::Kind::Fill, &Drawn::kind);
        return fill == drawn.end() ? 0 : fill->alpha;
    }

    // A failed assertion in here leaves this helper but not the test that called it.
    void runUntilFadeCompletes() {
        ASSERT_TRUE(world.runUntil([&] { return device.gm().fade().state() == Fade::State::Complete; }));
    }

    // The notes and the pointers come before the world, whose lambda fills the pointers in and
    // whose screens keep a reference to the notes.
    std::string notes;
    NotingScreen* home = nullptr;
    NotingScreen* rank = nullptr;
    TestWorld world{[this](Master& gm) {
        home = &gm.extend<NotingScreen>(ScreenId::Home, "H", notes);
        rank = &gm.extend<NotingScreen>(ScreenId::Rank, "R", notes);
    }};
    GameDevice& device = world.addDevice();
};

TEST_F(MasterTest, AScreenChangesBehindTheWhiteWhileBothKeepPlaying) {
    device.gm().setView(ScreenId::Game);
    // Both requests fall into the same frame, and the later one wins.
    device.gm().setView(ScreenId::Rank, {"match", "egg1"});
    home->frames = 0;
    world.runFrames();
    EXPECT_EQ(whiteness(), 0);
    world.runFrames(3);
    EXPECT_NEAR(whiteness(), 1 / 3.0, 0.001);
    EXPECT_EQ(home->frames, 4);

    runUntilFadeCompletes();
    EXPECT_EQ(whiteness(), 1);
    EXPECT_EQ(notes, "");
    world.runFrames();
    // The old screen ends and the new one starts in a single frame, under full white, and the new
    // one already plays in it.
    EXPECT_EQ(notes, "H:final R:initegg1 ");
    EXPECT_EQ(rank->frames, 1);
    EXPECT_EQ(whiteness(), 1);

    world.runFrames(6);
    EXPECT_NEAR(whiteness(), 1 / 3.0, 0.001);
    world.runFrames(5);
    EXPECT_TRUE(device.isOn(ScreenId::Rank));
    EXPECT_EQ(whiteness(), 0);
}

TEST_F(MasterTest, ANewScreenWaitsUnseenBehindTheWhiteWhileItsPicturesAreDecoded) {
    const auto shows = [&](const char* name) {
        return std::ranges::find(device.look(), name, &Drawn::name) != device.look().end();
    };
    // In the second round decoding never ends. The screen must then appear anyway, so the wait has
    // a limit: it is still going after 200 ms and over before another 200 ms have passed.
    for (const bool decodingEnds : {true, false}) {
        SCOPED_TRACE(decodingEnds ? "decoding ends" : "decoding goes on");
        world.open(device, ScreenId::Home);
        device.platform.graphics().decoding = true;
        device.gm().setView(ScreenId::Rank);
        ASSERT_TRUE(world.runUntil([&] { return device.gm().nowView() == ScreenId::Rank; }));
        notes.clear();
        world.runFor(200ms);
        // The screen exists by now but cannot be seen, so this tap must not reach it.
        device.tap({1, 1});
        world.runFrames();
        EXPECT_FALSE(shows(kPicture));
        EXPECT_EQ(whiteness(), 1);
        EXPECT_TRUE(device.gm().isChanging());

        if (decodingEnds) device.platform.graphics().decoding = false;
        world.runFor(decodingEnds ? 100ms : 200ms);
        EXPECT_TRUE(shows(kPicture));
        EXPECT_LT(whiteness(), 1);
        ASSERT_TRUE(world.runUntil([&] { return !device.gm().isChanging(); }));
        EXPECT_EQ(notes, "") << "a touch on the hidden screen";
        // The second round leaves decoding on, which would hold up whatever is opened next.
        device.platform.graphics().decoding = false;
    }
}

TEST_F(MasterTest, AnAcceptedChangeSilencesButtonsAndAFadeDropsTouchesAndRequests) {
    device.tap({1, 1});
    world.runFrames();
    device.gm().setView(ScreenId::Home);
    // The change has been accepted but the fade has not begun: the screen still gets the touch,
    // but its button no longer answers. Once the fade runs, the next touch and the request for
    // Rank are both dropped.
    device.tap({1, 1});
    world.runFrames();
    device.tap({1, 1});
    device.gm().setView(ScreenId::Rank);
    ASSERT_TRUE(world.runUntilOn(device, ScreenId::Home));
    EXPECT_EQ(notes, "H:touchbt_go H:touch H:final H:init ");
}

TEST_F(MasterTest, AVisitLeavesNothingBehind) {
    world.open(device, ScreenId::Top);
    // Longer than the 5 s timer started in init, which must not go off after its screen has ended.
    world.runFor(6s);
    EXPECT_EQ(notes, "H:final ");
    EXPECT_THAT(device.look(), IsEmpty());
    EXPECT_FALSE(device.gm().sprite.seekSeet("image/ui/tap.png"));

    const int loads = device.platform.graphics().timesLoaded[kPicture];
    world.open(device, ScreenId::Home);
    // One more load shows that the picture was released with the visit and not kept.
    EXPECT_EQ(device.platform.graphics().timesLoaded[kPicture], loads + 1);
}

TEST_F(MasterTest, AResumeAtAnyMomentOfAChangeEndsAtTheBootScreen) {
    // Moves the resume one frame further into the change each time, beginning before its first
    // frame.
    for (int frames = 0; frames < 24; ++frames) {
        world.open(device, ScreenId::Home);
        device.gm().setView(ScreenId::Rank);
        world.runFrames(frames);
        const int played = home->frames + rank->frames;
        device.platform.send(SystemEvent::Resume);
        ASSERT_TRUE(world.runUntilOn(device, ScreenId::Logo, 1100ms)) << frames;
        // Neither screen may play another frame once the resume has been sent.
        EXPECT_EQ(home->frames + rank->frames, played) << frames;
    }
}

TEST_F(MasterTest, ALateRequestCannotTurnARestartIntoAFrozenScreen) {
    device.gm().restart();
    device.gm().setView(ScreenId::Rank);
    world.runFrames();
    runUntilFadeCompletes();
    // Comes at full white, just before the screens are exchanged. The restart must still lead to
    // Logo, and Rank never starts.
    device.gm().setView(ScreenId::Rank);
    EXPECT_TRUE(world.runUntilOn(device, ScreenId::Logo));
    EXPECT_EQ(notes, "H:final ");
}

TEST_F(MasterTest, TheFadeCoversTheBackLayerAndNotTheFrontOne) {
    // The front image is made first, so its place on top comes from its layer and not from the
    // order of creation.
    newImage(device.gm().front_ui, "image/ui/remcon.png", {10, 20}, {3, 1});
    newImage(device.gm().back_ui, kPicture, {10, 20});
    device.gm().setView(ScreenId::Rank);
    world.runFrames(3);
    const auto& drawn = device.look();
    EXPECT_EQ(drawn.rbegin()[0].name, "image/ui/remcon.png");
    // The width of 10 times the factor of 3 gives 30.
    EXPECT_NEAR(drawn.rbegin()[0].box.width(), 30, 0.001);
    EXPECT_EQ(drawn.rbegin()[1].kind, Drawn::Kind::Fill);
}

}  // namespace
}  // namespace dashlings::test
