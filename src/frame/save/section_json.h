#pragma once

// The text of the section files.

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "frame/save/sections.h"

namespace dashlings {

/// How a file compares with what the game would have written, from best to worst.
enum class FileHealth {
    Sound,
    Outdated,  ///< It lacks a field that later versions added.
    Damaged,   ///< Something in it does not read.
    Ruined,    ///< Nothing in it reads.
    Missing,   ///< Or empty.
};

/// The keys in the section files of the fields that the player's own row on the game server holds too.
namespace saveKey {
inline constexpr char kName[] = "name";
inline constexpr char kMoney[] = "money";
inline constexpr char kRate[] = "rate";
inline constexpr char kAllScore[] = "allscore";
inline constexpr char kMonthScore[] = "monthscore";
inline constexpr char kDayScore[] = "dayscore";
inline constexpr char kMatchNumPL[] = "matchNumPL";
inline constexpr char kMatchNumCP[] = "matchNumCP";
}  // namespace saveKey

std::string_view nameOf(Section section);

/// Nothing for a section that is not there.
std::optional<std::string> encodeSection(const Sections& sections, Section section);

/// The fields of a section that the player's own row on the game server holds too, by their keys in its file. Only
/// the sections `player` and `data` have any.
std::set<std::string> fieldsOnServer(Section section);

/// Replaces the section with every field of `text` that reads, and first-run values for the rest. The keys of those
/// fields on the server that did not read are added to `lost`.
FileHealth decodeSection(std::string_view text, Section section, Sections& sections,
                         std::set<std::string>* lost = nullptr);
/// The same, except that what does not read keeps what the section held: a set or map gains what the text has.
FileHealth mendSection(std::string_view text, Section section, Sections& sections,
                       std::set<std::string>* lost = nullptr);

}  // namespace dashlings
