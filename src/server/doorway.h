#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include <enet/enet.h>

namespace dashlings::server {

/// Keeps one sender's flood of datagrams from crowding out everyone else, before ENet sees any of it. It must be
/// there for as long as the host is serviced.
class Doorway {
public:
    explicit Doorway(ENetHost& host);
    Doorway(const Doorway&) = delete;
    Doorway& operator=(const Doorway&) = delete;

    /// A call from `address` has become a connection.
    void answered(const ENetAddress& address) { count(address, -1); }
    /// Forgets the calls that ENet has given up on. To be called about once a second.
    void recount();

private:
    static int intercept(ENetHost* host, ENetEvent*);
    bool admits(const ENetAddress& address);
    void count(const ENetAddress& address, int change);

    ENetHost& host_;
    // Calls whose handshake is unfinished. Each holds one of ENet's places for up to half a minute.
    std::map<std::uint32_t, int> byMachine_;
    std::map<std::pair<std::uint32_t, std::uint16_t>, int> bySocket_;
};

}  // namespace dashlings::server
