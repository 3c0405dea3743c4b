/*
 * Checks the title screen: what it takes from the server's masters table, the news panel, the link
 * to a newer version and the registration of a name. Rows are written or replies spoiled before
 * the screen opens, because it asks the server as it opens. A returning player passes to the home
 * screen at a tap, and a new one has to send an accepted name first. Failures end in an alert that
 * restarts or exits, so several tests follow the path back through the logo.
 */
#include <fmt/ranges.h>

#include "frame/kit.h"
#include "menu_fixture.h"
#include "menus/top/name_entry.h"

namespace dashlings::test {
namespace {

constexpr char kWindow[] = "image/news/window.png";
constexpr char kLink[] = "image/news/move.png";
constexpr char kClose[] = "image/news/close.png";
constexpr char kNext[] = "image/news/next.png";
constexpr char kPrev[] = "image/news/prev.png";
constexpr char kMoreApps[] = "image/ui/more.png";
constexpr char kSend[] = "image/ui/name_send.png";
constexpr char kPointer[] = "image/ui/pmark.png";
constexpr char kNetworkError[] = "error: network error";

class Title : public MenuTest {
protected:
    // Without news no panel covers the title, so a test shows just the news it adds itself.
    Title() { world.sql("DELETE FROM masters WHERE info = 'news'"); }

