#pragma once

#include <cstddef>
#include <memory>

#include <enet/enet.h>

#include "realtime/transport.h"

/// What both ends of a connection need of ENet.
namespace dashlings::realtime {

/// Everything travels on one channel, which is what keeps events and property writes in order.
inline constexpr std::size_t kChannelCount = 1;

using EnetHost = std::unique_ptr<ENetHost, void (*)(ENetHost*)>;

/// A host listening on `address`, or a client's when that is null. Null when there is no socket to be had.
EnetHost newEnetHost(const ENetAddress* address, std::size_t peerCount);

void sendReliably(ENetPeer& peer, ByteView message);

/// ENet doubles the wait before each resend of a message that is still unanswered, so that a few losses in a row
/// leave a link mute for many seconds, and unanswered for long enough to be given up. This keeps the waits short.
/// To be called often: after each service, or every tenth of a second.
void keepResendsFrequent(ENetPeer& peer);

/// The contents of a received packet, which is freed.
Bytes takePacket(ENetPacket* packet);

}  // namespace dashlings::realtime
