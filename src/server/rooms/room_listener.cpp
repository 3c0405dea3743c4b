#include "server/rooms/room_listener.h"

#include <algorithm>
#include <map>
#include <span>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <malloc.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace dashlings::server {
namespace {

using namespace std::chrono_literals;

/// Connections beyond the service's capacity, so that a newcomer can be told that it is full.
constexpr std::size_t kSpareConnections = 100;

/// A packet ends a sleep at once; these only pace ENet's resends and pings.
constexpr int kBusySleepMillis = 20;
constexpr int kIdleSleepMillis = 1000;

constexpr auto kSweepInterval = 500ms;

/// Between two looks at the socket: enough for a burst from many rooms, and few enough that the relays go out soon.
constexpr int kMostTakenAtOnce = 256;
/// Messages of peers who send too much, served between two looks. More than an honest room ever sends in that time.
constexpr int kMostServedFromBacklog = 64;
constexpr auto kResendCheckInterval = 100ms;

/// ENet notices silence only at its ever rarer resends. Its own limit is set out of the way of `sweepPeers`.
constexpr enet_uint32 kEnetTimeoutMillis = 30'000;

/// Twice what ENet lets an honest peer have in flight.
constexpr std::size_t kMaxUnfinishedBytes = 2 * ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE;

/// Room for a burst from every peer. The kernel may grant less.
constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;

/// What ENet holds of a peer's until the messages before it have come: reliable and unreliable ones, the pieces of
/// large ones, and empty ones, which count for nothing in its bytes. A racer on a bad link has a few dozen.
constexpr std::size_t kMostHeldMessages = 1024;
/// What holding a message costs beyond its bytes: ENet's records of it, and ours.
constexpr std::size_t kHeldMessageCost = 192;
/// What the peers of one machine may have held, all told, and those of everyone. A household racing on a bad link holds
/// some dozens of kilobytes; a peer at its own limits, about a third of a megabyte.
constexpr std::size_t kMostHeldByMachine = 1024 * 1024;
constexpr std::size_t kMostHeldByAll = 16 * 1024 * 1024;

std::size_t lengthOf(const ENetList& list, std::size_t enough) {
    std::size_t length = 0;
    auto& nodes = const_cast<ENetList&>(list);  // ENet's list has no const way through.
    for (ENetListIterator node = enet_list_begin(&nodes); node != enet_list_end(&nodes) && length <= enough;
         node = enet_list_next(node)) {
        ++length;
    }
    return length;
}

std::size_t heldMessages(const ENetPeer& peer) {
    std::size_t held = lengthOf(peer.dispatchedCommands, kMostHeldMessages);
    for (ENetChannel& channel : std::span(peer.channels, peer.channelCount)) {
        held += lengthOf(channel.incomingReliableCommands, kMostHeldMessages);
        held += lengthOf(channel.incomingUnreliableCommands, kMostHeldMessages);
    }
    return held;
}

RoomService::Time now() {
    return std::chrono::duration_cast<RoomService::Time>(std::chrono::steady_clock::now().time_since_epoch());
}

std::span<ENetPeer> peersOf(ENetHost& host) {
    return {host.peers, host.peerCount};
}

}  // namespace

RoomListener::RoomListener(const std::string& host, std::uint16_t port)
    : RoomListener([&] {
          ENetAddress address{.port = port};
          if (enet_address_set_host(&address, host.c_str()) != 0)
              throw std::runtime_error("no IPv4 address for " + host);
          return address;
      }()) {}

RoomListener::RoomListener(const ENetAddress& address)
    : host_(realtime::newEnetHost(&address, RoomService::kDefaultCapacity + kSpareConnections)),
      backlogs_(host_ ? host_->peerCount : 0) {
    if (host_) wakeUp_ = eventfd(0, EFD_CLOEXEC);
    if (wakeUp_ < 0) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot listen on UDP port " + std::to_string(address.port));
    }
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, kReceiveBufferBytes);
    // What it sends; the doorway sees to the size of what it takes.
    host_->maximumPacketSize = realtime::kMaxNoticeBytes;
    host_->maximumWaitingData = kMaxUnfinishedBytes;
    doorway_.emplace(*host_);
    thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
}

RoomListener::~RoomListener() {
    thread_.request_stop();
    eventfd_write(wakeUp_, 1);
    thread_.join();
    close(wakeUp_);
    for (ENetPeer& peer : peersOf(*host_)) enet_peer_disconnect_now(&peer, 0);
}

void RoomListener::send(PeerId peer, realtime::ByteView message) {
    realtime::sendReliably(host_->peers[peer], message);
}

void RoomListener::hangUp(PeerId peer) {
    enet_peer_disconnect_later(&host_->peers[peer], 0);
}

void RoomListener::run(const std::stop_token& stop) {
    RoomService::Time nextSweep = now();
    RoomService::Time nextResendCheck = now();
    while (!stop.stop_requested()) {
        if (now() >= nextSweep) {
            sweepPeers();
            doorway_->recount();
            service_.dropStrangers(now());
            nextSweep = now() + kSweepInterval;
        }
        if (now() >= nextResendCheck) {
            for (ENetPeer& peer : peersOf(*host_)) {
                // A caller's handshake too, so that a lost answer to its call is sent again within the second.
                const bool isLive =
                    peer.state == ENET_PEER_STATE_CONNECTED || peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT;
                if (isLive) realtime::keepResendsFrequent(peer);
            }
            dropHoarders();
            nextResendCheck = now() + kResendCheckInterval;
        }
        const bool tookIn = takeIn();
        serveBacklog();
        // ENet sends whenever it has no event left to hand out, so nothing is waiting to go when we sleep.
        if (!tookIn && busy_.empty()) {
            pollfd sources[] = {{host_->socket, POLLIN}, {wakeUp_, POLLIN}};
            poll(sources, std::size(sources), host_->connectedPeers > 0 ? kBusySleepMillis : kIdleSleepMillis);
        }
    }
}

