#pragma once

#include <memory>
#include <string>

#include "engine/events.h"
#include "engine/platform/audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/graphics.h"
#include "engine/platform/http.h"
#include "engine/platform/native_ui.h"
#include "engine/platform/store.h"
#include "engine/random.h"

namespace dashlings {

namespace realtime {
class Transport;
}

enum class DeviceKind { Android, Ios, Simulator, Other };

struct Device {
    DeviceKind kind = DeviceKind::Android;
    std::string language = "en";  ///< The interface language its user prefers.
};

/// Everything the game has of the world outside it.
class Platform {
public:
    virtual ~Platform() = default;

    virtual const Device& device() const = 0;
    virtual Clock& clock() = 0;
    virtual Random& random() = 0;
    virtual Files& files() = 0;
    virtual Graphics& graphics() = 0;
    virtual Audio& audio() = 0;
    virtual Http& http() = 0;
    virtual Store& store() = 0;
    virtual NativeUi& ui() = 0;
    virtual std::unique_ptr<realtime::Transport> newRoomTransport() = 0;

    /// Delivers what has happened since the last call: input to `sink`, and replies, transactions and completions to
    /// their callbacks. No callback of the platform runs at any other time.
    virtual void poll(EventSink& sink) = 0;
    /// The next poll delivers SystemEvent::Exit.
    virtual void requestExit() = 0;
};

}  // namespace dashlings
