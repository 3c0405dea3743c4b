#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "engine/platform/clock.h"
#include "realtime/transport.h"
#include "server/rooms/room_service.h"

namespace dashlings::test {

/// The real room service behind a network that lives in memory and runs on the test's clock, so that every run is the
/// same. It moves whenever one of its transports is polled. As on the real network, a connection that nobody polls for
/// `realtime::kSilenceLimit` is dropped.
class MemoryRooms {
public:
    using Time = std::chrono::milliseconds;

    explicit MemoryRooms(const Clock& clock, std::size_t capacity = server::RoomService::kDefaultCapacity);

    /// `device` is any number by which the test wants to know the caller.
    std::unique_ptr<realtime::Transport> newTransport(int device = 0);

    /// How long a message takes between a device and the service, each way. At first it takes no time.
    void setDelay(Time delay);
    void setDelay(int device, Time delay);
    /// Each message then takes up to this much more or less, though none overtakes another.
    void setJitter(Time jitter);
    /// The share of datagrams lost on the way, each way. As over the real network, a lost message is sent again
    /// after a while, and those behind it wait for it.
    void setLoss(double share);

    /// Each device calls from an address of its own, unless it is given one. A change holds for its later calls.
    void setAddress(int device, server::Address address);

    /// Pulls the device's cable: nothing more passes, and both ends find out by the silence. Its later attempts to
    /// connect fail the same way, until `restore`.
    void cut(int device);
    void restore(int device);

    /// The same for every device at once.
    void takeDown();
    void bringUp();

    std::size_t roomCount();

private:
    class Network;
    class Endpoint;
    std::shared_ptr<Network> network_;
};

}  // namespace dashlings::test
