#include "frame/sound_player.h"

namespace dashlings {

std::optional<Channel> SoundPlayer::play(const std::string& filename, int loop) {
    if (!system || filename.empty()) return std::nullopt;
    const auto channel = audio_.findFreeChannel();
    if (!channel) return std::nullopt;
    // First, since music that has faded out leaves its channel silent. The channel alone holds the sound.
    audio_.setVolume(*channel, volume);
    audio_.play(audio_.loadSound(filename), *channel, loop, {});
    return channel;
}

}  // namespace dashlings
