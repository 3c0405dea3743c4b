/*
 * Runs the recommended-apps panel on a headless device and checks the page it loads, its slide and
 * the ways it closes. Requests are handed to the web view directly, and the device is then run so
 * that the panel can act on them.
 */
#include "frame/recommended_apps.h"

#include <gmock/gmock.h>

#include "support/headless_device.h"

namespace dashlings::test {
namespace {

using ::testing::ElementsAre;

class RecommendedAppsTest : public ::testing::Test {
protected:
    // The view is held weakly, so call this only while one exists.
    HeadlessWebView& view() { return *device.platform.ui().webView.lock(); }

    void open() {
        panel.showRecomApp();
        device.runFor(500ms);
    }

    // Declaration order matters: the device needs the clock, and the panel needs the device's
    // engine.
    SteppedClock clock;
    HeadlessDevice device{clock};
    RecommendedApps panel{device.engine, {.gameServerAddress = "http://host", .makerDomain = "maker.example"}};
};

TEST_F(RecommendedAppsTest, SlidesUpOnceWithThePageForThisDevice) {
    const std::pair<DeviceKind, std::string> cases[] = {
        {DeviceKind::Android, "Android"}, {DeviceKind::Ios, "iOS"}, {DeviceKind::Simulator, "simulator"}};
    for (const auto& [kind, agent] : cases) {
        device.platform.deviceInfo.kind = kind;
        panel.showRecomApp();
        device.runFor(200ms);
        EXPECT_NEAR(device.find("web view").value().box.top, 160, 0.01);
        // Asking again while it is open must neither restart the slide nor load the page twice,
        // hence the single entry in loaded.
        open();
        ASSERT_EQ(device.look().size(), 1u);
        EXPECT_EQ(device.look()[0].box, kContentArea);
        EXPECT_THAT(view().loaded, ElementsAre("http://host/main/recapp/" + agent + "/12/"));

        // Only the exact close address counts: with "?now" added the panel stays, and nothing is
        // loaded either.
        view().request("velmoc:close?now");
        device.runFor(300ms);
        EXPECT_EQ(view().loaded.size(), 1u);
        view().request("velmoc:close");
        device.runFor(200ms);
        EXPECT_FALSE(panel.isShowWindow());
    }
    // A kind without a page of its own opens no window.
    device.platform.deviceInfo.kind = DeviceKind::Other;
    open();
    EXPECT_FALSE(panel.isShowWindow());
}

TEST_F(RecommendedAppsTest, TheBackKeyClosesItAndIsTheGamesAgainAfterwards) {
    panel.showRecomApp();
    int passedOn = 0;
    const Owner game(device.engine);
    game.onKey([&](KeyEvent&) { ++passedOn; });
    device.platform.send(KeyEvent{Key::Other, KeyPhase::Down});
    device.runFrames(3);
    device.platform.send(KeyEvent{Key::Back, KeyPhase::Down});
    device.runFor(500ms);
    // Two keys were sent and one arrived: the open panel keeps Back to itself.
    EXPECT_EQ(passedOn, 1);
    EXPECT_FALSE(panel.isShowWindow());

    device.platform.send(KeyEvent{Key::Back, KeyPhase::Down});
    device.runFrames();
    EXPECT_EQ(passedOn, 2);
}

TEST_F(RecommendedAppsTest, ALinkGoesToTheBrowserOnlyWhenAskedAndWhenItLeavesTheMakersDomain) {
    open();
    view().request("http://elsewhere.example/a");
    device.runFrames();
    panel.linkCheckFlag = true;
    view().request("http://maker.example/b");
    device.runFrames();
    // The panel's own page plus both links: the first loaded because the flag was still off, the
    // second because its host is the maker's.
    EXPECT_EQ(view().loaded.size(), 3u);

    view().request("http://elsewhere.example/c");
    device.runFrames();
    EXPECT_THAT(device.platform.ui().openedUrls, ElementsAre("http://elsewhere.example/c"));
    EXPECT_FALSE(panel.isShowWindow());
    EXPECT_FALSE(panel.linkCheckFlag);
}

}  // namespace
}  // namespace dashlings::test
