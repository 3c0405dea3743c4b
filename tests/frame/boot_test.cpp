/*
 * Boots whole simulated devices against a test server and checks what the player sees, hears and
 * keeps from the logo to the title, and what happens when the system suspends, resumes or ends the
 * game. A test prepares a device's files, the server's rows or the network first, then runs the
 * world until a screen is reached. The results are read from three places: the device's memory,
 * its files and the server's database. The order matters, since what is changed after the boot has
 * read it no longer counts.
 */
#include <gmock/gmock.h>

#include "support/test_world.h"

namespace dashlings::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kLogo = "extension/logo/logo_parallel.png";
constexpr const char* kBezel = "image/ui/waku.png";
constexpr const char* kRemote = "image/ui/remcon.png";

class BootTest : public ::testing::Test {
protected:
    // Asks the server's database rather than the device, so a write that was never sent or came
    // too late shows up here.
    std::string presenceOf(GameDevice& device) {
        return world.sqlValue("SELECT connect FROM flags WHERE id = " + std::to_string(device.saves().player.id));
    }

    // Lets the world run on after the event, so that the checks that follow see its effects.
    void send(GameDevice& device, SystemEvent event) {
        device.platform.send(event);
        world.runFrames();
    }

    // Counts the half-transparent black fills instead of looking for one, which lets a test notice
    // a cover laid twice. The alpha can be compared exactly because 0.5 has an exact float value.
    static long covers(GameDevice& device) {
        return std::ranges::count_if(device.look(), [](const Drawn& drawn) {
            return drawn.kind == Drawn::Kind::Fill && drawn.color == kBlack && drawn.alpha == 0.5f;
        });
    }

    TestWorld world;
};

TEST_F(BootTest, AFirstRunShowsTheLogoPlaysTheIntroAndReachesTheTitle) {
    GameDevice& device = world.addDevice();
    ASSERT_TRUE(world.runUntil([&] { return device.shows(kLogo); }));
    EXPECT_EQ(device.find(kLogo)->box, kContentArea);

    world.runFrames(60);
    EXPECT_FALSE(device.shows(kBezel));
    world.runFrames(2);  // The intro starts in the visit's 62nd frame, with the bezel still clear.
    EXPECT_TRUE(device.shows(kBezel));

    world.runFor(1100ms);
    EXPECT_FALSE(device.shows(kLogo));
    EXPECT_NEAR(device.find(kRemote)->box.centre().x, 345.6, 0.01);
    EXPECT_NEAR(device.find(kRemote)->box.bottom, 336, 0.01);
    EXPECT_THAT(device.platform.audio().played, IsEmpty());

    // The sounds have to come in this order, and by the time the title is reached nothing of the
    // intro may still be drawn.
    ASSERT_TRUE(world.runUntilOn(device, ScreenId::Top, 1300ms));
    EXPECT_THAT(device.platform.audio().played, ElementsAre("sound/tvclick.wav", "sound/tvon.wav"));
    EXPECT_THAT(device.look(), IsEmpty());
    // A first run has no registered player yet, so the presence is saved under the id -1.
    EXPECT_THAT(device.requests(),
                ElementsAre("getTime", "findCase@save&table@flags&key@`id`=-1&values@connect=1&autoTime@true"));
}

TEST_F(BootTest, OnlyALiftedFingerStartsTheIntroEarlyAndOnlyOnce) {
    GameDevice& device = world.addDevice();
    world.open(device, ScreenId::Logo);
    device.platform.send(TouchEvent{TouchPhase::Began, {9, 9}});
    device.platform.send(TouchEvent{TouchPhase::Moved, {9, 9}});
    // Three frames are far fewer than the 62 after which the intro starts by itself, so a bezel
    // here could come only from the touches.
    world.runFrames(3);
    EXPECT_FALSE(device.shows(kBezel));

    device.tap({9, 9});
    world.runFrames(3);
    EXPECT_TRUE(device.shows(kBezel));
    // A second start would play the two sounds again and make the count below larger than 2.
    device.tap({9, 9});
    ASSERT_TRUE(world.runUntilOn(device, ScreenId::Top));
    EXPECT_EQ(device.platform.audio().played.size(), 2u);
}

TEST_F(BootTest, TheLanguageFollowsTheDevice) {
    // Android reports a language code and iOS the language's own name, and both must be
    // understood. The simulator counts as Japanese even when it reports "en".
    const std::pair<Device, Language> cases[] = {{{DeviceKind::Android, "ja"}, Language::Japanese},
                                                 {{DeviceKind::Ios, "日本語"}, Language::Japanese},
                                                 {{DeviceKind::Simulator, "en"}, Language::Japanese},
                                                 {{DeviceKind::Android, "en"}, Language::Other}};
    for (const auto& [info, language] : cases) {
        GameDevice& device = world.addDevice();
        device.platform.deviceInfo = info;
        world.open(device, ScreenId::Logo);
        EXPECT_EQ(device.gm().data.lang, language) << info.language;
        EXPECT_EQ(device.shows("MemUsage: 0"), info.kind == DeviceKind::Simulator);
    }
}

