#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "race/net/race_events.h"

// The race's messages as they travel. Everything a peer sends is read here and nowhere else: what comes out has known
// characters, outfits, items and stages, finite and bounded numbers, and short, printable names.

namespace dashlings::race::wire {

/// Codes 4, 5 and 8 are taken, but never raised.
enum class Code {
    Refresh = 1,
    Jump = 2,
    Attack = 3,
    Hit = 4,
    HitFin = 5,
    Finish = 6,
    BlockHit = 7,
    GetItem = 8,
    UseItem = 9,
    TrapHit = 10,
    HitItem = 11,
    CPURefresh = 12,
    Timing = 21,
    MatchActorChange = 22,
    MatchFail = 23,
    RateRef = 24,
};

/// The room's properties, and the one of each actor.
namespace property {
inline constexpr char kPlayer[] = "player";  ///< A room's places; an actor's record.
inline constexpr char kStart[] = "start";    ///< The race has begun.
inline constexpr char kType[] = "type";
inline constexpr char kRate[] = "rate";  ///< The rating of the room's creator.
inline constexpr char kMapNum[] = "mapNum";
inline constexpr char kRandMap[] = "randMap";
}  // namespace property

std::pair<Code, nlohmann::json> encode(const RaceEvent& event);
nlohmann::json encode(const RacerRecord& record);
nlohmann::json encode(const Places& places);

/// A roster keeps the records that read, and loses the others.
std::optional<RaceEvent> decodeEvent(int code, const nlohmann::json& content);
std::optional<RacerRecord> decodeRecord(const nlohmann::json& json);
std::optional<Places> decodePlaces(const nlohmann::json& json);
std::optional<int> decodeRating(const nlohmann::json& json);
/// A stage that has a course.
std::optional<int> decodeStage(const nlohmann::json& json);
/// True only when it says so; a flag that is missing or of another kind is false.
bool decodeFlag(const nlohmann::json& json);
/// An actor's name, or the key of a table.
std::optional<PlayerId> decodeId(std::string_view text);

}  // namespace dashlings::race::wire
