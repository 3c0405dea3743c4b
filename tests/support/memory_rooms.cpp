/*
 * Links transports to a room service in memory, over connections that are late, cut or silent by
 * the test's clock. Endpoints post into one queue towards the service, ordered by arrival, and
 * read from a queue per link on the way back. There is no thread: the service catches up with the
 * clock when a call reaches `advance`. The endpoints share ownership of the network, so they may
 * outlive the object that made them, but not the clock.
 */
#include "support/memory_rooms.h"

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <set>

namespace dashlings::test {

using realtime::ByteView;
using realtime::kSilenceLimit;
using realtime::TransportEvent;
using server::PeerId;
using Kind = TransportEvent::Kind;
using namespace std::chrono_literals;

/// How ENet paces its resends: from about a round trip, doubling up to the longest gap it is allowed.
constexpr MemoryRooms::Time kLongestResendGap = 1s;
constexpr MemoryRooms::Time kResendAllowance = 50ms;

// A peer's id is its index in `links_`, which only grows, so no id is used twice.
class MemoryRooms::Network final : public server::PeerLinks {
public:
    Network(const Clock& clock, std::size_t capacity) : service(*this, capacity), clock_(clock) {}

    server::RoomService service;
    Time commonDelay{0};
    std::map<int, Time> deviceDelays;
    Time jitter{0};
    double loss = 0;
    std::map<int, server::Address> addresses;
    std::set<int> cutDevices;
    bool down = false;

    PeerId open(int device) {
        advance();
        const auto address = addresses.find(device);
        links_.push_back({.device = device,
                          .address = address == addresses.end() ? defaultAddress(device) : address->second,
                          .lastHeard = now_});
        // Run after the link is added, so that a link from a cut device starts out severed. Its
        // greeting is then dropped on arrival, and the device hears of the end once the silence
        // limit has passed.
        severUnreachable();
        post(links_.size() - 1, {Kind::Connected});
        return links_.size() - 1;
    }

    /// From a device to the service.
    void post(PeerId id, TransportEvent event) {
        advance();
        Link& link = links_[id];
        // Never earlier than the message before. One sent at 0 with a delay of 200 ms arrives at
        // 200; one sent at 50 after the delay drops to 20 would arrive at 70, and is held to 200
        // as well. Equal times keep their order of insertion.
        link.lastArrival = std::max(link.lastArrival, now_ + transitTime(link));
        toService_.emplace(link.lastArrival, std::pair(id, std::move(event)));
    }

    std::optional<TransportEvent> receive(PeerId id) {
        advance();
        Link& link = links_[id];
        // What was still on its way to the device is lost with the link.
        if (link.severed) {
            return now_ - link.lastHeard > kSilenceLimit ? std::optional(TransportEvent{Kind::Closed}) : std::nullopt;
        }
        // Each poll of a working link counts as hearing from the other side, so a device that
        // stops polling for longer than the limit is dropped too.
        link.lastHeard = now_;
        if (link.toDevice.empty() || link.toDevice.front().first > now_) return std::nullopt;
        TransportEvent event = std::move(link.toDevice.front().second);
        link.toDevice.pop_front();
        return event;
    }

    /// Nothing comes over a link that is cut.
    Time silence(PeerId id) {
        advance();
        return links_[id].severed ? now_ - links_[id].lastHeard : Time{0};
    }

    /// Lets the service catch up with the clock, handling each message at the time it arrived.
    void advance() {
        const Time target = std::chrono::round<Time>(clock_.now());
        while (!toService_.empty() && toService_.begin()->first <= target) {
            const auto arrival = toService_.extract(toService_.begin());
            // The time stands at the arrival while the message is handled, so replies are timed
            // from there. With a delay of 40 ms, a message that arrived at 120 is answered at 160,
            // even if the clock already shows 500.
            now_ = arrival.key();
            deliver(arrival.mapped().first, arrival.mapped().second);
        }
        now_ = target;
        for (PeerId id = 0; id < links_.size(); ++id) {
            if (now_ - links_[id].lastHeard <= kSilenceLimit) continue;
            links_[id].severed = true;
            // Repeated at later calls for the same link, so the service must accept an id that it
            // has already let go.
            service.disconnected(id);
        }
        service.dropStrangers(now_);
    }

    void severUnreachable() {
        // Never clears the mark: after a restore, a device needs a new connection.
        for (Link& link : links_) link.severed |= down || cutDevices.contains(link.device);
    }

    void send(PeerId id, ByteView message) override { reply(id, {Kind::Message, {message.begin(), message.end()}}); }
    void hangUp(PeerId id) override { reply(id, {Kind::Closed}); }

private:
    struct Link {
        int device;
        server::Address address;
        Time lastHeard;
        Time lastArrival{0};  ///< Keeps the order when the delay is shortened.
        bool severed = false;
        std::deque<std::pair<Time, TransportEvent>> toDevice;
    };

    /// 127.0.0.1 for the device -1, then onwards.
    static server::Address defaultAddress(int device) { return 0x7F000002 + device; }

