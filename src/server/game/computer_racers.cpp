#include "server/game/computer_racers.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "wire/columns.h"

namespace dashlings::server {
namespace {

/// The game looks for computer racers whose rating differs from the player's by less than this.
constexpr std::int64_t kRatingReach = 2000;
constexpr std::int64_t kOpponentsPerRace = 3;
/// A thin field is filled up to this many, so that the same three do not turn up in every race.
constexpr std::int64_t kRefilledField = 8;
/// Racers rated afresh are spread around the player's rating, this far apart.
constexpr std::int64_t kRefillSpacing = 45;

struct ComputerRacer {
    const char* name;
    std::int64_t rate;
    std::string_view character;
    int level;
    int clothes;
    int shoes;
};

// Every six neighbours in rating are the six characters, so a room is never three of a kind, and nobody wears the
// outfit that a new player starts in. A beginner meets those below 3000, so they keep to low levels and cheap clothes.
// clang-format off
constexpr ComputerRacer kRacers[] = {
    {"Noodle",    820, "egg1",     1, 2, 1}, {"ぽてと",    870, "pantsu2",  1, 1, 2},
    {"tilly09",   910, "egg3",     1, 3, 1}, {"Waffles",   950, "pantsu1",  2, 2, 1},
    {"MrToast",   980, "egg2",     1, 1, 2}, {"こむぎ",   1010, "pantsu3",  1, 3, 1},
    {"junebug",  1040, "egg1",     2, 4, 2}, {"Pickle7",  1080, "pantsu2",  2, 3, 1},
    {"Rafa22",   1120, "egg3",     2, 2, 3}, {"sleepyJo", 1170, "pantsu1",  3, 4, 2},
    {"Biscuit",  1220, "egg2",     3, 3, 1}, {"はるまき", 1280, "pantsu3",  2, 2, 3},
    {"Oskar5",   1340, "egg1",     4, 3, 3}, {"minty",    1410, "pantsu2",  3, 5, 2},
    {"Turnip",   1480, "egg3",     4, 4, 2}, {"LolaRuns", 1560, "pantsu1",  5, 3, 3},
    {"Fennel",   1640, "egg2",     5, 5, 2}, {"だいふく", 1730, "pantsu3",  3, 4, 1},
    {"BigSock",  1820, "egg1",     6, 5, 4}, {"nadia88",  1920, "pantsu2",  6, 4, 3},
    {"Wobbles",  2030, "egg3",     6, 6, 3}, {"Kenzo3",   2150, "pantsu1",  8, 5, 4},
    {"Paprika",  2280, "egg2",     8, 4, 4}, {"ゆずぽん", 2420, "pantsu3",  5, 6, 3},
    {"DizzyDee", 2570, "egg1",    10, 6, 4}, {"Gumdrop",  2730, "pantsu2", 10, 6, 5},
    {"theo2go",  2900, "egg3",     9, 5, 5}, {"Bramble",  3080, "pantsu1", 12, 7, 4},
    {"かみなり", 3260, "egg2",    14, 6, 5}, {"Marzipan", 3440, "pantsu3",  8, 5, 5},
    {"ZoomZoe",  3620, "egg1",    17, 7, 4}, {"Otter42",  3800, "pantsu2", 18, 7, 5},
    {"Clover",   3990, "egg3",    16, 6, 6}, {"ImaniGo",  4180, "pantsu1", 20, 8, 5},
    {"つむじ",   4370, "egg2",    23, 7, 6}, {"Rhubarb",  4560, "pantsu3", 12, 7, 6},
    {"sven1k",   4750, "egg1",    27, 8, 6}, {"Tailwind", 4950, "pantsu2", 26, 8, 6},
    {"Saffron",  5150, "egg3",    30, 8, 5}, {"いだてん", 5360, "pantsu1", 32, 7, 7},
    {"NoBrakes", 5580, "egg2",    34, 8, 6}, {"Priya99",  5810, "pantsu3", 20, 8, 7},
    {"Comet",    6050, "egg1",    41, 8, 7}, {"OldFox",   6300, "pantsu2", 38, 8, 7},
};
// clang-format on

/// Character, level, outfit, behaviour (there is only 1) and daily score cap (0 derives it from the rating).
std::string description(const ComputerRacer& racer) {
    return fmt::format("{} {} {}_{}_1 1 0", racer.character, racer.level, racer.clothes, racer.shoes);
}

std::optional<std::int64_t> operand(const Condition& condition, std::string_view column, std::string_view operation) {
    for (const Comparison& comparison : condition.required) {
        const auto* number = std::get_if<std::int64_t>(&comparison.value);
        if (number && comparison.column->name == column && comparison.operation == operation) return *number;
    }
    return std::nullopt;
}

}  // namespace

void seedComputerRacers(Database& database, std::int64_t now) {
    constexpr std::int64_t kRatingPerRace = 25;
    constexpr std::int64_t kScorePerRace = 4;
    for (const ComputerRacer& racer : kRacers) {
        // A past that fits the rating.
        const std::int64_t races = 1 + std::abs(racer.rate - 1000) / kRatingPerRace;
        database.change(
            {"INSERT INTO players (name, rate, allscore, matchpl, cpu, data, modified) VALUES (?, ?, ?, ?, 1, ?, ?)",
             {racer.name, racer.rate, races * kScorePerRace, races, description(racer), now}});
    }
}

std::optional<std::int64_t> ratingSeekingOpponents(const Condition& condition) {
    const auto above = operand(condition, columns::kRate, ">");
    const auto below = operand(condition, columns::kRate, "<");
    if (operand(condition, columns::kCpu, "=") != 1 || !above || below != *above + 2 * kRatingReach)
        return std::nullopt;
    return *above + kRatingReach;
}

void provideOpponents(Database& database, std::int64_t rating) {
    const std::vector<Database::Row> nearest =
        database.query({"SELECT id, abs(rate - ?) < ? FROM players WHERE cpu = 1 ORDER BY abs(rate - ?) LIMIT ?",
                        {rating, kRatingReach, rating, kRefilledField}});
    const auto isInReach = [](const Database::Row& row) { return row[1] == "1"; };
    if (std::ranges::count_if(nearest, isInReach) >= kOpponentsPerRace) return;

    database.transaction([&] {
        std::int64_t rate = rating - kRefillSpacing * kRefilledField / 2;
        for (const Database::Row& row : nearest) {
            if (!isInReach(row)) database.change({"UPDATE players SET rate = ? WHERE id = ?", {rate, row[0]}});
            rate += kRefillSpacing;
        }
    });
}

}  // namespace dashlings::server
