/*
 * Checks the rules behind the menus as plain functions, without a device, a server or a screen:
 * names, stat bars, swipes, prices and records. The record tests share one cycle: recordCheck
 * sorts the goals of a save into ready, pending and done, and collect pays a ready one into the
 * same save. Since paying can bring the next milestone forward, the check has to be run again
 * after each reward.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/bounds.h"
#include "frame/store/products.h"
#include "menus/home/character/stat_bars.h"
#include "menus/home/prices.h"
#include "menus/home/records/record_texts.h"
#include "menus/home/shop/swipe.h"
#include "menus/top/player_name.h"

namespace dashlings::menus {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using enum Goal::Kind;
using enum Reward::Kind;

// Races dated kToday count in a check made with kToday and have lapsed in one made with kToday +
// 1.
constexpr EpochSeconds kToday = 1'000'000;

TEST(PlayerName, IsOneToEightPlainCharacters) {
    EXPECT_EQ(checkName(""), NameCheck::Empty);
    // The limit counts characters as a reader sees them, not bytes: eight kana take 24 bytes in
    // UTF-8, and a thumb with its skin tone is one character of two code points.
    for (const char* name : {"A", "Eight888", "あいうえおかきく", "a\\b!?", "é😀", "👍🏽❤️"}) {
        EXPECT_EQ(checkName(name), NameCheck::Fine) << name;
    }
    for (const char* name : {"Nine99999", "あいうえおかきくけ"}) EXPECT_EQ(checkName(name), NameCheck::TooLong) << name;
    for (const char refused : std::string_view("_@=/-[]><\"'%^ &;\t\n\x7F")) {
        EXPECT_EQ(checkName(std::string("a") + refused), NameCheck::RefusedCharacter) << refused;
    }
    // "twelve_chars" is too long as well, so a refused character is reported before the length.
    // The others are a wide space, a control character, invisible or private code points, and
    // bytes that are not valid UTF-8, such as cut, overlong and surrogate sequences.
    for (const char* name : {"a\u3000b", "twelve_chars", "\xC2\x85", "\x80", "\xE3\x81", "\xE3\x81z", "\xC0\xAF",
                             "\xE0\x81\x81", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "a\U0010FFFD", "\U000E0001"}) {
        EXPECT_EQ(checkName(name), NameCheck::RefusedCharacter) << name;
    }
}

TEST(StatBars, LevelsGrowOneRowOfEachCharacter) {
    EXPECT_FLOAT_EQ(statBars(Character::Egg1, 1)[0].base, 56.4f);
    const struct {
        Character character;
        int row;
        // What one more level adds, and beside it the whole bonus at level 50. For five characters
        // the second is 50 times the first, as in 0.54 * 50 = 27. Pantsu3 has 44.16 where that
        // would give 17.28, so its total cannot be derived from one step.
        float oneLevel;
        float atFifty;
    } cases[] = {{Character::Egg1, 0, 0.54f, 27},        {Character::Egg2, 1, 0.72f, 36},
                 {Character::Egg3, 3, 1.296f, 64.8f},    {Character::Pantsu1, 3, 0.864f, 43.2f},
                 {Character::Pantsu2, 2, 0.648f, 32.4f}, {Character::Pantsu3, 4, 0.3456f, 44.16f}};
    for (const auto& each : cases) {
        for (int row = 0; const StatBar& bar : statBars(each.character, 50)) {
            EXPECT_NEAR(bar.oneLevel, row == each.row ? each.oneLevel : 0, 1e-3);
            // The row moves on here, in the second check, so that both checks of a bar see the
            // same number.
            EXPECT_NEAR(bar.bonus, row++ == each.row ? each.atFifty : 0, 1e-3);
        }
    }
}

// Both limits are exclusive: more than 50 units in less than 1000 ms. Moving left turns one page
// forward, moving right one page back.
TEST(Swipe, IsLongAndQuick) {
    const auto stroke = [](float distance, Millis time) {
        // A fresh Swipe for each stroke, so no earlier touch can influence the result.
        Swipe swipe;
        swipe.pagesTurned({TouchPhase::Began, {200, 0}}, 1s);
        return swipe.pagesTurned({TouchPhase::Ended, {200 + distance, 0}}, 1s + time);
    };
    EXPECT_EQ(stroke(-51, 900ms), 1);
    EXPECT_EQ(stroke(51, 900ms), -1);
    EXPECT_EQ(stroke(-50, 900ms), 0);
    EXPECT_EQ(stroke(-51, 1000ms), 0);
}

TEST(Prices, EverythingCostsWhatTheShopSays) {
    // The first item of each kind is free. The lists are compared whole, so itemCountOf is checked
    // along with the prices.
    const std::vector<int> clothes{0, 100, 300, 900, 2500, 6000, 12000, 18000};
    const std::vector<int> shoes{0, 30, 150, 450, 1350, 3750, 9000};
    for (const auto& [kind, prices] :
         {std::pair{EquipmentKind::Egg, clothes}, std::pair{EquipmentKind::Pantsu, clothes},
          std::pair{EquipmentKind::EShoes, shoes}, std::pair{EquipmentKind::PShoes, shoes},
          std::pair{EquipmentKind::Other, std::vector{0}}}) {
        std::vector<int> asked;
        for (int number = 1; number <= itemCountOf(kind); ++number) asked.push_back(itemPrice(kind, number));
        EXPECT_EQ(asked, prices) << static_cast<int>(kind);
    }
    // Level 49 costs 980. The gold balance in the random taps test relies on this formula.
    for (const int level : {1, 2, 49}) EXPECT_EQ(levelUpCost(level), 20 * level);

    const auto labels = [](DeviceKind device, Language lang) {
        const auto all = packPriceLabels(device, lang);
        return std::vector<std::string_view>(all.begin(), all.end());
    };
    // The labels keep the order of kPacks: three packs of gold, then three of tickets.
    EXPECT_THAT(labels(DeviceKind::Android, Language::Other),
                ElementsAre("|99", "|450", "|2,000", "|99", "|400", "|1,000"));
    EXPECT_THAT(labels(DeviceKind::Ios, Language::Japanese),
                ElementsAre("|85", "|450", "|2,000", "|85", "|400", "|1,000"));
    EXPECT_THAT(labels(DeviceKind::Ios, Language::Other),
                ElementsAre("0.99$", "4.99$", "22.99$", "0.99$", "3.99$", "11.99$"));

    std::vector<std::tuple<Pack::Kind, int, int>> packs;
    // Purchase points belong to the pack and do not follow the label: the smallest gold pack gives
    // 85 points, whether its label reads 85, 99 or 0.99$.
    for (const Pack& pack : kPacks) packs.emplace_back(pack.kind, pack.amount, pack.purchasePoints);
    using enum Pack::Kind;
    EXPECT_THAT(packs,
                ElementsAre(std::tuple{Gold, 500, 85}, std::tuple{Gold, 3000, 450}, std::tuple{Gold, 15000, 2000},
                            std::tuple{Tickets, 3, 85}, std::tuple{Tickets, 15, 400}, std::tuple{Tickets, 40, 1000}));
}

/// Collects the first ready record until there is none.
std::vector<Reward> collectAll(Sections& save) {
    std::vector<Reward> rewards;
    // The check is repeated after each reward because collecting one can make the next milestone
    // ready. The loop ends only if collect takes the record off the ready list.
    for (RecordLists lists; !(lists = recordCheck(save, kToday)).ready.empty();) {
        collect(save, lists.ready.front());
        // `lists` was made before the reward was paid, so its first entry is still the one just
        // collected.
        rewards.push_back(lists.ready.front().reward);
    }
    return rewards;
}

TEST(Records, AFirstRunHasSevenToGo) {
    Sections save;
    const RecordLists lists = recordCheck(save, kToday);
    EXPECT_THAT(lists.ready, IsEmpty());
    EXPECT_THAT(lists.done, IsEmpty());
    std::vector<std::string> rows;
    // The order matters: the daily goals, the next milestones for races and rate, then the goals
    // that open stages. A new save starts with a rate of 1000, which already shows as progress.
    for (const RecordEntry& entry : lists.pending) {
        rows.push_back(labelOf(entry.goal, {}) + " " + std::to_string(entry.progress));
    }
    EXPECT_THAT(rows, ElementsAre("Finish 5 races in a day. 0", "Win 10 races in a day. 0", "Finish 50 races. 0",
                                  "Reach the rate 1500. 1000", "Buy gold or recovery tickets. 0", "Finish 10 races. 0",
                                  "Reach the rate 1300. 1000"));
}

TEST(Records, DailyRewardsArePaidOnceAndLapseWithTheDay) {
    Sections save;
    // Five races meet their goal of 5, while nine wins fall one short of 10, so one record is
    // ready.
    save.record = {.vsTime = kToday, .battleNum = {5}, .firstNum = {9}};
    EXPECT_EQ(recordCheck(save, kToday).ready.size(), 1);
    EXPECT_EQ(recordCheck(save, kToday + 1).pending.front(),
              (RecordEntry{RewardState::NotMet, {DailyRaces, 5}, {Gold, 30}, 0}));

    EXPECT_THAT(collectAll(save), ElementsAre(Reward{Gold, 30}));
    // Both counts now meet their goals, but the races are already collected. Only the wins pay,
    // which makes 30 + 100 = 130.
    save.record.battleNum.count = save.record.firstNum.count = 10;
    EXPECT_THAT(collectAll(save), ElementsAre(Reward{Gold, 100}));
    EXPECT_EQ(save.data.money, 130);
}

TEST(Records, PassedMilestonesAreCollectedOneByOne) {
    Sections save;
    // 70 + 49 = 119 races pass the milestones at 10, 40, 50 and 100. The rate passes 1300, 1500,
    // 2000, 2300 and 2500.
    save.data = {.rate = 2600, .matchNumPL = 70, .matchNumCP = 49};
    save.record.buy = 85;
    EXPECT_THAT(collectAll(save), ElementsAre(Reward{Gold, 200}, Reward{Gold, 200}, Reward{Ticket, 1},
                                              Reward{Gold, 100}, Reward{Ticket, 2}, Reward{Map, 3}, Reward{Map, 6},
                                              Reward{Map, 7}, Reward{Map, 11}, Reward{Map, 12}));
    // 200 for each of two race milestones and 100 for the rate of 2000. The tickets come from the
    // rates 1500 and 2500.
    EXPECT_EQ(save.data.money, 500);
    EXPECT_EQ(save.data.ticket, 3);
    EXPECT_THAT(save.stage, ElementsAre(1, 2, 3, 6, 7, 11, 12));
    EXPECT_THAT(recordCheck(save, kToday).done,
                ElementsAre(Goal{Races, 10}, Goal{Races, 40}, Goal{Races, 50}, Goal{Races, 100}, Goal{Rate, 1300},
                            Goal{Rate, 1500}, Goal{Rate, 2000}, Goal{Rate, 2300}, Goal{Rate, 2500}, Goal{Purchase, 1}));
}

TEST(Records, TheLastStagesOpenAtTheirMilestonesAndNotBefore) {
    for (const bool isThere : {false, true}) {
        Sections save;
        // One race and one point of rate lie between the two cases, which fixes the limits at
        // exactly 120 and 3800.
        save.data = {.rate = isThere ? 3800 : 3799, .matchNumPL = isThere ? 120 : 119};
        collectAll(save);
        // Comparing the count with a bool asks for 0 or 1, so a stage listed twice would fail too.
        EXPECT_EQ(std::ranges::count(save.stage, 8), isThere);
        EXPECT_EQ(std::ranges::count(save.stage, 13), isThere);
    }
}

TEST(Records, AMilestoneOnceSeenOutlastsAFallingRating) {
    Sections save;
    save.data = {.rate = 1500, .ticket = kMaxCount};
    // The check itself writes to the save: it notes that 1500 was reached, and the ticket can
    // still be collected after the rate has dropped to 1000.
    EXPECT_TRUE(recordCheck(save, kToday).reachedMilestone);
    save.data.rate = 1000;
    EXPECT_THAT(collectAll(save), ElementsAre(Reward{Ticket, 1}));
    // The reward is used up even though the count is already at its maximum and stays there.
    EXPECT_EQ(save.data.ticket, kMaxCount);
}

TEST(Records, RewardsAreAnnouncedByName) {
    EXPECT_EQ(announce({Ticket, 1}, {}).title, "Get recovery ticket.");
    EXPECT_EQ(announce({Ticket, 2}, {}).title, "Get recovery tickets.");
    // The number in the name starts again after five stages: 3 is the third of its group, 6 the
    // first and 13 the third.
    EXPECT_EQ(announce({Map, 3}, {}).body, "New stage \"Mountain 3\" unlocked.");
    EXPECT_EQ(announce({Map, 6}, {}).body, "New stage \"Desert 1\" unlocked.");
    EXPECT_EQ(announce({Map, 13}, {.lang = Language::Japanese}).body, "新たなステージ「Garden 3」が開放されました。");
}

}  // namespace
}  // namespace dashlings::menus
