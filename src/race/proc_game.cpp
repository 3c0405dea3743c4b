#include "race/proc_game.h"

#include <algorithm>
#include <limits>

#include <fmt/core.h>

#include "courses/data_stage.h"
#include "engine/log.h"
#include "frame/bar.h"
#include "frame/master.h"
#include "race/switches.h"

namespace dashlings::race {
namespace {

constexpr int kMusicFadeInFrames = 30;
constexpr Millis kWhiteOut = 50ms;
/// The lobby stays up while the race's pictures are decoded, but no longer than this. It is shorter than the start's
/// countdown, so the race is seen before it sets off.
constexpr Millis kLongestCurtain = 450ms;

/// The player's place as it stands at its goal: those still on their way will come in behind.
int placeAtGoal(Standings standings) {
    for (Standing& standing : standings) {
        if (standing.finTime <= 0) standing.finTime = std::numeric_limits<double>::max();
    }
    rankByTime(standings);
    return standings.front().rank;
}

}  // namespace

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
          if (!startFlag_ && !setViewFlag_)
              gm_.platform.ui().showAlert(networkErrorAlert(), owner_.bind([this] { reset(); }));
      })),
      matchmaking_(gm.engine, link_, candidates_, playerRecord_, gm.save_data.stage),
      lobby_(std::in_place, kit_, raceGroup_, gm.save_data, gm.bgm) {
    gm_.data.state = Activity::Race;
}

void GameStateManager::press(std::string_view id, Millis touchBegan) {
    if (setViewFlag_) return;
    if (lobby_ && !startFlag_) {
        pressInLobby(id);
    } else if (world_ && !world_->goalFlag()) {
        if (id == "bt_jump") world_->jump();
        if (id == "bt_attack") world_->attack();
        if (id == "bt_item") world_->useItem();
    } else if (id == "bt_gohome" && resultScreen_ && resultScreen_->takesGoHomeTap(touchBegan)) {
        gm_.se.play("sound/gohome.wav");
        reset();
    }
}

void GameStateManager::pressInLobby(std::string_view id) {
    if (id == SoundSwitch::kButtonId) return lobby_->switchSound();
    gm_.se.click();
    const Direction direction = id.ends_with("_next") ? Direction::Next : Direction::Prev;
    if (id.starts_with("bt_map_")) link_.chooseStage(lobby_->mapChange(direction));
    if (id.starts_with("bt_sitem_")) lobby_->sitemChange(direction, playerRecord_.look.kind());
    if (id == bar::kHomeId) reset();
}

void GameStateManager::play() {
    // The first pump brings in what has arrived, and may end a phase. The second sends what this frame has to say.
    link_.update();
    if (setViewFlag_) {
        setViewPre();
    } else if (!startFlag_) {
        matchWait();
    } else if (resultScreen_) {
        resultScreen_->resultUpdate();
    } else if (startSync_ && !stopFlag_) {
        startWait();
    } else if (!stopFlag_) {
        update();
    }
    link_.update();
    if (vsCpuFlag_) link_.release();
}

void GameStateManager::matchWait() {
    const Matchmaking::Step step = matchmaking_.matchWait();
    if (step == Matchmaking::Step::EnteredRoom) lobby_->enterRoom(matchmaking_.isRoomMaster());
    lobby_->show(matchmaking_.lineup());
    if (step == Matchmaking::Step::Start) raceStart();
    if (step == Matchmaking::Step::GaveUp) reset();
}

void GameStateManager::raceStart() {
    startFlag_ = true;
    setup_ = {link_.stage(), matchmaking_.lineup(), playerRecord_.id, matchmaking_.roomMaster().value_or(0),
              gm_.save_data.player.sitem};
    if (matchmaking_.isRoomMaster()) link_.markStarted(playerRecord_.id);

    // The course's pictures are decoded in the background. Drawn at once, they would hold up the first frame for a
    // tenth of a second, so the race is built out of sight and the lobby stays up until they are ready.
    gm_.bt.unsetButton();
    worldGroup_ = raceGroup_.newGroup();
    worldGroup_.setVisible(false);
    world_.emplace(kit_, worldGroup_, gm_.platform.random(), setup_, static_cast<EventOutlet&>(*this));
    curtainUntil_ = gm_.platform.clock().now() + kLongestCurtain;
    if (cpuRecording) recorder_.emplace(gm_.save_data, playerRecord_);

    std::set<PlayerId> humans;
    for (const Racer& racer : world_->field()) {
        if (racer.isRemote()) humans.insert(racer.record.id);
    }
    vsCpuFlag_ = matchmaking_.isRoomMaster() && humans.empty();
    startSync_.emplace(gm_.engine, link_, playerRecord_.id, matchmaking_.isRoomMaster(), humans);
    if (vsCpuFlag_) {
        presence_.goOffline();
        link_.leaveRoom();
    }
}

void GameStateManager::startWait() {
    const bool isDrawable = !gm_.platform.graphics().isDecoding() || gm_.platform.clock().now() >= curtainUntil_;
    if (lobby_ && isDrawable) raiseCurtain();
    const StartSync::State state = startSync_->startWait();
    if (state == StartSync::State::Released) {
        if (lobby_) raiseCurtain();
        firstFrame();
        update();
    } else if (state == StartSync::State::Failed) {
        gm_.platform.ui().showAlert(networkErrorAlert());
        reset();
    }
}

