#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include <enet/enet.h>

namespace dashlings::server {

/// Keeps one sender's flood of datagrams from crowding out everyone else, before ENet sees any of it: a machine has an
/// allowance of bytes, and what it sends beyond that is dropped unread and unanswered, so that its own resends slow it
/// down. It must be there for as long as the host is serviced.
class Doorway {
public:
    explicit Doorway(ENetHost& host);
    Doorway(const Doorway&) = delete;
    Doorway& operator=(const Doorway&) = delete;

    /// A call from `address` has become a connection.
    void answered(const ENetAddress& address) { count(address, -1); }
    /// Forgets the calls that ENet has given up on, and the machines that are quiet. To be called about once a second.
    void recount();

private:
    /// A machine's unspent allowance, as it stood at a moment of the host's clock.
    struct Allowance {
        double bytes;
        enet_uint32 at;
    };

    static int intercept(ENetHost* host, ENetEvent*);
    bool admits(const ENetAddress& address);
    bool canAfford(std::uint32_t machine, std::size_t bytes);
    void count(const ENetAddress& address, int change);

    ENetHost& host_;
    // Calls whose handshake is unfinished. Each holds one of ENet's places for up to half a minute.
    std::map<std::uint32_t, int> byMachine_;
    std::map<std::pair<std::uint32_t, std::uint16_t>, int> bySocket_;
    std::unordered_map<std::uint32_t, Allowance> allowances_;
};

}  // namespace dashlings::server
