/*
 * Reads what peers send into the race's own types, or into an empty optional when it is refused.
 * The field layouts do the reading and throw Malformed at the first bad value; checked turns that
 * into the empty result. Stages and flags are only compared with known values, so they need no
 * such guard.
 */
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "courses/course.h"
#include "frame/stages.h"
#include "frame/util/text.h"
#include "race/net/wire_fields.h"
#include "race/rules/standings.h"

namespace dashlings::race::wire {
namespace {

using nlohmann::json;

using namespace fields;

template <class Read>
auto checked(Read read) -> std::optional<decltype(read())> {
    // Only Malformed is caught, so a reader must check a value's kind before converting it: a JSON
    // library exception would pass through.
    try {
        return read();
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

RacerRecord record(const json& map) {
    const auto read = Record::template take<RacerRecord>(map);
    require(isValid(read));
    return read;
}

/// The event that the code names, as its layout reads it.
RaceEvent raceEvent(Code code, const json& content) {
    std::optional<RaceEvent> read;
    [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
        const auto readAs = [&]<class Event>(std::type_identity<Event>) {
            // Tried for every event type in turn; the codes differ, so at most one layout reads
            // the content.
            if (Layout<Event>::kCodeOf == code) read = Layout<Event>::template take<Event>(content);
        };
        (readAs(std::type_identity<std::variant_alternative_t<kIndex, RaceEvent>>{}), ...);
    }
    (std::make_index_sequence<std::variant_size_v<RaceEvent>>{});
    // Codes 4, 5 and 8 are never raised, and have no layout.
    require(read.has_value());
    return *read;
}

}  // namespace

std::optional<RaceEvent> decodeEvent(int code, const json& content) {
    return checked([&] { return raceEvent(static_cast<Code>(code), content); });
}

std::optional<RacerRecord> decodeRecord(const json& json) {
    return checked([&] { return record(json); });
}

std::optional<Places> decodePlaces(const json& json) {
    return checked([&] {
        Places places;
        for (std::size_t place = 0; place < places.size(); ++place) {
            // A list shorter than the places is refused by at; entries beyond them are ignored.
            if (at(json, place) == "none") continue;
            const PlayerId holder = Id::take(json[place]);
            // One player cannot hold two places: in [7, "none", 7, "none"] the second 7 refuses
            // the whole list.
            require(std::ranges::count(places, holder) == 0);
            places[place] = holder;
        }
        return places;
    });
}

std::optional<int> decodeRating(const json& json) {
    return checked([&] { return Rating::take(json); });
}

std::optional<int> decodeStage(const json& json) {
    const auto stage = std::ranges::find_if(kStagesWithCourse, [&](int number) { return json == number; });
    return stage == kStagesWithCourse.end() ? std::nullopt : std::optional(*stage);
}

bool decodeFlag(const json& json) {
    return json == true;
}

std::optional<PlayerId> decodeId(std::string_view text) {
    return toInteger(text, 1, kMaxCount);
}

}  // namespace dashlings::race::wire