void GameStateManager::raiseCurtain() {
    lobby_.reset();
    worldGroup_.setVisible(true);
}

void GameStateManager::firstFrame() {
    startSync_.reset();
    opening_.emplace(gm_.engine, gm_.platform.clock(), gm_.save_data, gm_.db, playerRecord_, link_,
                     owner_.bind([this] { gm_.showNetworkError(ScreenId::Top); }));
    gm_.se.play("sound/start.wav");
    gm_.bgm.load(fmt::format("sound/{}.wav", getMapName(setup_.stage).value()));
    gm_.bgm.play(kMusicFadeInFrames);
    world_->start();
    ResultScreen::preload(kit_.engine.display());
}

void GameStateManager::update() {
    const std::optional<Breakdown> breakdown = world_->update();
    if (world_->goalFlag() && !std::exchange(isPlacePreloaded_, true)) {
        ResultScreen::preload(kit_.engine.display(), placeAtGoal(world_->standings()));
    }
    if (breakdown == Breakdown::RoomMasterLost) {
        loseRoomMaster();
    } else if (breakdown == Breakdown::Timeout) {
        gm_.platform.ui().showAlert({"Error", "timeout error"});
        reset();
    } else if (world_->isOver()) {
        result(false);
    }
}

void GameStateManager::loseRoomMaster() {
    stopFlag_ = true;
    gm_.platform.ui().showAlert({"error", "room master not found"}, owner_.bind([this] {
        if (world_) result(true);
    }));
}

void GameStateManager::result(bool abort) {
    RaceOutcome outcome{world_->standings(), setup_.stage, setup_.roomMaster, abort};
    outcome.standings.front().record = playerRecord_;
    if (opening_) outcome.dayBounds = opening_->dayBounds();

    gm_.bgm.free();
    if (matchmaking_.isRoomMaster()) link_.markOver();
    startSync_.reset();
    opening_.reset();
    lobby_.reset();
    world_.reset();
    raceGroup_.clear();
    gm_.bt.unsetButton();

    resultScreen_.emplace(kit_, raceGroup_, gm_.save_data);
    settlement_.emplace(kit_, gm_.save_data, gm_.db, gm_.owner, *resultScreen_, std::move(outcome),
                        Settlement::Exits{.giveUp = owner_.bind([this] { reset(); }),
                                          .toTitle = owner_.bind([this] { gm_.setView(ScreenId::Top); })});
}

void GameStateManager::reset() {
    if (std::exchange(setViewFlag_, true)) return;
    owner_.transition(raceGroup_.newRectangle(kContentArea, kWhite).setAlpha(0), {.time = kWhiteOut, .alpha = 1});
    gm_.bt.unsetButton();
    world_.reset();
    leaveRoom();
}

void GameStateManager::leaveRoom() {
    if (matchmaking_.isRoomMaster()) link_.withdrawRoom();
    link_.leaveRoom();
}

void GameStateManager::peerFin() {
    leaveRoom();
    link_.peerFin();
}

void GameStateManager::setViewPre() {
    // The master takes no request during a fade, and the room service may refuse us before the lobby has faded in.
    if (link_.release() && !gm_.isChanging()) gm_.setView(ScreenId::Home);
}

RaceWorld* GameStateManager::openRace() {
    // Others close the alert about a lost room master sooner than we do, and go home. They have not left the race.
    return world_ && !stopFlag_ && !world_->field().areAllDone() ? &*world_ : nullptr;
}

void GameStateManager::raise(const RaceEvent& event) {
    if (recorder_) recorder_->note(event, world_->field().local().position().x);
    link_.raise(event);
}

void GameStateManager::onError(realtime::ErrorCode code) {
    if (code == realtime::ErrorCode::AuthenticationRefused) {
        gm_.platform.ui().showAlert(
            {"error", gm_.data.pick("定員オーバーで入れませんでした。", "Was not able to enter people so many.")});
        reset();
    } else if (lobby_ && !setViewFlag_) {
        // Without the service nobody can join us, and nobody else's room can be found: waiting would be for nothing.
        gm_.platform.ui().showAlert(networkErrorAlert());
        reset();
    }
}

void GameStateManager::onEvent(const RaceEvent& event, const Sender& sender) {
    if (setViewFlag_) return;
    if (!mayRaise(sender, event, startFlag_ ? setup_.lineup : Lineup{})) {
        if (distrusted_.insert(sender.actor).second) {
            logWarning("Ignoring actor {} of the room, who speaks for racers that are not its own", sender.actor);
        }
        return;
    }
    if (RaceWorld* const race = openRace()) race->onEvent(event);
    std::visit(Overloaded{[&](const event::Timing& timing) {
                              if (startSync_) startSync_->receive(timing);
                          },
                          [&](const event::MatchActorChange& change) { matchmaking_.receive(change); },
                          [&](const event::MatchFail& refusal) { matchmaking_.receive(refusal); }, [](const auto&) {}},
               event);
}

void GameStateManager::onActorLeave(PlayerId id) {
    if (!startFlag_) return matchmaking_.onActorLeave(id);
    RaceWorld* const race = openRace();
    if (!race) return;
    if (id == setup_.roomMaster) {
        loseRoomMaster();
    } else {
        race->onActorLeave(id);
    }
}

void GameStateManager::onRoomList(const std::vector<RoomOffer>& rooms) {
    if (!startFlag_ && !setViewFlag_) matchmaking_.onRoomList(rooms);
}

}  // namespace dashlings::race
