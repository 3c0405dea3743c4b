/*
 * Words the goals and rewards of the records in Japanese or English, as run.pick() chooses.
 * labelOf() gives the one-line text of a goal, and announce() the title and body for a reward that
 * has been paid, with tickets and stage names worked out by the helpers above them.
 */
#include "menus/home/records/record_texts.h"

#include <array>

#include <fmt/core.h>

namespace dashlings::menus {
namespace {

// Stages count from 1, five to a map: stage 6 gives index 5 / 5 = 1 and number 5 % 5 + 1 = 1, so
// "Desert 1". Stage 16 would be past the last map, and at() would throw.
std::string stageName(int stage) {
    constexpr std::array kMaps{"Mountain", "Desert", "Garden"};
    constexpr int kNumbersPerMap = 5;
    return fmt::format("{} {}", kMaps.at((stage - 1) / kNumbersPerMap), (stage - 1) % kNumbersPerMap + 1);
}

RewardText announceTickets(int amount, const RunState& run) {
    const char* noun = amount == 1 ? "recovery ticket" : "recovery tickets";
    return {run.pick("回復チケット獲得", fmt::format("Get {}.", noun)),
            run.pick(fmt::format("回復チケットを{}枚獲得しました。\n"
                                 "使用する事でレースに参加するためのポイントを回復することが出来ます。",
                                 amount),
                     fmt::format("You got {} {}.\nUse it to recover points for joining a race.", amount, noun))};
}

}  // namespace

std::string labelOf(Goal goal, const RunState& run) {
    const auto withTarget = [&](const char* japanese, const char* english) {
        // The pattern is picked while running, so fmt cannot check it when compiling. Each pattern
        // needs a single {} for the target.
        return fmt::format(fmt::runtime(run.pick(japanese, english)), goal.target);
    };
    switch (goal.kind) {
        case Goal::Kind::DailyRaces: return withTarget("今日{}回対戦", "Finish {} races in a day.");
        case Goal::Kind::DailyWins: return withTarget("今日{}回勝利", "Win {} races in a day.");
        case Goal::Kind::Races: return withTarget("対戦数が{}を突破", "Finish {} races.");
        case Goal::Kind::Rate: return withTarget("Rateが{}を突破", "Reach the rate {}.");
        // Its text names no number, so it skips withTarget().
        case Goal::Kind::Purchase: break;
    }
    return run.pick("ゴールドか回復チケットを購入", "Buy gold or recovery tickets.");
}

RewardText announce(Reward reward, const RunState& run) {
    const int amount = reward.amount;
    if (reward.kind == Reward::Kind::Ticket) return announceTickets(amount, run);
    if (reward.kind == Reward::Kind::Gold) {
        return {run.pick("Gold獲得", "Get gold."),
                run.pick(fmt::format("{}Gold獲得しました。", amount), fmt::format("You got {} gold.", amount))};
    }
    // Only a map is left here, and its amount is the stage to name.
    return {run.pick("ステージ開放", "New stage unlocked."),
            run.pick(fmt::format("新たなステージ「{}」が開放されました。", stageName(amount)),
                     fmt::format("New stage \"{}\" unlocked.", stageName(amount)))};
}

}  // namespace dashlings::menus
