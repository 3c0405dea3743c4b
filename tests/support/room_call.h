#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <enet/enet.h>

#include "realtime/enet_host.h"

/// Calls to the room service, and datagrams made by hand, for those who do not go through its transport.
namespace dashlings::test {

/// The token that the service answers a knock from `host`'s socket with, knocking every half second for up to `limit`.
/// Whatever else comes to the socket meanwhile is lost.
inline std::optional<std::uint32_t> tokenFor(ENetHost& host, const ENetAddress& service,
                                             std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    using Clock = std::chrono::steady_clock;
    const std::uint32_t nonce = realtime::randomWord();
    for (const auto end = Clock::now() + limit; Clock::now() < end;) {
        realtime::Bytes words = realtime::knock(nonce);
        const ENetBuffer knock{.data = words.data(), .dataLength = words.size()};
        enet_socket_send(host.socket, &service, &knock, 1);
        for (const auto next = Clock::now() + std::chrono::milliseconds(500); Clock::now() < next;) {
            enet_uint32 wait = ENET_SOCKET_WAIT_RECEIVE;
            enet_socket_wait(host.socket, &wait, 20);
            std::array<std::uint8_t, ENET_PROTOCOL_MAXIMUM_MTU> bytes{};
            ENetBuffer buffer{.data = bytes.data(), .dataLength = bytes.size()};
            ENetAddress from{};
            for (int length; (length = enet_socket_receive(host.socket, &from, &buffer, 1)) > 0;) {
                if (from.host != service.host || from.port != service.port) continue;
                const auto answer = realtime::ByteView(bytes).first(static_cast<std::size_t>(length));
                if (const auto token = realtime::tokenOfAnswer(answer, nonce)) return token;
            }
        }
    }
    return std::nullopt;
}

/// A call from `host` that brings back the service's token; null when there was none to be had.
inline ENetPeer* callService(ENetHost& host, const ENetAddress& service) {
    const std::optional<std::uint32_t> token = tokenFor(host, service);
    return token ? enet_host_connect(&host, &service, realtime::kChannelCount, *token) : nullptr;
}

/// The first bytes of a datagram from `peer`, with the time of sending and a place for its checksum.
inline std::vector<std::uint8_t> headerOf(const ENetPeer& peer) {
    const int header = peer.outgoingPeerID | peer.outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT |
                       ENET_PROTOCOL_HEADER_FLAG_SENT_TIME;
    return {static_cast<std::uint8_t>(header >> 8), static_cast<std::uint8_t>(header), 0, 1, 0, 0, 0, 0};
}

/// Puts the checksum of the connection `connectId` into a datagram that begins with `headerOf`.
inline void sign(std::vector<std::uint8_t>& datagram, std::uint32_t connectId) {
    constexpr std::size_t kAt = 4;
    std::memcpy(datagram.data() + kAt, &connectId, sizeof connectId);
    const ENetBuffer buffer{.data = datagram.data(), .dataLength = datagram.size()};
    const std::uint32_t checksum = enet_crc32(&buffer, 1);
    std::memcpy(datagram.data() + kAt, &checksum, sizeof checksum);
}

/// A datagram from `peer` that holds `command`, followed by `data`, with the checksum of the connection `connectId`.
template <typename Command>
std::vector<std::uint8_t> datagramOf(const ENetPeer& peer, const Command& command, std::uint32_t connectId,
                                     realtime::ByteView data = {}) {
    std::vector<std::uint8_t> bytes = headerOf(peer);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&command);
    bytes.insert(bytes.end(), raw, raw + sizeof command);
    bytes.insert(bytes.end(), data.begin(), data.end());
    sign(bytes, connectId);
    return bytes;
}

/// The first datagram of a call, as ENet makes it, bringing `token` back.
inline std::vector<std::uint8_t> callDatagram(std::uint32_t connectId, std::uint32_t token) {
    ENetProtocolConnect connect{};
    connect.header = {ENET_PROTOCOL_COMMAND_CONNECT | static_cast<int>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE), 0xff,
                      ENET_HOST_TO_NET_16(1)};
    connect.mtu = ENET_HOST_TO_NET_32(1392);
    connect.windowSize = ENET_HOST_TO_NET_32(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
    connect.channelCount = ENET_HOST_TO_NET_32(1);
    connect.connectID = connectId;
    connect.data = ENET_HOST_TO_NET_32(token);
    ENetPeer caller{};
    caller.outgoingPeerID = ENET_PROTOCOL_MAXIMUM_PEER_ID;
    return datagramOf(caller, connect, 0);
}

}  // namespace dashlings::test
