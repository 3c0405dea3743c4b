#pragma once

#include <chrono>

namespace dashlings::server {

/// What one client may ask of the game server. An operator sets them with options of dashlings-server.
struct Limits {
    /// For each request, its wait for a thread included. Past it, a request is refused and changes nothing.
    std::chrono::milliseconds budget{250};
    unsigned connectionsPerAddress = 128;
    /// In flight at once, waiting included, until their replies have gone. A few of them are worked on together.
    unsigned requestsPerAddress = 32;

    // These have no options.
    /// New players from one address: as many at once, and as many again each minute.
    unsigned registrationsPerMinute = 6;
    /// Open at once from all addresses. At the cap a newcomer is let in, and someone else's connection closed.
    unsigned connections = 6000;
    /// For a whole request, headers and body, from the connection's opening or the last reply.
    std::chrono::milliseconds requestTime{30'000};
};

}  // namespace dashlings::server
