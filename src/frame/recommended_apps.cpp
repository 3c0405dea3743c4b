/*
 * Opens a web page in a panel that slides up from below, and takes it away again. Addresses from
 * the page reach urlRequest, which slides the panel out or hands an outside link to the browser
 * and closes at once. The Back key requests the same close address as the page. Callback, slide
 * and key handler have an owner each, so that each can be cancelled by itself.
 */
#include "frame/recommended_apps.h"

#include <fmt/core.h>

#include "engine/engine.h"
#include "frame/define.h"
#include "frame/util/device.h"

namespace dashlings {
namespace {

constexpr const char* kCloseAddress = "velmoc:close";
constexpr Millis kSlideTime = 400ms;
// A panel one screen high, placed here by its centre, has its top edge at 1.5 - 0.5 = 1 screen
// height, just out of sight.
constexpr float kBelowScreen = 1.5f * wHeight;

}  // namespace

RecommendedApps::RecommendedApps(Engine& engine, const Settings& settings)
    : engine_(engine),
      address_(settings.recommendedAppsAddress),
      makerDomain_(settings.makerDomain),
      whileOpen_(engine),
      slide_(engine),
      backKey_(engine) {}

void RecommendedApps::showRecomApp() {
    const auto agent = getAgent(engine_.platform().device());
    if (!agent || isShowWindow()) return;

    const auto view = engine_.platform().ui().newWebView(
        kContentArea.size(), whileOpen_.bind([this](const std::string& url) { urlRequest(url); }));
    view->request(fmt::format("{}{}/{}/", address_, *agent, define::app_No));
    webView_ = view;
    panel_ = engine_.stage().newWidget(view).setPosition({wCenterX, kBelowScreen});
    slide_.transition(panel_, {.time = kSlideTime, .y = wCenterY});
    backKey_.onKey([this](KeyEvent& event) { onKey(event); });
}

void RecommendedApps::urlRequest(const std::string& url) {
    if (url.starts_with(kCloseAddress)) {
        webView_.lock()->stop();
        slideOut();
    } else if (linkCheckFlag && url.find(makerDomain_) == std::string::npos) {
        engine_.platform().ui().openUrl(url);
        linkCheckFlag = false;
        closeWindow();
    }
}

void RecommendedApps::onKey(KeyEvent& event) {
    if (event.key != Key::Back || event.phase != KeyPhase::Down) return;
    webView_.lock()->request(kCloseAddress);
    backKey_.cancelAll();
    event.handled = true;
}

void RecommendedApps::slideOut() {
    // A second request to close during the slide must not start it again.
    if (std::exchange(closing_, true)) return;
    // The slide in may still be running, and would pull the panel the other way.
    slide_.cancelAll();
    slide_.transition(panel_, {.time = kSlideTime, .y = kBelowScreen}, [this] { closeWindow(); });
}

void RecommendedApps::closeWindow() {
    whileOpen_.cancelAll();
    backKey_.cancelAll();
    panel_.remove();
    // Left set, it would make slideOut ignore the next panel.
    closing_ = false;
}

}  // namespace dashlings
