#pragma once

#include "frame/screen.h"

namespace dashlings {

/// Where every run and every restart begins: makes the run state afresh, measures the server's clock, has the start
/// made, shows the logo, and switches the television on.
class BootScreen final : public Screen {
public:
    using Screen::Screen;

private:
    void init(const ScreenArgument&) override;
    void touch(const TouchEvent& event) override;
    void play() override;

    void measureTimelag();

    void startIntro();
    void pressRemote(const DisplayObject& remote);
    void switchOn();

    Group logoGroup_;
    int wait_ = 0;  ///< Frames until the intro starts by itself.
    bool introStarted_ = false;
};

}  // namespace dashlings
