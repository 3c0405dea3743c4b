#pragma once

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
    RaceWorld* world() { return world_ ? &*world_ : nullptr; }

private:
    void pressInLobby(std::string_view id);
    void matchWait();
    void raceStart();
    void startWait();
    /// Puts the race in the lobby's place.
    void raiseCurtain();
    void firstFrame();
    void update();
    void loseRoomMaster();
    void result(bool abort);
    void reset();
    void leaveRoom();
    void setViewPre();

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

    std::optional<LobbyScreen> lobby_;  ///< Until the race can be drawn.
    Millis curtainUntil_{};
    Group worldGroup_;  ///< Holds the race.
    std::optional<StartSync> startSync_;
    std::optional<RaceWorld> world_;
    std::optional<Opening> opening_;
    std::optional<Recorder> recorder_;
    std::optional<ResultScreen> resultScreen_;
    std::optional<Settlement> settlement_;

    bool startFlag_ = false;         ///< The lobby is over.
    bool vsCpuFlag_ = false;         ///< All three opponents are computer racers, so the race needs no room.
    bool stopFlag_ = false;          ///< The room master is lost, and the race stands still behind the alert.
    bool isPlacePreloaded_ = false;  ///< The result's picture of the player's place is on its way.
    bool setViewFlag_ = false;       ///< Leaving.
    std::set<int> distrusted_;       ///< Actors already logged for saying what is not theirs to say.
};

}  // namespace dashlings::race
