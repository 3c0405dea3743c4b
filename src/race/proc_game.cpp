/*
 * Runs one visit to the race screen as a state machine whose state is the variant phase_. play()
 * drives it: it pumps the room link, lets the current phase take its step, and pumps again. The
 * usual path is matchWait(), raceStart(), startWait(), firstFrame(), update() and result();
 * reset() cuts it short by moving to Leaving, from which setViewPre() asks for the home screen.
 * raceStart() fills setup_, and the race, the result and the check on senders read it.
 */
#include "race/proc_game.h"

#include <algorithm>
#include <limits>

#include <fmt/core.h>

#include "courses/data_stage.h"
#include "engine/log.h"
#include "frame/bar.h"
#include "frame/master.h"
#include "race/result/result_screen.h"
#include "race/switches.h"
#include "race/world/hud.h"

namespace dashlings::race {
namespace {

constexpr int kMusicFadeInFrames = 30;
constexpr Millis kWhiteOut = 50ms;
/// The lobby stays up while the race's pictures are decoded, but no longer than this. It is shorter than the start's
/// countdown, so the race is seen before it sets off.
constexpr Millis kLongestCurtain = 450ms;

/// The player's place as it stands at its goal: those still on their way will come in behind.
int placeAtGoal(Standings standings) {
    // An unfinished racer's time is zero or less and would sort ahead of the real ones. With times
    // of 41.2, 39.8, 0 and 0, the zeros become the largest double, so the player's 41.2 ranks
    // second, not fourth.
    for (Standing& standing : standings) {
        if (standing.finTime <= 0) standing.finTime = std::numeric_limits<double>::max();
    }
    rankByTime(standings);
    return standings.front().rank;
}

}  // namespace

GameStateManager::Track::Track(const Kit& kit, const Group& parent, Random& random, const RaceSetup& setup,
                               EventOutlet& outlet)
    : group(parent.newGroup()), world(kit, group, random, setup, outlet) {}

GameStateManager::Result::Result(const Kit& kit, const Group& parent, SaveData& save, GameServer& db,
                                 const Owner& lasting, RaceOutcome outcome, Settlement::Exits exits)
    : screen(kit, parent, save), settlement(kit, save, db, lasting, screen, std::move(outcome), std::move(exits)) {}

// Members are built in the order the header declares them: matchmaking_ takes link_ and
// candidates_, and the lobby screen takes kit_ and raceGroup_, so those must stay declared first.
GameStateManager::GameStateManager(Master& gm, const Group& gameGroup, const realtime::RealtimeSettings& settings,
                                   Character character)
    : gm_(gm),
      kit_(gm),
      owner_(gm.engine),
      raceGroup_(gameGroup.newGroup()),
      playerRecord_(playerRecordOf(gm.save_data, character)),
      presence_(gm.engine, gm.db, playerRecord_.id),
      link_(gm.platform.newRoomTransport(), settings, *this),
      candidates_(gm.engine, gm.db, playerRecord_.rate, owner_.bind([this] {
          if (std::holds_alternative<Lobby>(phase_))
              gm_.platform.ui().showAlert(networkErrorAlert(), owner_.bind([this] { reset(); }));
      })),
      matchmaking_(gm.engine, link_, candidates_, playerRecord_, gm.save_data.stage),
      phase_(Lobby{std::make_unique<LobbyScreen>(kit_, raceGroup_, gm.save_data, gm.bgm)}) {
    gm_.data.state = Activity::Race;
    gm_.save_data.player.sitem = Item::None;
}

// track() is set during the start as well, so jump, attack and item presses reach the world even
// before the race sets off, and stop once goalFlag() is true.
void GameStateManager::press(std::string_view id, Millis touchBegan) {
    if (auto* lobby = std::get_if<Lobby>(&phase_)) {
        pressInLobby(*lobby->screen, id);
    } else if (Track* const running = track(); running && !running->world.goalFlag()) {
        if (id == RaceButtons::kJumpId) running->world.jump();
        if (id == RaceButtons::kAttackId) running->world.attack();
        if (id == RaceButtons::kItemId) running->world.useItem();
    } else if (auto* result = std::get_if<std::unique_ptr<Result>>(&phase_);
               result && id == ResultScreen::kGoHomeId && (*result)->screen.takesGoHomeTap(touchBegan)) {
        gm_.se.play("sound/gohome.wav");
        reset();
    }
}

void GameStateManager::pressInLobby(LobbyScreen& lobby, std::string_view id) {
    if (id == SoundSwitch::kButtonId) return lobby.switchSound();
    gm_.se.click();
    if (id == LobbyScreen::kMapPrevId || id == LobbyScreen::kMapNextId) {
        link_.chooseStage(lobby.mapChange(id == LobbyScreen::kMapNextId ? Direction::Next : Direction::Prev));
    }
    if (id == LobbyScreen::kStartItemPrevId || id == LobbyScreen::kStartItemNextId) {
        gm_.save_data.player.sitem = lobby.sitemChange(
            id == LobbyScreen::kStartItemNextId ? Direction::Next : Direction::Prev, playerRecord_.look.kind());
    }
    if (id == bar::kHomeId) reset();
}

void GameStateManager::play() {
    // The first pump brings in what has arrived, and may end a phase. The second sends what this frame has to say.
    link_.update();
    // A step may replace phase_ while this visit is still running, which destroys the object its
    // argument refers to. After a call that can change the phase, a step must not touch that
    // argument again.
    std::visit(Overloaded{[&](Lobby& lobby) { matchWait(lobby); },
                          [&](Start& start) {
                              if (!start.track->stopFlag) startWait(start);
                          },
                          [&](Race& race) {
                              if (!race.track->stopFlag) update(race);
                          },
                          [&](std::unique_ptr<Result>& result) { result->screen.resultUpdate(); },
                          [&](Leaving&) { setViewPre(); }},
               phase_);
    link_.update();
    // raceStart() has already left the room in this case, so the link is let go during the race
    // and not just on the way home.
    if (vsCpuFlag_) link_.release();
}

void GameStateManager::matchWait(Lobby& lobby) {
    const Matchmaking::Step step = matchmaking_.matchWait();
    if (step == Matchmaking::Step::EnteredRoom) lobby.screen->enterRoom(matchmaking_.isRoomMaster());
    // Has to come before raceStart(), which moves the screen out of the lobby and then destroys
    // this phase.
    lobby.screen->show(matchmaking_.lineup());
    if (step == Matchmaking::Step::Start) raceStart(lobby);
    if (step == Matchmaking::Step::GaveUp) reset();
}

void GameStateManager::raceStart(Lobby& lobby) {
    // Must be filled before the track is built from it. It is not refreshed later, so onEvent()
    // goes on checking senders against this lineup. Without a known room master the id is 0.
    setup_ = {link_.stage(), matchmaking_.lineup(), playerRecord_.id, matchmaking_.roomMaster().value_or(0),
              gm_.save_data.player.sitem};
    if (matchmaking_.isRoomMaster()) link_.markStarted(playerRecord_.id);

    // The course's pictures are decoded in the background. Drawn at once, they would hold up the first frame for a
    // tenth of a second, so the race is built out of sight and the lobby stays up until they are ready.
    gm_.bt.unsetButton();
    // The cast is needed because EventOutlet is a private base: make_unique could not convert to
    // it from outside the class.
    auto built =
        std::make_unique<Track>(kit_, raceGroup_, gm_.platform.random(), setup_, static_cast<EventOutlet&>(*this));
    built->group.setVisible(false);
    if (cpuRecording) built->recorder.emplace(gm_.save_data, playerRecord_);

    std::set<PlayerId> humans;
    for (const Racer& racer : built->world.field()) {
        if (racer.isRemote()) humans.insert(racer.record.id);
    }
    vsCpuFlag_ = matchmaking_.isRoomMaster() && humans.empty();
    // Moved out first because emplace() destroys the Lobby before it constructs the Start, and an
    // argument still inside the Lobby would be gone by then. firstFrame() does the same with the
    // track.
    std::unique_ptr<LobbyScreen> curtain = std::move(lobby.screen);
    phase_.emplace<Start>(std::move(curtain), gm_.platform.clock().now() + kLongestCurtain, std::move(built),
                          gm_.engine, link_, playerRecord_.id, matchmaking_.isRoomMaster(), humans);
    if (vsCpuFlag_) {
        presence_.goOffline();
        link_.leaveRoom();
    }
}

void GameStateManager::startWait(Start& start) {
    const auto raiseCurtain = [&] {
        start.curtain.reset();
        start.track->group.setVisible(true);
    };
    // Built at 10.00 s, a race still decoding is shown on the first frame from 10.45 s on; if
    // decoding ends at 10.20 s, it is shown then.
    const bool isDrawable = !gm_.platform.graphics().isDecoding() || gm_.platform.clock().now() >= start.curtainUntil;
    if (start.curtain && isDrawable) raiseCurtain();
    const StartSync::State state = start.sync.startWait();
    if (state == StartSync::State::Released) {
        // The release can arrive while the curtain is still up. Without this the race would run in
        // a hidden group.
        if (start.curtain) raiseCurtain();
        firstFrame(start);
    } else if (state == StartSync::State::Failed) {
        gm_.platform.ui().showAlert(networkErrorAlert());
        reset();
    }
}

void GameStateManager::firstFrame(Start& start) {
    std::unique_ptr<Track> running = std::move(start.track);
    Race& race =
        phase_.emplace<Race>(std::move(running), gm_.engine, gm_.platform.clock(), gm_.save_data, gm_.db, playerRecord_,
                             link_, owner_.bind([this] { gm_.showNetworkError(ScreenId::Top); }));
    gm_.se.play("sound/start.wav");
    gm_.bgm.load(fmt::format("sound/{}.wav", getMapName(setup_.stage).value()));
    gm_.bgm.play(kMusicFadeInFrames);
    race.track->world.start();
    ResultScreen::preload(kit_.engine.display());
    // Gives the race its first step in this same frame, since play() has already dispatched to the
    // start. It stays last because it may end the race phase.
    update(race);
}

void GameStateManager::update(Race& race) {
    RaceWorld& world = race.track->world;
    const std::optional<Breakdown> breakdown = world.update();
    if (world.goalFlag() && !std::exchange(race.isPlacePreloaded, true)) {
        ResultScreen::preload(kit_.engine.display(), placeAtGoal(world.standings()));
    }
    if (breakdown == Breakdown::RoomMasterLost) {
        loseRoomMaster(*race.track);
    } else if (breakdown == Breakdown::Timeout) {
        gm_.platform.ui().showAlert({"Error", "timeout error"});
        reset();
    } else if (world.isOver()) {
        result(false);
    }
}

void GameStateManager::loseRoomMaster(Track& lost) {
    // Stops play() from stepping the phase and makes openRace() return null, so a further
    // departure cannot raise a second alert.
    lost.stopFlag = true;
    gm_.platform.ui().showAlert({"error", "room master not found"}, owner_.bind([this] {
        // By the time the alert is closed, a reset() may have ended the race, and result() reads
        // through track() unchecked.
        if (track()) result(true);
    }));
}

void GameStateManager::result(bool abort) {
    RaceOutcome outcome{track()->world.standings(), setup_.stage, setup_.roomMaster, abort};
    outcome.standings.front().record = playerRecord_;
    // A master lost during the start leads here before an opening exists, and dayBounds is then
    // left at its default.
    if (const auto* race = std::get_if<Race>(&phase_)) outcome.dayBounds = race->opening.dayBounds();

    gm_.bgm.free();
    if (matchmaking_.isRoomMaster()) link_.markOver();
    phase_.emplace<Leaving>();  // The race goes, the opening before the world.
    // Cleared after the world has gone and before the result is built in the same group; clearing
    // later would take the result away too.
    raceGroup_.clear();
    gm_.bt.unsetButton();
    auto& shown = phase_.emplace<std::unique_ptr<Result>>(
        std::make_unique<Result>(kit_, raceGroup_, gm_.save_data, gm_.db, gm_.owner, std::move(outcome),
                                 Settlement::Exits{.giveUp = owner_.bind([this] { reset(); }),
                                                   .toTitle = owner_.bind([this] { gm_.setView(ScreenId::Top); })}));
    // Called once the result is in phase_, so an exit taken during it finds the result there.
    // reset() then moves just the pointer, and the settlement stays where it is in memory.
    shown->settlement.settle();
}

void GameStateManager::reset() {
    // Alerts, buttons and matchmaking can all lead here, so a repeat must not lay a second white
    // or leave the room again.
    if (setViewFlag()) return;
    // What is on screen stays behind the white. The race itself ends at once.
    Leaving leaving;
    if (auto* lobby = std::get_if<Lobby>(&phase_)) leaving.lobby = std::move(lobby->screen);
    if (auto* start = std::get_if<Start>(&phase_)) leaving.lobby = std::move(start->curtain);
    if (auto* result = std::get_if<std::unique_ptr<Result>>(&phase_)) leaving.result = std::move(*result);
    phase_ = std::move(leaving);
    owner_.transition(raceGroup_.newRectangle(kContentArea, kWhite).setAlpha(0), {.time = kWhiteOut, .alpha = 1});
    gm_.bt.unsetButton();
    leaveRoom();
}

void GameStateManager::leaveRoom() {
    if (matchmaking_.isRoomMaster()) link_.withdrawRoom();
    link_.leaveRoom();
}

void GameStateManager::peerFin() {
    // The room may have been left already, by reset() or by a race against computer racers, so
    // leaving has to bear a repeat.
    leaveRoom();
    link_.peerFin();
}

// release() comes first in the condition, so the link is asked again on every frame of leaving,
// even during a fade.
void GameStateManager::setViewPre() {
    // The master takes no request during a fade, and the room service may refuse us before the lobby has faded in.
    if (link_.release() && !gm_.isChanging()) gm_.setView(ScreenId::Home);
}

GameStateManager::Track* GameStateManager::track() {
    if (auto* start = std::get_if<Start>(&phase_)) return start->track.get();
    if (auto* race = std::get_if<Race>(&phase_)) return race->track.get();
    return nullptr;
}

RaceWorld* GameStateManager::openRace() {
    // Others close the alert about a lost room master sooner than we do, and go home. They have not left the race.
    Track* const running = track();
    return running && !running->stopFlag && !running->world.field().areAllDone() ? &running->world : nullptr;
}

void GameStateManager::raise(const RaceEvent& event) {
    if (Track* const running = track(); running && running->recorder) {
        running->recorder->note(event, running->world.field().local().position().x);
    }
    link_.raise(event);
}

// A refusal ends the visit from any phase. Other errors do so in the lobby or while the curtain is
// up; after that, startWait() or update() ends a broken race.
void GameStateManager::onError(realtime::ErrorCode code) {
    if (code == realtime::ErrorCode::AuthenticationRefused) {
        gm_.platform.ui().showAlert(
            {"error", gm_.data.pick("定員オーバーで入れませんでした。", "Was not able to enter people so many.")});
        reset();
    } else if (const auto* start = std::get_if<Start>(&phase_);
               std::holds_alternative<Lobby>(phase_) || (start && start->curtain)) {
        // Without the service nobody can join us, and nobody else's room can be found: waiting would be for nothing.
        gm_.platform.ui().showAlert(networkErrorAlert());
        reset();
    }
}

void GameStateManager::onEvent(const RaceEvent& event, const Sender& sender) {
    if (setViewFlag()) return;
    // In the lobby setup_ is not filled yet, so senders are judged against an empty lineup.
    if (!mayRaise(sender, event, startFlag() ? setup_.lineup : Lineup{})) {
        // insert() reports true for a new actor alone: a hundred refused events from one actor are
        // all dropped but logged once.
        if (distrusted_.insert(sender.actor).second) {
            logWarning("Ignoring actor {} of the room, who speaks for racers that are not its own", sender.actor);
        }
        return;
    }
    if (RaceWorld* const race = openRace()) race->onEvent(event);
    std::visit(Overloaded{[&](const event::Timing& timing) {
                              if (auto* start = std::get_if<Start>(&phase_)) start->sync.receive(timing);
                          },
                          [&](const event::MatchActorChange& change) { matchmaking_.receive(change); },
                          [&](const event::MatchFail& refusal) { matchmaking_.receive(refusal); }, [](const auto&) {}},
               event);
}

void GameStateManager::onActorLeave(PlayerId id) {
    if (std::holds_alternative<Lobby>(phase_)) return matchmaking_.onActorLeave(id);
    // openRace() covers the start too, so a master lost before the race sets off stops it in the
    // same way.
    RaceWorld* const race = openRace();
    if (!race) return;
    if (id == setup_.roomMaster) {
        loseRoomMaster(*track());
    } else {
        race->onActorLeave(id);
    }
}

void GameStateManager::onRoomList(const std::vector<RoomOffer>& rooms) {
    if (std::holds_alternative<Lobby>(phase_)) matchmaking_.onRoomList(rooms);
}

}  // namespace dashlings::race
