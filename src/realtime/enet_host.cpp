#include "realtime/enet_host.h"

#include <algorithm>

#include <enet/time.h>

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
