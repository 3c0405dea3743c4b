#include "frame/master.h"

#include "engine/log.h"
#include "frame/kit.h"

namespace dashlings {
namespace {

constexpr Millis kFadeTime = 300ms;
/// A new screen's large pictures are decoded in the background. Drawn at once, they would hold up its first frame by a
/// few dozen milliseconds, so it stays hidden behind the opaque curtain until they are ready, but no longer than this.
constexpr Millis kLongestHidden = 300ms;

}  // namespace

Master::Master(Engine& engine, const Settings& settings)
    : engine(engine),
      platform(engine.platform()),
      owner(engine),
      save_data(platform.files()),
      db(engine, settings.gameServerAddress),
      sprite(engine),
      bgm(engine),
      se(platform.audio()),
      ra(engine, settings),
      store(engine, settings.productIdPrefix),
      purchases(*this, settings.productIdPrefix),
      camera(engine.stage().newGroup()),
      back_ui(engine.stage().newGroup()),
      fade_(engine.stage(), platform.clock()),
      front_ui(engine.stage().newGroup()) {
    store.initProduct();
    store.updateValidProduct();
    save_data.onFailure = [this] {
        platform.ui().showAlert(
            couldNotSaveAlert(data, "直前の変更は保存されませんでした。", "Your last change could not be kept."));
    };
}

void Master::setView(ScreenId view, ScreenArgument argument) {
    if (fade_.isRunning()) return;
    if (!screens_.contains(view)) return logWarning("There is no screen {}", static_cast<int>(view));
    next_ = {view, std::move(argument)};
    bt.unsetButton();
}

void Master::restart() {
    stopFlag_ = true;
    setView(ScreenId::Logo);
}

void Master::showNetworkError(ScreenId view) {
    platform.ui().showAlert(networkErrorAlert(), owner.bind([this, view] { setView(view); }));
}

void Master::touch(const TouchEvent& event) {
    if (fade_.isRunning() || revealBy_) return;
    if (Screen* screen = runningScreen()) screen->touch(event);
}

void Master::play() {
    // Asked again until it is granted: a fade refuses it, and a late reply may ask for a screen that would stay frozen.
    if (stopFlag_) setView(ScreenId::Logo);

    if (next_ && fade_.state() == Fade::State::Complete) {
        changeScreen();
    } else if (next_) {
        fade_.setFade(0, 1, kFadeTime);
    }
    if (revealBy_ && (!platform.graphics().isDecoding() || platform.clock().now() >= *revealBy_)) revealScreen();
    if (fade_.state() == Fade::State::Complete) {
        fade_.fadeOn();
        fade_.fadeStop();
    }
    fade_.fadePlay();
    if (Screen* screen = runningScreen()) screen->play();
}

void Master::final() {
    leaveScreen();
    next_.reset();
    for (const Group& layer : {camera, back_ui, fade_.layer(), front_ui}) layer.clear();
    sprite.allDelete(true);
    bgm.free();
    bt.unsetButton();
}

void Master::changeScreen() {
    const Request request = *next_;
    leaveScreen();
    engine.display().releaseUnusedPictures();
    screens_.at(request.view)->enter(request.argument);
    nowView_ = request.view;
    next_.reset();
    revealBy_ = platform.clock().now() + kLongestHidden;
    for (const Group& layer : {camera, back_ui}) layer.setVisible(false);
}

void Master::revealScreen() {
    revealBy_.reset();
    for (const Group& layer : {camera, back_ui}) layer.setVisible(true);
    fade_.setFade(1, 0, kFadeTime);
}

void Master::leaveScreen() {
    if (nowView_) screens_.at(*nowView_)->leave();
    nowView_.reset();
}

Screen* Master::runningScreen() const {
    if (!nowView_ || (stopFlag_ && nowView_ != ScreenId::Logo)) return nullptr;
    return screens_.at(*nowView_).get();
}

}  // namespace dashlings
