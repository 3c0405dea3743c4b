#pragma once

#include <optional>
#include <string>

#include "engine/platform/audio.h"

namespace dashlings {

class SoundPlayer {
public:
    explicit SoundPlayer(Audio& audio) : audio_(audio) {}

    /// While false, nothing sounds.
    bool system = true;
    float volume = 1;

    /// Plays once and then `loop` times more. With every channel busy the sound is left out.
    std::optional<Channel> play(const std::string& filename, int loop = 0);
    /// The sound of a pressed button.
    void click() { play("sound/click.wav"); }

private:
    Audio& audio_;
};

}  // namespace dashlings
