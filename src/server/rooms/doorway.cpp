#include "server/rooms/doorway.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include <enet/time.h>
#include <linux/filter.h>
#include <netinet/udp.h>

#include "realtime/enet_host.h"
#include "realtime/protocol.h"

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
/// A message, and anything else a datagram holds, counts for this too, so that a peer cannot have ENet hold thousands
/// of empty ones for the price of a few datagrams.
constexpr std::size_t kCommandCost = 32;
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

/// The largest message a peer may send: a request, with room to spare.
constexpr std::uint32_t kLargestMessage = 2 * realtime::kMaxRequestBytes;

/// A token is good for the period in which it was given, and the next.
constexpr enet_uint32 kTokenPeriodMillis = 10'000;

/// The peer a datagram names; a caller, which has no peer id yet, names the highest.
int peerIdOf(std::span<const std::uint8_t> datagram) {
    const int header = datagram[0] << 8 | datagram[1];
    return header & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
}

/// Where the commands begin, after the header and the checksum.
std::size_t commandsAt(std::span<const std::uint8_t> datagram) {
    const bool hasTime = ((datagram[0] << 8 | datagram[1]) & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0;
    return (hasTime ? sizeof(ENetProtocolHeader) : offsetof(ENetProtocolHeader, sentTime)) + sizeof(enet_uint32);
}

template <typename Command>
Command commandAt(std::span<const std::uint8_t> datagram, std::size_t at) {
    Command command;
    std::memcpy(&command, datagram.data() + at, sizeof command);
    return command;
}

struct Contents {
    int commands = 0;
    std::uint32_t largestMessage = 0;
};

/// What a datagram holds, read as far as ENet would read it.
Contents contentsOf(std::span<const std::uint8_t> datagram) {
    Contents contents;
    for (std::size_t at = commandsAt(datagram); at + sizeof(ENetProtocolCommandHeader) <= datagram.size();) {
        const int number = datagram[at] & ENET_PROTOCOL_COMMAND_MASK;
        if (number == ENET_PROTOCOL_COMMAND_NONE || number >= ENET_PROTOCOL_COMMAND_COUNT) break;
        const std::size_t size = enet_protocol_command_size(static_cast<enet_uint8>(number));
        if (at + size > datagram.size()) break;
        ++contents.commands;
        std::size_t data = 0;
        std::uint32_t message = 0;
        switch (number) {
            case ENET_PROTOCOL_COMMAND_SEND_RELIABLE:
                message = data = ENET_NET_TO_HOST_16(commandAt<ENetProtocolSendReliable>(datagram, at).dataLength);
                break;
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
                message = data = ENET_NET_TO_HOST_16(commandAt<ENetProtocolSendUnreliable>(datagram, at).dataLength);
                break;
            case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
                message = data = ENET_NET_TO_HOST_16(commandAt<ENetProtocolSendUnsequenced>(datagram, at).dataLength);
                break;
            case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: {
                const auto fragment = commandAt<ENetProtocolSendFragment>(datagram, at);
                data = ENET_NET_TO_HOST_16(fragment.dataLength);
                message = ENET_NET_TO_HOST_32(fragment.totalLength);
                break;
            }
            default: break;
        }
        contents.largestMessage = std::max(contents.largestMessage, message);
        at += size + data;
    }
    return contents;
}

/// SipHash-2-4 of `bytes`.
std::uint64_t keyedHash(const std::array<std::uint64_t, 2>& key, std::span<const std::uint8_t> bytes) {
    std::uint64_t v0 = 0x736f6d6570736575 ^ key[0];
    std::uint64_t v1 = 0x646f72616e646f6d ^ key[1];
    std::uint64_t v2 = 0x6c7967656e657261 ^ key[0];
    std::uint64_t v3 = 0x7465646279746573 ^ key[1];
    const auto round = [&] {
        v0 += v1;
        v1 = std::rotl(v1, 13) ^ v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16) ^ v2;
        v0 += v3;
        v3 = std::rotl(v3, 21) ^ v0;
        v2 += v1;
        v1 = std::rotl(v1, 17) ^ v2;
        v2 = std::rotl(v2, 32);
    };
    const auto absorb = [&](std::uint64_t word) {
        v3 ^= word;
        round();
        round();
        v0 ^= word;
    };
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        for (int i = 7; i >= 0; --i) word = word << 8 | bytes[at + i];
        absorb(word);
    }
    std::uint64_t last = static_cast<std::uint64_t>(bytes.size()) << 56;
    for (std::size_t i = 0; at + i < bytes.size(); ++i) last |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
    absorb(last);
    v2 ^= 0xff;
    for (int i = 0; i < 4; ++i) round();
    return v0 ^ v1 ^ v2 ^ v3;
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
    : host_(host),
      calls_(host.peerCount),
      oversized_(host.peerCount),
      // Made afresh at each start, so that no token outlives the service that gave it.
      key_{std::uint64_t{realtime::randomWord()} << 32 | realtime::randomWord(),
           std::uint64_t{realtime::randomWord()} << 32 | realtime::randomWord()},
      allStrangers_{kAllStrangers.burst, host.serviceTime} {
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
    const int header = datagram[0] << 8 | datagram[1];
    const int id = peerIdOf(datagram);
    const int session = (header & ENET_PROTOCOL_HEADER_SESSION_MASK) >> ENET_PROTOCOL_HEADER_SESSION_SHIFT;
    if (id >= static_cast<int>(host_.peerCount)) return nullptr;
    const ENetPeer& peer = host_.peers[id];
    if (peer.state == ENET_PEER_STATE_DISCONNECTED || peer.state == ENET_PEER_STATE_ZOMBIE) return nullptr;
    const bool isSame = peer.address.host == address.host && peer.address.port == address.port;
    if (!isSame || session != peer.incomingSessionID) return nullptr;
    return realtime::carriesChecksum(datagram, peer.connectID) ? &peer : nullptr;
}

