#pragma once

#include <array>
#include <atomic>
#include <filesystem>

#include "desktop/services/wave_stream.h"
#include "engine/platform/audio.h"

namespace dashlings::desktop {

/// Sound through SDL2_mixer. Without an audio device everything works the same, unheard.
///
/// The mixer streams only one piece of music at a time, and a cross-fade needs two. So a stream plays as a loop of
/// silence on an ordinary channel, with an effect that puts the file's samples in its place.
class MixerAudio final : public Audio {
public:
    explicit MixerAudio(std::filesystem::path assets);
    ~MixerAudio() override;

    std::shared_ptr<Sound> loadSound(const std::string& path) override;
    std::shared_ptr<Sound> loadStream(const std::string& path) override;
    std::optional<Channel> findFreeChannel() override;
    void play(std::shared_ptr<Sound> sound, Channel channel, int loops, Callback<> onComplete) override;
    void stop(Channel channel) override;
    void setVolume(Channel channel, float volume) override;
    bool isPlaying(Channel channel) const override;

    void setPaused(bool paused);
    void poll();

private:
    static constexpr int kChannels = 32;

    struct Voice {
        std::shared_ptr<Sound> sound;  ///< Null while the channel is free.
        Callback<> onComplete;
        std::unique_ptr<WaveStream> stream;  ///< The audio thread's, until the channel is halted.
        std::atomic<bool> hasStreamEnded = false;
    };

    static bool exists(Channel channel) { return channel >= 0 && channel < kChannels; }
    static void feed(int channel, void* samples, int bytes, void* voice);

    std::filesystem::path assets_;
    std::array<Voice, kChannels> voices_;
    bool paused_ = false;
};

}  // namespace dashlings::desktop
