/*
 * Turns the realtime client's callbacks into decoded reports for one Listener, and the race's
 * requests into encoded events and room or actor properties. The constructor makes the client and
 * starts connecting; update then drives it. An actor counts as a player only when its name and
 * record agree, which decides joins, leaves and an event's sender. Room state is read back from
 * the room's properties, with a fallback where a value does not decode.
 */
#include "race/net/room_link.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "frame/stages.h"
#include "race/net/wire.h"

namespace dashlings::race {
namespace {

/// Whether the actor came as that player, with a record that the room master could place.
bool comesAs(const realtime::Actor& actor, PlayerId id) {
    // An actor named "7" passes with a person's record of id 7; a record of id 8, a computer
    // racer's or an unreadable one fails.
    const auto record = wire::decodeRecord(actor.property(wire::property::kPlayer));
    return actor.name == std::to_string(id) && record && record->id == id && !record->cpuFlag;
}

}  // namespace

RoomLink::RoomLink(std::unique_ptr<realtime::Transport> transport, const realtime::RealtimeSettings& settings,
                   Listener& listener)
    : listener_(listener) {
    createClient(std::move(transport), settings);
    client_->connect();
}

RoomLink::~RoomLink() = default;

void RoomLink::createClient(std::unique_ptr<realtime::Transport> transport,
                            const realtime::RealtimeSettings& settings) {
    realtime::RoomCallbacks callbacks;
    callbacks.onError = [this](realtime::ErrorCode code, const std::string& message) {
        logWarning("Room service error {}: {}", static_cast<int>(code), message);
        listener_.onError(code);
    };
    callbacks.onEvent = [this](const realtime::Actor& actor, int code, const nlohmann::json& content) {
        // Built from the actor alone, never from the content, so that a receiver can check one
        // against the other.
        const Sender sender{actor.number, playerOf(actor), actor.number == realtime::kMasterActorNumber};
        if (const auto event = wire::decodeEvent(code, content)) listener_.onEvent(*event, sender);
    };
    callbacks.onStateChange = [this](realtime::ClientState state) { listener_.onStateChange(state); };
    callbacks.onActorJoin = [this](const realtime::Actor& actor) { reportJoin(actor); };
    callbacks.onActorLeave = [this](const realtime::Actor& actor) { reportLeave(actor); };
    callbacks.onRoomList = [this](const std::vector<realtime::Room>& rooms) { reportRooms(rooms); };
    client_ = std::make_unique<realtime::RoomClient>(std::move(transport), settings, std::move(callbacks));
}

void RoomLink::reportJoin(const realtime::Actor& actor) {
    // A racer is known by its actor's name when it leaves, so the two must agree.
    const auto record = wire::decodeRecord(actor.property(wire::property::kPlayer));
    if (record && comesAs(actor, record->id)) listener_.onActorJoin(*record);
}

std::optional<PlayerId> RoomLink::playerOf(const realtime::Actor& actor) const {
    const auto id = wire::decodeId(actor.name);
    if (!id || !comesAs(actor, *id)) return std::nullopt;
    // A namesake who came later never had the place: it can neither give it up nor speak for its racer.
    const auto cameFirst = [&](const realtime::Actor& other) {
        return other.number < actor.number && comesAs(other, *id);
    };
    // With actors 2 and 3 both coming as player 7, actor 2 yields 7 and actor 3 yields none.
    return std::ranges::any_of(client_->actors(), cameFirst) ? std::nullopt : id;
}

void RoomLink::reportLeave(const realtime::Actor& actor) {
    const auto id = isJoined() ? playerOf(actor) : std::nullopt;
    if (!id) return;
    // The key is the id as text, the form in which createRoom and markStarted write the master's
    // entry.
    client_->forgetRoomProperty(actor.name);
    listener_.onActorLeave(*id);
}

void RoomLink::reportRooms(const std::vector<realtime::Room>& rooms) {
    std::vector<RoomOffer> offers;
    for (const realtime::Room& room : rooms) {
        const auto places = wire::decodePlaces(room.property(wire::property::kPlayer));
        const auto rate = wire::decodeRating(room.property(wire::property::kRate));
        // A room without readable places and rating is not offered at all, while a missing start
        // flag just reads as not started.
        if (places && rate)
            offers.push_back({room.name, *places, wire::decodeFlag(room.property(wire::property::kStart)), *rate});
    }
    listener_.onRoomList(offers);
}

void RoomLink::update() {
    if (client_) client_->update();
}

void RoomLink::raise(const RaceEvent& event) {
    if (!isJoined()) return;
    auto [code, content] = wire::encode(event);
    client_->raiseEvent(static_cast<int>(code), std::move(content));
}

Millis RoomLink::roomSilence() const {
    // The longest time there is, so that a caller's limit on silence counts as passed.
    return client_ ? client_->linkSilence() : Millis::max();
}

void RoomLink::introduce(const RacerRecord& record) {
    // Peers match this name against the record's id, so both are set together, before the room is
    // requested.
    client_->setActorName(std::to_string(record.id));
    client_->setActorProperty(wire::property::kPlayer, wire::encode(record));
}

void RoomLink::createRoom(const std::string& name, const RacerRecord& creator, int randMap) {
    if (!client_) return;
    introduce(creator);
    client_->createRoom(name, {.maxActors = kRoomSize});
    client_->setRoomProperty(wire::property::kStart, false);
    client_->setRoomProperty(wire::property::kType, "match");
    client_->setRoomProperty(wire::property::kRate, creator.rate);
    client_->setRoomProperty(wire::property::kMapNum, 0);
    client_->setRoomProperty(wire::property::kRandMap, randMap);
    client_->setRoomProperty(std::to_string(creator.id), false);
    setPlaces({creator.id});
}

void RoomLink::joinRoom(const std::string& name, const RacerRecord& joiner) {
    if (!client_) return;
    introduce(joiner);
    client_->joinRoom(name);
}

void RoomLink::leaveRoom() {
    if (client_) client_->leaveRoom();
}

bool RoomLink::isRoomMasterPresent() const {
    return isJoined() &&
           std::ranges::count(client_->actors(), realtime::kMasterActorNumber, &realtime::Actor::number) > 0;
}

Places RoomLink::places() const {
    return isJoined() ? wire::decodePlaces(client_->room().property(wire::property::kPlayer)).value_or(Places{})
                      : Places{};
}

bool RoomLink::hasStarted() const {
    return isJoined() && wire::decodeFlag(client_->room().property(wire::property::kStart));
}

int RoomLink::stage() const {
    // The master's choice goes before the drawn stage: mapNum 0 and randMap 3 give 3, if that
    // stage has a course.
    for (const char* key : {wire::property::kMapNum, wire::property::kRandMap}) {
        if (const auto stage = isJoined() ? wire::decodeStage(client_->room().property(key)) : std::nullopt) {
            return *stage;
        }
    }
    return kStagesWithCourse.front();
}

void RoomLink::setPlaces(const Places& places) {
    // Asks only for a client, not for a joined room, because createRoom calls this straight after
    // its request.
    if (client_) client_->setRoomProperty(wire::property::kPlayer, wire::encode(places));
}

void RoomLink::chooseStage(int mapNum) {
    if (isJoined()) client_->setRoomProperty(wire::property::kMapNum, mapNum);
}

void RoomLink::markStarted(PlayerId roomMaster) {
    if (!isJoined()) return;
    client_->setRoomProperty(wire::property::kStart, true);
    client_->setRoomOpen(false);
    // Turns the entry that createRoom set to false under the master's id to true.
    client_->setRoomProperty(std::to_string(roomMaster), true);
}

void RoomLink::markOver() {
    if (isJoined()) client_->setRoomProperty(wire::property::kStart, false);
}

void RoomLink::withdrawRoom() {
    if (!isJoined()) return;
    client_->setRoomVisible(false);
    client_->setRoomOpen(false);
}

// Meant to be called repeatedly. The first call outside a room only asks to disconnect and returns
// false; later calls return false while the client is still connected to the master, then drop it
// and return true. In a room nothing happens, so leaveRoom has to come first.
bool RoomLink::release() {
    if (!client_ || isJoined()) return !client_;
    if (std::exchange(peerFlag_, false)) {
        client_->disconnect();
    } else if (!client_->isConnectedToMaster()) {
        client_.reset();
    }
    return !client_;
}

void RoomLink::peerFin() {
    // Listener callbacks run inside the client's own update, so calling this from one would
    // destroy the client in the middle of that call.
    client_.reset();
}

}  // namespace dashlings::race