bool Doorway::isOversized(const ENetPeer& peer) const {
    return oversized_[&peer - host_.peers] == peer.connectID;
}

std::uint32_t Doorway::tokenFor(const ENetAddress& address, enet_uint32 period) const {
    std::array<std::uint8_t, 10> bytes{};
    std::memcpy(bytes.data(), &address.host, 4);
    std::memcpy(bytes.data() + 4, &address.port, 2);
    std::memcpy(bytes.data() + 6, &period, 4);
    const auto token = static_cast<std::uint32_t>(keyedHash(key_, bytes));
    // A call of old carried 0.
    return token == 0 ? 1 : token;
}

bool Doorway::isTrueCall(std::span<const std::uint8_t> datagram, const ENetAddress& address) const {
    const std::size_t at = commandsAt(datagram);
    if (at + sizeof(ENetProtocolConnect) > datagram.size() || !realtime::carriesChecksum(datagram, 0)) return false;
    const auto call = commandAt<ENetProtocolConnect>(datagram, at);
    if ((call.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return false;
    const enet_uint32 token = ENET_NET_TO_HOST_32(call.data);
    const enet_uint32 period = host_.serviceTime / kTokenPeriodMillis;
    return token == tokenFor(address, period) || token == tokenFor(address, period - 1);
}

/// 1 has ENet drop the datagram.
int Doorway::intercept(ENetHost* host, ENetEvent*) {
    auto& doorway = *static_cast<Doorway*>(host->peers[0].data);
    const std::span<const std::uint8_t> datagram(host->receivedData, host->receivedDataLength);
    const ENetAddress& from = host->receivedAddress;
    if (datagram.size() < 2) return 1;
    const auto cost = static_cast<double>(datagram.size() + kDatagramCost);
    if (peerIdOf(datagram) == ENET_PROTOCOL_MAXIMUM_PEER_ID) return doorway.screenStranger(datagram, from, cost);
    // Unproved, it is nobody's, and ENet would drop it anyway.
    const ENetPeer* peer = doorway.senderOf(datagram, from);
    if (!peer) return 1;
    if (peer->state != ENET_PEER_STATE_CONNECTED && peer->state != ENET_PEER_STATE_DISCONNECT_LATER) {
        // The last steps of a call, or of a goodbye.
        if (!doorway.canAfford(doorway.strangers_, from.host, cost, kStrangers)) return 1;
        return spend(doorway.allStrangers_, cost, kAllStrangers, host->serviceTime) ? 0 : 1;
    }
    const Contents contents = contentsOf(datagram);
    if (contents.largestMessage > kLargestMessage) {
        doorway.oversized_[peer - host->peers] = peer->connectID;
        return 1;
    }
    const double total = cost + static_cast<double>(contents.commands * kCommandCost);
    return !doorway.canAfford(doorway.allowances_, from.host, total, kPeers);
}

int Doorway::screenStranger(std::span<const std::uint8_t> datagram, const ENetAddress& from, double cost) {
    if (!canAfford(strangers_, from.host, cost, kStrangers)) return 1;
    if (!spend(allStrangers_, cost, kAllStrangers, host_.serviceTime)) return 1;
    if (const auto nonce = realtime::nonceOfKnock(datagram)) {
        realtime::Bytes answer = realtime::knockAnswer(*nonce, tokenFor(from, host_.serviceTime / kTokenPeriodMillis));
        const ENetBuffer buffer{.data = answer.data(), .dataLength = answer.size()};
        enet_socket_send(host_.socket, &from, &buffer, 1);
        return 1;
    }
    return isTrueCall(datagram, from) && admits(from) ? 0 : 1;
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
