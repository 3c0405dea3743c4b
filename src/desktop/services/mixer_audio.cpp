/*
 * Plays sounds on a fixed set of mixer channels, with one entry of voices_ for each. A sound
 * loaded whole is left to the mixer, while a stream loops a silent chunk that feed overwrites on
 * the audio thread. Ends are noticed in poll, which frees the channel and then runs its callback,
 * so callbacks stay off the audio thread.
 */
#include "desktop/services/mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>

#include "desktop/hush.h"
#include "desktop/owned.h"
#include "engine/log.h"

namespace dashlings::desktop {
namespace {

/// 23 ms: a jump is heard within a frame.
constexpr int kBufferSamples = 1024;

struct MixerSound final : Sound {
    std::filesystem::path streamedFile;  ///< Empty for a sound that is loaded whole.
    std::vector<Uint8> silence;          ///< A stream's chunk plays this.
    // Declared after the silence so that it is freed first: a quick-loaded chunk points into that
    // buffer without owning it.
    Owned<Mix_Chunk, Mix_FreeChunk> chunk;
};

bool openDevice() {
    constexpr int kAllowedFormatChanges = 0;
    const Hush hush;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // With no changes allowed, SDL converts for the device where it must, and feed can write the
    // file's bytes as they are.
    if (Mix_OpenAudioDevice(WaveStream::kSampleRate, AUDIO_S16LSB, WaveStream::kSpeakers, kBufferSamples, nullptr,
                            kAllowedFormatChanges) == 0) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

MixerAudio::MixerAudio(std::filesystem::path assets) : assets_(std::move(assets)) {
    if (!openDevice()) {
        logWarning("There is no audio device: the game runs silent");
        // The dummy driver still consumes samples, so sounds run their length and complete. The
        // override priority beats a driver set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        openDevice();
    }
    Mix_AllocateChannels(kChannels);
}

MixerAudio::~MixerAudio() {
    // Closing comes before the members are destroyed, so feed cannot run on a stream that is gone.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Sound> MixerAudio::loadSound(const std::string& path) {
    const auto sound = std::make_shared<MixerSound>();
    sound->chunk.reset(Mix_LoadWAV((assets_ / path).c_str()));
    return sound->chunk ? sound : nullptr;
}

std::shared_ptr<Sound> MixerAudio::loadStream(const std::string& path) {
    // Opened just to check the format. Each play opens the file anew, so one sound can run on
    // several channels, each at its own place.
    if (!WaveStream::open(assets_ / path, 0)) return nullptr;
    const auto sound = std::make_shared<MixerSound>();
    sound->streamedFile = assets_ / path;
    // 1024 * 2 * 16 / 8 = 4096 bytes, one device buffer.
    sound->silence.resize(kBufferSamples * WaveStream::kSpeakers * WaveStream::kBitsPerSample / 8);
    sound->chunk.reset(Mix_QuickLoad_RAW(sound->silence.data(), sound->silence.size()));
    return sound->chunk ? sound : nullptr;
}

std::optional<Channel> MixerAudio::findFreeChannel() {
    const auto free = std::ranges::find(voices_, nullptr, &Voice::sound);
    return free == voices_.end() ? std::nullopt : std::optional<Channel>(free - voices_.begin());
}

void MixerAudio::play(std::shared_ptr<Sound> sound, Channel channel, int loops, Callback<> onComplete) {
    if (!sound || !exists(channel)) return;
    stop(channel);
    const auto& playing = static_cast<const MixerSound&>(*sound);
    Voice& voice = voices_[channel];
    voice.sound = std::move(sound);
    voice.onComplete = std::move(onComplete);

    if (playing.streamedFile.empty()) {
        Mix_PlayChannel(channel, playing.chunk.get(), loops);
    } else if ((voice.stream = WaveStream::open(playing.streamedFile, loops))) {
        Mix_PlayChannel(channel, playing.chunk.get(), kForever);
        Mix_RegisterEffect(channel, feed, nullptr, &voice);
    }
    if (paused_) Mix_Pause(channel);
}

void MixerAudio::feed(int, void* samples, int bytes, void* voice) {
    Voice& fed = *static_cast<Voice*>(voice);
    // A last, partly filled buffer is still played, with silence after it. The end is flagged by
    // the next call, which finds nothing left.
    if (fed.stream->read({static_cast<char*>(samples), static_cast<std::size_t>(bytes)}) == 0)
        fed.hasStreamEnded = true;
}

void MixerAudio::stop(Channel channel) {
    if (!exists(channel)) return;
    // Halting comes first, as it also removes the effect. Resetting the stream earlier would pull
    // it from under the audio thread.
    Mix_HaltChannel(channel);
    Voice& voice = voices_[channel];
    voice.sound.reset();
    voice.onComplete = {};
    voice.stream.reset();
    voice.hasStreamEnded = false;
}

void MixerAudio::setVolume(Channel channel, float volume) {
    if (exists(channel)) Mix_Volume(channel, std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool MixerAudio::isPlaying(Channel channel) const {
    return exists(channel) && voices_[channel].sound;
}

void MixerAudio::setPaused(bool paused) {
    constexpr int kAllChannels = -1;
    if (std::exchange(paused_, paused) == paused) return;
    paused ? Mix_Pause(kAllChannels) : Mix_Resume(kAllChannels);
}

void MixerAudio::poll() {
    for (Channel channel = 0; channel < kChannels; ++channel) {
        const Voice& voice = voices_[channel];
        if (!voice.sound || (Mix_Playing(channel) && !voice.hasStreamEnded)) continue;
        // Copied because stop clears it. The channel is free by the time it runs, so it may start
        // another sound there.
        const Callback<> onComplete = voice.onComplete;
        stop(channel);
        onComplete();
    }
}

}  // namespace dashlings::desktop
