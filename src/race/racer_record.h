#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "frame/db/reply.h"
#include "race/characters/figure.h"

namespace dashlings::race {

inline constexpr int kRoomSize = 4;

/// Who a racer is: what travels between the members of a room, and stays the same throughout a race but for `rate`.
struct RacerRecord {
    PlayerId id = 0;
    std::string name;
    Appearance look;
    int lv = 0;
    int rate = 0;
    int matchNumPL = 0;
    int matchNumCP = 0;
    Stats stats;  ///< As the racer's own device worked them out.
    bool cpuFlag = false;
    int dsm = 0;  ///< A computer racer's daily score cap; 0 derives it from its rating.

    bool operator==(const RacerRecord&) const = default;
};

using Roster = std::map<PlayerId, RacerRecord>;

/// Who holds each of a room's places.
using Places = std::array<std::optional<PlayerId>, kRoomSize>;

/// The records of a room, by place.
using Lineup = std::array<std::optional<RacerRecord>, kRoomSize>;

/// The local player's record.
RacerRecord playerRecordOf(const Sections& save, Character character);

RacerRecord cpuCreate(Character character, int level);

/// From a row whose `data` reads like "egg2 12 3_1_1 1 40": character, level, equipment, behaviour stage, daily score
/// cap. Nothing when that makes no valid record.
std::optional<RacerRecord> cpuFromRow(const PlayerRow& row);

/// Whether a record from outside is safe to draw and to race against.
bool isValid(const RacerRecord& record);
bool isValidName(std::string_view name);

}  // namespace dashlings::race