    /// data3 to data8, and modified.
    void addNews(const std::string& values) {
        // As the tests use them, the columns are: repeat or not, language, title, body, link text,
        // link address and time of the edit. The values go into the statement as written, so texts
        // need their own quotes.
        world.sql("INSERT INTO masters (info, data3, data4, data5, data6, data7, data8, modified) VALUES ('news', " +
                  values + ")");
    }
    void reopen() {
        // The pointer has to follow: the device it held has been replaced by one that starts from
        // its saves.
        device = &world.reopen(*device);
        open(ScreenId::Top);
    }
    void send(const std::string& name) {
        // Needs an open name form, since the text field is used without a check.
        device->platform.ui().textField.lock()->typed = name;
        tap(kSend);
        world.runFrames(4);
    }
};

TEST_F(Title, TakesItsPlatformsLimitsAndGoesHomeAtATap) {
    // The row with id 1 serves iOS and the one with id 2 Android, so 30 + id gives 31 and 32 and
    // shows which row was read. Version 1.10 brings up no update panel, which would keep the tap
    // from leading home.
    world.sql("UPDATE masters SET data1 = '1.10', data2 = 30 + id, data3 = 7");
    for (const auto& [kind, overNum] : {std::pair{DeviceKind::Android, 32}, {DeviceKind::Ios, 31}}) {
        deviceInfo.kind = kind;
        returningPlayer();
        open(ScreenId::Top);
        EXPECT_EQ(device->gm().data.overNum, overNum);
        EXPECT_EQ(device->gm().data.cpuScoreNum, 7);
        tap(Vec2{100, 100});
        expectToReach(ScreenId::Home);
    }
}

TEST_F(Title, MoreAppsOpensThePanelAndStays) {
    returningPlayer();
    open(ScreenId::Top);
    tap(kMoreApps);
    EXPECT_TRUE(device->gm().ra.isShowWindow());
    EXPECT_TRUE(device->isOn(ScreenId::Top));
}

TEST_F(Title, PagesThroughNewsAndOpensOnlyWebLinks) {
    // The news come by time of edit, the newest first: 300, 200, 100. The Japanese one is the
    // newest but does not fit the device's language.
    addNews("0, 'other', 'Oldest', '', 'Run', 'file:///etc/passwd', 100");
    addNews("0, 'other', 'Newest', 'one<br>two', 'Read', 'https://example.com/', 300");
    addNews("0, 'other', 'Middle', '', 'none', 'none', 200");
    addNews("0, 'ja', 'Japanese', '', 'none', 'none', 400");
    returningPlayer();
    open(ScreenId::Top);

    EXPECT_THAT(textsIn(kContentArea), ElementsAre("Read", "Newest", "one\ntwo"));
    EXPECT_FALSE(shows(kPrev));
    tap(kLink);
    tap(kNext);
    EXPECT_TRUE(shows("Middle"));
    // The word 'none' stands for no link, so there is no button.
    EXPECT_FALSE(shows(kLink));
    tap(kNext);
    EXPECT_FALSE(shows(kNext));
    // This button belongs to the file address. Tapping it must open nothing, so the list below
    // holds only the web page.
    tap(kLink);
    EXPECT_THAT(device->platform.ui().openedUrls, ElementsAre("https://example.com/"));
    tap(kPrev);
    EXPECT_TRUE(shows("Middle"));

    tap(kClose);
    EXPECT_TRUE(device->isOn(ScreenId::Top));
    EXPECT_FALSE(shows(kWindow));
    EXPECT_TRUE(shows("image/ui/tap1.png")) << "the prompt follows the news";
    // The three that fit the language are remembered. The Japanese one is not.
    EXPECT_EQ(stored().news.size(), 3);
}

TEST_F(Title, ALongNewsBodyIsSetSmallerAndAtLastCutShort) {
    const auto lines = [](int count) {
        std::vector<std::string> all;
        for (int line = 1; line <= count; ++line) all.push_back("Line " + std::to_string(line));
        return all;
    };
    const auto shown = [&](const std::string& start) {
        // The whole body is one text, so it is found by its first line. The line break in the
        // search text makes sure that more lines follow.
        for (const Drawn& drawn : device->look()) {
            if (drawn.kind == Drawn::Kind::Text && drawn.name.starts_with(start)) return drawn;
        }
        return Drawn{};
    };
    // 0.46 * 270 = 124.2 units. Six lines at full size take 6 * 14 * 1.45 = 121.8 and fit, while
    // eight would take 162.4 and must be set smaller.
    constexpr float kBoxHeight = 0.46f * 270;
    for (const int count : {6, 8, 40}) {
        SCOPED_TRACE(count);
        world.sql("DELETE FROM masters WHERE info = 'news'");
        addNews(fmt::format("1, 'other', 'Long', '{}', 'none', 'none', 100", fmt::join(lines(count), "<br>")));
        returningPlayer();
        open(ScreenId::Top);
        const Drawn body = shown("Line 1\n");
        EXPECT_LE(body.box.height(), kBoxHeight);
        // Both sides are bools: the height exceeds 121.7 for six lines and for no other count. The
        // 0.1 allows for rounding.
        EXPECT_EQ(body.box.height() > 6 * 14 * 1.45f - 0.1f, count == 6) << "the full size while it fits";
        if (count <= 8) {
            EXPECT_EQ(body.name, fmt::format("{}", fmt::join(lines(count), "\n")));
        } else {
            EXPECT_TRUE(body.name.ends_with("…"));
        }
    }
}

TEST_F(Title, ShowsNewsOncePerEditUnlessItIsToRepeat) {
    addNews("0, 'other', 'Once', '', 'none', 'none', 200");
    addNews("1, 'other', 'Always', '', 'none', 'none', 100");
    returningPlayer();
    open(ScreenId::Top);
    EXPECT_TRUE(shows("Once"));
    // What has been shown is kept across the restart, so the news that repeats is now the sole
    // one.
    reopen();
    EXPECT_TRUE(shows("Always"));
    EXPECT_FALSE(shows(kNext));
    // An edit one second later makes the news count as new again.
    world.sql("UPDATE masters SET modified = 201 WHERE data5 = 'Once'");
    reopen();
    EXPECT_TRUE(shows("Once"));
}

TEST_F(Title, ANewerVersionLeavesOnlyItsLink) {
    addNews("0, 'other', 'Hidden', '', 'none', 'none', 100");
    // The row with id 2 is the one this device reads. A higher data1 brings up the panel, while
    // data7 is the version as the text names it.
    world.sql("UPDATE masters SET data1 = 1.21, data7 = '1.2.1', data8 = 'http://example.com/' WHERE id = 2");
    returningPlayer();
    open(ScreenId::Top);
    EXPECT_THAT(textsIn(kContentArea), ElementsAre("Version up", "Version 1.2.1 Released!\nPlease version up."));
    // Without a close button the player cannot get past the panel, and the link leaves the title
    // in place.
    EXPECT_FALSE(shows(kClose));
    tap(kLink);
    EXPECT_TRUE(device->isOn(ScreenId::Top));
    EXPECT_THAT(device->platform.ui().openedUrls, ElementsAre("http://example.com/"));
}

TEST_F(Title, WithoutItsRowOffersRestartOrExit) {
    const char* newsOnly = R"([{"id":"5","info":"news","data3":"0","data4":"other","modified":"9"}])";
    // A failed request, the server's "NoData", a reply that is not JSON, and valid JSON with news
    // but no row for the platform. Each must end in the same error, and even the valid news is not
    // kept.
    for (const NetworkEvent& reply : {NetworkEvent{true}, {false, "NoData"}, {false, "<html>"}, {false, newsOnly}}) {
        returningPlayer();
        spoil("masters", reply);
        open(ScreenId::Top);
        EXPECT_THAT(saves().news, IsEmpty());
        EXPECT_EQ(answerAlert(0), kNetworkError);
        expectToReach(ScreenId::Logo);
    }
    // The last reply is still spoiled, so the restarted title fails again and the second button
    // can be tried.
    expectToReach(ScreenId::Top);
    answerAlert(1);
    world.runFrames();
    EXPECT_TRUE(device->engine.hasExited());
}

TEST_F(Title, RegistersANameOnceAndGoesHome) {
    // Sets the server's clock apart from the device's, so the time checked below shows which of
    // the two dated the registration.
    world.serverLead = 500;
    newPlayer();
    open(ScreenId::Top);
    EXPECT_TRUE(shows("Please fill in the string of eight characters or less.")) << "the rule comes before a refusal";
    // The slow reply lets the second tap on send come while the first request is still under way.
    // A second registration would find the name in use and raise an alert.
    device->platform.http().latency = 200ms;
    send("あいう\\えおかき");
    tap(kSend);
    expectToReach(ScreenId::Home);

    const PlayerSection player = stored().player;
    const std::string own = " WHERE id = " + std::to_string(player.id);
    // Eight characters, one of them a backslash, which must reach both the save and the database
    // unchanged.
    EXPECT_EQ(player.name, "あいう\\えおかき");
    EXPECT_EQ(world.sqlValue("SELECT name FROM players" + own), player.name);
    EXPECT_EQ(world.sqlValue("SELECT modified FROM flags" + own), "0");
    EXPECT_NEAR(std::stoll(world.sqlValue("SELECT created FROM recordtime" + own)), world.clock.deviceTime() + 500, 3);
    EXPECT_EQ(answerAlert(), "");
}

TEST_F(Title, ARefusedNameCanBeCorrected) {
    // Puts Ann into the server's table before the new player takes over, so that her name is in
    // use.
    returningPlayer();
    newPlayer();
    open(ScreenId::Top);
    send("");
    // An empty name gets the pointer to the field, without an alert or a sound.
    EXPECT_TRUE(shows(kPointer));
    EXPECT_THAT(heard(), IsEmpty());

    for (const auto& [name, reason] : {std::pair{"R&D", "You can not register this name."},
                                       {"123456789", "Please fill in the string of eight characters or less."},
                                       {"Ann", "The name is used."}}) {
        send(name);
        EXPECT_EQ(answerAlert(), std::string("warning: ") + reason);
    }
    // Repeated refusals must not pile up pointers.
    EXPECT_EQ(countOf(kPointer), 1);

    // Differs from Ann by case alone and is accepted, so the test for a used name heeds case.
    send("ann");
    expectToReach(ScreenId::Home);
    EXPECT_EQ(world.sqlValue("SELECT id FROM players WHERE name = 'ann'"), std::to_string(saves().player.id));
}

TEST_F(Title, AfterARefusalThePointerShowsWhereToTypeAgain) {
    newPlayer();
    open(ScreenId::Top);
    send("R&D");
    // The pointer waits until the alert has been closed.
    EXPECT_FALSE(shows(kPointer));
    EXPECT_EQ(answerAlert(), "warning: You can not register this name.");
    world.runFrames();
    EXPECT_TRUE(shows(kPointer));
}

// A form put in the place of another must not get the answers of the one before.
TEST_F(Title, AFormThatIsReplacedTakesItsAnswersWithIt) {
    newPlayer();
    open(ScreenId::Top);
    const Kit kit(device->gm());
    const Group layer = device->engine.stage().newGroup();
    std::optional<menus::NameEntry> form;
    form.emplace(kit, layer, deviceInfo, Callback<const std::string&>{});
    device->platform.ui().textField.lock()->typed = "R&D";
    form->pushSend();

    // Destroys the first form while its alert is still open. Closing that alert would have made
    // the first form show its pointer.
    form.emplace(kit, layer, deviceInfo, Callback<const std::string&>{});
    EXPECT_EQ(answerAlert(), "warning: You can not register this name.");
    world.runFrames(1);
    EXPECT_EQ(countOf(kPointer), 0);
}

TEST_F(Title, ARegistrationThatFailsSavesNothingAndRestarts) {
    // Part of the request that fails, with the reply it gets. The faults hit different steps of
    // the registration, as a broken line or as an answer that does not confirm the step.
    const std::pair<const char*, NetworkEvent> faults[] = {{"players", {true}},
                                                           {"LIKE", {true}},
                                                           {"LIKE", {false, "NoData"}},
                                                           {"flags", {true}},
                                                           {"flags", {false, "MISS"}}};
    for (char name = 'a'; const auto& [request, reply] : faults) {
        newPlayer();
        open(ScreenId::Top);
        spoil(request, reply);
        // A new letter for each round: a registration that fails late may leave its name on the
        // server, where it would be refused as used.
        send({name++});
        EXPECT_EQ(answerAlert(), kNetworkError) << request;
        expectToReach(ScreenId::Logo);
        // The stored player is still empty, so nothing of the failed registration outlasts the
        // restart.
        EXPECT_EQ(stored().player, PlayerSection());
    }
}

}  // namespace
}  // namespace dashlings::test
