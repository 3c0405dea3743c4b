#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform.h"
#include "frame/kit.h"

namespace dashlings::menus {

/// The form in which a new player types a name.
class NameEntry {
public:
    static constexpr std::string_view kSendId = "bt_send";

    /// `send` gets each name that passes the check. The form then takes no other until it is told that one is taken.
    NameEntry(const Kit& kit, const Group& parent, const Device& device, Callback<const std::string&> send);

    void pushSend();
    void refuseAsTaken();
    void closeKeyboard() { nameText_->setFocus(false); }

private:
    void refuse(std::string reason);
    void showPointer();

    const Kit kit_;
    Group group_;
    bool isSimulator_;
    Callback<const std::string&> send_;
    std::shared_ptr<TextField> nameText_;
    DisplayObject po_;
    bool pushFlag_ = false;
    Owner owner_;
};

}  // namespace dashlings::menus
