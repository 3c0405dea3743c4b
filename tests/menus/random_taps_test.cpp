// A player who taps anything, at any time, several times a frame, on a bad line.

#include "home_fixture.h"
#include "menus/home/prices.h"
#include "race/characters/data_chara.h"
#include "support/monkey.h"

namespace dashlings::test {
namespace {

constexpr int kFrames = 4000;

/// The gold in hand and all that has been spent, less what the collected records and the store have paid.
int unexplainedGold(const Sections& saves, int boughtGold) {
    // Purchased gold comes off first, spending is added back and collected rewards are taken off,
    // so the result must stay at the starting gold however the player trades.
    int gold = saves.data.money - boughtGold;
    for (int slot = 1; slot <= kCharaSlots; ++slot) {
        const int level = saves.player.chara(slot).level;
        // A step up costs 20 * level, which sums to 10 * level * (level - 1): level 3 has cost 20
        // + 40 = 60.
        if (level > 0) gold += dataOf(characterInSlot(slot)).money + 10 * level * (level - 1);
    }
    for (const auto& [kind, numbers] : saves.player.itemInfo) {
        for (const int number : numbers) gold += menus::itemPrice(kind, number);
    }
    const RecordSection& record = saves.record;
    if (record.battleNum.state == RewardState::Collected) gold -= 30;
    if (record.firstNum.state == RewardState::Collected) gold -= 100;
    // The target starts at 50 and moves on by 50 with each reward of 200, so a target of 150
    // stands for two rewards, 400 gold.
    gold -= 200 * (record.nextBattle.target / 50 - 1);
    // Walks the thousands already passed: a target of 3500 takes off 100 for 2000 and 200 for
    // 3000. The milestones at 1500 and 2500 pay tickets and are left out.
    for (int rate = 2000; rate < record.nextRate.target; rate += 1000) gold -= rate / 10 - 100;
    return gold;
}

class RandomTaps : public HomeTest, public ::testing::WithParamInterface<int> {
protected:
    void start() {
        if (GetParam() % 4 == 0) return newPlayer();
        returningPlayer([this](Sections& saves) {
            // Twelve races and ten wins meet both daily records, and the totals pass several
            // milestones, so rewards are waiting from the start.
            saves.data = {.money = 1500, .rate = 4100, .matchNumPL = 260, .limit = 0, .ticket = 1};
            saves.data.limRepTime = world.clock.deviceTime();
            saves.record = {.vsTime = world.clock.deviceTime(), .battleNum = {12}, .firstNum = {10}};
        });
    }

    void meddle() {
        if (random.oneIn(1500)) {
            device->platform.send(SystemEvent::Suspend);
            device->platform.send(SystemEvent::Resume);
        }
        device->platform.http().latency = 1ms * random.roll(400);
        monkey.meddle(*device);
    }

    /// The race is a stand-in with no way back, and the web page needs the back key.
    void returnFromElsewhere() {
        if (device->isOn(ScreenId::Game)) device->gm().setView(ScreenId::Home);
        if (device->gm().ra.isShowWindow()) device->platform.send(KeyEvent{Key::Back, KeyPhase::Down});
    }

    int boughtGold() {
        int gold = 0;
        for (const Transaction& done : device->platform.store().finished) {
            const auto amount = done.productIdentifier.find("gold");
            // Ticket packs have no "gold" in their identifier and are skipped, as are transactions
            // that did not end in a purchase.
            if (done.state != Transaction::State::Purchased || amount == std::string::npos) continue;
            gold += std::stoi(done.productIdentifier.substr(amount + 4));
        }
        return gold;
    }

    /// Takes the way home that a calm player would.
    bool findsTheWayHome() {
        // Failures stop here, so a player who is still stuck after 30 simulated seconds is held by
        // a screen and not by the line.
        device->platform.http().server = [this](const HttpRequest& request) { return world.answer(request); };
        for (int step = 0; step < 30; ++step) {
            world.runFor(1s);
            returnFromElsewhere();
            if (!answerAlert().empty()) continue;
            if (device->isOn(ScreenId::Home) && shows("image/menu/status.png") && !shows(kUseTicket)) return true;
            for (const char* way :
                 {"OK", "image/news/close.png", "image/ui/logo_e.png", "image/ranking/gohome.png", kHome}) {
                // One tap per step: it may change the screen, so the next way is chosen from what
                // is shown a second later.
                if (!shows(way)) continue;
                tap(way);
                break;
            }
        }
        return false;
    }

    Random random{static_cast<std::uint64_t>(GetParam())};
    Monkey monkey{static_cast<std::uint64_t>(GetParam()) + 100};
};

TEST_P(RandomTaps, NeverCheatThePlayerOrLockAScreen) {
    start();
    open(ScreenId::Top);
    // Set only after the title has opened, since open() waits for the server's answers. From here
    // about one request in 60 fails.
    device->platform.http().server = [this](const HttpRequest& request) {
        return random.oneIn(60) ? NetworkEvent{.isError = true} : world.answer(request);
    };
    const int startingGold = saves().data.money;
    for (int frame = 0; frame < kFrames; ++frame) {
        meddle();
        world.runFrames();
        returnFromElsewhere();
        ASSERT_GE(saves().data.money, 0);
        ASSERT_GE(saves().data.ticket, 0);
        // Checked in each frame, so bought gold and its finished transaction must appear in the
        // same frame.
        ASSERT_EQ(unexplainedGold(saves(), boughtGold()), startingGold) << "in frame " << frame;
        ASSERT_FALSE(shows(kRecordsPage) && shows("image/shop/window.png")) << "in frame " << frame;
    }

    ASSERT_TRUE(findsTheWayHome());
    tap("image/menu/bt_rank.png");
    expectToReach(ScreenId::Rank);
}

// The upper bound is excluded: seeds 1 to 8 run, and 4 and 8 begin as new players.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomTaps, ::testing::Range(1, 9));

}  // namespace
}  // namespace dashlings::test
