#pragma once

#include <cstdint>
#include <vector>

#include <enet/enet.h>

#include "support/room_call.h"

namespace dashlings::test {

/// One datagram of `count` empty reliable messages on channel 0 from `peer`, numbered from `first`, each asking for an
/// answer. Sent after a gap in the numbers, they are what ENet must hold until the missing ones come.
inline std::vector<std::uint8_t> emptyMessages(const ENetPeer& peer, enet_uint16 first, int count) {
    // With the time of sending, without which ENet reads no further than the first message that wants an answer.
    std::vector<std::uint8_t> bytes = headerOf(peer);
    constexpr std::uint8_t kAcknowledgedSend =
        ENET_PROTOCOL_COMMAND_SEND_RELIABLE | static_cast<int>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
    for (int i = 0; i < count; ++i) {
        const auto number = static_cast<enet_uint16>(first + i);
        bytes.insert(bytes.end(), {kAcknowledgedSend, 0, static_cast<std::uint8_t>(number >> 8),
                                   static_cast<std::uint8_t>(number), 0, 0});
    }
    sign(bytes, peer.connectID);
    return bytes;
}

/// One datagram from `peer` with piece `index` of the reliable message numbered `number`, of `total` bytes in pieces
/// the size of `piece`. The first piece of a message has ENet make room for all of it.
inline std::vector<std::uint8_t> pieceOf(const ENetPeer& peer, enet_uint16 number, std::uint32_t total,
                                         std::uint32_t index, const std::vector<std::uint8_t>& piece) {
    const auto count = static_cast<std::uint32_t>((total + piece.size() - 1) / piece.size());
    const ENetProtocolSendFragment command{
        {ENET_PROTOCOL_COMMAND_SEND_FRAGMENT | static_cast<int>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE), 0,
         ENET_HOST_TO_NET_16(number)},
        ENET_HOST_TO_NET_16(number),
        ENET_HOST_TO_NET_16(static_cast<enet_uint16>(piece.size())),
        ENET_HOST_TO_NET_32(count),
        ENET_HOST_TO_NET_32(index),
        ENET_HOST_TO_NET_32(total),
        ENET_HOST_TO_NET_32(static_cast<std::uint32_t>(index * piece.size()))};
    return datagramOf(peer, command, peer.connectID, piece);
}

}  // namespace dashlings::test
