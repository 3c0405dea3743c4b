#pragma once

#include <functional>
#include <optional>

#include "engine/geometry.h"
#include "engine/time.h"
#include "support/child_process.h"
#include "support/scratch_directory.h"

namespace dashlings::test {

/// An X server of our own, with no graphics card and no speakers. From now on this process and those it starts open
/// their windows on it. Places are in pixels. Everything here throws when it fails.
class VirtualDisplay {
public:
    /// The game's window, as it opens, fills this exactly.
    static constexpr Size kGameSize{960, 640};

    explicit VirtualDisplay(Size size = kGameSize);
    ~VirtualDisplay();

    /// Whether anything but black is shown.
    bool isLit() const;
    /// The middle of where the screen shows that asset, at its own size and with nothing over its middle.
    std::optional<Vec2> find(const std::string& picture) const;

    void click(Vec2 point) const;
    void type(const std::string& text) const;

private:
    std::vector<std::uint32_t> pixels() const;

    int width_;
    int height_;
    ScratchDirectory directory_;
    ChildProcess server_;
};

/// Asks every `interval` of real time. False if a minute goes by, which is long even for a very busy machine.
[[nodiscard]] bool eventually(const std::function<bool()>& holds, Millis interval = 100ms);

}  // namespace dashlings::test
