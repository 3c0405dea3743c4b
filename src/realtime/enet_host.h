#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include <enet/enet.h>

#include "realtime/transport.h"

/// What both ends of a connection need of ENet.
namespace dashlings::realtime {

/// Everything travels on one channel, which is what keeps events and property writes in order.
inline constexpr std::size_t kChannelCount = 1;

using EnetHost = std::unique_ptr<ENetHost, void (*)(ENetHost*)>;

/// A host listening on `address`, or a client's when that is null. Null when there is no socket to be had.
///
/// Every datagram it sends carries a checksum keyed by its connection's id, which the caller draws at random, and it
/// reads only those that carry the right one: nobody who cannot read a connection's traffic can speak in its name.
EnetHost newEnetHost(const ENetAddress* address, std::size_t peerCount);

/// Whether `datagram`, sent to a host made by `newEnetHost`, carries the checksum of the connection `connectId`, or of
/// no connection yet when that is 0. Reads it as ENet does.
bool carriesChecksum(ByteView datagram, std::uint32_t connectId);

// Before its call, a caller knocks, and the service answers with a token for the address and port it knocked from,
// which the call carries as its data. So a call shows that its caller receives where it says it is. The knock is
// larger than the answer, so that nobody can aim the answers at someone else to swell what they send. Both begin with
// a header that no ENet datagram has.

/// What the knocks and answers of this protocol are marked with; a caller that knocks otherwise is not answered.
inline constexpr std::uint8_t kKnockVersion = 1;
inline constexpr std::size_t kKnockBytes = 24;

/// A knock with the caller's `nonce`, which the answer must repeat.
Bytes knock(std::uint32_t nonce);
/// The nonce of a knock of this protocol.
std::optional<std::uint32_t> nonceOfKnock(ByteView datagram);
Bytes knockAnswer(std::uint32_t nonce, std::uint32_t token);
/// The token in the answer to the knock with `nonce`.
std::optional<std::uint32_t> tokenOfAnswer(ByteView datagram, std::uint32_t nonce);

/// A random number from the system, for connection ids, nonces and keys.
std::uint32_t randomWord();

void sendReliably(ENetPeer& peer, ByteView message);

/// ENet doubles the wait before each resend of a message that is still unanswered, so that a few losses in a row
/// leave a link mute for many seconds, and unanswered for long enough to be given up. This keeps the waits short.
/// To be called often: after each service, or every tenth of a second.
void keepResendsFrequent(ENetPeer& peer);

/// The contents of a received packet, which is freed.
Bytes takePacket(ENetPacket* packet);

}  // namespace dashlings::realtime
