/*
 * Keeps the alerts, text fields, web views and browser processes. Alerts form a queue of which
 * only the front one is drawn and touched, and while there is one, typing and scrolling go
 * nowhere. Fields and views belong to their callers; the weak pointers here only reach those still
 * alive. draw() finds out which field is on show, and typingField() answers from that until the
 * next frame.
 */
#include "desktop/ui/desktop_ui.h"

#include <cstring>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log.h"

namespace dashlings::desktop {
namespace {

/// Those that are left, held so that their callbacks cannot destroy them midway.
template <class Control>
std::vector<std::shared_ptr<Control>> living(std::vector<std::weak_ptr<Control>>& controls) {
    std::erase_if(controls, [](const auto& control) { return control.expired(); });
    return {controls.begin(), controls.end()};
}

}  // namespace

void DesktopUi::showAlert(Alert alert, Callback<int> onClose) {
    alerts_.push_back({std::make_unique<AlertPanel>(graphics_, alert), std::move(onClose)});
}

void DesktopUi::touchAlert(const TouchEvent& event) {
    if (!hasAlert()) return;
    if (const auto button = alerts_.front().panel->touch(event)) closeAlert(*button);
}

void DesktopUi::dismissAlert() {
    if (hasAlert() && !alerts_.front().panel->offersChoice()) closeAlert(0);
}

void DesktopUi::closeAlert(int button) {
    const Callback<int> onClose = std::move(alerts_.front().onClose);
    // Popped before the call, so a callback that shows another alert or asks hasAlert() finds the
    // queue without this one.
    alerts_.pop_front();
    onClose(button);
}

std::shared_ptr<TextField> DesktopUi::newTextField(Size size, Callback<InputPhase> onInput) {
    const auto field = std::make_shared<DesktopTextField>(graphics_, size, isJapanese() ? U"ここに入力" : U"Type here",
                                                          std::move(onInput));
    fields_.push_back(field);
    return field;
}

std::shared_ptr<DesktopTextField> DesktopUi::typingField() const {
    return hasAlert() ? nullptr : shownField_.lock();
}

std::shared_ptr<WebView> DesktopUi::newWebView(Size size, Callback<const std::string&> onUrlRequest) {
    const char* failureText = isJapanese() ? "ページを読み込めませんでした。<br>Escキーで戻ります。"
                                           : "The page could not be loaded.<br>Press Esc to go back.";
    const auto view = std::make_shared<DesktopWebView>(graphics_, size, failureText, std::move(onUrlRequest));
    webViews_.push_back(view);
    return view;
}

void DesktopUi::scrollBy(float distance) {
    if (const auto views = living(webViews_); !views.empty() && !hasAlert()) views.back()->scrollBy(distance);
}

void DesktopUi::openUrl(const std::string& url) {
    if (!isWebAddress(url)) return;
    std::string program = "xdg-open";
    std::string address = url;
    char* const arguments[] = {program.data(), address.data(), nullptr};
    pid_t browser = 0;
    // Returns the error itself rather than setting errno. The child runs on its own and is only
    // remembered so that poll() can collect it.
    if (const int error = posix_spawnp(&browser, program.c_str(), nullptr, nullptr, arguments, environ)) {
        logWarning("Cannot open the browser: {}", std::strerror(error));
    } else {
        browsers_.push_back(browser);
    }
}

void DesktopUi::draw() {
    shownField_.reset();
    typingArea_.reset();
    for (const auto& field : living(fields_)) {
        // Taking the area also clears it, so a field left out of this frame cannot count as shown.
        // With several on show, the last one made wins.
        if (const auto area = field->takeShownArea()) {
            shownField_ = field;
            typingArea_ = area;
        }
    }
    if (hasAlert()) alerts_.front().panel->draw();
}

void DesktopUi::poll() {
    for (const auto& field : living(fields_)) field->poll();
    for (const auto& view : living(webViews_)) view->poll();
    // waitpid gives 0 while the process runs, and its id or -1 once there is nothing left to wait
    // for. Collecting the ended ones keeps them from staying as zombies.
    std::erase_if(browsers_, [](pid_t browser) { return waitpid(browser, nullptr, WNOHANG) != 0; });
}

}  // namespace dashlings::desktop
