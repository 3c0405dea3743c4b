#include "server/rooms/doorway.h"

#include <algorithm>
#include <span>

#include <linux/filter.h>
#include <netinet/udp.h>

namespace dashlings::server {
namespace {

/// An honest caller that is turned away calls again half a second later.
constexpr int kMaxCallsBySocket = 32;
constexpr int kMaxCallsByMachine = 256;

/// What a machine may send a second, and at once. A household racing on sixteen connections sends a few kilobytes a
/// second. A datagram counts for more than its bytes, as it costs more than its bytes to read.
constexpr double kBytesPerSecond = 64 * 1024;
constexpr double kBurstBytes = 128 * 1024;
constexpr std::size_t kDatagramCost = 64;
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

}  // namespace

Doorway::Doorway(ENetHost& host) : host_(host) {
    filterByLength(host.socket);
    host.peers[0].data = this;  // A host has no such field of its own.
    host.intercept = intercept;
}

void Doorway::recount() {
    std::erase_if(allowances_, [&](const auto& entry) { return entry.second.at + 1000 < host_.serviceTime; });
    byMachine_.clear();
    bySocket_.clear();
    for (const ENetPeer& peer : std::span(host_.peers, host_.peerCount)) {
        if (peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) count(peer.address, 1);
    }
}

/// 1 has ENet drop the datagram.
int Doorway::intercept(ENetHost* host, ENetEvent*) {
    auto& doorway = *static_cast<Doorway*>(host->peers[0].data);
    if (!doorway.canAfford(host->receivedAddress.host, host->receivedDataLength)) return 1;
    return isCall({host->receivedData, host->receivedDataLength}) && !doorway.admits(host->receivedAddress);
}

bool Doorway::canAfford(std::uint32_t machine, std::size_t bytes) {
    const enet_uint32 now = host_.serviceTime;
    auto found = allowances_.find(machine);
    if (found == allowances_.end()) {
        if (allowances_.size() >= kMaxMachinesCounted) return true;
        found = allowances_.emplace(machine, Allowance{kBurstBytes, now}).first;
    }
    Allowance& allowance = found->second;
    allowance.bytes = std::min(kBurstBytes, allowance.bytes + kBytesPerSecond * (now - allowance.at) / 1000);
    allowance.at = now;
    const auto cost = static_cast<double>(bytes + kDatagramCost);
    if (allowance.bytes < cost) return false;
    allowance.bytes -= cost;
    return true;
}

bool Doorway::admits(const ENetAddress& address) {
    if (byMachine_[address.host] >= kMaxCallsByMachine) return false;
    if (bySocket_[{address.host, address.port}] >= kMaxCallsBySocket) return false;
    count(address, 1);
    return true;
}

void Doorway::count(const ENetAddress& address, int change) {
    byMachine_[address.host] += change;
    bySocket_[{address.host, address.port}] += change;
}

}  // namespace dashlings::server
