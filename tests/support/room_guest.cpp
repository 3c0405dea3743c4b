/*
 * Turns each callback of a room client into a line of text, so that a test can compare what a
 * guest heard, and in what order, with plain strings. The constructor wires the callbacks and
 * connects, and they all end in `note`.
 */
#include "support/room_guest.h"

#include <nlohmann/json.hpp>

namespace dashlings::test {

using namespace realtime;

RoomGuest::RoomGuest(std::unique_ptr<Transport> transport, const std::string& name, RealtimeSettings settings) {
    using std::to_string;
    RoomCallbacks callbacks{
        .onError = [this](ErrorCode code, const auto&) { note("error " + to_string(static_cast<int>(code))); },
        .onEvent =
            [this](const Actor& sender, int code, const auto& content) {
                // Stored before `note`, so that `onLine` already finds this event's sender.
                senders.push_back(sender.name);
                note("event " + to_string(code) + ' ' + content.dump());
            },
        .onStateChange = [this](ClientState state) { note("state " + to_string(static_cast<int>(state))); },
        .onActorJoin = [this](const Actor& actor) { note("join " + actor.name); },
        .onActorLeave = [this](const Actor& actor) { note("leave " + actor.name); },
        .onRoomList =
            [this](const std::vector<Room>& list) {
                rooms = list;
                note("rooms " + to_string(list.size()));
            },
    };
    // The callbacks hold `this`, so the guest must stay at its address while the client can still
    // call back.
    client = std::make_unique<RoomClient>(std::move(transport), std::move(settings), std::move(callbacks));
    client->setActorName(name);
    client->connect();
}

void RoomGuest::note(const std::string& line) {
    heard.push_back(line);
    if (onLine) onLine(line);
}

}  // namespace dashlings::test
