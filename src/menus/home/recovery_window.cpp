/*
 * Shows the time until the next entry point and lets the player spend a recovery ticket. update()
 * gives back points that are due whether or not the window is open, and redraws the countdown only
 * while it is. offerTicket() asks first, and the answer leads to useTicket() or, without a ticket,
 * to the shop through handlers_.wantsTickets(). Opening and closing both report through
 * handlers_.toggled().
 */
#include "menus/home/recovery_window.h"

#include <fmt/core.h>

#include "frame/entry_points.h"
#include "frame/images.h"
#include "menus/lettering.h"

namespace dashlings::menus {
namespace {

constexpr Size kWindowSize{210, 110};
constexpr Rect kWindow = Rect::at({0, wHeight - 50 - kWindowSize.height}, kWindowSize);
// The middle of the window's right half, 0.05 * 110 = 5.5 above its centre line.
constexpr Vec2 kButtonPlace = kWindow.centre() + Vec2{kWindowSize.width / 4, -0.05f * kWindowSize.height};
constexpr Size kButtonPixels{86, 86};
constexpr Vec2 kTicketsPlace = kButtonPlace + Vec2{0.3f * kButtonPixels.width, 0.25f * kButtonPixels.height} * refScale;
constexpr float kCountdownRoom = 88;

}  // namespace

void RecoveryWindow::open() {
    // A second call would draw another window over the first and report a change that did not
    // happen.
    if (isOpen()) return;
    window_ = newArtwork(layer_, "image/menu/rep_win.png", kWindow.centre());
    kit_.newButton(layer_, kUseTicketId, "image/menu/rep_use.png", kButtonPixels, kButtonPlace);
    newDigits(layer_, save_.data.ticket, kTicketsPlace, {.scale = 0.35f, .room = 15, .style = NumberStyle::Red});
    countdown_ = NumberLabel(layer_, screenPoint(0.14f, 0.71f),
                             {.width = 4, .align = NumberAlign::Center, .style = NumberStyle::Red});
    limNumDraw();
    handlers_.toggled();
}

void RecoveryWindow::close() {
    layer_.clear();
    handlers_.toggled();
}

void RecoveryWindow::update() {
    // Saves only when a point has come back, and not at each update.
    if (recoverEntryPoint(save_.data, kit_.clock.deviceTime(), RecoveryDue::OnTheSecond)) save_.save(Section::Data);
    if (isOpen()) limNumDraw();
}

void RecoveryWindow::offerTicket() {
    // With the points full a ticket would bring nothing, so no question is asked.
    if (save_.data.limit >= kMaxEntryPoints) return;
    kit_.se.click();

    const RunState& run = kit_.run;
    const std::string title = run.pick("確認", "Confirmation");
    const std::string yes = run.pick("はい", "YES");
    // This alert has a single button, so the answer needs no check before going to the shop.
    if (save_.data.ticket == 0) {
        const auto goShopping = [this] {
            kit_.se.click();
            close();
            handlers_.wantsTickets();
        };
        const std::string text = run.pick("回復チケットを所持していません。", "You don't have a recovery ticket.");
        return kit_.ui.showAlert({title, text, {yes}}, owner_.bind(goShopping));
    }
    const auto onAnswer = [this](int button) {
        // Buttons count from 0 in the order given below, so 0 is yes.
        if (button == 0) useTicket();
    };
    const std::string question = run.pick("回復チケットを使用しますか？", "Do you want to use a recovery ticket?");
    kit_.ui.showAlert({title, question, {yes, run.pick("いいえ", "NO")}}, owner_.bind(onAnswer));
}

void RecoveryWindow::limNumDraw() {
    const EpochSeconds seconds = secondsToNextEntryPoint(save_.data, kit_.clock.deviceTime());
    // 125 seconds read 2:05.
    countdown_.show(fmt::format("{}:{:02}", seconds / 60, seconds % 60));
    // Back to full size first, or the shrinking for a long text would carry over to shorter ones.
    shrinkToWidth(countdown_.group().setScale(1), kCountdownRoom);
}

void RecoveryWindow::useTicket() {
    // The last point may have come back while the question was open; the ticket is then kept.
    const Sections before = save_;
    // The commit is tried only if a ticket was used, and the sound needs both to succeed. The
    // window closes in either case.
    if (useRecoveryTicket(save_.data) && save_.commit({Section::Data}, before)) kit_.se.play("sound/star.wav");
    close();
}

}  // namespace dashlings::menus