TEST_F(BootTest, AReturningPlayerGetsTheServersClockAndRatingEvenAfterTheScreenHasGone) {
    GameDevice& device = world.addPlayer("Ann", [](Sections& saves) { saves.option = {false, false}; });
    world.sql("UPDATE players SET rate = 1234 WHERE name = 'Ann'");
    // The server's clock runs 1000 seconds ahead, but its reply is 6 seconds old on arrival, so
    // the lag comes out near 1000 - 6 = 994.
    world.serverLead = 1000;
    device.platform.http().latency = 6s;
    const std::string dataFile = device.platform.files().documents["data.txt"];

    ASSERT_TRUE(world.runUntilOn(device, ScreenId::Top));
    // The title is reached before the slow reply is in, so the rating still has its starting
    // value; 3 seconds later the reply has landed although the logo screen is gone.
    EXPECT_EQ(device.saves().data.rate, 1000);
    world.runFor(3s);
    EXPECT_EQ(device.saves().data.rate, 1234);
    EXPECT_NEAR(device.gm().data.timelag, 994, 1);
    // The rating from the server changes the memory alone; the file stays byte for byte as it was.
    EXPECT_EQ(device.platform.files().documents["data.txt"], dataFile);
    EXPECT_EQ(presenceOf(device), "1");
    // Both saved options are off, so the same intro that plays two sounds on a first run is silent
    // here.
    EXPECT_THAT(device.platform.audio().played, IsEmpty());
    EXPECT_FALSE(device.gm().bgm.system);
}

TEST_F(BootTest, WhatACutFileLostComesBackFromThePlayersServerRow) {
    // The row knows of gold and scores earned since; only what the files lost is taken from it.
    const auto cutBefore = [](std::string& file, const std::string& key) { file.resize(file.find('"' + key + '"')); };
    const auto edit = [](Sections& saves) { saves.data = {.money = 500, .allscore = 30, .monthscore = 20}; };

    GameDevice& named = world.addPlayer("Ann", edit);
    cutBefore(named.platform.files().documents["player.txt"], "name");
    // The row's point column holds the gold. It says 800 and the file 500, so the checks can tell
    // which of the two was used.
    world.sql("UPDATE players SET point = 800, monthscore = 40 WHERE name = 'Ann'");
    ASSERT_TRUE(world.runUntilOn(named, ScreenId::Top));
    world.runFor(2s);
    EXPECT_EQ(named.saves().player.name, "Ann");
    EXPECT_FALSE(named.shows("image/ui/name_send.png")) << "it knows the name, and asks for none";
    EXPECT_THAT(named.platform.files().documents["player.txt"], ::testing::HasSubstr(R"("name":"Ann")"));
    EXPECT_EQ(named.saves().data.money, 500) << "the gold was read, and stays as it was";

    GameDevice& rich = world.addPlayer("Bea", edit);
    // The cut falls after money and allscore, so 500 and 30 are still read from the file and just
    // the month's score comes from the row, as 40.
    cutBefore(rich.platform.files().documents["data.txt"], "monthscore");
    world.sql("UPDATE players SET point = 800, monthscore = 40 WHERE name = 'Bea'");
    ASSERT_TRUE(world.runUntilOn(rich, ScreenId::Top));
    EXPECT_EQ(rich.saves().data.money, 500);
    EXPECT_EQ(rich.saves().data.allscore, 30);
    EXPECT_EQ(rich.saves().data.monthscore, 40);

    GameDevice& emptied = world.addPlayer("Cid", edit);
    emptied.platform.files().documents.erase("data.txt");
    world.sql("UPDATE players SET point = 800, allscore = 90 WHERE name = 'Cid'");
    ASSERT_TRUE(world.runUntilOn(emptied, ScreenId::Top));
    // Reads the files afresh, which proves that the recovered values were written back and not
    // merely held in memory.
    SaveData saved(emptied.platform.files());
    saved.prepare();
    EXPECT_EQ(saved.data.money, 800);
    EXPECT_EQ(saved.data.allscore, 90);
    // The update above leaves this column alone, so 20 is what the row has held since the player
    // was added.
    EXPECT_EQ(saved.data.monthscore, 20);
}

