#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dashlings {

/// Numbered by their slots in the save data.
enum class Character { Egg1 = 1, Egg2, Egg3, Pantsu1, Pantsu2, Pantsu3 };

/// Characters of one kind share their size, their clothes and their shoes.
enum class CharaKind { Egg, Pantsu };

struct Stats {
    float maxSpeed = 0;   ///< World units per second.
    float addSpeed = 0;   ///< How briskly that speed is reached.
    float jumpForce = 0;  ///< The upward speed of a jump.
    float attack = 0;     ///< Hit points taken from an obstacle.

    bool operator==(const Stats&) const = default;
};

/// What each level adds. A character has one of these.
struct LevelBonus {
    Stats stats;
    int goldPercent = 0;
    float launch = 0;  ///< The share of its top speed with which it leaves the start.
};

struct CharaData {
    std::string_view name;  ///< In picture paths, on the wire and in the server's rows.
    CharaKind kind;
    int money;  ///< Its price.
    Stats stats;
    LevelBonus perLevel;
};

const CharaData& dataOf(Character character);
std::optional<Character> characterNamed(std::string_view name);

/// `slot` is 1 to 6.
inline Character characterInSlot(int slot) {
    return static_cast<Character>(slot);
}

inline std::string nameOf(Character character) {
    return std::string(dataOf(character).name);
}

inline CharaKind kindOf(Character character) {
    return dataOf(character).kind;
}

/// "e" or "p".
inline std::string letterOf(CharaKind kind) {
    return kind == CharaKind::Egg ? "e" : "p";
}

Stats statsAt(Character character, int level);

}  // namespace dashlings
