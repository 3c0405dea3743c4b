#pragma once

// What is kept between runs. A section made without values holds those of the first run.

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/time.h"
#include "frame/stages.h"

namespace dashlings {

/// The id of a `players` row.
using PlayerId = int;

inline constexpr PlayerId kUnregistered = -1;
inline constexpr int kMaxEntryPoints = 20;
inline constexpr int kCharaSlots = 6;
inline constexpr int kMaxLevel = 50;
inline constexpr int kClothesCount = 8;
inline constexpr int kShoesCount = 7;
inline constexpr int kOtherCount = 1;

struct OptionSection {
    bool bgm_flg = true;
    bool se_flg = true;

    bool operator==(const OptionSection&) const = default;
};

struct DataSection {
    int money = 0;
    int rate = 1000;
    int allscore = 0;
    int monthscore = 0;
    int dayscore = 0;
    int matchNumPL = 0;           ///< Races against people.
    int matchNumCP = 0;           ///< Races against computer racers only.
    EpochSeconds sctime = 0;      ///< Server time at which the scores were last read from the server.
    int limit = kMaxEntryPoints;  ///< Entry points.
    EpochSeconds limRepTime = 0;  ///< Device time from which the next entry point is counted.
    int ticket = 0;

    int raceCount() const { return matchNumPL + matchNumCP; }

    bool operator==(const DataSection&) const = default;
};

enum class Item { None, SpeedUp, Flash, Barrier, Wing, Ink, Trap };

enum class EquipmentKind { Egg, Pantsu, EShoes, PShoes, Other };

/// The item numbers of a kind run from 1 to this.
constexpr int itemCountOf(EquipmentKind kind) {
    if (kind == EquipmentKind::Other) return kOtherCount;
    return kind == EquipmentKind::Egg || kind == EquipmentKind::Pantsu ? kClothesCount : kShoesCount;
}

/// The item numbers that a character wears.
struct Equipment {
    int clothes = 1;
    int shoes = 1;
    int other = 1;

    bool operator==(const Equipment&) const = default;
};

struct CharaInfo {
    int level = 0;  ///< 0 until the character is bought.
    Equipment equ;

    bool isOwned() const { return level > 0; }

    bool operator==(const CharaInfo&) const = default;
};

struct PlayerSection {
    PlayerId id = kUnregistered;
    std::optional<std::string> name;
    int charaNum = 1;  ///< The chosen slot.
    std::array<CharaInfo, kCharaSlots> charaInfo{{{1}, {0}, {0}, {1}, {0}, {0}}};
    Item sitem = Item::None;  ///< The start item.
    /// The item numbers owned. Every kind is there.
    std::map<EquipmentKind, std::set<int>> itemInfo{{EquipmentKind::Egg, {1}},
                                                    {EquipmentKind::Pantsu, {1}},
                                                    {EquipmentKind::EShoes, {1}},
                                                    {EquipmentKind::PShoes, {1}},
                                                    {EquipmentKind::Other, {}}};

    /// A damaged file can leave either without the other, and neither is any use alone.
    bool isRegistered() const { return id > 0 && name; }

    /// Slots are numbered from 1.
    CharaInfo& chara(int slot) { return charaInfo.at(slot - 1); }
    const CharaInfo& chara(int slot) const { return charaInfo.at(slot - 1); }
    bool owns(EquipmentKind kind, int number) const { return itemInfo.at(kind).contains(number); }

    bool operator==(const PlayerSection&) const = default;
};

struct Milestone {
    int target = 0;
    bool reached = false;

    bool operator==(const Milestone&) const = default;
};

enum class RewardState { NotMet, Ready, Collected };

struct DailyCount {
    int count = 0;
    RewardState state = RewardState::NotMet;

    bool operator==(const DailyCount&) const = default;
};

struct RecordSection {
    Milestone nextRate{1500};
    Milestone nextBattle{50};
    EpochSeconds vsTime = 0;  ///< Server time at which the daily counts were started.
    DailyCount battleNum;     ///< Races finished.
    DailyCount firstNum;      ///< Races won.
    int buy = 0;              ///< Purchase points.

    /// Whether the daily counts belong to the game day that began at `dayStart`.
    bool countsDay(EpochSeconds dayStart) const { return vsTime >= dayStart; }
    void restartDailyCounts(EpochSeconds serverTime) {
        battleNum = firstNum = {};
        vsTime = serverTime;
    }

    bool operator==(const RecordSection&) const = default;
};

/// The jumps and attacks of one race, recorded to teach a computer racer.
struct CpuSection {
    enum class Action { Jump, Attack };
    struct Point {
        float x;
        Action action;
    };

    int stage = 1;
    std::string type;  ///< The character's name.
    Equipment equ;
    int lv = 1;
    std::vector<Point> data;
};

/// No time yet on any stage with a course.
std::map<int, Millis> noBestTimes();

struct Sections {
    OptionSection option;
    DataSection data;
    /// By the id of a news row, the `modified` time of the edit that has been shown.
    std::map<std::string, EpochSeconds> news;
    /// The unlocked stages. Each has a course.
    std::set<int> stage{kFirstRunStages.begin(), kFirstRunStages.end()};
    PlayerSection player;
    RecordSection record;
    /// The best finish on each stage with a course; 0 for none.
    std::map<int, Millis> time = noBestTimes();
    /// Only while a race is being recorded. It is saved and never loaded.
    std::optional<CpuSection> cpu;
};

enum class Section { Option, Data, News, Stage, Player, Record, Time, Cpu };

inline constexpr std::array kLoadedSections{Section::Option, Section::Data,   Section::News, Section::Stage,
                                            Section::Player, Section::Record, Section::Time};

}  // namespace dashlings
