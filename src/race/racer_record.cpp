#include "race/racer_record.h"

#include "frame/util/text.h"

namespace dashlings::race {
namespace {

/// Twice what the title screen accepts, which leaves an operator room to name computer racers.
constexpr int kLongestName = 16;
/// Far above anything the character table gives, so that a newer version of the game still fits.
constexpr Stats kHighestStats{2000, 100, 2000, 1000};

/// False for a NaN too.
bool within(double value, double least, double most) {
    return value >= least && value <= most;
}

}  // namespace

RacerRecord playerRecordOf(const Sections& save, Character character) {
    const CharaInfo& chosen = save.player.chara(save.player.charaNum);
    return {.id = save.player.id,
            .name = save.player.name.value_or(""),
            .look = {character, chosen.equ},
            .lv = chosen.level,
            .rate = save.data.rate,
            .matchNumPL = save.data.matchNumPL,
            .matchNumCP = save.data.matchNumCP,
            .stats = statsAt(character, chosen.level)};
}

RacerRecord cpuCreate(Character character, int level) {
    return {.look = {character}, .lv = level, .stats = statsAt(character, level), .cpuFlag = true};
}

std::optional<RacerRecord> cpuFromRow(const PlayerRow& row) {
    const std::vector<std::string> words = explode(" ", row.data);
    if (words.size() != 5) return std::nullopt;
    const auto character = characterNamed(words[0]);
    const std::vector<std::string> worn = explode("_", words[2]);
    if (!character || worn.size() != 3) return std::nullopt;

    // What does not read is out of every range, and so fails the check below.
    const auto number = [](const std::string& word) {
        return static_cast<int>(toInteger(word, 0, kMaxCount).value_or(-1));
    };
    RacerRecord record = cpuCreate(*character, number(words[1]));
    record.id = row.id;
    record.name = row.name;
    record.rate = row.rate;
    record.look.equ = {number(worn[0]), number(worn[1]), number(worn[2])};
    record.dsm = number(words[4]);
    return isValid(record) ? std::optional(record) : std::nullopt;
}

bool isValid(const RacerRecord& record) {
    const Equipment& equ = record.look.equ;
    const Stats& stats = record.stats;
    return record.id > 0 && isValidName(record.name) && within(record.lv, 0, kMaxLevel) &&
           within(record.rate, -kMaxRating, kMaxRating) && record.dsm >= 0 && within(equ.clothes, 1, kClothesCount) &&
           within(equ.shoes, 1, kShoesCount) && equ.other >= 0 && within(stats.maxSpeed, 1, kHighestStats.maxSpeed) &&
           within(stats.addSpeed, 0, kHighestStats.addSpeed) && within(stats.jumpForce, 0, kHighestStats.jumpForce) &&
           within(stats.attack, 0, kHighestStats.attack);
}

bool isValidName(std::string_view name) {
    return isPrintable(name) && within(utf8len(name), 1, kLongestName);
}

}  // namespace dashlings::race
