/*
 * Runs the title as a set of states held in state_, and touch acts according to the current one.
 * The constructor asks for the server's rows, and onMasters carries on when they arrive. newsDraw
 * then opens a window or goes straight to addDraw, which a closed news window reaches through
 * newsClose. addDraw ends in the name form or the prompt, and a finished registration or a tap on
 * the prompt leads to moveScene.
 */
#include "menus/top/proc_top.h"

#include "frame/images.h"
#include "frame/master.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

constexpr std::string_view kMoreAppsId = "bt_title_navi";

constexpr Millis kPromptFirstShown = 400ms;
constexpr Millis kPromptShown = 1000ms;
constexpr Millis kPromptHidden = 400ms;
constexpr Millis kPromptFade = 50ms;

}  // namespace

// visit_ has to be declared before registration_ in the class, because members are built in that
// order and the callbacks here are bound through it.
TopManager::TopManager(Master& gm, const Group& topGroup)
    : gm_(gm),
      visit_(gm.engine),
      kit_(gm),
      group_(topGroup),
      registration_(
          gm.engine, gm.db, gm.data, gm.platform.clock(),
          {.registered = visit_.bind([this](PlayerId id, const std::string& name) { onRegistered(id, name); }),
           .taken = visit_.bind([this] {
               // The form lives inside state_, so it is looked up when the answer comes; in
               // another state the answer is ignored.
               if (auto* entry = std::get_if<NameEntry>(&state_)) entry->refuseAsTaken();
           }),
           .failed = visit_.bind([this] { gm_.showNetworkError(ScreenId::Logo); })}) {
    gm.db.loadDB(Table::Masters, LoadType::All, mastersQuery(gm.platform.device().kind),
                 visit_.bind([this](const RowsReply& reply) { onMasters(reply); }));
    initDraw();
}

void TopManager::touch(const TouchEvent& event) {
    // The buttons are given every phase of a touch, although only its end is acted on below.
    const std::string id = gm_.bt.check(event);
    if (event.phase != TouchPhase::Ended) return;
    // Tested before the prompt, or a tap on this button would count as a tap anywhere and go home.
    if (id == kMoreAppsId) return gm_.ra.showRecomApp();

    auto* const entry = std::get_if<NameEntry>(&state_);
    auto* const news = std::get_if<NewsWindow>(&state_);
    // Any finished touch puts the keyboard away, also one on the send button.
    if (entry) entry->closeKeyboard();
    if (std::holds_alternative<Prompt>(state_)) {
        gm_.se.click();
        moveScene();
    } else if (entry && id == NameEntry::kSendId) {
        entry->pushSend();
    } else if (news && id == NewsWindow::kCloseId) {
        gm_.se.click();
        // This replaces state_ and destroys the window, so `news` must not be used afterwards.
        newsClose();
    } else if (news) {
        news->press(id);
    }
}

void TopManager::initDraw() {
    if (!gm_.save_data.player.isRegistered()) {
        newArtwork(group_, "image/ui/name_bg.png", kScreenCentre);
        return;
    }
    newArtwork(group_, "image/ui/title.png", kScreenCentre);
    logo_ = group_.newImage(gm_.data.pick("image/ui/logo.png", "image/ui/logo_e.png"));
    logo_.setScale(refScale * 1.25f).setPosition({wCenterX, 68});
}

void TopManager::onMasters(const RowsReply& reply) {
    const auto masters = readMasters(reply.rows, gm_.platform.device().kind, gm_.data.lang, gm_.save_data.news);
    // state_ stays at Waiting here, so taps do not lead on to the prompt or the form.
    if (!masters) return offerRestart();

    gm_.data.overNum = masters->overNum;
    gm_.data.cpuScoreNum = masters->cpuScoreNum;
    // Merged entry by entry, so the times recorded for other news are kept.
    for (const auto& [id, modified] : masters->shownOnce) gm_.save_data.news[id] = modified;
    if (!masters->shownOnce.empty()) gm_.save_data.save(Section::News);
    newsDraw(*masters);
}

void TopManager::offerRestart() {
    Alert alert = networkErrorAlert();
    alert.buttons = {"Restart", "Exit"};
    // The number is the position in alert.buttons, so the order of the two labels matters.
    const auto onClose = [this](int button) { button == 0 ? gm_.restart() : gm_.platform.requestExit(); };
    kit_.ui.showAlert(alert, visit_.bind(onClose));
}

void TopManager::newsDraw(const Masters& masters) {
    // The notice goes before any news, and as it has no close button the visit ends there.
    if (masters.newVersion) {
        state_.emplace<NewsWindow>(kit_, group_, *masters.newVersion);
    } else if (!masters.newsList.empty()) {
        state_.emplace<NewsWindow>(kit_, group_, masters.newsList);
    } else {
        return addDraw();
    }
    logo_.setVisible(false);  // Its top would stick out above the window.
}

void TopManager::newsClose() {
    // Destroys the window, whose destructor takes its group off the screen before addDraw draws
    // the next thing.
    state_.emplace<Waiting>();
    logo_.setVisible(true);
    addDraw();
}

void TopManager::addDraw() {
    if (!gm_.save_data.player.isRegistered()) {
        state_.emplace<NameEntry>(kit_, group_, gm_.platform.device(),
                                  visit_.bind([this](const std::string& name) { registration_.send(name); }));
        return;
    }
    state_.emplace<Prompt>();
    blink(newArtwork(group_, "image/ui/tap1.png", {wCenterX, 291}), kPromptFirstShown);
    kit_.newButton(group_, kMoreAppsId, "image/ui/more.png", {140, 84}, {435, 289});
}

void TopManager::blink(const DisplayObject& prompt, Millis shownFor) {
    // Each transition starts the other when it ends. The first round is 400 ms shown, 50 fading,
    // 400 hidden and 50 fading back; later ones begin with 1000 ms, which makes 1500 ms a round.
    visit_.transition(prompt, {.delay = shownFor, .time = kPromptFade, .alpha = 0}, [this, prompt] {
        visit_.transition(prompt, {.delay = kPromptHidden, .time = kPromptFade, .alpha = 1},
                          [this, prompt] { blink(prompt, kPromptShown); });
    });
}

void TopManager::onRegistered(PlayerId id, const std::string& name) {
    // Stored before the move, so the next screen finds a registered player.
    gm_.save_data.player.id = id;
    gm_.save_data.player.name = name;
    gm_.save_data.save(Section::Player);
    moveScene();
}

void TopManager::moveScene() {
    gm_.setView(ScreenId::Home);
}

}  // namespace dashlings::menus
