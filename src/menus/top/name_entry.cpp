/*
 * Draws the name form and hands a typed name on once checkName accepts it. pushFlag_ locks the
 * form from the moment a name that is not empty is pushed. Only closing the alert shown by refuse
 * unlocks it, whether the refusal came from the check here or from the server through
 * refuseAsTaken.
 */
#include "menus/top/name_entry.h"

#include "frame/images.h"
#include "frame/util/device.h"
#include "menus/lettering.h"
#include "menus/top/player_name.h"

namespace dashlings::menus {
namespace {

constexpr Rect kField = Rect::around({wCenterX, 141}, {200, 30});
/// Nothing can be typed in the simulator.
constexpr char kSimulatorName[] = "てすと！！！";

std::string lengthHint(const RunState& run) {
    return run.pick("名前は8文字以内でお願いします。", "Please fill in the string of eight characters or less.");
}

}  // namespace

NameEntry::NameEntry(const Kit& kit, const Group& parent, const Device& device, Callback<const std::string&> send)
    : kit_(kit), group_(parent), isSimulator_(isSimulator(device)), send_(std::move(send)), owner_(kit.engine) {
    // Submitting on the keyboard just puts it away; the name goes out through pushSend.
    const auto onInput = [this](InputPhase phase) {
        if (phase == InputPhase::Submitted) closeKeyboard();
    };
    nameText_ = kit.ui.newTextField(kField.size(), owner_.bind(onInput));

    newArtwork(group_, "image/ui/name_username.png", {wCenterX, 96});
    group_.newWidget(nameText_).setPosition(kField.centre());
    kit.newButton(group_, kSendId, "image/ui/name_send.png", {260, 84}, {wCenterX, 186});
    newLabel(group_, lengthHint(kit.run), {wCenterX, 224}, {.size = 12, .room = 320});
}

void NameEntry::pushSend() {
    if (pushFlag_) return;
    const std::string name = isSimulator_ ? kSimulatorName : nameText_->text();
    const NameCheck check = checkName(name);
    // Returns before the lock is set, so the next push is taken at once.
    if (check == NameCheck::Empty) return showPointer();

    kit_.se.click();
    // Set before send_ is called, and left set afterwards, so a second push cannot send the name
    // again while the first awaits its answer.
    pushFlag_ = true;
    if (check == NameCheck::RefusedCharacter) {
        refuse(kit_.run.pick("使えない文字列が使用されています。", "You can not register this name."));
    } else if (check == NameCheck::TooLong) {
        refuse(lengthHint(kit_.run));
    } else {
        send_(name);
    }
}

void NameEntry::refuseAsTaken() {
    refuse(kit_.run.pick("その名前は使用されています。", "The name is used."));
}

void NameEntry::refuse(std::string reason) {
    const auto tryAgain = [this] {
        pushFlag_ = false;
        showPointer();
    };
    kit_.ui.showAlert({"warning", std::move(reason)}, owner_.bind(tryAgain));
}

void NameEntry::showPointer() {
    // One pointer is enough: it stays once drawn, however many refusals follow.
    if (po_) return;
    po_ = group_.newImage("image/ui/pmark.png");
    po_.setScale(refScale / 2).setRotation(-90).setPosition({kField.left - 16, kField.centre().y});
}

}  // namespace dashlings::menus
