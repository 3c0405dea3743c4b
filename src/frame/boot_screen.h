#pragma once

#include <set>
#include <string>

#include "frame/screen.h"

namespace dashlings {

/// Where every run and every restart begins: prepares the run state and the save data, greets the game server, shows
/// the logo, and switches the television on.
class BootScreen final : public Screen {
public:
    using Screen::Screen;

private:
    void init(const ScreenArgument&) override;
    void touch(const TouchEvent& event) override;
    void play() override;

    void measureTimelag();
    void prepareSaveData();
    void refreshFromServerRow(std::set<std::string> lost);

    void startIntro();
    void pressRemote(const DisplayObject& remote);
    void switchOn();

    Group logoGroup_;
    int wait_ = 0;  ///< Frames until the intro starts by itself.
    bool introStarted_ = false;
};

}  // namespace dashlings
