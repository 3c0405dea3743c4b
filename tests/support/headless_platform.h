#pragma once

#include <variant>

#include "engine/platform.h"
#include "support/headless_services.h"
#include "support/stepped_clock.h"

namespace dashlings::test {

/// A platform without a window, a disk or a network. Several can share one clock.
class HeadlessPlatform final : public Platform {
public:
    using Input = std::variant<TouchEvent, KeyEvent, SystemEvent>;

    explicit HeadlessPlatform(SteppedClock& clock, std::uint64_t seed = 1);

    Device deviceInfo;
    std::function<std::unique_ptr<realtime::Transport>()> roomTransports;

    /// Delivered at the next poll. An alert on show keeps touches from the game.
    void send(Input input) { inputs_.push_back(input); }

    const Device& device() const override { return deviceInfo; }
    SteppedClock& clock() override { return clock_; }
    Random& random() override { return random_; }
    HeadlessFiles& files() override { return files_; }
    HeadlessGraphics& graphics() override { return graphics_; }
    HeadlessAudio& audio() override { return audio_; }
    HeadlessHttp& http() override { return http_; }
    HeadlessStore& store() override { return store_; }
    HeadlessUi& ui() override { return ui_; }
    std::unique_ptr<realtime::Transport> newRoomTransport() override;
    void poll(EventSink& sink) override;
    void requestExit() override { send(SystemEvent::Exit); }

private:
    SteppedClock& clock_;
    Random random_;
    HeadlessFiles files_;
    HeadlessGraphics graphics_;
    HeadlessAudio audio_;
    HeadlessHttp http_;
    HeadlessStore store_;
    HeadlessUi ui_;
    std::vector<Input> inputs_;
};

}  // namespace dashlings::test
