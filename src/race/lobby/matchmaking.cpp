/*
 * Takes the player from the room list into a full room. entry_ holds the stage reached: looking,
 * joining, hosting or retrying. The link's callbacks change it, while matchWait has to be called
 * repeatedly, for the time limits, the computer racers and the retries are handled only there. The
 * room master alone decides who sits where and announces each change; a joiner takes the places
 * from the link and the roster from those announcements.
 */
#include "race/lobby/matchmaking.h"

#include <algorithm>

#include <fmt/core.h>

namespace dashlings::race {
namespace {

constexpr Millis kStartAfter = 15s;
constexpr Millis kJoinPatience = 20s;
/// A room starts some 15 s after it is made, whenever its joiners came in.
constexpr Millis kStartPatience = 2 * kStartAfter;

/// When a computer racer takes the next free place, after the room was made: at `time`, up to `early` sooner or
/// `late` later, so that they arrive at uneven times, as people would.
struct Arrival {
    Millis time;
    Millis early;
    Millis late;
};
constexpr std::array<Arrival, kRoomSize - 1> kArrivals{{{8s, 300ms, 700ms}, {10s, 200ms, 600ms}, {13s, 100ms, 500ms}}};

std::array<Millis, kRoomSize - 1> drawFillTimes(Random& random) {
    std::array<Millis, kRoomSize - 1> times;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const Arrival& arrival = kArrivals[i];
        // For the second arrival this is -200 to 600, which puts it between 9.8 s and 10.6 s.
        const int jitter =
            random.between(static_cast<int>(-arrival.early.count()), static_cast<int>(arrival.late.count()));
        times[i] = arrival.time + Millis(jitter);
    }
    return times;
}

bool holds(const Places& places, PlayerId id) {
    return std::ranges::count(places, id) > 0;
}

}  // namespace

// Places fill from the front, so an empty last one means there is room. The rating limit is
// inclusive: a player at 5000 suits a room at 3000 but not one at 2999.
bool suits(const RoomOffer& room, const RacerRecord& player) {
    // A room that lists the player already is one it dropped out of, a moment before the service noticed.
    return !room.places.back() && !room.started && std::abs(room.rate - player.rate) <= kRatingRange &&
           !holds(room.places, player.id);
}

Matchmaking::Matchmaking(Engine& engine, RoomLink& link, CpuCandidates& candidates, const RacerRecord& playerRecord,
                         const std::set<int>& stages)
    : clock_(engine.platform().clock()),
      random_(engine.platform().random()),
      link_(link),
      candidates_(candidates),
      playerRecord_(playerRecord),
      stages_(stages),
      fillTimes_(drawFillTimes(random_)) {}

std::optional<PlayerId> Matchmaking::roomMaster() const {
    if (isRoomMaster()) return playerRecord_.id;
    const auto* joining = std::get_if<Joining>(&entry_);
    // Until the first announcement comes, the first place names the master, as roomCreate seats
    // the master there.
    return joining && joining->roomMaster ? joining->roomMaster : places().front();
}

Matchmaking::Entry* Matchmaking::entry() {
    // Null while looking or retrying, when no room is being entered.
    if (auto* hosting = std::get_if<Hosting>(&entry_)) return hosting;
    return std::get_if<Joining>(&entry_);
}

Matchmaking::Step Matchmaking::matchWait() {
    if (std::holds_alternative<Retrying>(entry_)) {
        retry();
        return Step::Waiting;
    }
    const Millis now = clock_.now();
    Entry* const entering = entry();
    if (!link_.isJoined() || !entering) {
        // Counted from the last change of state, so a slow connection that still makes progress is
        // not given up.
        const bool isStuck = entering && state_ < realtime::ClientState::Joined && now - stateSince_ > kJoinPatience;
        return isStuck ? Step::GaveUp : Step::Waiting;
    }
    if (!entering->joinedAt) {
        // Set once per entry, so EnteredRoom is reported once for each room; the room's time
        // limits run from here.
        entering->joinedAt = now;
        return Step::EnteredRoom;
    }
    const Millis inRoom = now - *entering->joinedAt;
    return isRoomMaster() ? fillRoom(inRoom) : awaitStart(inRoom);
}

void Matchmaking::retry() {
    if (link_.isJoined()) link_.leaveRoom();
    roster_.clear();
    // roomCreate does nothing outside the lobby. Looking is set first so that the next room list
    // can then take over.
    entry_ = Looking{};
    roomCreate();
}

Matchmaking::Step Matchmaking::fillRoom(Millis inRoom) {
    if (inRoom > kStartAfter && lobbyCount() == kRoomSize) return Step::Start;
    // The player counts as one, and people who join take up places that computer racers would have
    // had. At 11 s, with fill times of 8.2, 10.1 and 13.3 s, 3 are wanted; if three are in
    // already, nobody is added.
    const auto wanted = 1 + std::ranges::count_if(fillTimes_, [&](Millis time) { return inRoom > time; });
    while (lobbyCount() < wanted) {
        const auto cpu = candidates_.take(roster_);
        // None at hand yet; the next call tries again, and the room does not start until it is
        // full.
        if (!cpu) break;
        place(*cpu);
    }
    return Step::Waiting;
}

