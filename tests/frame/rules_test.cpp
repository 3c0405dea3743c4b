/*
 * Checks three sets of rules as plain calls with fixed times and numbers: rating steps, the start
 * of the game day and month, and the recovery of entry points. The entry point tests carry one
 * DataSection through a sequence of calls, so each expectation there depends on the calls before
 * it.
 */
#include <gmock/gmock.h>

#include "frame/entry_points.h"
#include "frame/game_day.h"
#include "frame/rating.h"
#include "support/stepped_clock.h"

namespace dashlings::test {
namespace {

// The steps are fixed data of the game: every threshold belongs to the step below it.
constexpr int kRatingThresholds[112]{
    6600,  5701,  4886,  4147,  3479,  2875,  2330,  1839,  1397,  1000,  642,   321,   32,    -227,  -461,  -672,
    -863,  -1036, -1194, -1339, -1472, -1596, -1712, -1822, -1926, -2027, -2124, -2220, -2313, -2407, -2500, -2593,
    -2687, -2782, -2878, -2976, -3075, -3176, -3277, -3381, -3485, -3591, -3698, -3806, -3914, -4023, -4131, -4240,
    -4349, -4457, -4564, -4670, -4775, -4879, -4981, -5082, -5180, -5276, -5370, -5462, -5552, -5639, -5724, -5806,
    -5886, -5963, -6039, -6112, -6183, -6253, -6321, -6387, -6453, -6517, -6581, -6644, -6707, -6770, -6834, -6898,
    -6964, -7031, -7100, -7170, -7244, -7319, -7398, -7479, -7563, -7651, -7743, -7838, -7936, -8038, -8143, -8251,
    -8362, -8475, -8590, -8707, -8825, -8942, -9059, -9174, -9286, -9393, -9495, -9589, -9673, -9747, -9806, -9850};

TEST(RatingTest, AThresholdBelongsToTheStepBelowIt) {
    for (int step = 0; step < 112; ++step) {
        const int threshold = kRatingThresholds[step];
        EXPECT_EQ(rateCount(threshold + 1), step) << threshold;
        // A half catches a difference cut to a whole number: 32.5 cut to 32 would give step 13,
        // where 12 is right.
        EXPECT_EQ(rateCount(threshold + 0.5), step) << threshold;
        EXPECT_EQ(rateCount(threshold), step + 1) << threshold;
    }
    // 112 thresholds make 113 steps, 0 to 112. A difference of 0 lies between 32 (index 12) and
    // -227 (index 13), hence step 13.
    const std::pair<double, int> cases[] = {{100000, 0}, {0, 13}, {-20000, 112}};
    for (const auto& [difference, step] : cases) EXPECT_EQ(rateCount(difference), step) << difference;
}

TEST(GameDayTest, DaysAndMonthsTurnAtFiveInTheMorning) {
    struct Case {
        CalendarTime now, day, month;
    };
    // Five o'clock itself opens the new day, while 04:59:59 still belongs to the day before. The
    // first of a month before five falls in the previous month, and midnight on 1 January in the
    // previous year.
    const Case cases[] = {{{2026, 6, 15, 23, 59}, {2026, 6, 15, 5}, {2026, 6, 1, 5}},
                          {{2026, 6, 15, 4, 59, 59}, {2026, 6, 14, 5}, {2026, 6, 1, 5}},
                          {{2026, 3, 1, 5}, {2026, 3, 1, 5}, {2026, 3, 1, 5}},
                          {{2026, 3, 1, 4, 59}, {2026, 2, 28, 5}, {2026, 2, 1, 5}},
                          {{2027, 1, 1, 0}, {2026, 12, 31, 5}, {2026, 12, 1, 5}}};
    const SteppedClock clock;
    for (const auto& [now, day, month] : cases) {
        const DayBounds bounds = dayBoundsAt(clock, clock.fromCalendar(now));
        EXPECT_EQ(bounds.day, clock.fromCalendar(day)) << now.month << '/' << now.day << ' ' << now.hour;
        EXPECT_EQ(bounds.month, clock.fromCalendar(month)) << now.month << '/' << now.day << ' ' << now.hour;
    }
}

TEST(EntryPointsTest, TheWaitStartsWithTheFirstPointSpentAndNoneOfItIsLost) {
    DataSection data;
    spendEntryPoint(data, 1000);
    spendEntryPoint(data, 1100);
    EXPECT_EQ(data.limit, 18);
    // One point takes 360 seconds. The wait runs from the first spending at 1000, so at 1100 there
    // are 1360 - 1100 = 260 left; the second spending does not restart it.
    EXPECT_EQ(secondsToNextEntryPoint(data, 1100), 260);

    EXPECT_FALSE(recoverEntryPoint(data, 1359, RecoveryDue::OnTheSecond));
    // At exactly 1360 the two modes differ: AfterTheSecond still refuses, OnTheSecond grants.
    EXPECT_FALSE(recoverEntryPoint(data, 1360, RecoveryDue::AfterTheSecond));
    EXPECT_TRUE(recoverEntryPoint(data, 1360, RecoveryDue::OnTheSecond));
    EXPECT_EQ(secondsToNextEntryPoint(data, 9000), 0);
    EXPECT_TRUE(recoverEntryPoint(data, 9000, RecoveryDue::AfterTheSecond));
    EXPECT_FALSE(recoverEntryPoint(data, 9000, RecoveryDue::OnTheSecond));
    EXPECT_EQ(data.limit, 20);
    // The start moves on by whole waits, 1000 + 2 * 360 = 1720, and not to the time of the call,
    // 9000.
    EXPECT_EQ(data.limRepTime, 1720);
}

TEST(EntryPointsTest, WinsAndTicketsStopAtTheMaximumAndLeaveTheWaitAlone) {
    DataSection data{.limit = 0, .limRepTime = 77};
    // With no points left, spending takes nothing: the grant that follows brings the limit to 1.
    // The wait already running keeps its start, 77.
    spendEntryPoint(data, 1000);
    EXPECT_TRUE(grantEntryPoint(data));
    EXPECT_FALSE(useRecoveryTicket(data));
    EXPECT_EQ(data.limit, 1);

    data.ticket = 2;
    // A ticket fills the limit from 1 to 20 at once. With the limit full, the second ticket is
    // refused and stays unspent.
    EXPECT_TRUE(useRecoveryTicket(data));
    EXPECT_FALSE(useRecoveryTicket(data));
    EXPECT_FALSE(grantEntryPoint(data));
    EXPECT_EQ(data, (DataSection{.limit = 20, .limRepTime = 77, .ticket = 1}));
}

}  // namespace
}  // namespace dashlings::test
