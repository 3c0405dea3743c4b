#include "server/rooms/doorway.h"

#include <algorithm>
#include <span>

#include <enet/time.h>
#include <linux/filter.h>
#include <netinet/udp.h>

namespace dashlings::server {
namespace {

/// An honest caller that is turned away calls again half a second later, and finishes a call in a round trip. Over a
/// link that loses a fifth of its datagrams each way, a third of the handshake's rounds fail, and they come a second
/// apart at the most: six seconds give seven of them, which all fail for fewer than one call in a thousand. The places
/// are kept free by the caps on calls at once, which a forger's rate does not change.
constexpr int kMaxCallsBySocket = 4;
constexpr int kMaxCallsByMachine = 8;
constexpr enet_uint32 kLongestCallMillis = 6000;
/// Of ENet's places, those that unfinished calls may fill before only machines without one may call.
constexpr int kCrowdedCallsDivisor = 4;

/// What a machine may send a second, and at once. A household racing on sixteen connections sends a few kilobytes a
/// second. A datagram counts for more than its bytes, as it costs more than its bytes to read.
constexpr Doorway::Rate kPeers{64 * 1024, 128 * 1024};
constexpr std::size_t kDatagramCost = 64;
/// What is not a connected peer's: a call is a few datagrams of a few dozen bytes.
constexpr Doorway::Rate kStrangers{16 * 1024, 32 * 1024};
constexpr Doorway::Rate kAllStrangers{4 * 1024 * 1024, 8 * 1024 * 1024};
/// Beyond this many machines sending at once, newcomers are not counted: memory stays bounded whatever is forged.
constexpr std::size_t kMaxMachinesCounted = 100'000;

/// ENet stops reading at a datagram that is empty or too long, and goes through every peer before it reads the next.
/// It does not show those to `intercept`, so the kernel throws them away.
void filterByLength(ENetSocket socket) {
    sock_filter steps[] = {
        BPF_STMT(BPF_LD | BPF_LEN, 0),
        BPF_JUMP(BPF_JMP | BPF_JGT, sizeof(udphdr), 0, 2),
        BPF_JUMP(BPF_JMP | BPF_JGT, sizeof(udphdr) + ENET_PROTOCOL_MAXIMUM_MTU, 1, 0),
        BPF_STMT(BPF_RET, ~0u),  // Keep all of it.
        BPF_STMT(BPF_RET, 0),
    };
    const sock_fprog program{std::size(steps), steps};
    setsockopt(socket, SOL_SOCKET, SO_ATTACH_FILTER, &program, sizeof program);
}

/// A caller has no peer id yet, and begins its datagram with the highest.
bool isCall(std::span<const std::uint8_t> datagram) {
    constexpr int kNoPeer = ENET_PROTOCOL_MAXIMUM_PEER_ID;
    return datagram.size() >= 2 && ((datagram[0] << 8 | datagram[1]) & kNoPeer) == kNoPeer;
}

/// Takes `cost` from what has built up since the last time, if there is enough.
bool spend(Doorway::Allowance& allowance, double cost, const Doorway::Rate& rate, enet_uint32 now) {
    allowance.bytes = std::min(rate.burst, allowance.bytes + rate.bytesPerSecond * (now - allowance.at) / 1000);
    allowance.at = now;
    if (allowance.bytes < cost) return false;
    allowance.bytes -= cost;
    return true;
}

}  // namespace

Doorway::Doorway(ENetHost& host)
    : host_(host), calls_(host.peerCount), allStrangers_{kAllStrangers.burst, host.serviceTime} {
    filterByLength(host.socket);
    host.peers[0].data = this;  // A host has no such field of its own.
    host.intercept = intercept;
}

void Doorway::recount() {
    const enet_uint32 now = host_.serviceTime;
    const auto isQuiet = [&](const auto& entry) { return entry.second.at + 1000 < now; };
    std::erase_if(allowances_, isQuiet);
    std::erase_if(strangers_, isQuiet);
    byMachine_.clear();
    bySocket_.clear();
    unfinished_ = 0;
    for (ENetPeer& peer : std::span(host_.peers, host_.peerCount)) {
        Call& call = calls_[&peer - host_.peers];
        const bool isUnfinished = peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
                                  peer.state == ENET_PEER_STATE_CONNECTION_PENDING ||
                                  peer.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
        if (!isUnfinished) {
            call = {};
            continue;
        }
        if (call.connectId != peer.connectID || !call.isCounted) call = {peer.connectID, now, true};
        if (ENET_TIME_DIFFERENCE(now, call.since) > kLongestCallMillis) {
            enet_peer_reset(&peer);
            call = {};
            continue;
        }
        count(peer.address, 1);
    }
}

const ENetPeer* Doorway::senderOf(std::span<const std::uint8_t> datagram, const ENetAddress& address) const {
    if (datagram.size() < 2) return nullptr;
    const int header = datagram[0] << 8 | datagram[1];
    const int id = header & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    const int session = (header & ENET_PROTOCOL_HEADER_SESSION_MASK) >> ENET_PROTOCOL_HEADER_SESSION_SHIFT;
    if (id >= static_cast<int>(host_.peerCount)) return nullptr;
    const ENetPeer& peer = host_.peers[id];
    const bool isConnected = peer.state == ENET_PEER_STATE_CONNECTED || peer.state == ENET_PEER_STATE_DISCONNECT_LATER;
    const bool isSame = peer.address.host == address.host && peer.address.port == address.port;
    return isConnected && isSame && session == peer.incomingSessionID ? &peer : nullptr;
}

/// 1 has ENet drop the datagram.
int Doorway::intercept(ENetHost* host, ENetEvent*) {
    auto& doorway = *static_cast<Doorway*>(host->peers[0].data);
    const std::span<const std::uint8_t> datagram(host->receivedData, host->receivedDataLength);
    const ENetAddress& from = host->receivedAddress;
    const auto cost = static_cast<double>(datagram.size() + kDatagramCost);
    const enet_uint32 now = host->serviceTime;
    if (doorway.senderOf(datagram, from)) return !doorway.canAfford(doorway.allowances_, from.host, cost, kPeers);
    if (!doorway.canAfford(doorway.strangers_, from.host, cost, kStrangers)) return 1;
    if (!spend(doorway.allStrangers_, cost, kAllStrangers, now)) return 1;
    return isCall(datagram) && !doorway.admits(from);
}

bool Doorway::canAfford(Allowances& allowances, std::uint32_t machine, double cost, const Rate& rate) {
    auto found = allowances.find(machine);
    if (found == allowances.end()) {
        if (allowances.size() >= kMaxMachinesCounted) return true;
        found = allowances.emplace(machine, Allowance{rate.burst, host_.serviceTime}).first;
    }
    return spend(found->second, cost, rate, host_.serviceTime);
}

bool Doorway::admits(const ENetAddress& address) {
    const int ofMachine = byMachine_[address.host];
    if (ofMachine >= kMaxCallsByMachine) return false;
    // Many machines with a few calls each: those that have none still get in.
    if (ofMachine > 0 && unfinished_ * kCrowdedCallsDivisor >= static_cast<int>(host_.peerCount)) return false;
    if (bySocket_[{address.host, address.port}] >= kMaxCallsBySocket) return false;
    count(address, 1);
    return true;
}

void Doorway::count(const ENetAddress& address, int change) {
    unfinished_ += change;
    byMachine_[address.host] += change;
    bySocket_[{address.host, address.port}] += change;
}

}  // namespace dashlings::server
