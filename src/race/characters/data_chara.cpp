/*
 * Holds the fixed table of characters and looks them up by value or by name, and works out their
 * stats at a level.
 */
#include "race/characters/data_chara.h"

#include <array>

namespace dashlings {
namespace {

// The order is part of the data: dataOf takes a character's value as its position counted from 1,
// so new rows belong at the end.
constexpr std::array<CharaData, 6> kCharacters{{
    {"egg1", CharaKind::Egg, 0, {400, 8, 600, 1}, {.stats = {.maxSpeed = 2.5f}}},
    {"egg2", CharaKind::Egg, 500, {415, 8, 600, 1}, {.stats = {.attack = 0.5f}}},
    {"egg3", CharaKind::Egg, 3000, {400, 8, 600, 10}, {.goldPercent = 15}},
    {"pantsu1", CharaKind::Pantsu, 0, {435, 6, 560, 1}, {.goldPercent = 10}},
    {"pantsu2", CharaKind::Pantsu, 1000, {450, 6, 560, 10}, {.stats = {.jumpForce = 1.5f}}},
    {"pantsu3", CharaKind::Pantsu, 6000, {465, 6, 580, 40}, {.launch = 0.02f}},
}};

}  // namespace

const CharaData& dataOf(Character character) {
    // A value outside the table throws std::out_of_range, also 0, which wraps to a huge index.
    return kCharacters.at(static_cast<std::size_t>(character) - 1);
}

std::optional<Character> characterNamed(std::string_view name) {
    for (int slot = 1; slot <= std::ssize(kCharacters); ++slot) {
        if (dataOf(characterInSlot(slot)).name == name) return characterInSlot(slot);
    }
    return std::nullopt;
}

// Level 0 gives the base stats. For egg1 at level 4 maxSpeed is 400 + 2.5 * 4 = 410.
Stats statsAt(Character character, int level) {
    const Stats& base = dataOf(character).stats;
    const Stats& bonus = dataOf(character).perLevel.stats;
    return {base.maxSpeed + bonus.maxSpeed * level, base.addSpeed + bonus.addSpeed * level,
            base.jumpForce + bonus.jumpForce * level, base.attack + bonus.attack * level};
}

}  // namespace dashlings
