#pragma once

#include <string>

#include "engine/display_object.h"
#include "engine/owner.h"

namespace dashlings {

class Master;

enum class ScreenId { Logo, Top, Home, Rank, Game };

/// What setView hands to the next screen. Only the race is given any.
struct ScreenArgument {
    std::string matchType;
    std::string charaName;
};

/// One object serves every visit to its screen. When a visit ends, after `final`, its callbacks are dropped, its group
/// is removed and the sprite sheets are released. While the master's stopFlag is set, `touch` and `play` are not
/// called.
class Screen {
public:
    explicit Screen(Master& master);
    virtual ~Screen() = default;

protected:
    virtual void init(const ScreenArgument&) {}
    /// Every touch while no fade runs.
    virtual void touch(const TouchEvent&) {}
    /// Every frame from that of `init` on, through both fades.
    virtual void play() {}
    virtual void final() {}
    virtual void keys(const KeyEvent&) {}

    Master& gm;
    /// Owns what this visit starts.
    Owner visit;
    /// This visit's own group in the camera.
    Group group;

private:
    friend class Master;

    void enter(const ScreenArgument& argument);
    void leave();
};

}  // namespace dashlings
