/*
 * Checks how entry points are regained, refilled by ticket and required for a match, and how the
 * match button gets the player into the race or back to the title. Tests set points and tickets on
 * the opened home screen, move the world clock or alter the server, then follow alerts and screen
 * changes. Points stop at 20, and one comes back every 360 seconds.
 */
#include "home_fixture.h"

namespace dashlings::test {
namespace {

constexpr char kWindow[] = "image/menu/rep_win.png";

class Entry : public HomeTest {
protected:
    // Replaces the whole data section after the screen has opened, so the countdown starts from
    // now and the opening frames do not count towards it. Fields not named here, such as the
    // money, fall back to their defaults.
    void openWithPoints(int points, int tickets = 0) {
        openHome();
        saves().data = {.limit = points, .limRepTime = world.clock.deviceTime(), .ticket = tickets};
    }
    std::string pointsShown() { return digitsIn({0, 280, 53, 320}); }
    std::string countdown() { return digitsIn({0, 215, 125, 240}); }
};

TEST_F(Entry, PointsComeBackOneAFrameWithACountdown) {
    openWithPoints(16);
    tap(kEntryPoints);
    // Three full periods and 295 seconds have passed. The three points arrive in three separate
    // frames, 17, 18 and 19, and the countdown stays at 0:00 until the last is paid. Then 360 -
    // 295 = 65 seconds remain, shown as 1:05.
    saves().data.limRepTime = world.clock.deviceTime() - 3 * 360 - 295;
    for (const char* points : {"17", "18"}) {
        world.runFrames();
        EXPECT_EQ(pointsShown(), points);
        EXPECT_EQ(countdown(), "0:00");
    }
    world.runFrames();
    EXPECT_EQ(countdown(), "1:05");
    EXPECT_EQ(stored().data.limit, 19);
    world.runFor(65s);
    EXPECT_EQ(pointsShown(), "20");
    EXPECT_EQ(countdown(), "0:00");

    // Empties the sound list, so that the check below covers the ticket button alone. With 20
    // points it neither asks nor clicks.
    heard();
    tap(kUseTicket);
    EXPECT_EQ(answerAlert(), "");
    EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(Entry, ATicketRefillsAfterAYes) {
    openWithPoints(5, 2);
    tap(kEntryPoints);
    tap(kUseTicket);
    // Button 1 declines and leaves the window open, so the ticket button can be tapped again.
    // Button 0 agrees.
    EXPECT_EQ(answerAlert(1), "Confirmation: Do you want to use a recovery ticket?");
    EXPECT_EQ(pointsShown(), "5");
    tap(kUseTicket);
    answerAlert(0);
    EXPECT_FALSE(shows(kWindow));
    EXPECT_EQ(stored().data.limit, 20);
    EXPECT_EQ(stored().data.ticket, 1);
}

TEST_F(Entry, ATicketIsKeptWhenTheLastPointCameBackMeanwhile) {
    openWithPoints(19, 1);
    tap(kEntryPoints);
    tap(kUseTicket);
    // Just over one period passes while the question is open, which brings 19 points to 20. The
    // yes that follows must not spend the ticket on a full count.
    world.runFor(361s);
    answerAlert(0);
    EXPECT_EQ(saves().data.ticket, 1);
}

TEST_F(Entry, WithoutPointsOrTicketsThePlayerIsLedToTheStore) {
    openWithPoints(0);
    tap(kMatch);
    EXPECT_EQ(answerAlert(), "You don't have enough points.: Sorry. You don't have enough points to enter.");
    // The refusal comes before the server is asked to let the player in.
    EXPECT_EQ(requestsWith("`connect`"), 0);
    tap(kUseTicket);
    EXPECT_EQ(answerAlert(), "Confirmation: You don't have a recovery ticket.");
    EXPECT_FALSE(shows(kWindow));
    EXPECT_TRUE(shows(kGoldPack));
}

TEST_F(Entry, TheWindowKeepsTapsFromThePagesUnderIt) {
    openWithPoints(5);
    tap(kRecords);
    tap(kEntryPoints);
    heard();
    tap(kUseTicket);
    answerAlert();
    EXPECT_FALSE(shows(kRecordsPage));

    tap(kEntryPoints);
    tap(kUseTicket);  // A ticket pack lies right under it.
    answerAlert();
    EXPECT_THAT(device->platform.store().purchases, IsEmpty());
    tap("image/shop/money/ticket2.png");
    // The same kind of pack can be bought once the window is gone, which shows that the window was
    // what held back the earlier tap.
    EXPECT_EQ(device->platform.store().purchases.size(), 1);
}

TEST_F(Entry, TheMatchButtonTakesTheShownCharacterToTheRace) {
    openHome();
    for (int i = 0; i < 3; ++i) tap(kRight);
    tap(kEntryPoints);
    // With the window open this tap just closes it. The stored character is still 1, although slot
    // 4 is on show.
    tap(kMatch);
    EXPECT_FALSE(shows(kWindow));
    EXPECT_EQ(stored().player.charaNum, 1);

    // The delay keeps the match request under way while the next two taps try to leave the page or
    // change the character. The race must still get slot 4, pantsu1.
    device->platform.http().latency = 500ms;
    tap(kMatch);
    tap("image/menu/bt_rank.png");
    tap(kRight);
    expectToReach(ScreenId::Game);
    EXPECT_EQ(device->standInArgument.matchType, "match");
    EXPECT_EQ(device->standInArgument.charaName, "pantsu1");
    EXPECT_EQ(stored().player.charaNum, 4);
    EXPECT_EQ(saves().data.limit, 20);
}

TEST_F(Entry, ASecondTapOnMatchWhileTheFirstIsUnderWayIsIgnored) {
    openHome();
    device->platform.http().latency = 500ms;
    heard();
    // Opening the screen may already have asked for the time, so the check compares against this
    // count.
    const int asked = requestsWith("getTime");
    tap(kMatch);
    tap(kMatch);
    EXPECT_THAT(heard(), ElementsAre("sound/click.wav"));
    expectToReach(ScreenId::Game);
    EXPECT_EQ(requestsWith("getTime"), asked + 1);
}

TEST_F(Entry, AFullServerTurnsThePlayerAwayUntilSomeoneHasGone) {
    world.sql("UPDATE masters SET data2 = 2 WHERE info = 'masterData'");
    openHome();
    const std::string now = std::to_string(world.clock.deviceTime());
    // Row 2 starts 170 seconds old, and the 10 second wait takes it to 180 while the others are
    // still recent. The second attempt then gets in, so a row that old no longer holds a place.
    world.sql("INSERT INTO flags (id, connect, modified) VALUES (1, 2, " + now + "), (2, 2, " + now +
              " - 170), (3, 3, " + now + ")");
    tap(kMatch);
    world.runFrames(3);
    EXPECT_THAT(answerAlert(), ::testing::StartsWith("Server Currently Busy"));
    world.runFor(10s);
    tap(kMatch);
    expectToReach(ScreenId::Game);
}

TEST_F(Entry, AFailedRequestLeadsToTheTitle) {
    for (const char* request : {"getTime", "flags"}) {
        for (const NetworkEvent& reply : {NetworkEvent{true}, {false, "<html>"}}) {
            // Must come before spoil(), because it switches to a new device and the altered server
            // belongs to the device in use at that moment.
            openHome();
            spoil(request, reply);
            tap(kMatch);
            world.runFrames(3);
            EXPECT_EQ(answerAlert(), "error: network error");
            expectToReach(ScreenId::Top);
        }
    }
}

}  // namespace
}  // namespace dashlings::test
