#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dashlings::realtime {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

struct TransportEvent {
    enum class Kind {
        Connected,
        Message,
        Closed,  ///< The last event: the connection failed, timed out, or was ended by either side.
    };
    Kind kind;
    Bytes message;
};

/// One connection to the room service, carrying whole messages reliably and in order. It is used once.
/// Destroying it ends the connection.
class Transport {
public:
    virtual ~Transport() = default;

    /// Returns at once; `poll` reports how it went.
    virtual void connect(const std::string& host, std::uint16_t port) = 0;

    /// Does nothing unless connected. The message is on its way once `poll` has run dry.
    virtual void send(ByteView message) = 0;

    /// Keeps the connection alive and gives the next event, if there is one. Never waits.
    virtual std::optional<TransportEvent> poll() = 0;

    /// How long since anything came from the service, its acknowledgements included; zero while not connected. A
    /// race tells by it whether a silent room is the others' doing or our own link's.
    virtual std::chrono::milliseconds silence() const = 0;

    /// Ends the connection behind the messages already sent. `Closed` follows soon, even if the service is gone.
    virtual void close() = 0;
};

}  // namespace dashlings::realtime
