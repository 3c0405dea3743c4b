#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include <enet/enet.h>

namespace dashlings::server {

/// Keeps one sender's flood of datagrams from crowding out everyone else, before ENet sees any of it: a machine has an
/// allowance of bytes, and what it sends beyond that is dropped unread and unanswered, so that its own resends slow it
/// down. It must be there for as long as the host is serviced.
///
/// UDP does not check where a datagram comes from, so anyone can send in a player's name. A datagram that names a
/// peer must come from that peer's address and port, with its session, and carry the checksum keyed by its
/// connection's id, which nobody who cannot read the connection's traffic knows: one that does not is dropped unread
/// and costs nobody anything. Only a connected peer's spends its machine's allowance, and each message in it counts,
/// so that what ENet must hold builds up slowly; a peer that announces a message larger than a request may be is to
/// be dropped. The rest, calls among them, have allowances of their own, by machine and all together, that no
/// player's traffic touches.
///
/// A call must bring back the token that the doorway gave in answer to a knock from the same address and port, which
/// the doorway can check without having kept anything: forging calls takes receiving at the addresses forged. An
/// unfinished call holds its place for six seconds at most, a machine has a few at once, and once many are unfinished
/// only machines that have none may call.
class Doorway {
public:
    explicit Doorway(ENetHost& host);
    Doorway(const Doorway&) = delete;
    Doorway& operator=(const Doorway&) = delete;

    /// A call from `address` has become a connection.
    void answered(const ENetAddress& address) { count(address, -1); }
    /// Whether the peer has announced a message larger than any it may send.
    bool isOversized(const ENetPeer& peer) const;
    /// Ends the calls that have been unfinished too long, and forgets the machines that are quiet. To be called about
    /// twice a second.
    void recount();

    /// How fast an allowance builds up, in bytes, and how far.
    struct Rate {
        double bytesPerSecond;
        double burst;
    };
    /// A machine's unspent allowance, as it stood at a moment of the host's clock.
    struct Allowance {
        double bytes;
        enet_uint32 at;
    };

private:
    using Allowances = std::unordered_map<std::uint32_t, Allowance>;
    /// A peer's first unfinished moment, by its call.
    struct Call {
        enet_uint32 connectId = 0;
        enet_uint32 since = 0;
        bool isCounted = false;
    };

    static int intercept(ENetHost* host, ENetEvent*);
    /// 1 to drop a datagram that names no peer: a knock, which is answered, or a call.
    int screenStranger(std::span<const std::uint8_t> datagram, const ENetAddress& from, double cost);
    /// The peer that sent it, which has proved it, or null.
    const ENetPeer* senderOf(std::span<const std::uint8_t> datagram, const ENetAddress& address) const;
    std::uint32_t tokenFor(const ENetAddress& address, enet_uint32 period) const;
    bool isTrueCall(std::span<const std::uint8_t> datagram, const ENetAddress& address) const;
    bool admits(const ENetAddress& address);
    bool canAfford(Allowances& allowances, std::uint32_t machine, double cost, const Rate& rate);
    void count(const ENetAddress& address, int change);

    ENetHost& host_;
    // Calls whose handshake is unfinished.
    std::map<std::uint32_t, int> byMachine_;
    std::map<std::pair<std::uint32_t, std::uint16_t>, int> bySocket_;
    int unfinished_ = 0;
    std::vector<Call> calls_;  ///< By peer.
    /// By peer, the connection id of the peer that announced too large a message.
    std::vector<std::optional<enet_uint32>> oversized_;
    std::array<std::uint64_t, 2> key_;  ///< Of the tokens.
    Allowances allowances_;
    Allowances strangers_;
    Allowance allStrangers_;
};

}  // namespace dashlings::server