Matchmaking::Step Matchmaking::awaitStart(Millis inRoom) {
    // The room master may have gone even before we came, and we may have slipped in just as the door closed. One who
    // stays and never starts would hold us for ever.
    const std::optional<PlayerId> master = roomMaster();
    const bool isLed = master && master != playerRecord_.id && link_.isRoomMasterPresent();
    const bool isOverdue = inRoom > kStartPatience && !link_.hasStarted();
    if (!isLed || isOverdue || (link_.hasStarted() && !holds(places(), playerRecord_.id))) {
        entry_ = Retrying{};
        return Step::Waiting;
    }
    return link_.hasStarted() ? Step::Start : Step::Waiting;
}

void Matchmaking::onStateChange(realtime::ClientState state) {
    state_ = state;
    stateSince_ = clock_.now();
}

void Matchmaking::onRoomList(const std::vector<RoomOffer>& rooms) {
    // Room lists that arrive once an entry is under way are ignored, or they would start a second
    // one.
    if (!std::holds_alternative<Looking>(entry_)) return;
    std::vector<std::string> suitable;
    for (const RoomOffer& room : rooms) {
        if (suits(room, playerRecord_) && !triedRooms_.contains(room.name)) suitable.push_back(room.name);
    }
    if (suitable.empty()) return roomCreate();
    roomJoin(random_.pick(suitable));
}

void Matchmaking::beginEntry() {
    // Restarts the clock for kJoinPatience; otherwise time already spent in the lobby would count
    // against this attempt.
    onStateChange(realtime::ClientState::ConnectedToRoom);
}

void Matchmaking::roomCreate() {
    if (!link_.isInLobby()) return;
    beginEntry();
    // Asked for now so that the reply can be in before the first fill time.
    candidates_.load();
    roster_[playerRecord_.id] = playerRecord_;
    entry_ = Hosting{{}, {playerRecord_.id}};
    const std::string name = fmt::format("{}_{}", playerRecord_.id, random_.between(10000, 99999));
    link_.createRoom(name, playerRecord_, stages_.empty() ? 0 : random_.pick(stages_));
}

void Matchmaking::roomJoin(const std::string& roomName) {
    beginEntry();
    entry_ = Joining{};
    // Noted before the outcome is known, so a room that fails or refuses the player is not tried
    // again.
    triedRooms_.insert(roomName);
    link_.joinRoom(roomName, playerRecord_);
}

void Matchmaking::onActorJoin(const RacerRecord& record) {
    if (!isRoomMaster() || roster_.contains(record.id)) return;
    if (lobbyCount() < kRoomSize && !link_.hasStarted()) {
        place(record);
    } else {
        // Everyone in the room may hear this, but only the racer it names reacts, by going into a
        // retry.
        link_.raise(event::MatchFail{record.id});
    }
}

void Matchmaking::onActorLeave(PlayerId id) {
    auto* const hosting = std::get_if<Hosting>(&entry_);
    if (!hosting) return;
    const auto leaver = roster_.find(id);
    // Computer racers have no connection that could drop, so they keep their places.
    if (leaver == roster_.end() || leaver->second.cpuFlag) return;
    roster_.erase(leaver);
    Places& places = hosting->ownPlaces;
    // Closes the gap: A, B, C, empty becomes A, C, empty, empty when B leaves. The checks on the
    // first and last place depend on this.
    std::fill(std::remove(places.begin(), places.end(), id), places.end(), std::nullopt);
    announce();
}

void Matchmaking::receive(const event::MatchActorChange& change) {
    if (isRoomMaster()) return;
    if (auto* joining = std::get_if<Joining>(&entry_); joining && !joining->roomMaster) {
        // Only the first announcement sets the master; later ones just replace the roster.
        joining->roomMaster = change.roomMaster;
    }
    roster_ = change.roster;
}

void Matchmaking::receive(const event::MatchFail& refusal) {
    // The next matchWait does the leaving and the new room.
    if (!isRoomMaster() && refusal.refused == playerRecord_.id) entry_ = Retrying{};
}

Lineup Matchmaking::lineup() const {
    Lineup lineup;
    std::ranges::transform(places(), lineup.begin(), [&](std::optional<PlayerId> id) {
        // The player's own record is at hand even before the first roster arrives. Any other place
        // stays empty until its record is known.
        if (id == playerRecord_.id) return std::optional(playerRecord_);
        return id && roster_.contains(*id) ? std::optional(roster_.at(*id)) : std::nullopt;
    });
    return lineup;
}

Places Matchmaking::places() const {
    const auto* hosting = std::get_if<Hosting>(&entry_);
    // Once in the room, the master trusts its own list, which is up to date before the link's is.
    return hosting && link_.isJoined() ? hosting->ownPlaces : link_.places();
}

int Matchmaking::lobbyCount() const {
    const auto* hosting = std::get_if<Hosting>(&entry_);
    return hosting ? kRoomSize - static_cast<int>(std::ranges::count(hosting->ownPlaces, std::optional<PlayerId>()))
                   : 0;
}

void Matchmaking::place(const RacerRecord& record) {
    // Needs a room of our own with a free place, which both callers make sure of by checking
    // lobbyCount first.
    roster_[record.id] = record;
    Places& places = std::get<Hosting>(entry_).ownPlaces;
    *std::ranges::find(places, std::optional<PlayerId>()) = record.id;
    announce();
}

void Matchmaking::announce() {
    // Joiners need both to draw a racer: the places say who sits where, the roster says who they
    // are.
    link_.setPlaces(std::get<Hosting>(entry_).ownPlaces);
    link_.raise(event::MatchActorChange{playerRecord_.id, roster_});
}

}  // namespace dashlings::race
