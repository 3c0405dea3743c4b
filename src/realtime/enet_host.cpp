#include "realtime/enet_host.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

#include <enet/time.h>

#include "realtime/protocol.h"

namespace dashlings::realtime {
namespace {

/// The first two bytes of knocks and answers: the peer number of a caller, with flags that no caller sends, which ENet
/// would drop unread.
constexpr std::array<std::uint8_t, 2> kKnockHeader{0xff, 0xff};
constexpr std::array<std::uint8_t, 4> kKnockTag{'k', 'n', 'c', 'k'};
constexpr std::array<std::uint8_t, 4> kAnswerTag{'t', 'o', 'k', 'n'};
/// Header, tag, version, nonce.
constexpr std::size_t kMarkedBytes = 2 + 4 + 1 + 4;
constexpr std::size_t kAnswerBytes = kMarkedBytes + 4;
static_assert(kAnswerBytes < kKnockBytes);

void putWord(Bytes& bytes, std::size_t at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(word >> (24 - 8 * i));
}

std::uint32_t wordAt(ByteView bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
}

/// `size` bytes, the first of them marked with `tag` and `nonce`, the rest zeros.
Bytes marked(const std::array<std::uint8_t, 4>& tag, std::uint32_t nonce, std::size_t size) {
    Bytes bytes(size);
    std::ranges::copy(kKnockHeader, bytes.begin());
    std::ranges::copy(tag, bytes.begin() + 2);
    bytes[6] = kKnockVersion;
    putWord(bytes, 7, nonce);
    return bytes;
}

/// The nonce of a datagram of `size` bytes marked with `tag`.
std::optional<std::uint32_t> nonceOf(ByteView datagram, const std::array<std::uint8_t, 4>& tag, std::size_t size) {
    if (datagram.size() != size || !std::ranges::equal(datagram.first(2), kKnockHeader)) return std::nullopt;
    if (!std::ranges::equal(datagram.subspan(2, 4), tag) || datagram[6] != kKnockVersion) return std::nullopt;
    return wordAt(datagram, 7);
}

}  // namespace

EnetHost newEnetHost(const ENetAddress* address, std::size_t peerCount) {
    static const bool kReady = enet_initialize() == 0;
    EnetHost host(kReady ? enet_host_create(address, peerCount, kChannelCount, 0, 0) : nullptr, enet_host_destroy);
    if (!host) return host;
    // Left alone, ENet holds 32 MB of unfinished packets for each peer.
    host->maximumWaitingData = 2 * kMaxNoticeBytes;
    host->checksum = enet_crc32;
    // ENet numbers its calls on from this, which it would take from the clock and where the host lies in memory.
    host->randomSeed = randomWord();
    return host;
}

bool carriesChecksum(ByteView datagram, std::uint32_t connectId) {
    if (datagram.size() < 2) return false;
    const int flags = (datagram[0] << 8 | datagram[1]) & ENET_PROTOCOL_HEADER_FLAG_MASK;
    // Nothing here compresses, and ENet would drop it anyway.
    if ((flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0) return false;
    const std::size_t at = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? 4 : 2;
    if (datagram.size() < at + sizeof connectId) return false;
    std::uint32_t claimed = 0;
    std::memcpy(&claimed, datagram.data() + at, sizeof claimed);
    // Summed with the id in the checksum's place, as ENet does; the bytes are not ours to change.
    auto* bytes = const_cast<std::uint8_t*>(datagram.data());
    ENetBuffer pieces[] = {
        {.data = bytes, .dataLength = at},
        {.data = &connectId, .dataLength = sizeof connectId},
        {.data = bytes + at + sizeof connectId, .dataLength = datagram.size() - at - sizeof connectId},
    };
    return enet_crc32(pieces, std::size(pieces)) == claimed;
}

Bytes knock(std::uint32_t nonce) {
    return marked(kKnockTag, nonce, kKnockBytes);
}

std::optional<std::uint32_t> nonceOfKnock(ByteView datagram) {
    return nonceOf(datagram, kKnockTag, kKnockBytes);
}

Bytes knockAnswer(std::uint32_t nonce, std::uint32_t token) {
    Bytes bytes = marked(kAnswerTag, nonce, kAnswerBytes);
    putWord(bytes, kMarkedBytes, token);
    return bytes;
}

std::optional<std::uint32_t> tokenOfAnswer(ByteView datagram, std::uint32_t nonce) {
    if (nonceOf(datagram, kAnswerTag, kAnswerBytes) != nonce) return std::nullopt;
    return wordAt(datagram, kMarkedBytes);
}

std::uint32_t randomWord() {
    std::random_device device;
    return device();
}

void sendReliably(ENetPeer& peer, ByteView message) {
    ENetPacket* packet = enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet && enet_peer_send(&peer, 0, packet) != 0) enet_packet_destroy(packet);
}

void keepResendsFrequent(ENetPeer& peer) {
    // A round trip as long as this would be hopeless for a race anyway; shorter waits only resend what is on its way.
    constexpr enet_uint32 kLongestResendGap = 1000;
    const enet_uint32 longest = std::max(kLongestResendGap, 2 * peer.roundTripTime);
    ENetList& sent = peer.sentReliableCommands;
    for (ENetListIterator node = enet_list_begin(&sent); node != enet_list_end(&sent); node = enet_list_next(node)) {
        auto& command = *reinterpret_cast<ENetOutgoingCommand*>(node);
        command.roundTripTimeout = std::min(command.roundTripTimeout, longest);
        // ENet looks at its sent messages again only at this time, which it set from the doubled wait.
        const enet_uint32 due = command.sentTime + command.roundTripTimeout;
        if (ENET_TIME_LESS(due, peer.nextTimeout)) peer.nextTimeout = due;
    }
}

Bytes takePacket(ENetPacket* packet) {
    Bytes message(packet->data, packet->data + packet->dataLength);
    enet_packet_destroy(packet);
    return message;
}

}  // namespace dashlings::realtime