TEST_F(BootTest, NoReplyStopsTheStartOrLeavesNonsenseBehind) {
    // The first field marks a failed request, whose text must be ignored even if it is a number.
    // The others are successful replies with no usable value: not a number, out of range,
    // negative, or a number followed by more text.
    const NetworkEvent replies[] = {{true, "77"},          {false, ""},
                                    {false, "NoData"},     {false, "<html>"},
                                    {false, "1e300"},      {false, "nan"},
                                    {false, "-5"},         {false, R"([{"rate":"7"}])"},
                                    {false, "{}"},         {false, R"({"rate":"1e99"})"},
                                    {false, "12 monkeys"}, {false, R"({"rate":{"rate":7}})"}};
    for (const NetworkEvent& reply : replies) {
        GameDevice& device = world.addPlayer("Ann" + reply.response);
        // The same reply answers the clock request and the rating request, so one round tries it
        // on both readers.
        device.platform.http().server = [&](const HttpRequest&) { return reply; };
        ASSERT_TRUE(world.runUntilOn(device, ScreenId::Top)) << reply.response;
        EXPECT_EQ(device.gm().data.timelag, 0) << reply.response;
        EXPECT_EQ(device.saves().data.rate, 1000) << reply.response;
    }
}

TEST_F(BootTest, LostBestTimesStampTheServersRecordRow) {
    GameDevice& device = world.addPlayer("Ann");
    // With the file of best times gone, the boot must write to the server's row, and the creation
    // time there must be the clock's starting value.
    device.platform.files().documents.erase("time.txt");
    world.open(device, ScreenId::Logo);
    EXPECT_EQ(world.sqlValue("SELECT created FROM recordtime"), std::to_string(SteppedClock::kStart));
}

TEST_F(BootTest, ComingBackFromTheBackgroundRestartsTheGameFromItsFiles) {
    GameDevice& device = world.addPlayer("Ann");
    world.open(device, ScreenId::Home);
    // These two values exist in memory alone. After the restart the gold is back at the file's 0
    // and overNum is unset.
    device.saves().data.money = 5;
    device.gm().data.overNum = 30;

    send(device, SystemEvent::Suspend);
    // A second suspend without a resume between them must not add another cover, or one would
    // remain after the resume.
    send(device, SystemEvent::Suspend);
    EXPECT_EQ(covers(device), 1);
    EXPECT_EQ(presenceOf(device), "0");

    send(device, SystemEvent::Resume);
    EXPECT_EQ(covers(device), 0);
    EXPECT_EQ(presenceOf(device), "1");
    ASSERT_TRUE(world.runUntilOn(device, ScreenId::Logo));
    EXPECT_FALSE(device.gm().stopFlag());
    EXPECT_EQ(device.saves().data.money, 0);
    EXPECT_FALSE(device.gm().data.overNum);
    EXPECT_TRUE(world.runUntilOn(device, ScreenId::Top));
}

TEST_F(BootTest, OnTheGoldPageOnlyTheCoverComesAndGoesButAnExitStillSignsOff) {
    GameDevice& device = world.addPlayer("Ann");
    world.open(device, ScreenId::Home);
    // In this state a suspend and a resume neither sign the player off and on nor restart the
    // game; the exit below still writes "0".
    device.gm().data.state = Activity::GoldPage;
    // Opening Home has already sent requests, which would spoil the check for an empty list.
    device.platform.http().posted.clear();

    send(device, SystemEvent::Suspend);
    EXPECT_EQ(covers(device), 1);
    send(device, SystemEvent::Resume);
    EXPECT_EQ(covers(device), 0);
    EXPECT_TRUE(device.isOn(ScreenId::Home));
    EXPECT_THAT(device.requests(), IsEmpty());

    send(device, SystemEvent::Exit);
    EXPECT_EQ(presenceOf(device), "0");
}

TEST_F(BootTest, EventsBeforeTheSaveDataIsThereSendNothing) {
    GameDevice& device = world.addPlayer("Ann");
    for (const SystemEvent event : {SystemEvent::Suspend, SystemEvent::Resume, SystemEvent::Exit}) send(device, event);
    EXPECT_THAT(device.requests(), IsEmpty());
}

TEST_F(BootTest, AnExitEndsTheScreenAndHasTheLastWordOnPresence) {
    struct Racing : Screen {
        using Screen::Screen;
        void init(const ScreenArgument&) override {
            group.newImage(kBezel);
            gm.bgm.load("sound/desert.wav");
            gm.bgm.play();
        }
        // Writes a presence while the exit is ending the screen. The "0" expected below therefore
        // shows that the exit's own write reaches the server after this one.
        void final() override { gm.db.writePresence(gm.save_data.player.id, Presence::Menus); }
    };
    GameDevice& device = world.addPlayer("Ann");
    world.runFrames();
    device.gm().extend<Racing>(ScreenId::Game);
    world.open(device, ScreenId::Game);
    EXPECT_THAT(device.platform.audio().played, Contains("sound/desert.wav"));

    send(device, SystemEvent::Exit);
    EXPECT_EQ(presenceOf(device), "0");
    EXPECT_THAT(device.look(), IsEmpty());
    EXPECT_FALSE(device.platform.audio().isPlaying(0));
}

}  // namespace
}  // namespace dashlings::test
