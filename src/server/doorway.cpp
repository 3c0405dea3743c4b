#include "server/doorway.h"

#include <span>

#include <linux/filter.h>
#include <netinet/udp.h>

namespace dashlings::server {
namespace {

/// An honest caller that is turned away calls again half a second later.
constexpr int kMaxCallsBySocket = 32;
constexpr int kMaxCallsByMachine = 256;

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
    byMachine_.clear();
    bySocket_.clear();
    for (const ENetPeer& peer : std::span(host_.peers, host_.peerCount)) {
        if (peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) count(peer.address, 1);
    }
}

/// 1 has ENet drop the datagram.
int Doorway::intercept(ENetHost* host, ENetEvent*) {
    return isCall({host->receivedData, host->receivedDataLength}) &&
           !static_cast<Doorway*>(host->peers[0].data)->admits(host->receivedAddress);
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
