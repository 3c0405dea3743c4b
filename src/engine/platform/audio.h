#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/callback.h"

namespace dashlings {

/// A sound file, released when neither the game nor a channel holds it.
class Sound {
public:
    virtual ~Sound() = default;
};

using Channel = int;

class Audio {
public:
    static constexpr int kForever = -1;

    virtual ~Audio() = default;

    /// Both take a path relative to the assets, and give null when it cannot be opened.
    virtual std::shared_ptr<Sound> loadSound(const std::string& path) = 0;
    virtual std::shared_ptr<Sound> loadStream(const std::string& path) = 0;

    virtual std::optional<Channel> findFreeChannel() = 0;
    /// Plays once and then `loops` times more, or kForever, at the volume the channel has. `onComplete` runs between
    /// frames when the sound has ended by itself. A null sound does nothing.
    virtual void play(std::shared_ptr<Sound> sound, Channel channel, int loops, Callback<> onComplete) = 0;
    virtual void stop(Channel channel) = 0;
    /// 0 to 1.
    virtual void setVolume(Channel channel, float volume) = 0;
    virtual bool isPlaying(Channel channel) const = 0;
};

}  // namespace dashlings
