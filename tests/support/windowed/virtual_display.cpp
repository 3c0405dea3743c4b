/*
 * Runs Xvfb as a child process and points this process at it through the environment. The screen
 * is read from the file that Xvfb keeps in the scratch directory, and clicks and keys are sent by
 * running xdotool. So a test can look for a picture with `find`, pass the place to `click`, and
 * wait for the outcome with `eventually`.
 */
#include "support/windowed/virtual_display.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <span>
#include <thread>

#include <fmt/core.h>

#include "desktop/graphics/bitmap.h"
#include "support/assets.h"

namespace dashlings::test {
namespace {

constexpr std::uint32_t kColour = 0xFFFFFF;
constexpr std::uint32_t kOpaque = 0xFF000000;

void xdotool(std::vector<std::string> command) {
    command.insert(command.begin(), "xdotool");
    if (!ChildProcess(command).wait()) throw std::runtime_error("xdotool failed to " + command[1]);
}

// The shell hands the two arguments after the script over as $0, the screen size, and $1, the
// directory. With exec, Xvfb replaces the shell, so the signal that ends the child reaches Xvfb
// itself. Its display number goes to standard output, where the constructor reads it.
std::vector<std::string> serverCommand(Size size, const std::filesystem::path& directory) {
    // Silenced, since it complains of every display number that it finds taken.
    return {"sh", "-c",
            "exec Xvfb -displayfd 1 -screen 0 $0 -fbdir \"$1\" -nolisten tcp -nocursor -noreset 2>/dev/null",
            fmt::format("{:.0f}x{:.0f}x24", size.width, size.height), directory};
}

/// Whether the opaque pixels of `picture` are those of a screen `width` wide, from `corner` on.
bool matches(const desktop::Bitmap& picture, const std::uint32_t* corner, int width) {
    for (int y = 0; y < picture.height(); ++y, corner += width) {
        const std::uint32_t* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x) {
            // Only a pixel whose top byte is 0xFF reaches `kOpaque`; all others are skipped, since
            // the background shows through them. The top byte is left out of the comparison:
            // 0xFF102030 and 0x00102030 count as the same.
            if (row[x] >= kOpaque && ((row[x] ^ corner[x]) & kColour) != 0) return false;
        }
    }
    return true;
}

}  // namespace

VirtualDisplay::VirtualDisplay(Size size)
    : width_(size.width), height_(size.height), server_(serverCommand(size, directory_.path())) {
    // It picks a free number, and tells it once it is ready.
    const std::string number = server_.readLine();
    if (number.empty()) throw std::runtime_error("Xvfb is missing, or did not start");
    // Must be set before SDL starts up or a child process is launched, as both take them from the
    // environment.
    setenv("DISPLAY", (':' + number).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

VirtualDisplay::~VirtualDisplay() {
    server_.stop(SIGTERM);  // So that it takes its socket away.
}

/// The server keeps the screen in a file, after a header.
std::vector<std::uint32_t> VirtualDisplay::pixels() const {
    std::vector<std::uint32_t> screen(width_ * height_);
    const std::streamsize bytes = std::span(screen).size_bytes();
    std::ifstream file(directory_.path() / "Xvfb_screen0", std::ios::binary);
    // Reads back from the end, so the header's length need not be known. A screen of 960 by 640
    // takes the last 2457600 bytes.
    if (!file.seekg(-bytes, std::ios::end).read(reinterpret_cast<char*>(screen.data()), bytes)) {
        throw std::runtime_error("cannot read the screen");
    }
    return screen;
}

bool VirtualDisplay::isLit() const {
    return std::ranges::any_of(pixels(), [](std::uint32_t pixel) { return (pixel & kColour) != 0; });
}

std::optional<Vec2> VirtualDisplay::find(const std::string& picture) const {
    const desktop::Bitmap whole = desktop::Bitmap::loadPng(assetFile(picture)).value();
    const Size half = whole.size() * 0.5f;
    // For a picture of 100 by 60 this is the part of 50 by 30 that starts at (25, 15). The edges
    // may therefore be covered on screen. Odd sizes are rounded down to whole pixels.
    const desktop::Bitmap middle = whole.part(Rect::at({std::floor(half.width / 2), std::floor(half.height / 2)},
                                                       {std::floor(half.width), std::floor(half.height)}));
    const std::vector<std::uint32_t> screen = pixels();
    // The first match from the top left wins. A part larger than the screen leaves the loops
    // without a turn, and nothing is found.
    for (int y = 0; y + middle.height() <= height_; ++y) {
        for (int x = 0; x + middle.width() <= width_; ++x) {
            if (!matches(middle, &screen[y * width_ + x], width_)) continue;
            // The middle of the part is also that of the whole picture: a part 50 wide found at x
            // = 200 gives 225, and the picture of 100 starts at 175.
            return Vec2{x + middle.width() / 2.0f, y + middle.height() / 2.0f};
        }
    }
    return std::nullopt;
}

void VirtualDisplay::click(Vec2 point) const {
    // One run of xdotool moves and then clicks, with the place rounded to whole pixels.
    xdotool({"mousemove", fmt::format("{:.0f}", point.x), fmt::format("{:.0f}", point.y), "click", "1"});
}

void VirtualDisplay::type(const std::string& text) const {
    xdotool({"type", text});
}

bool eventually(const std::function<bool()>& holds, Millis interval) {
    // Real time, not a stepped clock, because other processes have to get on with their work
    // meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + 1min;
    for (; !holds(); std::this_thread::sleep_for(interval)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return true;
}

}  // namespace dashlings::test
