/*
 * Builds the 05:00 that belongs to the calendar date and to the first of its month, then steps
 * back from either one that is still to come.
 */
#include "frame/game_day.h"

namespace dashlings {
namespace {

constexpr int kTurnOfDay = 5;
constexpr EpochSeconds kDay = 24 * 60 * 60;

}  // namespace

DayBounds dayBoundsAt(const Clock& clock, EpochSeconds serverTime) {
    const CalendarTime date = clock.toCalendar(serverTime);
    const auto morningOf = [&](int year, int month, int day) {
        return clock.fromCalendar({year, month, day, kTurnOfDay});
    };

    DayBounds bounds{morningOf(date.year, date.month, date.day), morningOf(date.year, date.month, 1)};
    if (serverTime < bounds.day) bounds.day -= kDay;
    // At 03:00 on 1 January the game month is still December's, which began on 1 December of the
    // year before.
    if (serverTime < bounds.month) {
        bounds.month = date.month == 1 ? morningOf(date.year - 1, 12, 1) : morningOf(date.year, date.month - 1, 1);
    }
    return bounds;
}

}  // namespace dashlings
