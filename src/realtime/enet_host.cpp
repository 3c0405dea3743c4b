#include "realtime/enet_host.h"

#include "realtime/protocol.h"

namespace dashlings::realtime {

EnetHost newEnetHost(const ENetAddress* address, std::size_t peerCount) {
    static const bool kReady = enet_initialize() == 0;
    EnetHost host(kReady ? enet_host_create(address, peerCount, kChannelCount, 0, 0) : nullptr, enet_host_destroy);
    // Left alone, ENet holds 32 MB of unfinished packets for each peer.
    if (host) host->maximumWaitingData = 2 * kMaxNoticeBytes;
    return host;
}

void sendReliably(ENetPeer& peer, ByteView message) {
    ENetPacket* packet = enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet && enet_peer_send(&peer, 0, packet) != 0) enet_packet_destroy(packet);
}

Bytes takePacket(ENetPacket* packet) {
    Bytes message(packet->data, packet->data + packet->dataLength);
    enet_packet_destroy(packet);
    return message;
}

}  // namespace dashlings::realtime
