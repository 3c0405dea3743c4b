#include <gmock/gmock.h>

#include "frame/entry_points.h"
#include "frame/game_day.h"
#include "frame/rating.h"
#include "support/stepped_clock.h"

namespace dashlings::test {
namespace {

TEST(RatingTest, AThresholdBelongsToTheStepBelowIt) {
    const std::pair<double, int> cases[] = {{100000, 0},  {6600.5, 0},  {6600, 1},    {1001, 9},  {1000, 10},
                                            {33, 12},     {0, 13},      {-226, 13},   {-227, 14}, {-5180, 57},
                                            {-9849, 111}, {-9850, 112}, {-20000, 112}};
    for (const auto& [difference, step] : cases) EXPECT_EQ(rateCount(difference), step) << difference;
}

TEST(GameDayTest, DaysAndMonthsTurnAtFiveInTheMorning) {
    struct Case {
        CalendarTime now, day, month;
    };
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
    EXPECT_EQ(secondsToNextEntryPoint(data, 1100), 260);

    EXPECT_FALSE(recoverEntryPoint(data, 1359, RecoveryDue::OnTheSecond));
    EXPECT_FALSE(recoverEntryPoint(data, 1360, RecoveryDue::AfterTheSecond));
    EXPECT_TRUE(recoverEntryPoint(data, 1360, RecoveryDue::OnTheSecond));
    EXPECT_EQ(secondsToNextEntryPoint(data, 9000), 0);
    EXPECT_TRUE(recoverEntryPoint(data, 9000, RecoveryDue::AfterTheSecond));
    EXPECT_FALSE(recoverEntryPoint(data, 9000, RecoveryDue::OnTheSecond));
    EXPECT_EQ(data.limit, 20);
    EXPECT_EQ(data.limRepTime, 1720);
}

TEST(EntryPointsTest, WinsAndTicketsStopAtTheMaximumAndLeaveTheWaitAlone) {
    DataSection data{.limit = 0, .limRepTime = 77};
    spendEntryPoint(data, 1000);
    EXPECT_TRUE(grantEntryPoint(data));
    EXPECT_FALSE(useRecoveryTicket(data));
    EXPECT_EQ(data.limit, 1);

    data.ticket = 2;
    EXPECT_TRUE(useRecoveryTicket(data));
    EXPECT_FALSE(useRecoveryTicket(data));
    EXPECT_FALSE(grantEntryPoint(data));
    EXPECT_EQ(data, (DataSection{.limit = 20, .limRepTime = 77, .ticket = 1}));
}

}  // namespace
}  // namespace dashlings::test
