#pragma once

#include <memory>
#include <variant>

#include "race/lobby/lobby_screen.h"
#include "race/lobby/matchmaking.h"
#include "race/presence.h"
#include "race/recorder.h"
#include "race/result/opening.h"
#include "race/result/settlement.h"
#include "race/start_sync.h"
#include "race/world/race_world.h"

namespace dashlings::race {

/// One visit to the race screen. It takes the player through the lobby, the start, the race and the result, each of
/// which exists only during its phase, and hands frames, buttons and the room's messages to whichever is there.
class GameStateManager final : private RoomLink::Listener, private EventOutlet {
public:
    GameStateManager(Master& gm, const Group& gameGroup, const realtime::RealtimeSettings& settings,
                     Character character);

    /// A finger has lifted from that button.
    /// `touchBegan` is when the finger that pressed it came down.
    void press(std::string_view id, Millis touchBegan);
    void play();
    /// The screen is ending, in whatever phase.
    void peerFin();

    /// Null outside the start and the race.
    RaceWorld* world() { return track() ? &track()->world : nullptr; }

private:
    /// The world, drawn in a group of its own, from the start to the result.
    struct Track {
        Track(const Kit& kit, const Group& parent, Random& random, const RaceSetup& setup, EventOutlet& outlet);

        Group group;
        RaceWorld world;
        std::optional<Recorder> recorder;
        bool stopFlag = false;  ///< The room master is lost, and the race stands still behind the alert.
    };
    /// Looking for a room, and waiting in it.
    struct Lobby {
        std::unique_ptr<LobbyScreen> screen;
    };
    /// Every device has built the race, and they set off together.
    struct Start {
        template <class... SyncArguments>
        Start(std::unique_ptr<LobbyScreen> curtain, Millis curtainUntil, std::unique_ptr<Track> track,
              SyncArguments&&... sync)
            : curtain(std::move(curtain)),
              curtainUntil(curtainUntil),
              track(std::move(track)),
              sync(std::forward<SyncArguments>(sync)...) {}

        std::unique_ptr<LobbyScreen> curtain;  ///< Until the race can be drawn.
        Millis curtainUntil;
        std::unique_ptr<Track> track;
        StartSync sync;
    };
    struct Race {
        template <class... OpeningArguments>
        explicit Race(std::unique_ptr<Track> track, OpeningArguments&&... opening)
            : track(std::move(track)), opening(std::forward<OpeningArguments>(opening)...) {}

        std::unique_ptr<Track> track;
        Opening opening;
        bool isPlacePreloaded = false;  ///< The result's picture of the player's place is on its way.
    };
    struct Result {
        Result(const Kit& kit, const Group& parent, SaveData& save, GameServer& db, const Owner& lasting,
               RaceOutcome outcome, Settlement::Exits exits);

        ResultScreen screen;
        Settlement settlement;
    };
    /// Behind the white, on the way home: what is on screen stays, and nothing more happens.
    struct Leaving {
        std::unique_ptr<LobbyScreen> lobby;
        std::unique_ptr<Result> result;
    };
    using Phase = std::variant<Lobby, Start, Race, std::unique_ptr<Result>, Leaving>;

    void pressInLobby(LobbyScreen& lobby, std::string_view id);
    void matchWait(Lobby& lobby);
    void raceStart(Lobby& lobby);
    void startWait(Start& start);
    void firstFrame(Start& start);
    void update(Race& race);
    void loseRoomMaster(Track& track);
    void result(bool abort);
    void reset();
    void leaveRoom();
    void setViewPre();

    /// The lobby is over.
    bool startFlag() const { return !std::holds_alternative<Lobby>(phase_) && !setViewFlag(); }
    /// Leaving.
    bool setViewFlag() const { return std::holds_alternative<Leaving>(phase_); }
    /// From the start to the result.
    Track* track();
    /// The race, while what happens in the room can still change its outcome; else null.
    RaceWorld* openRace();

    void raise(const RaceEvent& event) override;
    Millis roomSilence() const override { return link_.roomSilence(); }
    void onError(realtime::ErrorCode code) override;
    void onEvent(const RaceEvent& event, const Sender& sender) override;
    void onStateChange(realtime::ClientState state) override { matchmaking_.onStateChange(state); }
    void onActorJoin(const RacerRecord& record) override { matchmaking_.onActorJoin(record); }
    void onActorLeave(PlayerId id) override;
    void onRoomList(const std::vector<RoomOffer>& rooms) override;

    Master& gm_;
    /// What the phases are given of the master.
    Kit kit_;
    Owner owner_;
    Group raceGroup_;
    RacerRecord playerRecord_;
    MatchPresence presence_;
    RoomLink link_;
    CpuCandidates candidates_;
    Matchmaking matchmaking_;
    RaceSetup setup_;

    bool vsCpuFlag_ = false;  ///< All three opponents are computer racers, so the race needs no room.
    Phase phase_;
    std::set<int> distrusted_;  ///< Actors already logged for saying what is not theirs to say.
};

}  // namespace dashlings::race
