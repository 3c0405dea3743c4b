/*
 * Works out the state of the records from the save, and pays for one that is collected.
 * recordCheck() sorts what it finds into ready, pending and done, marking met goals in the record
 * section as it goes. collect() then changes the save for one ready entry, but leaves the lists as
 * they were, so the caller has to run recordCheck() again to see the next goal.
 */
#include "menus/home/records/records.h"

#include <algorithm>
#include <span>

#include "frame/bounds.h"
#include "frame/stages.h"

namespace dashlings::menus {
namespace {

using enum Goal::Kind;
using enum Reward::Kind;

/// Milestones that go on for ever: first, first + step, and so on.
struct Ladder {
    Goal::Kind kind;
    int first;
    int step;
};

struct StageUnlock {
    Goal goal;
    int stage;
};

constexpr Ladder kRaceLadder{Races, 50, 50};
constexpr Ladder kRateLadder{Rate, 1500, 500};

constexpr StageUnlock kMountainUnlocks[] = {{{Purchase, 1}, 3}};
// Each chain is walked from the front, so the goals have to stand in rising order.
constexpr StageUnlock kDesertUnlocks[] = {{{Races, 10}, 6}, {{Races, 40}, 7}, {{Races, 120}, 8}};
constexpr StageUnlock kGardenUnlocks[] = {{{Rate, 1300}, 11}, {{Rate, 2300}, 12}, {{Rate, 3800}, 13}};

/// With the stages of a first run, the chains offer every stage that has a course once, and nothing else.
constexpr bool offersEveryCourseOnce() {
    const auto timesOffered = [](int stage) {
        const auto in = [stage](const auto& chain) { return std::ranges::count(chain, stage, &StageUnlock::stage); };
        return std::ranges::count(kFirstRunStages, stage) + in(kMountainUnlocks) + in(kDesertUnlocks) +
               in(kGardenUnlocks);
    };
    const std::size_t offered =
        kFirstRunStages.size() + std::size(kMountainUnlocks) + std::size(kDesertUnlocks) + std::size(kGardenUnlocks);
    // Every course offered once, with equal totals, leaves no room for a stage without a course.
    return offered == kStagesWithCourse.size() &&
           std::ranges::all_of(kStagesWithCourse, [&](int stage) { return timesOffered(stage) == 1; });
}
static_assert(offersEveryCourseOnce());

/// 1500 pays a ticket, 2000 100 gold, 2500 two tickets, 3000 200 gold, and so on.
Reward rateReward(int milestone) {
    // 2500 leaves a remainder, so it pays 2 tickets; 3000 leaves none, so it pays 100 * (3 - 1) =
    // 200 gold.
    const int thousands = milestone / 1000;
    return milestone % 1000 == 0 ? Reward{Gold, 100 * (thousands - 1)} : Reward{Ticket, thousands};
}

RewardState readyIf(bool met) {
    return met ? RewardState::Ready : RewardState::NotMet;
}

void add(RecordLists& lists, const RecordEntry& entry) {
    (entry.state == RewardState::Ready ? lists.ready : lists.pending).push_back(entry);
}

void checkDaily(RecordLists& lists, DailyCount& count, bool isToday, Goal goal, Reward reward) {
    // The stored count belongs to another day, so it is shown as 0 and left untouched.
    if (!isToday) return add(lists, {RewardState::NotMet, goal, reward, 0});
    // A collected reward stays collected however far the count goes on. Ready follows from the
    // count again at the next check, so no save is asked for here.
    if (count.state != RewardState::Collected && count.count >= goal.target) count.state = RewardState::Ready;
    add(lists, {count.state, goal, reward, count.count});
}

// Lists the rungs below the next target as done and offers only that target. With 170 races and a
// target of 50, just 50 is ready; collecting it moves the target to 100, which the next check
// finds reached as well.
void checkLadder(RecordLists& lists, const Ladder& ladder, Milestone& next, int progress, Reward reward) {
    for (int passed = ladder.first; passed < next.target; passed += ladder.step) {
        lists.done.push_back({ladder.kind, passed});
    }
    // Once set, the mark no longer depends on progress, and it is reported only when it is new.
    if (!next.reached && progress >= next.target) next.reached = lists.reachedMilestone = true;
    add(lists, {readyIf(next.reached), {ladder.kind, next.target}, reward, progress});
}

/// Only the first locked stage of a chain is on offer.
void checkStages(RecordLists& lists, std::span<const StageUnlock> chain, const std::set<int>& unlocked, int progress) {
    // With stage 6 unlocked and 45 races, the goal of 10 is done, stage 7 is ready at 40, and
    // stage 8 is not listed. A chain that is fully unlocked adds no entry.
    for (const auto& [goal, stage] : chain) {
        if (!unlocked.contains(stage))
            return add(lists, {readyIf(progress >= goal.target), goal, {Map, stage}, progress});
        lists.done.push_back(goal);
    }
}

void moveOn(RecordSection& record, Goal goal) {
    switch (goal.kind) {
        case DailyRaces: record.battleNum.state = RewardState::Collected; break;
        case DailyWins: record.firstNum.state = RewardState::Collected; break;
        // Replaces the whole milestone, so the reached mark of the old target is not carried over.
        case Races: record.nextBattle = {goal.target + kRaceLadder.step}; break;
        case Rate: record.nextRate = {goal.target + kRateLadder.step}; break;
        case Purchase: break;
    }
}

}  // namespace

RecordLists recordCheck(Sections& save, EpochSeconds dayStart) {
    RecordSection& record = save.record;
    const bool isToday = record.countsDay(dayStart);
    const int races = save.data.raceCount();

    RecordLists lists;
    checkDaily(lists, record.battleNum, isToday, {DailyRaces, 5}, {Gold, 30});
    checkDaily(lists, record.firstNum, isToday, {DailyWins, 10}, {Gold, 100});
    checkLadder(lists, kRaceLadder, record.nextBattle, races, {Gold, 200});
    checkLadder(lists, kRateLadder, record.nextRate, save.data.rate, rateReward(record.nextRate.target));
    checkStages(lists, kMountainUnlocks, save.stage, record.buy);
    checkStages(lists, kDesertUnlocks, save.stage, races);
    checkStages(lists, kGardenUnlocks, save.stage, save.data.rate);
    // Orders by kind and then target, which merges ladder and stage goals: 10, 40, 50, 100.
    std::ranges::sort(lists.done);
    return lists;
}

// The entry must be ready, as its state is not looked at here.
Section collect(Sections& save, const RecordEntry& entry) {
    const auto [kind, amount] = entry.reward;
    if (kind == Map) {
        // The unlocked stage itself moves the chain on, so the record section needs no change.
        save.stage.insert(amount);
        return Section::Stage;
    }
    moveOn(save.record, entry.goal);
    int& purse = kind == Gold ? save.data.money : save.data.ticket;
    // What would go beyond kMaxCount is lost.
    purse = std::min(purse + amount, kMaxCount);
    return Section::Data;
}

}  // namespace dashlings::menus