bool RoomListener::takeIn() {
    int taken = 0;
    for (ENetEvent event; taken < kMostTakenAtOnce && enet_host_service(host_.get(), &event, 0) > 0; ++taken) {
        dispatch(event);
    }
    // The relays of calm rooms leave before anyone else's messages are looked at.
    enet_host_flush(host_.get());
    return taken > 0;
}

void RoomListener::serveBacklog() {
    for (int served = 0; served < kMostServedFromBacklog && !busy_.empty();) {
        const PeerId id = busy_.front();
        busy_.pop_front();
        Backlog& backlog = backlogs_[id];
        backlog.isListed = false;
        if (backlog.messages.empty()) continue;
        const realtime::Bytes message = std::move(backlog.messages.front());
        backlog.messages.pop_front();
        backlog.bytes -= message.size();
        if (!backlog.messages.empty()) {
            busy_.push_back(id);
            backlog.isListed = true;
        }
        service_.received(id, message, now());
        ++served;
    }
}

void RoomListener::dispatch(const ENetEvent& event) {
    const PeerId id = event.peer->incomingPeerID;
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            catchUp(id);
            enet_peer_timeout(event.peer, 0, kEnetTimeoutMillis, kEnetTimeoutMillis);
            doorway_->answered(event.peer->address);
            service_.connected(id, event.peer->address.host, now());
            break;
        case ENET_EVENT_TYPE_RECEIVE: receive(id, realtime::takePacket(event.packet)); break;
        case ENET_EVENT_TYPE_DISCONNECT:
            catchUp(id);
            service_.disconnected(id);
            break;
        case ENET_EVENT_TYPE_NONE: break;
    }
}

void RoomListener::receive(PeerId id, realtime::Bytes message) {
    Backlog& backlog = backlogs_[id];
    if (backlog.messages.empty() && service_.isCalm(id, now())) return service_.received(id, message, now());
    if (!std::exchange(backlog.isListed, true)) busy_.push_back(id);
    backlog.bytes += message.size();
    backlog.messages.push_back(std::move(message));
    if (backlog.bytes > kMaxUnfinishedBytes) drop(host_->peers[id]);
}

void RoomListener::catchUp(PeerId id) {
    Backlog& backlog = backlogs_[id];
    while (!backlog.messages.empty()) {
        const realtime::Bytes message = std::move(backlog.messages.front());
        backlog.messages.pop_front();
        service_.received(id, message, now());
    }
    backlog.bytes = 0;
}

void RoomListener::drop(ENetPeer& peer) {
    enet_peer_disconnect_now(&peer, 0);
    Backlog& backlog = backlogs_[peer.incomingPeerID];
    backlog.messages.clear();
    backlog.bytes = 0;
    service_.disconnected(peer.incomingPeerID);
}

void RoomListener::sweepPeers() {
    for (ENetPeer& peer : peersOf(*host_)) {
        if (peer.state != ENET_PEER_STATE_CONNECTED) continue;
        // ENet pings twice a second, and notes the time of each answer.
        const std::chrono::milliseconds silence(host_->serviceTime - peer.lastReceiveTime);
        if (silence <= realtime::kSilenceLimit && !doorway_->isOversized(peer)) continue;
        drop(peer);
    }
}

std::size_t RoomListener::heldFor(const ENetPeer& peer) const {
    const Backlog& backlog = backlogs_[peer.incomingPeerID];
    const std::size_t messages = heldMessages(peer) + backlog.messages.size();
    return peer.totalWaitingData + backlog.bytes + messages * kHeldMessageCost;
}

void RoomListener::dropHoarders() {
    struct Holder {
        std::size_t held;
        ENetPeer* peer;
    };
    std::map<std::uint32_t, std::vector<Holder>> byMachine;
    std::size_t all = 0;
    bool dropped = false;
    for (ENetPeer& peer : peersOf(*host_)) {
        if (peer.state != ENET_PEER_STATE_CONNECTED) continue;
        // A huge message counts in full from its first piece, so there is no need to wait for the rest.
        const bool isPiling = peer.totalWaitingData > kMaxUnfinishedBytes || heldMessages(peer) > kMostHeldMessages;
        if (isPiling) {
            drop(peer);
            dropped = true;
            continue;
        }
        const std::size_t held = heldFor(peer);
        if (held == 0) continue;
        byMachine[peer.address.host].push_back({held, &peer});
        all += held;
    }
    // Past a share, the peer holding most goes first.
    const auto byHeld = [](const Holder& a, const Holder& b) { return a.held < b.held; };
    std::vector<Holder> everyone;
    for (auto& [machine, holders] : byMachine) {
        std::ranges::sort(holders, byHeld);
        std::size_t ofMachine = 0;
        for (const Holder& holder : holders) ofMachine += holder.held;
        while (ofMachine > kMostHeldByMachine) {
            ofMachine -= holders.back().held;
            all -= holders.back().held;
            drop(*holders.back().peer);
            holders.pop_back();
            dropped = true;
        }
        everyone.insert(everyone.end(), holders.begin(), holders.end());
    }
    std::ranges::sort(everyone, byHeld);
    while (all > kMostHeldByAll) {
        all -= everyone.back().held;
        drop(*everyone.back().peer);
        everyone.pop_back();
        dropped = true;
    }
    // What they held goes back to the system, not only to the heap.
    if (dropped) malloc_trim(0);
}

}  // namespace dashlings::server
