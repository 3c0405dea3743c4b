/*
 * Writes events, records and places as JSON, using the same field layouts that the decoder reads
 * by.
 */
#include <nlohmann/json.hpp>

#include "race/net/wire_fields.h"

namespace dashlings::race::wire {
namespace {

using nlohmann::json;
using Message = std::pair<Code, json>;

}  // namespace

Message encode(const RaceEvent& event) {
    return std::visit(
        [](const auto& alternative) -> Message {
            using Layout = fields::Layout<std::decay_t<decltype(alternative)>>;
            // The event's type alone picks its code and layout.
            return {Layout::kCodeOf, Layout::put(alternative)};
        },
        event);
}

json encode(const RacerRecord& record) {
    return fields::Record::put(record);
}

json encode(const Places& places) {
    json entries = json::array();
    // Free places are written too, since an entry's position is its place.
    for (const auto& id : places) entries.push_back(id ? json(*id) : json("none"));
    return entries;
}

}  // namespace dashlings::race::wire