    /// A message that must wait for the one before it is held up in the queue, and so keeps its place.
    Time transitTime(const Link& link) {
        const auto own = deviceDelays.find(link.device);
        // A device's own delay replaces the common one and is not added to it.
        const Time delay = own == deviceDelays.end() ? commonDelay : own->second;
        Time transit = delay;
        if (jitter > 0ms) transit += Time(std::uniform_int_distribution(-jitter.count(), jitter.count())(random_));
        // A lost message comes late rather than never, as each loss adds a gap. With a delay of
        // 100 ms the gaps are 250, 500, 1000 and 1000 again. The share must stay below 1, or the
        // loop would not end.
        for (Time gap = 2 * delay + kResendAllowance; std::bernoulli_distribution(loss)(random_);) {
            transit += gap;
            gap = std::min(2 * gap, kLongestResendGap);
        }
        return std::max(transit, 0ms);
    }

    void reply(PeerId id, TransportEvent event) {
        // Needs no arrival limit as in `post`, since `receive` looks at the front of the queue
        // alone.
        links_[id].toDevice.emplace_back(now_ + transitTime(links_[id]), std::move(event));
    }

    void deliver(PeerId id, const TransportEvent& event) {
        // Checked on arrival, so a cut also swallows messages sent before it.
        if (links_[id].severed) return;
        switch (event.kind) {
            case Kind::Connected:
                service.connected(id, links_[id].address, now_);
                // The greeting goes back to the device, so connecting takes a trip each way.
                reply(id, event);
                break;
            case Kind::Message: service.received(id, event.message, now_); break;
            case Kind::Closed: service.disconnected(id); break;
        }
    }

    const Clock& clock_;
    // Seeded by default, so the draws repeat from run to run.
    std::mt19937 random_;
    Time now_{0};
    std::deque<Link> links_;
    std::multimap<Time, std::pair<PeerId, TransportEvent>> toService_;
};

// Moves forwards through its phases and never back, so it serves for a single connection.
class MemoryRooms::Endpoint final : public realtime::Transport {
public:
    Endpoint(std::shared_ptr<Network> network, int device) : network_(std::move(network)), device_(device) {}
    ~Endpoint() override { close(); }

    void connect(const std::string&, std::uint16_t) override {
        if (phase_ != Phase::Unused) return;
        id_ = network_->open(device_);
        phase_ = Phase::Dialling;
    }

    void send(ByteView message) override {
        // Dropped silently before the connection is open and after it is closed.
        if (phase_ == Phase::Open) network_->post(id_, {Kind::Message, {message.begin(), message.end()}});
    }

    std::optional<TransportEvent> poll() override {
        if (phase_ == Phase::Unused || phase_ == Phase::Closed) return std::nullopt;
        // After its own `close`, the endpoint reports the end at the next poll without waiting for
        // the network, and then nothing more.
        const auto event = phase_ == Phase::Closing ? TransportEvent{Kind::Closed} : network_->receive(id_);
        if (event) phase_ = event->kind == Kind::Closed ? Phase::Closed : Phase::Open;
        return event;
    }

    std::chrono::milliseconds silence() const override {
        return phase_ == Phase::Open ? network_->silence(id_) : Time{0};
    }

    void close() override {
        if (phase_ != Phase::Dialling && phase_ != Phase::Open) return;
        // Closing while still dialling is in order: the greeting was posted earlier, so the
        // service handles it first.
        network_->post(id_, {Kind::Closed});
        phase_ = Phase::Closing;
    }

private:
    enum class Phase { Unused, Dialling, Open, Closing, Closed };

    std::shared_ptr<Network> network_;
    int device_;
    PeerId id_ = 0;
    Phase phase_ = Phase::Unused;
};

MemoryRooms::MemoryRooms(const Clock& clock, std::size_t capacity)
    : network_(std::make_shared<Network>(clock, capacity)) {}

std::unique_ptr<realtime::Transport> MemoryRooms::newTransport(int device) {
    return std::make_unique<Endpoint>(network_, device);
}

void MemoryRooms::setDelay(Time delay) {
    // Messages already under way keep their arrival times.
    network_->commonDelay = delay;
}

void MemoryRooms::setDelay(int device, Time delay) {
    network_->deviceDelays[device] = delay;
}

void MemoryRooms::setJitter(Time jitter) {
    network_->jitter = jitter;
}

void MemoryRooms::setLoss(double share) {
    network_->loss = share;
}

void MemoryRooms::setAddress(int device, server::Address address) {
    network_->addresses[device] = address;
}

void MemoryRooms::cut(int device) {
    // Catches up first, so that messages which arrived before the cut are still handled.
    network_->advance();
    network_->cutDevices.insert(device);
    network_->severUnreachable();
}

void MemoryRooms::restore(int device) {
    network_->cutDevices.erase(device);
}

void MemoryRooms::takeDown() {
    network_->advance();
    // Severs the links but leaves the service and its rooms in place; the silence limit then ends
    // the connections.
    network_->down = true;
    network_->severUnreachable();
}

void MemoryRooms::bringUp() {
    network_->down = false;
}

std::size_t MemoryRooms::roomCount() {
    // Lets due messages and disconnects take effect before the count.
    network_->advance();
    return network_->service.roomCount();
}

}  // namespace dashlings::test
