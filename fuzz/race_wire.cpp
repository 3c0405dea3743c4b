// The race's messages, as a member of a room gets them from the service. The input is an event's code, one byte, and
// then its content in MessagePack.
//
// Whatever reads as an event, a racer's record or a room's places is written again to what reads back the same.

#include <cstdint>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "check.h"
#include "race/net/wire.h"
#include "realtime/protocol.h"

namespace {

using namespace dashlings;
using namespace dashlings::fuzz;
using nlohmann::json;

std::string shown(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

/// As the MessagePack of a room message would carry it.
json carried(const json& value) {
    return json::from_msgpack(json::to_msgpack(value));
}

void checkEvent(int code, const json& content) {
    const auto event = race::wire::decodeEvent(code, content);
    if (!event) return;
    const auto [writtenCode, written] = race::wire::encode(*event);
    expect(static_cast<int>(writtenCode) == code, "an event is written with the code it was read with");
    const auto again = race::wire::decodeEvent(code, carried(written));
    expect(again.has_value(), "an event that was read and written again reads", [&] { return shown(written); });
    const json rewritten = race::wire::encode(*again).second;
    expect(rewritten == written, "an event written again is written the same",
           [&] { return shown(written) + '\n' + shown(rewritten); });
    if (const auto* change = std::get_if<race::event::MatchActorChange>(&*event)) {
        const bool same = change->roster == std::get<race::event::MatchActorChange>(*again).roster;
        expect(same, "a roster reads back as it was read", [&] { return shown(content); });
    }
}

void checkRecord(const json& content) {
    const auto record = race::wire::decodeRecord(content);
    if (!record) return;
    const json written = race::wire::encode(*record);
    expect(race::wire::decodeRecord(carried(written)) == record, "a racer's record reads back as it was read",
           [&] { return shown(content) + '\n' + shown(written); });
}

void checkPlaces(const json& content) {
    const auto places = race::wire::decodePlaces(content);
    if (!places) return;
    expect(race::wire::decodePlaces(carried(race::wire::encode(*places))) == places,
           "a room's places read back as they were read", [&] { return shown(content); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return -1;
    // A relayed event from actor 1: [0, code, content, 1].
    realtime::Bytes notice{0x94, 0x00, 0xcc, data[0]};
    notice.insert(notice.end(), data + 1, data + size);
    notice.push_back(0x01);
    const auto decoded = realtime::decodeNotice(notice);
    if (!decoded || !std::holds_alternative<realtime::RelayedEvent>(*decoded)) return -1;
    const auto& relayed = std::get<realtime::RelayedEvent>(*decoded);

    checkEvent(relayed.code, relayed.content.json());
    // A record and the places travel as properties, of the same values.
    checkRecord(relayed.content.json());
    checkPlaces(relayed.content.json());
    return 0;
}
