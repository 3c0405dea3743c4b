/*
 * Runs the client's end of the room service as a state machine. Requests gather in `outbox_` and
 * callbacks in `reports_`; `update` sends the first, runs the second and polls the transport, one
 * event at a time. An event passes through `receive`, which decodes a message and hands it to the
 * `handle` for its type, and that changes the state and may queue reports for the next turn of the
 * loop. The usual path is connect, hello, lobby, create or join, then room traffic.
 */
#include "realtime/room_client.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

namespace dashlings::realtime {

RoomClient::RoomClient(std::unique_ptr<Transport> transport, RealtimeSettings settings, RoomCallbacks callbacks)
    : transport_(std::move(transport)),
      settings_(std::move(settings)),
      pump_(std::make_shared<Pump>(Pump{std::move(callbacks)})) {}

RoomClient::~RoomClient() {
    // The destructor may be running inside a callback of `update`, which sees this flag through
    // its own share of the pump and returns without touching a member again.
    pump_->orphaned = true;
    flush();
}

void RoomClient::connect() {
    if (state_ != ClientState::Uninitialized) return;
    transport_->connect(settings_.host, settings_.port);
    enter(ClientState::ConnectingToMaster);
}

void RoomClient::disconnect() {
    if (!isLive()) return;
    // Queued requests must go out first, since closing lets through only what was already sent.
    flush();
    transport_->close();
    forgetMembership();
    enter(ClientState::Disconnecting);
}

void RoomClient::update() {
    flush();
    if (pump_->running) return;
    const std::shared_ptr<Pump> pump = pump_;
    pump->running = true;
    // One message at a time, so that each is judged in the state its predecessor's callbacks left behind.
    while (true) {
        if (!reports_.empty()) {
            // Taken off the queue before it runs, because the callback may queue more reports or
            // destroy the client along with the queue.
            const auto next = std::move(reports_.front());
            reports_.pop_front();
            next(pump->callbacks);
            if (pump->orphaned) return;
            continue;
        }
        // Sends what the last callback or event queued, such as the hello after `Connected`,
        // before `poll` can run dry and end the loop.
        flush();
        const std::optional<TransportEvent> event = transport_->poll();
        if (!event) break;
        receive(*event);
    }
    pump->running = false;
}

void RoomClient::setActorName(std::string name) {
    // Changes only what the next create or join sends; the entry in `actors_` is a copy made on
    // joining.
    localActor_.name = std::move(name);
}

void RoomClient::setActorProperty(const std::string& key, nlohmann::json value) {
    localActor_.properties[key] = Value(std::move(value));
}

void RoomClient::createRoom(std::string name, RoomOptions options) {
    if (!isInLobby() || entry_ != Entry::None) return;
    entry_ = Entry::Creating;
    // Set before the service answers, so that property writes made meanwhile land in the new room.
    room_ = {std::move(name), options};
    outbox_.push_back(CreateRoom{room_, localActor_});
}

void RoomClient::joinRoom(std::string name) {
    if (!isInLobby() || entry_ != Entry::None) return;
    entry_ = Entry::Joining;
    room_ = {name};
    outbox_.push_back(JoinRoom{std::move(name), localActor_});
}

void RoomClient::leaveRoom() {
    if (!isJoinedToRoom() && entry_ == Entry::None) return;
    outbox_.push_back(LeaveRoom{});
    // Each report holds its own copy of the actor, so the list can be cleared right after. When a
    // pending create or join is called off, the list is empty and nobody is reported.
    for (const Actor& actor : actors_) report(&RoomCallbacks::onActorLeave, actor);
    forgetMembership();
    // `LobbyEntered` is accepted only in this state, so the way back ends in the lobby like the
    // first entry.
    enter(ClientState::ConnectingToMaster);
}

void RoomClient::setRoomProperty(const std::string& key, nlohmann::json value) {
    const Value shared(std::move(value));
    room_.properties[key] = shared;
    shareRoomChange(SetRoomProperty{key, shared});
}

void RoomClient::forgetRoomProperty(const std::string& key) {
    room_.properties.erase(key);
}

void RoomClient::setRoomVisible(bool visible) {
    room_.options.visible = visible;
    shareRoomChange(SetRoomAccess{visible, room_.options.open});
}

void RoomClient::setRoomOpen(bool open) {
    room_.options.open = open;
    shareRoomChange(SetRoomAccess{room_.options.visible, open});
}

void RoomClient::raiseEvent(int code, nlohmann::json content) {
    if (isJoinedToRoom()) outbox_.push_back(Event{code, Value(std::move(content))});
}

// Arguments are stored by value, since the report runs later, when the actor or message they came
// from may be gone. An empty callback is skipped, as calling it would throw.
template <class Callback, class... Arguments>
void RoomClient::report(Callback RoomCallbacks::*callback, Arguments... arguments) {
    reports_.push_back([callback, ... arguments = std::move(arguments)](const RoomCallbacks& callbacks) {
        if (callbacks.*callback) (callbacks.*callback)(arguments...);
    });
}

// The state changes at once but its callback waits in the queue. After two calls in a row, the
// first callback already finds `state()` at the second value.
void RoomClient::enter(ClientState state) {
    state_ = state;
    report(&RoomCallbacks::onStateChange, state);
}

void RoomClient::fail(ErrorCode code, const std::string& message) {
    transport_->close();
    admitted_ = false;
    forgetMembership();
    // `Error` is not a live state, so the `Closed` that follows our own close is ignored and the
    // failure is reported once.
    enter(ClientState::Error);
    report(&RoomCallbacks::onError, code, message);
}

void RoomClient::forgetMembership() {
    entry_ = Entry::None;
    actors_.clear();
}

bool RoomClient::isLive() const {
    // Depends on the order of the enumerators: `Error` at -1 and `Uninitialized` at 0 lie below
    // the range, the two disconnect states above it.
    return state_ >= ClientState::ConnectingToMaster && state_ <= ClientState::Joined;
}

void RoomClient::shareRoomChange(Request change) {
    if (!isJoinedToRoom() && entry_ != Entry::Creating) return;
    // While the create is still the last thing queued, changes are folded into it: a create and
    // two property writes before an `update` leave as one message. Once it has been sent, each
    // change is a request of its own.
    if (auto* unsent = outbox_.empty() ? nullptr : std::get_if<CreateRoom>(&outbox_.back())) {
        unsent->room = room_;
    } else {
        outbox_.push_back(std::move(change));
    }
}

void RoomClient::flush() {
    for (const Request& request : outbox_) transport_->send(encodeRequest(request));
    outbox_.clear();
}

void RoomClient::receive(const TransportEvent& event) {
    using Kind = TransportEvent::Kind;
    if (state_ == ClientState::Disconnecting && event.kind == Kind::Closed) {
        admitted_ = false;
        enter(ClientState::Disconnected);
    }
    if (!isLive()) return;

    switch (event.kind) {
        case Kind::Connected: outbox_.push_back(Hello{settings_.applicationId, settings_.applicationVersion}); break;
        case Kind::Message:
            if (std::optional<Notice> notice = decodeNotice(event.message)) {
                std::visit([this](auto& record) { handle(record); }, *notice);
            } else {
                fail(ErrorCode::BadMessage, "the room service sent an unreadable message");
            }
            break;
        case Kind::Closed:
            // `admitted_` turns true at the first lobby entry, so it separates a connection that
            // was lost from one that never got that far.
            if (admitted_) {
                fail(ErrorCode::ConnectionLost, "lost the connection to the room service");
            } else {
                fail(ErrorCode::ConnectFailed, "could not reach the room service");
            }
            break;
    }
}

// What a room sent before the service learnt that we left still arrives; the checks below let it fall.

void RoomClient::handle(RelayedEvent& event) {
    // An event whose sender is not in the list is dropped, as there is no actor to report it with.
    const auto sender = std::ranges::find(actors_, event.sender, &Actor::number);
    if (isJoinedToRoom() && sender != actors_.end()) {
        report(&RoomCallbacks::onEvent, *sender, event.code, event.content.json());
    }
}

void RoomClient::handle(RelayedRoomProperty& change) {
    if (isJoinedToRoom() && change.sender == kMasterActorNumber) room_.properties[change.key] = std::move(change.value);
}

void RoomClient::handle(RelayedRoomAccess& change) {
    if (!isJoinedToRoom() || change.sender != kMasterActorNumber) return;
    room_.options.visible = change.visible;
    room_.options.open = change.open;
}

void RoomClient::handle(LobbyEntered& lobby) {
    if (state_ != ClientState::ConnectingToMaster) return;
    admitted_ = true;
    enter(ClientState::ConnectedToMaster);
    enter(ClientState::InLobby);
    report(&RoomCallbacks::onRoomList, std::move(lobby.rooms));
}

void RoomClient::handle(Rejected& rejected) {
    fail(ErrorCode::AuthenticationRefused, rejected.reason);
}

void RoomClient::handle(RoomJoined& joined) {
    // The create or join was called off by `leaveRoom`, so its late answer must not put us in the
    // room.
    if (entry_ == Entry::None) return;
    // A creator's own copy is the newer one: it has the writes that are still on their way.
    if (std::exchange(entry_, Entry::None) == Entry::Joining) room_ = std::move(joined.room);
    // The number has to be set before the local actor is copied into the list. It goes last
    // because the others were there first: with others 1 and 3 and our number 4, the list reads 1,
    // 3, 4.
    localActor_.number = joined.actorNumber;
    actors_ = std::move(joined.others);
    actors_.push_back(localActor_);
    enter(ClientState::ConnectingToRoom);
    enter(ClientState::ConnectedToRoom);
    enter(ClientState::Joined);
}

void RoomClient::handle(RoomRefused&) {
    // Frees the client to try another create or join; the state never left `InLobby`.
    entry_ = Entry::None;
}

void RoomClient::handle(ActorJoined& joined) {
    if (!isJoinedToRoom()) return;
    // Copied here first, because the report below moves the actor away.
    actors_.push_back(joined.actor);
    report(&RoomCallbacks::onActorJoin, std::move(joined.actor));
}

void RoomClient::handle(ActorLeft& left) {
    const auto actor = std::ranges::find(actors_, left.actorNumber, &Actor::number);
    // Also covers a notice that arrives after we left, since the list is then empty.
    if (actor == actors_.end()) return;
    report(&RoomCallbacks::onActorLeave, std::move(*actor));
    actors_.erase(actor);
}

}  // namespace dashlings::realtime
