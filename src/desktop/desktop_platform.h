#pragma once

#include <filesystem>

#include "desktop/graphics/desktop_graphics.h"
#include "desktop/input.h"
#include "desktop/services/disk_files.h"
#include "desktop/services/http_client.h"
#include "desktop/services/mixer_audio.h"
#include "desktop/services/stand_in_store.h"
#include "desktop/services/system_clock.h"
#include "desktop/ui/desktop_ui.h"
#include "desktop/window.h"
#include "engine/platform.h"

namespace dashlings::desktop {

/// The platform in a window. It must outlive the engine and the game.
class DesktopPlatform final : public Platform {
public:
    /// Throws StartupError.
    DesktopPlatform(Device device, const std::filesystem::path& assets, const std::filesystem::path& documents);
    /// Gives the requests posted at exit a moment to leave.
    ~DesktopPlatform() override;

    const Device& device() const override { return device_; }
    Clock& clock() override { return clock_; }
    Random& random() override { return random_; }
    Files& files() override { return files_; }
    Graphics& graphics() override { return graphics_; }
    Audio& audio() override { return audio_; }
    Http& http() override { return http_; }
    Store& store() override { return store_; }
    NativeUi& ui() override { return ui_; }
    std::unique_ptr<realtime::Transport> newRoomTransport() override;
    void poll(EventSink& sink) override;
    void requestExit() override;

    /// Shows what `paintStage` draws, with any alert over it.
    void showFrame(const std::function<void()>& paintStage);

private:
    Device device_;
    SystemClock clock_;
    Random random_;
    DiskFiles files_;
    Window window_;
    DesktopGraphics graphics_;
    MixerAudio audio_;
    HttpClient http_;
    DesktopUi ui_;
    StandInStore store_;
    Input input_;
};

}  // namespace dashlings::desktop
