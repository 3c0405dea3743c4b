#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/owner.h"
#include "engine/platform/audio.h"

namespace dashlings {

/// One looping piece at a time, with cross-fades counted in frames. Whatever starts a fade ends the running one first.
class MusicPlayer {
public:
    static constexpr int kDefaultFadeFrames = 100;

    explicit MusicPlayer(Engine& engine);

    /// While false, load and play do nothing; what is playing goes on.
    bool system = true;
    float volume = 1;

    /// Opens the piece that the next play will start.
    void load(const std::string& path);
    /// Fades to the loaded piece or, without one, brings the current piece back from silence.
    void play(int frames = kDefaultFadeFrames);
    /// Fades to silence, in which the piece plays on.
    void stop(int frames = kDefaultFadeFrames);
    /// Ends all music at once.
    void free();
    void fadeFinish();

    bool isPlay() const { return current_.channel && audio_.isPlaying(*current_.channel); }
    bool isFade() const { return fade_.has_value(); }

private:
    struct Piece {
        std::shared_ptr<Sound> stream;
        std::optional<Channel> channel;  ///< Once it plays.
    };
    struct RunningFade {
        int frames;
        int framesLeft;
    };

    void startFade(int frames);
    void fade();
    void setVolume(const Piece& piece, float level);
    void release(Piece& piece);

    Audio& audio_;
    Piece current_;
    Piece next_;
    std::optional<RunningFade> fade_;
    Owner fadeSteps_;
};

}  // namespace dashlings
